/*
 * Draws into real windows and reads single pixels back to check pictures, shapes and text.
 * Pictures come from small BMP files that the tests write to the current directory and delete
 * afterwards. A painting is forced with update_now before pixels are read, and a fresh Painter
 * from the window then does the reading. The tools test relies on the pen, brush, font and text
 * colour belonging to the window, not to one Painter.
 */
#include "platform/text/runtime_error.h"
#include "platform/win32/ui/gdi.h"
#include "ui_fixture.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kavel::ui::testing {
namespace {

constexpr os::Colour orange = os::Colour::rgb(255, 128, 0);

/// A 24-bit picture of one colour, with a blue top-left pixel.
void write_bmp(const std::string& path, int width, int height, os::Colour colour)
{
    // BMP rows are padded to a multiple of 4 bytes: width 20 gives 63 & ~3 = 60, with no padding,
    // and width 21 gives 66 & ~3 = 64, with one byte.
    const int row = (width * 3 + 3) & ~3;
    // The pixels start after a 14-byte file header and a 40-byte information header. Fields not
    // set below stay 0, which for the compression means none.
    std::vector<std::uint8_t> file(54 + static_cast<std::size_t>(row * height), 0);
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For height 23 the top row is y = 22, stored last, so the blue pixel sits at 54 + 22
            // * 60 = 1374.
            const bool corner = x == 0 && y == height - 1; // rows go from the bottom up
            const os::Colour c = corner ? os::colours::blue : colour;
            const std::size_t at = 54 + static_cast<std::size_t>(y * row + x * 3);
            // A pixel is stored as blue, green, red, while the colour value keeps red in its
            // lowest byte: orange is written as 0, 128, 255.
            file[at] = static_cast<std::uint8_t>(c.value >> 16);
            file[at + 1] = static_cast<std::uint8_t>(c.value >> 8);
            file[at + 2] = static_cast<std::uint8_t>(c.value);
        }
    }
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // caller loads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

using DrawingTest = UiTest;

TEST_F(DrawingTest, APictureFromABmpFileIsCopiedUnscaled)
{
    write_bmp("mise-à-jour.bmp", 20, 23, orange);
    const Picture picture = Picture::load("mise-à-jour.bmp");
    EXPECT_EQ(picture.size(), (os::Size{20, 23}));

    Window window = make_window([&](Window, const Event& event) {
        if (const auto* paint = std::get_if<Paint>(&event)) {
            paint->painter.draw_picture(picture, {10, 5});
            return true;
        }
        return false;
    });
    // White differs from both picture colours, so a pixel beyond the picture can be told from one
    // inside it.
    window.set_back_colour(os::colours::white);
    window.invalidate();
    window.update_now();
    Painter painter = window.painter();
    // At (10, 5) a 20 by 23 picture covers x 10 to 29 and y 5 to 27. So (29, 27) is its last pixel
    // and (30, 28) lies just outside; scaling would move that edge.
    EXPECT_EQ(painter.pixel({10, 5}), os::colours::blue);
    EXPECT_EQ(painter.pixel({11, 6}), orange);
    EXPECT_EQ(painter.pixel({29, 27}), orange);
    EXPECT_EQ(painter.pixel({30, 28}), os::colours::white);
    DeleteFileW(L"mise-\u00e0-jour.bmp");
}

TEST_F(DrawingTest, AMissingOrDamagedPictureIsARuntimeError)
{
    // The file starts with the BMP signature but breaks off before a full header, so checking the
    // first two bytes alone would not refuse it.
    std::ofstream("pas une image.bmp") << "BM et puis rien";
    for (const char* path : {"absente.bmp", "pas une image.bmp"}) {
        try {
            Picture::load(path);
            ADD_FAILURE() << path;
        } catch (const RuntimeError& error) {
            EXPECT_GE(error.code(), 7000);
            EXPECT_NE(error.message().find(path), std::string::npos);
        }
    }
    DeleteFileW(L"pas une image.bmp");
}

TEST_F(DrawingTest, TheWindowsToolsStayFromOnePainterToTheNext)
{
    Window window = make_window();
    window.set_back_colour(os::colours::white);
    window.set_font({.face = "Courier New", .points = 9});
    window.set_text_colour(os::colours::red);
    window.set_pen(os::colours::black);
    window.set_hollow_brush();
    window.update_now();
    {
        Painter painter = window.painter();
        painter.fill({0, 0, 300, 200}, os::colours::white);
        painter.draw_text({5, 5}, "MMMM");
        // With the hollow brush only the black border is drawn and the inside stays white for the
        // flood fill to colour.
        painter.rectangle({100, 100, 150, 150});
    }
    window.set_brush(orange);
    Painter painter = window.painter();
    // The fill spreads from (120, 120) until it meets black, so it stays within the rectangle and
    // (160, 120) remains white.
    painter.flood_fill({120, 120}, os::colours::black);

    EXPECT_EQ(painter.pixel({120, 120}), orange) << "filled with the window's brush";
    EXPECT_EQ(painter.pixel({100, 120}), os::colours::black) << "up to the border";
    EXPECT_EQ(painter.pixel({160, 120}), os::colours::white);

    const os::Size one = painter.measure("A");
    const os::Size three = painter.measure("AAA");
    EXPECT_EQ(three.width, 3 * one.width) << "the window's fixed-pitch font";
    EXPECT_GT(one.height, 8);
    int red = 0;
    // Scans the four character cells of "MMMM" from its origin (5, 5). Only pixels of exactly this
    // red count, so the limit is kept low.
    for (int x = 5; x < 5 + 4 * one.width; ++x)
        for (int y = 5; y < 5 + one.height; ++y)
            red += painter.pixel({x, y}) == os::colours::red;
    EXPECT_GT(red, 10) << "the text is drawn in the window's text colour";
}

} // namespace
} // namespace kavel::ui::testing
