/*
 * Checks which user names may become file names, and how the file names are built from them.
 */
#include "library/users.h"

#include <gtest/gtest.h>

#include "platform/text/runtime_error.h"

namespace kavel::library {
namespace {

TEST(UserNames, OnlyNamesThatStayInTheProductFolderAreValid)
{
    for (const char* nom : {"moi", "Jean-Pierre", "J.R.", "é\x95 ", "NULx", "COM10", "CONSOLE", "memdba2"})
        EXPECT_TRUE(nom_utilisateur_valide(nom)) << nom;
    // Device names are refused in either case, with an extension or with a trailing space; above,
    // "NULx" and "COM10" merely begin like one and pass.
    for (const char* nom :
         {"",     "  \t", "..\\x", "C:x",     "a/b",  "a*",   "a?",   "\"a\"",   "<a>",    "a|b",
          "a\nb", "NUL",  "nul",   "Con.txt", "aux ", "COM1", "lpt9", "COM\xB9", "memdba", "MemDBA"})
        EXPECT_FALSE(nom_utilisateur_valide(nom)) << nom;
}

TEST(UserNames, FilesAreTheWholeNameAndAnExtension)
{
    // The extension is appended, not substituted, so the dots of "J.R." stay.
    EXPECT_EQ(fichier_ctx("J.R."), "J.R..ctx");
    EXPECT_EQ(fichier_copie("moi"), "moi.~cx");
    EXPECT_EQ(fichier_sig("toi"), "toi.sig");
    EXPECT_THROW(fichier_ctx("..\\..\\Windows\\x"), RuntimeError);
    EXPECT_THROW(fichier_sig("PRN"), RuntimeError);
}

} // namespace
} // namespace kavel::library
