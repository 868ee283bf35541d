/*
 * Checks that a text left unchanged in its edit field comes back exactly as it was, with its own
 * line ends.
 */
#include "explorer/comments.h"

#include <gtest/gtest.h>

namespace kavel::explorer {
namespace {

TEST(Comments, ATextComesBackFromItsFieldAsItWas)
{
    for (std::string_view ancien : {"", "une ligne", "deux\nlignes", "déjà\r\nen CR LF", "fin\n"}) {
        const std::string champ = texte_pour_édition(ancien);
        for (std::size_t i = 0; i < champ.size(); ++i) {
            if (champ[i] == '\n') {
                EXPECT_TRUE(i > 0 && champ[i - 1] == '\r') << ancien;
            }
        }
        EXPECT_EQ(texte_édité(champ, ancien), ancien);
    }
    // Once edited, the text keeps the CR LF that the field gave it.
    EXPECT_EQ(texte_édité("deux\r\nlignes de plus", "deux\nlignes"), "deux\r\nlignes de plus");
}

} // namespace
} // namespace kavel::explorer
