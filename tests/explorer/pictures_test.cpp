/*
 * Reads the shipped picture files straight from the source tree and checks that they suit the code
 * that draws them. The function lit decodes a 24-bit BMP into rows of colours, top row first, and
 * returns nothing for a file that is absent, too short or of another format. Sizes are checked on
 * a table of pictures, and remplissage replays a flood fill to make sure that a fill from outside
 * does not enter a button.
 */
#include "explorer/pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kavel::explorer {
namespace {

constexpr const char* dossier = KAVEL_SOURCE_DIR "data/kavel";

/// A 24-bit bottom-up picture, as the renderer writes them.
struct Image {
    int largeur = 0, hauteur = 0;
    std::vector<std::uint32_t> pixels; ///< 0xRRGGBB, top row first.

    std::uint32_t at(int x, int y) const
    {
        const int i = y * largeur + x;
        return pixels[static_cast<std::size_t>(i)];
    }
};

// Little-endian, so the bytes 36 00 00 00 give 54. The last byte is widened to unsigned before the
// shift; as a plain int, a value of 0x80 or more would reach the sign bit. The caller must make
// sure that four bytes are there.
std::uint32_t lit32(const std::string& s, std::size_t i)
{
    return static_cast<std::uint8_t>(s[i]) | static_cast<std::uint8_t>(s[i + 1]) << 8 |
           static_cast<std::uint8_t>(s[i + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[i + 3])) << 24;
}

std::optional<Image> lit(const std::string& nom)
{
    // The names are Windows-1252 in memory; the source tree holds them in UTF-8.
    std::string utf8;
    for (char c : nom) {
        auto b = static_cast<unsigned char>(c);
        if (b == '\\') {
            utf8 += '/';
        } else if (b < 0x80) {
            utf8 += c;
        } else {
            // Writes the character as two UTF-8 bytes: 0xE0, an "à", becomes 0xC3 0xA0.
            utf8 += static_cast<char>(0xC0 | b >> 6);
            utf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    std::ifstream f(std::filesystem::path(dossier) /
                        std::filesystem::path(std::u8string(utf8.begin(), utf8.end())),
                    std::ios::binary);
    if (!f)
        return std::nullopt;
    std::string s{std::istreambuf_iterator<char>(f), {}};
    // The two BMP headers take 54 bytes together, and byte 28 holds the bits per pixel. This
    // length check comes before any header field is read.
    if (s.size() < 54 || s.compare(0, 2, "BM") != 0 || static_cast<std::uint8_t>(s[28]) != 24)
        return std::nullopt;
    Image image;
    image.largeur = static_cast<int>(lit32(s, 18));
    image.hauteur = static_cast<int>(lit32(s, 22));
    // Rows are padded to a multiple of four bytes: a width of 19 takes 57 bytes of colour and a
    // step of 60. Leaving the padding out would shift each following row.
    const std::size_t début = lit32(s, 10), pas = (static_cast<std::size_t>(image.largeur) * 3 + 3) & ~3u;
    if (s.size() < début + pas * static_cast<std::size_t>(image.hauteur))
        return std::nullopt;
    // The file stores the bottom row first, so reading from its last row upwards puts the top row
    // first in pixels. Colours are stored blue, green, red.
    for (int y = image.hauteur - 1; y >= 0; --y)
        for (int x = 0; x < image.largeur; ++x) {
            std::size_t i = début + pas * static_cast<std::size_t>(y) + 3 * static_cast<std::size_t>(x);
            image.pixels.push_back(static_cast<std::uint8_t>(s[i + 2]) << 16 |
                                   static_cast<std::uint8_t>(s[i + 1]) << 8 |
                                   static_cast<std::uint8_t>(s[i]));
        }
    return image;
}

/// The pixels that a fill from `départ` reaches without crossing black, as the program's flood fill does.
std::vector<bool> remplissage(const Image& image, int x0, int y0)
{
    std::vector<bool> atteint(image.pixels.size());
    std::vector<std::pair<int, int>> pile{{x0, y0}};
    // Uses its own pile rather than recursion, so a large picture cannot exhaust the call stack.
    // Neighbours are pushed unchecked: the bounds test has to come before the index is computed,
    // and a pixel pushed twice is dropped the second time by atteint.
    while (!pile.empty()) {
        auto [x, y] = pile.back();
        pile.pop_back();
        if (x < 0 || y < 0 || x >= image.largeur || y >= image.hauteur)
            continue;
        const int rang = y * image.largeur + x;
        const auto i = static_cast<std::size_t>(rang);
        if (atteint[i] || image.pixels[i] == 0)
            continue;
        atteint[i] = true;
        pile.insert(pile.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return atteint;
}

TEST(Pictures, EveryPictureIsThereAtItsSize)
{
    struct Taille {
        Picture image;
        int largeur, hauteur;
    };
    for (const Taille& t :
         {Taille{Picture::agenda0, 620, 480}, Taille{Picture::agenda, 620, 480},
          Taille{Picture::lineup, 20, 20}, Taille{Picture::quitter, 19, 21}, Taille{Picture::màj, 20, 23},
          Taille{Picture::màjg, 21, 23}, Taille{Picture::kavel, 30, 30}, Taille{Picture::fermodifs, 20, 21},
          Taille{Picture::gauche, 16, 466}, Taille{Picture::basonglet, 20, 9},
          Taille{Picture::basongletgauche, 16, 9}, Taille{Picture::validcarr, 20, 22}}) {
        auto image = lit(std::string(picture_files[static_cast<std::size_t>(t.image)]));
        ASSERT_TRUE(image) << picture_files[static_cast<std::size_t>(t.image)];
        EXPECT_EQ(image->largeur, t.largeur) << picture_files[static_cast<std::size_t>(t.image)];
        EXPECT_EQ(image->hauteur, t.hauteur) << picture_files[static_cast<std::size_t>(t.image)];
    }
    for (std::string_view fichier : picture_files)
        EXPECT_TRUE(lit(std::string(fichier))) << fichier;
}

TEST(Pictures, FilledButtonsKeepTheirOutlineClosed)
{
    auto màj = lit(std::string(picture_files[static_cast<std::size_t>(Picture::màj)]));
    ASSERT_TRUE(màj);
    // Starts in the top row, at index 18, which must itself be reached. The point tested inside is
    // column 10 of row 11; reaching it would mean a hole in the outline.
    auto dehors = remplissage(*màj, 18, 0);
    EXPECT_TRUE(dehors[18]);
    EXPECT_FALSE(dehors[static_cast<std::size_t>(11 * màj->largeur + 10)])
        << "the fill would cover the button";

    auto ferme = lit(std::string(picture_files[static_cast<std::size_t>(Picture::fermodifs)]));
    ASSERT_TRUE(ferme);
    // Both points must be other than black, or the fill would miss the second one for the wrong
    // reason and the check below would prove nothing.
    EXPECT_NE(ferme->at(0, 0), 0u);
    EXPECT_NE(ferme->at(10, 10), 0u);
    EXPECT_FALSE(remplissage(*ferme, 0, 0)[static_cast<std::size_t>(10 * ferme->largeur + 10)]);
}

} // namespace
} // namespace kavel::explorer
