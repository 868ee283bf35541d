/*
 * Drives maj_docu against a faked disk, clock, helper library and observer, for the "Internet"
 * favourites and for the documents of the "Textes" tab. A fixture constructor writes a starting
 * library and opens it for the user "moi"; a test then sets what the fakes will show, runs the
 * update and compares the facts, the observer's lists and the modified flag. The lists of found
 * and gone items follow from matching what is found against what is already filed, so the starting
 * facts and the faked findings have to be read together. Changing an entry in a constructor shifts
 * the counts expected further down.
 */
#include "explorer/store/update.h"
#include "explorer/store/update_steps.h"

#include <algorithm>

#include "platform/text/case.h"
#include "tests/explorer/store/store_fixture.h"

namespace kavel::store::testing {
namespace {

using library::Docu;
using library::DocuNet;

std::string favourites_file(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text = "préambule\r\n[divers]\r\n";
    int n = 0;
    for (const auto& [name, url] : entries) {
        ++n;
        text += "name" + std::to_string(n) + "=" + name + "\r\npath" + std::to_string(n) + "=" + url + "\r\n";
    }
    return text;
}

// Covers the key lookup: "path2=faux" sits in the middle of the line of name1, so it belongs to
// that name and the real path2 is taken from its own line. An empty name is kept as an entry.
// Number 3 is absent, so reading stops there and entry 4 is not returned: two entries, not three.
TEST(FavouritesFile, EntriesAreReadByNumberFromLinesThatStartWithTheirKey)
{
    const auto read =
        lire_bookmarks("x\n[divers]\nname1=Un path2=faux\npath1=http://un\nname2=\npath2=http://deux\n"
                       "name4=Quatre\npath4=http://quatre");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0], (DocuNet{"net", "URL", "Un path2=faux", "http://un"}));
    EXPECT_EQ((*read)[1], (DocuNet{"net", "URL", "", "http://deux"}));
    // Without the "[divers]" marker the result is empty rather than a list of no entries; the
    // update treats the two differently.
    EXPECT_FALSE(lire_bookmarks("name1=a\npath1=b\n")) << "no marker";
    const auto last = lire_bookmarks("[divers]\nname1=Dernier\npath1=http://fin");
    ASSERT_EQ(last->size(), 1u) << "the end of the file ends the last line";
    EXPECT_EQ(last->front().url, "http://fin");
}

class FavouritesUpdateTest : public StoreTest {
protected:
    // Each row has its part in the comparison: a favourite filed under another heading, two
    // sharing an address, one without a title, one that the browser no longer has, and one of kind
    // "uuu", which was typed by the user. The net entry is the old form, which an update
    // withdraws.
    FavouritesUpdateTest()
    {
        library::BiblioCtx library;
        library.docu_net.append(DocuNet{"net", "Culture", "Musée", "http://musee"});
        library.docu_net.append(DocuNet{"net", "URL", "Double", "http://double"});
        library.docu_net.append(DocuNet{"net", "URL", "Double bis", "http://double"});
        library.docu_net.append(DocuNet{"net", "URL", "", "http://sans-titre"});
        library.docu_net.append(DocuNet{"net", "URL", "Parti", "http://parti"});
        library.docu_net.append(DocuNet{"uuu", "URL", "Tapé", "http://tape"});
        library.net.append({"Ancien", "http://ancien"});
        open({"moi"}, library);
    }

    std::vector<DocuNet> favourites() { return store().bibliothèque.faits().docu_net.all(); }
};

TEST_F(FavouritesUpdateTest, OneFoundFavouriteCancelsOneKnownAndTheRestComeAndGo)
{
    helpers.favourites = favourites_file({{"Le musée", "HTTP://MUSEE"},
                                          {"Double", "http://double"},
                                          {"", "http://sans-titre"},
                                          {"Neuf", "http://neuf"},
                                          {"Neuf", "http://neuf"}});
    maj_docu(store(), "Internet");
    EXPECT_EQ(favourites(), (std::vector<DocuNet>{
                                {"net", "Culture", "Musée", "http://musee"},
                                {"net", "URL", "Double", "http://double"},
                                {"net", "URL", "", "http://sans-titre"},
                                {"uuu", "URL", "Tapé", "http://tape"},
                                {"net", "URL", "Neuf", "http://neuf"},
                                {"net", "URL", "Neuf", "http://neuf"},
                            }));
    EXPECT_EQ(observer.found, (std::vector<std::string>{"Neuf", "Neuf"}));
    EXPECT_EQ(observer.gone, (std::vector<std::string>{"Double bis", "Parti"}));
    EXPECT_TRUE(store().bibliothèque.faits().net.empty());
    // Six favourites in all, less the one filed under "Culture".
    EXPECT_EQ(shown(Liste::favoris("URL")).size(), 5u);
    EXPECT_TRUE(store().bibliothèque.il_y_a_eu_des_modifs());
}

TEST_F(FavouritesUpdateTest, WithoutTheCompanionLibraryTheUpdateEndsInErrorAndChangesNothing)
{
    // A readable list is put on the disk on purpose: when the helper library is missing, the
    // update must raise its error instead of falling back on that file.
    helpers.favourites_library = false;
    files.add_file("C:\\Kavel\\folvbook.txt", favourites_file({{"Musée", "http://musee"}}));
    // The whole facts are compared as text, so even the withdrawal of the old net entry would show
    // up as a change.
    const std::string before = facts::section_text(store().bibliothèque.faits());
    try {
        maj_docu(store(), "Internet");
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& erreur) {
        EXPECT_EQ(erreur.code(), 6005);
    }
    EXPECT_EQ(facts::section_text(store().bibliothèque.faits()), before);
    EXPECT_EQ(observer.reports_completed, 1) << "the report is complete, its window can be closed";
    EXPECT_FALSE(observer.waiting);
    EXPECT_FALSE(store().bibliothèque.il_y_a_eu_des_modifs());
}

TEST_F(FavouritesUpdateTest, WhenTheBrowsersFavouritesCannotBeReadTheReportSaysSoAndTheLastListServes)
{
    // No file yet: nothing is removed.
    maj_docu(store(), "Internet");
    EXPECT_EQ(favourites().size(), 6u);
    EXPECT_TRUE(observer.gone.empty());
    EXPECT_EQ(observer.reports_completed, 1);
    EXPECT_EQ(observer.remark, "Favoris illisibles");
    EXPECT_FALSE(store().bibliothèque.il_y_a_eu_des_modifs());

    // The file that an earlier call left is read as it stands.
    files.add_file("C:\\Kavel\\folvbook.txt", favourites_file({{"Musée", "http://musee"}}));
    maj_docu(store(), "Internet");
    // Of the six, only Musée is in the file and Tapé is exempt; Double, Double bis, the untitled
    // one and Parti are withdrawn. The remark still appears, since the list is one left from
    // before.
    EXPECT_EQ(favourites().size(), 2u) << "the known favourite and the typed one";
    EXPECT_EQ(observer.remark, "Favoris illisibles");

    helpers.favourites = favourites_file({{"Musée", "http://musee"}});
    // With the browser's favourites readable again the remark must be empty, so it may not linger
    // from the previous call.
    maj_docu(store(), "Internet");
    EXPECT_EQ(observer.remark, "");
}

TEST_F(FavouritesUpdateTest, AFavouritesFileWithoutFavouritesWithdrawsTheOldFormAndTheLibraryIsModified)
{
    // The text has no marker, so there is no list to compare with. Treating it as an empty list
    // would have removed the five "net" favourites.
    helpers.favourites = "préambule seul\r\n";
    maj_docu(store(), "Internet");
    EXPECT_TRUE(store().bibliothèque.faits().net.empty());
    EXPECT_EQ(favourites().size(), 6u) << "no list, no comparison";
    EXPECT_TRUE(store().bibliothèque.il_y_a_eu_des_modifs()) << "leaving saves the withdrawal";
}

class DocumentsUpdateTest : public StoreTest {
protected:
    // GARDÉ.DOC differs from the file on disk only by case, accented letter included, and must
    // count as the same document. The files parti.doc, oublié.txt and vieille.jpg are filed but
    // not on the disk, and loin.doc lies outside the documents folder.
    DocumentsUpdateTest()
    {
        files.add_file("C:\\Moi\\Documents\\gardé.doc");
        files.add_file("C:\\Moi\\Documents\\Sous\\NOTE.TXT");
        files.add_file("C:\\Moi\\Documents\\Sous\\photo.jpg");
        files.add_file("C:\\Moi\\Documents\\a.docx");
        files.add_file("C:\\Moi\\Documents\\Web\\Cache\\page.txt");
        files.add_file("D:\\Ailleurs\\loin.doc");
        files.add_file("C:\\Autre\\local.txt");
        library::BiblioCtx library;
        library.docu.append(Docu{"doc", "C:\\Moi\\Documents\\GARDÉ.DOC", "Mon CV"});
        library.docu.append(Docu{"doc", "C:\\Moi\\Documents\\parti.doc", "Lettre"});
        library.docu.append(Docu{"txt", "C:\\Moi\\Documents\\oublié.txt", ""});
        library.docu.append(Docu{"doc", "D:\\Ailleurs\\loin.doc", "Loin"});
        library.docu.append(Docu{"jpg", "C:\\Moi\\Documents\\vieille.jpg", ""});
        open({"moi"}, library);
    }

    std::vector<Docu> documents() { return store().bibliothèque.faits().docu.all(); }
};

// A filed document vanishes only if its key belongs to the tab and its path lies in a searched
// folder. So parti.doc and oublié.txt go, vieille.jpg stays because jpg is no key of "Textes", and
// loin.doc stays because D: was not searched. GARDÉ.DOC keeps its stored spelling and its name.
TEST_F(DocumentsUpdateTest, OnlyDocumentsOfTheTabInsideTheSearchedFoldersCanVanish)
{
    maj_docu(store(), "Textes");
    EXPECT_EQ(documents(), (std::vector<Docu>{
                               {"doc", "C:\\Moi\\Documents\\GARDÉ.DOC", "Mon CV"},
                               {"doc", "D:\\Ailleurs\\loin.doc", "Loin"},
                               {"jpg", "C:\\Moi\\Documents\\vieille.jpg", ""},
                               {"txt", "C:\\Moi\\Documents\\Sous\\NOTE.TXT", ""},
                           }));
    EXPECT_EQ(observer.found, (std::vector<std::string>{"C:\\Moi\\Documents\\Sous\\NOTE.TXT"}))
        << "found once although two left tabs file it; cache folders and a.docx are no documents";
    // Two documents left, but only the one with a name of its own is reported; oublié.txt, whose
    // name is empty, goes without a word.
    EXPECT_EQ(observer.gone, (std::vector<std::string>{"Lettre"}));
    EXPECT_EQ(shown(Liste::documents("Textes", "Notes")), (std::vector<std::string>{"NOTE.TXT"}));
    EXPECT_EQ(shown(Liste::sélection("Textes", "Lettres")), (std::vector<std::string>{"Loin", "Mon CV"}));
}

TEST_F(DocumentsUpdateTest, TheCurrentDiskScopeFindsWhatLiesOutsideMyDocumentsButNotTheProductsOwnFiles)
{
    // The folder is spelt in two cases, and "Kavel autre" begins with the same letters without
    // being inside it. A test on the bare prefix "C:\Kavel" would wrongly drop "à moi.txt", hence
    // the closing backslash in the check below.
    files.add_file("C:\\kavel\\lisez-moi.txt");
    files.add_file("C:\\Kavel\\notes\\aide.txt");
    files.add_file("C:\\Kavel autre\\à moi.txt");
    observer.scope = Portée::disque_courant;
    maj_docu(store(), "Textes");
    EXPECT_TRUE(std::ranges::count(documents(), Docu{"txt", "C:\\Autre\\local.txt", ""}) == 1);
    // D: is not the current disk, so its document is not searched for and must not be taken for a
    // vanished one.
    EXPECT_TRUE(std::ranges::count(documents(), Docu{"doc", "D:\\Ailleurs\\loin.doc", "Loin"}) == 1);
    EXPECT_TRUE(std::ranges::count(documents(), Docu{"txt", "C:\\Kavel autre\\à moi.txt", ""}) == 1);
    EXPECT_FALSE(std::ranges::any_of(documents(), [](const Docu& d) {
        return text::starts_with_ignoring_case(d.chemin, "C:\\Kavel\\");
    })) << "the product's folder, whatever its case, holds none of the user's documents";
    EXPECT_TRUE(observer.offered_all_disks) << "D: is a fixed disk";
}

TEST_F(DocumentsUpdateTest, WithNoScopeChosenOrNoFileYetTheDocumentsFolderIsSearchedWithNoWindow)
{
    observer.scope = std::nullopt; // the question closed by its close box
    maj_docu(store(), "Textes");
    EXPECT_EQ(observer.reports_opened, 0);
    EXPECT_TRUE(std::ranges::count(documents(), Docu{"txt", "C:\\Moi\\Documents\\Sous\\NOTE.TXT", ""}) == 1);
    EXPECT_FALSE(std::ranges::count(documents(), Docu{"txt", "C:\\Autre\\local.txt", ""}));
    EXPECT_TRUE(store().bibliothèque.il_y_a_eu_des_modifs());

    observer.scope = Portée::disque_courant;
    observer.offered_all_disks = false;
    // Without moi.ctx the scope is not asked, so the disk_courant set above has no effect and
    // local.txt stays unfound.
    files.remove("C:\\Kavel\\moi.ctx");
    files.add_file("C:\\Moi\\Documents\\neuf.txt");
    maj_docu(store(), "Textes");
    EXPECT_FALSE(observer.offered_all_disks) << "a user with no file yet is asked nothing";
    EXPECT_EQ(observer.reports_opened, 0);
    EXPECT_TRUE(std::ranges::count(documents(), Docu{"txt", "C:\\Moi\\Documents\\neuf.txt", ""}) == 1);
    EXPECT_FALSE(std::ranges::count(documents(), Docu{"txt", "C:\\Autre\\local.txt", ""}));

    observer.scope = Portée::mes_documents;
    // Saving creates the user's file again; from then on the question is asked and the report
    // opens, which brings the count from 0 to 1.
    store().bibliothèque.enregistre();
    maj_docu(store(), "Textes");
    EXPECT_EQ(observer.reports_opened, 1);
}

TEST_F(DocumentsUpdateTest, ADeniedFolderDoesNotStopTheWalk)
{
    // A folder that refuses to be listed is passed over, and the walk goes on to the others, here
    // Z.
    files.deny("C:\\Moi\\Documents\\Sous");
    files.add_file("C:\\Moi\\Documents\\Z\\neuf.doc");
    maj_docu(store(), "Textes");
    EXPECT_TRUE(std::ranges::count(documents(), Docu{"doc", "C:\\Moi\\Documents\\Z\\neuf.doc", ""}) == 1);
}

TEST_F(DocumentsUpdateTest, ALongWalkLetsEventsThroughOnATimeSlice)
{
    // Twenty extra folders make the walk long enough to look at the clock many times; with a clock
    // that stood still the number of pumps would prove nothing.
    for (int n = 0; n < 20; ++n)
        files.add_file("C:\\Moi\\Documents\\D" + std::to_string(n) + "\\x.doc");
    fake.clock.step = 10; // Each look at the clock finds 10 ms gone.
    maj_docu(store(), "Textes");
    EXPECT_GE(observer.pumps, 8);
}

} // namespace
} // namespace kavel::store::testing
