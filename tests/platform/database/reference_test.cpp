/*
 * Checks the text form of a reference, a tilde and hexadecimal digits, in both directions. Text
 * that doesn't fit gives no reference instead of an error.
 */
#include "platform/database/reference.h"

#include "platform/facts/fact_text.h"

#include <gtest/gtest.h>

namespace kavel::database {
namespace {

// Fact sections keep references in the same text form.
static_assert(facts::ReferenceLike<Ref>);

TEST(Reference, TextFormRoundTripsAndNamesTheMarkers)
{
    EXPECT_EQ(ref_text(dummy_ref), "~0");
    EXPECT_EQ(ref_text(external_ref), "~FFFF");
    // The numbers take in both ends of the 32-bit range and both sides of the step from 0xFFFF to
    // 0x10000.
    for (const std::uint32_t number : {0u, 0xFFFFu, 0x10000u, 0xABCDEF12u, 0xFFFFFFFFu})
        EXPECT_EQ(ref_from_text(ref_text(Ref{number})), Ref{number}) << number;
}

TEST(Reference, ReadsOnlyATildeAndHexadecimalDigits)
{
    // Lower case and leading zeros are accepted. "~100000000" is one more than 32 bits can hold
    // and must not wrap round to 0. Signs, blanks and "0x" are listed because common number
    // parsers let them through.
    const struct {
        const char* text = nullptr;
        std::optional<Ref> ref;
    } cases[] = {
        {"~0", dummy_ref},
        {"~FFFF", external_ref},
        {"~ffff", external_ref},
        {"~0000FFFF", external_ref},
        {"~FFFFFFFF", Ref{0xFFFFFFFF}},
        {"~100000000", std::nullopt},
        {"~", std::nullopt},
        {"", std::nullopt},
        {"FFFF", std::nullopt},
        {"~-1", std::nullopt},
        {"~+1", std::nullopt},
        {"~ 1", std::nullopt},
        {"~1 ", std::nullopt},
        {"~0x10", std::nullopt},
        {"~G", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ref_from_text(c.text), c.ref) << '"' << c.text << '"';
}

} // namespace
} // namespace kavel::database
