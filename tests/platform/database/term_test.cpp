/*
 * Checks the writer and reader that turn the fields of a term into bytes and back. Fields carry no
 * type, so they must be read in the order they were written. The rest feeds the reader cut,
 * oversized and deeply nested input, which must end in a damage error.
 */
#include "platform/database/term.h"

#include "platform/database/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace kavel::database {
namespace {

TEST(Term, FieldsReadBackExactlyRealsBitForBit)
{
    // Values that a detour through text or arithmetic could change.
    const double reals[] = {0.1,
                            -0.0,
                            1e-310, // subnormal
                            std::numeric_limits<double>::infinity(),
                            std::bit_cast<double>(std::uint64_t{0x7FF8000000000123}), // NaN with a payload
                            -123456.789e200};
    TermWriter out;
    out.byte(0xE9).u16(0xBEEF).u32(0xDEADBEEF).i64(-5).ref(external_ref).text(std::string("é\0z", 3));
    out.count(std::size(reals));
    for (const double r : reals)
        out.real(r);

    const std::string bytes = out.take();
    TermReader in(bytes);
    EXPECT_EQ(in.byte(), 0xE9);
    EXPECT_EQ(in.u16(), 0xBEEF);
    EXPECT_EQ(in.u32(), 0xDEADBEEF);
    EXPECT_EQ(in.i64(), -5);
    EXPECT_EQ(in.ref(), external_ref);
    EXPECT_EQ(in.text(), std::string("é\0z", 3));
    // The argument is the least number of bytes an item takes: six reals need 48 bytes, and that
    // many are left.
    ASSERT_EQ(in.count(8), std::size(reals));
    // Bits are compared because a NaN is unequal even to itself and -0.0 equals 0.0.
    for (const double r : reals)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(in.real()), std::bit_cast<std::uint64_t>(r));
    EXPECT_TRUE(in.at_end());
    EXPECT_NO_THROW(in.expect_end());
}

TEST(Term, NumbersAreLittleEndianWhateverTheMachine)
{
    EXPECT_EQ(TermWriter().u32(0x01020304).take(), "\x04\x03\x02\x01");
}

// Gives the code of the error raised, or 0 when the read succeeds; exceptions of other types pass
// through and fail the test.
int damage_code(const std::function<void()>& read)
{
    try {
        read();
    } catch (const RuntimeError& error) {
        return error.code();
    }
    return 0;
}

TEST(Term, ReadingPastTheEndOrAHostileLengthIsDamage)
{
    const std::string text = TermWriter().text("abc").take();
    const std::string huge_count = TermWriter().u32(0xFFFFFFFF).u32(1).take();
    const int damaged = static_cast<int>(DbError::damaged);

    // The text takes seven bytes, four for the length and three letters, so cuts 0 to 3 break the
    // length and 4 to 6 the letters.
    for (std::size_t cut = 0; cut < text.size(); ++cut)
        EXPECT_EQ(damage_code([&] { TermReader(std::string_view(text).substr(0, cut)).text(); }), damaged)
            << cut;
    // Even without an item size, a count of 0xFFFFFFFF is refused when four bytes follow.
    EXPECT_EQ(damage_code([&] { TermReader(huge_count).count(); }), damaged);
    EXPECT_EQ(damage_code([&] { TermReader(huge_count).text(); }), damaged);
    // Four bytes left can hold one item of four bytes, not two.
    const std::string two = TermWriter().count(2).u32(0).take(), one = TermWriter().count(1).u32(0).take();
    EXPECT_EQ(damage_code([&] { TermReader(two).count(4); }), damaged);
    EXPECT_EQ(TermReader(one).count(4), 1u);
    EXPECT_EQ(damage_code([&] { TermReader(text).expect_end(); }), damaged);
}

/// A list of lists, as a recursive reader of terms takes it.
std::size_t depth_of(TermReader& in)
{
    // Kept in a named local so that the level stays taken while the inner lists are read; a
    // temporary would give it back at once.
    const TermReader::Level level = in.nest();
    std::size_t deepest = 0;
    for (std::size_t n = in.count(); n > 0; --n)
        deepest = std::max(deepest, depth_of(in));
    return deepest + 1;
}

std::string nested(std::size_t depth)
{
    // Lists of one item around an empty list: nested(3) writes the counts 1, 1, 0, which depth_of
    // reads as 3.
    TermWriter out;
    for (std::size_t i = 1; i < depth; ++i)
        out.count(1);
    return out.count(0).take();
}

TEST(Term, NestingDeeperThanTheLimitIsDamageNotAStackOverflow)
{
    // The default limit lies between these two: 1000 levels pass and 1001 don't. The million
    // levels are read with a limit of 50, so the reader stops long before the stack is in danger.
    const std::string deep_bytes = nested(1000), too_deep_bytes = nested(1001),
                      hostile_bytes = nested(1'000'000), twice_bytes = nested(3) + nested(3);
    TermReader deep(deep_bytes);
    EXPECT_EQ(depth_of(deep), 1000u);
    TermReader too_deep(too_deep_bytes);
    EXPECT_EQ(damage_code([&] { depth_of(too_deep); }), static_cast<int>(DbError::damaged));
    TermReader hostile(hostile_bytes, "hostile", 50);
    EXPECT_EQ(damage_code([&] { depth_of(hostile); }), static_cast<int>(DbError::damaged));
    // Each level is given back on the way out.
    TermReader again(twice_bytes, "twice", 3);
    EXPECT_EQ(depth_of(again), 3u);
    EXPECT_EQ(depth_of(again), 3u);
}

} // namespace
} // namespace kavel::database
