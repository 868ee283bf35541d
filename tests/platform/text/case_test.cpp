/*
 * Pins down case mapping and accent folding for single-byte Windows-1252 text, where each letter
 * is one char. Searching and sorting rest on the same mapping: an index key is the upper-cased
 * text with its French accents then removed. Plain calls with literal inputs, no shared state.
 */
#include "platform/text/case.h"

#include <gtest/gtest.h>

namespace kavel::text {
namespace {

TEST(Case, MapsEveryLetterOfTheCodePageAndNothingElse)
{
    EXPECT_EQ(upper("àéèêëïîôöùûüçœÿšžæåñ abc-123"), "ÀÉÈÊËÏÎÔÖÙÛÜÇŒŸŠŽÆÅÑ ABC-123");
    EXPECT_EQ(lower("ÀÉÇŒŸŠŽ ABC"), "àéçœÿšž abc");
    // No capital in the code page: they stay.
    EXPECT_EQ(upper("ßµ÷"), "ßµ÷");
    EXPECT_EQ(lower("×"), "×");
    // A byte that has a capital must come back when that capital is lowered, so the two mappings
    // stay inverse. The counter is an int because a char could not reach 256.
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        if (to_upper(c) != c) {
            EXPECT_EQ(to_lower(to_upper(c)), c) << b;
        }
    }
}

TEST(Case, AnIndexKeyFoldsTheFifteenFrenchCapitalsOnly)
{
    EXPECT_EQ(index_key("Éléphant à l'été, Noël, maïs, hôtel, où, Ça"),
              "ELEPHANT A L'ETE, NOEL, MAIS, HOTEL, OU, CA");
    EXPECT_EQ(index_key("Âge çà Ïle Öl Ûr Ü ê"), "AGE CA ILE OL UR U E");
    // Other accented letters keep their accent, and so sort after Z.
    EXPECT_EQ(index_key("áíóúñãõåÿ"), "ÁÍÓÚÑÃÕÅŸ");
    // Folding by itself changes capitals and leaves é alone, so a key has to be upper-cased first.
    EXPECT_EQ(fold_accents("éÉ"), "éE");
    EXPECT_EQ(index_key(""), "");
    // ZEBRE sorts before ÁBACO because Á keeps its accent and its byte lies above Z.
    EXPECT_LT(index_key("Zèbre"), index_key("Ábaco"));
}

TEST(Case, ComparesAndSearchesIgnoringCase)
{
    EXPECT_TRUE(equal_ignoring_case("Été", "éTÉ"));
    EXPECT_FALSE(equal_ignoring_case("Ete", "Été"));
    EXPECT_TRUE(starts_with_ignoring_case("http://x", "HTTP://"));
    EXPECT_FALSE(starts_with_ignoring_case("htt", "HTTP://"));
    // "C:\" takes 3 characters, "Program Files\" 14 and "Jeu" 3, so the match starts at 20.
    EXPECT_EQ(find_ignoring_case("C:\\Program Files\\Jeu.EXE", ".exe"), 20u);
    EXPECT_EQ(find_ignoring_case("abc", "x"), std::string_view::npos);
}

} // namespace
} // namespace kavel::text
