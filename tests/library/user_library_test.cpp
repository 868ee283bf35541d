/*
 * Checks how an address is chosen for a name, and when a document or a folder item counts as
 * selected.
 */
#include "library/user_library.h"

#include <gtest/gtest.h>

namespace kavel::library {
namespace {

TEST(UserLibrary, ANetAddressComesBeforeAPreselectedOneAndElseTheNameItself)
{
    BiblioCtx biblio;
    biblio.uuu.append({"Météo", "http://uuu"});
    biblio.net.append({"Météo", "http://net"});
    // "Météo" stands in both lists and net wins although uuu was filled first; "Plan" is in uuu
    // alone, so the lookup falls back to it.
    biblio.uuu.append({"Plan", "http://plan"});
    EXPECT_EQ(voir_si_net(biblio, "Météo"), "http://net");
    EXPECT_EQ(voir_si_net(biblio, "Plan"), "http://plan");
    EXPECT_EQ(voir_si_net(biblio, "C:\\lettre.doc"), "C:\\lettre.doc");
}

TEST(UserLibrary, SelectionNeedsAWordAndFolderItemsABulletPrefix)
{
    EXPECT_FALSE((Docu{"doc", "C:\\a.doc", " \t\r\n\v\f\x1A"}.sélectionné()));
    EXPECT_TRUE((Docu{"doc", "C:\\a.doc", " a "}.sélectionné()));
    // All three leading \x95 bytes are taken off, not just one; a name without them comes back
    // unchanged.
    LnkDossier lnk{"Jeux", "\x95\x95\x95Solitaire", "C:\\SOL.EXE", "", "Solitaire"};
    EXPECT_TRUE(lnk.sélectionné());
    EXPECT_EQ(lnk.nom_sans_préfixe(), "Solitaire");
    lnk.nom = "Solitaire";
    EXPECT_FALSE(lnk.sélectionné());
    EXPECT_EQ(lnk.nom_sans_préfixe(), "Solitaire");
}

} // namespace
} // namespace kavel::library
