/*
 * Checks number formatting and strict parsing, both with a point as decimal sign. A parse gives a
 * value when the whole string is a number and nullopt otherwise, so zero stays distinct from
 * failure.
 */
#include "platform/text/real.h"

#include <gtest/gtest.h>

namespace kavel::text {
namespace {

TEST(Real, WritesTheSameOnEveryMachine)
{
    const struct {
        double value;
        // Counts significant digits, not decimals: 123456789 with 6 becomes 1.23457e+08.
        int digits;
        std::string_view text;
    } cases[] = {
        {0.1, 6, "0.1"}, {1e-5, 6, "1e-05"}, {123456789.0, 6, "1.23457e+08"}, {-2.5, 6, "-2.5"},
        {100, 6, "100"}, {0, 6, "0"},        {1.0 / 3, 10, "0.3333333333"},   {1e20, 10, "1e+20"},
    };
    for (auto c : cases)
        EXPECT_EQ(real_text(c.value, c.digits), c.text);
    EXPECT_EQ(real_fixed(3.5), "3.500000");
    // The value rounds to zero at six decimals, yet its sign is kept.
    EXPECT_EQ(real_fixed(-1e-7), "-0.000000");
}

TEST(Real, ParsesOnlyWholeNumbers)
{
    EXPECT_EQ(parse_real("12.5"), 12.5);
    EXPECT_EQ(parse_real("-3"), -3);
    EXPECT_EQ(parse_real("+1e3"), 1000);
    EXPECT_EQ(parse_real(".5"), 0.5);
    EXPECT_EQ(parse_real("5."), 5);
    // "1e999" is well formed but too large for a double, and is refused rather than turned into
    // infinity.
    for (std::string_view bad : {"", "-", ".", "1e", "1,5", "inf", "nan", "0x10", " 1", "1 ", "1e999", "--1"})
        EXPECT_EQ(parse_real(bad), std::nullopt) << bad;
    EXPECT_EQ(parse_real_between_blanks("  3.5  "), 3.5);
    EXPECT_EQ(parse_real_between_blanks("-2"), -2);
    // Blanks here are spaces: a tab at either end makes the text invalid.
    for (std::string_view bad : {"", "   ", "\t1", "1\t", "1 2", " nan ", " inf", "0x10 "})
        EXPECT_EQ(parse_real_between_blanks(bad), std::nullopt) << bad;
    EXPECT_EQ(parse_integer("-42"), -42);
    // Unlike parse_real, a leading plus is refused. The last entry has twenty digits and overflows
    // 64 bits.
    for (std::string_view bad : {"", "+1", "4.2", "12a", "99999999999999999999"})
        EXPECT_EQ(parse_integer(bad), std::nullopt) << bad;
}

} // namespace
} // namespace kavel::text
