/*
 * Checks splitting, trimming and replacing; split keeps empty pieces while words drops them.
 */
#include "platform/text/tokens.h"

#include <gtest/gtest.h>

namespace kavel::text {
namespace {

using Pieces = std::vector<std::string>;

TEST(Tokens, SplitsTrimsAndReplaces)
{
    EXPECT_EQ(split("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split("", ','), Pieces{""});
    EXPECT_EQ(words(" \tjoue  la\tmusique "), (Pieces{"joue", "la", "musique"}));
    EXPECT_EQ(words("   "), Pieces{});
    EXPECT_EQ(trim(" \t a b \t"), "a b");
    EXPECT_EQ(replace_all("a.b.c", ".", "\\."), "a\\.b\\.c");
    // Replaced text is not scanned again: the first "aa" becomes "a", the last "a" stays, giving
    // "aa".
    EXPECT_EQ(replace_all("aaa", "aa", "a"), "aa");
    EXPECT_EQ(replace_all("abc", "", "x"), "abc");
}

} // namespace
} // namespace kavel::text
