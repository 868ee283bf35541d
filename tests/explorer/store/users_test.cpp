/*
 * Checks the register of users: which names it refuses, and what adding, renaming and deleting do
 * to the list on file and to each user's library files. Each test starts with "moi" and "toi"
 * registered, acts through the store's own register, then looks at the files or at a second
 * register loaded from them. Failed saves and a damaged list must leave everything as it was.
 */
#include "explorer/store/users.h"

#include "tests/explorer/store/store_fixture.h"

namespace kavel::store::testing {
namespace {

class UsersTest : public StoreTest {
protected:
    UsersTest() { store().utilisateurs.crée({"moi", "toi"}); }

    Utilisateurs& users() { return store().utilisateurs; }
    std::vector<std::string> on_file()
    {
        // A second register on the same machine knows only what was saved, so a change made in
        // memory alone would show up as a difference.
        Utilisateurs again(store().machine);
        EXPECT_TRUE(again.charge());
        return again.noms();
    }
};

TEST_F(UsersTest, NamesAreRefusedWhenTheyCannotNameAFileOrAnotherUserBearsThem)
{
    EXPECT_EQ(users().ajoute("..\\Windows"), Refus::nom_invalide);
    EXPECT_EQ(users().ajoute("NUL"), Refus::nom_invalide);
    EXPECT_EQ(users().ajoute("Moi"), Refus::nom_pris);
    EXPECT_EQ(users().ajoute("Zoé"), std::nullopt);
    EXPECT_EQ(users().ajoute("ZOE"), Refus::nom_pris) << "case and accents aside";
    EXPECT_EQ(on_file(), (std::vector<std::string>{"moi", "toi", "Zoé"}));
    EXPECT_FALSE(explication(Refus::nom_pris).empty());
}

TEST_F(UsersTest, ARenamedUserKeepsHisPlaceAndTakesHisLibraryAlong)
{
    files.add_file("C:\\Kavel\\moi.ctx", "lib");
    files.add_file("C:\\Kavel\\moi.~cx", "old");
    // Makes him the current user, so that the rename also has to change the name recorded as
    // current, checked below.
    users().choisit("moi");
    ASSERT_EQ(users().renomme("moi", "Jean"), std::nullopt);
    EXPECT_EQ(on_file(), (std::vector<std::string>{"Jean", "toi"}));
    EXPECT_EQ(files.content("C:\\Kavel\\Jean.ctx"), "lib");
    EXPECT_EQ(files.content("C:\\Kavel\\Jean.~cx"), "old");
    EXPECT_FALSE(files.content("C:\\Kavel\\moi.ctx"));
    library::BiblioUti list;
    facts::consult(files, "C:\\Kavel\\biblio.uti", list);
    EXPECT_EQ(list.utilisateur_actuel.first()->nom, "Jean");

    // The new name differs from his own only by case, so the check for a name already taken must
    // not count the user himself.
    ASSERT_EQ(users().renomme("Jean", "JEAN"), std::nullopt) << "a change of case alone";
    EXPECT_EQ(files.content("C:\\Kavel\\JEAN.ctx"), "lib");
}

TEST_F(UsersTest, ARenameNeverOverwritesALibraryThatIsThere)
{
    files.add_file("C:\\Kavel\\moi.ctx", "mine");
    // No registered user is called "ancien"; the refusal can only come from the file.
    files.add_file("C:\\Kavel\\ancien.ctx", "left by a deleted user");
    EXPECT_EQ(users().renomme("moi", "ancien"), Refus::bibliothèque_existante);
    EXPECT_EQ(users().renomme("lui", "elle"), Refus::inconnu);
    EXPECT_EQ(files.content("C:\\Kavel\\moi.ctx"), "mine");
}

TEST_F(UsersTest, AChangeThatCannotBeSavedLeavesTheListAndTheFilesAsTheyWere)
{
    files.add_file("C:\\Kavel\\moi.ctx", "mine");
    // Denied only now, once the fixture has registered its two users, so that the changes below
    // are what fails.
    files.deny("C:\\Kavel\\biblio.uti");
    EXPECT_THROW(users().renomme("moi", "Jean"), RuntimeError);
    EXPECT_EQ(users().noms(), (std::vector<std::string>{"moi", "toi"}));
    EXPECT_EQ(files.content("C:\\Kavel\\moi.ctx"), "mine");
    EXPECT_FALSE(files.content("C:\\Kavel\\Jean.ctx"));
    EXPECT_THROW(users().supprime("toi"), RuntimeError);
    EXPECT_EQ(users().noms(), (std::vector<std::string>{"moi", "toi"}));
}

TEST_F(UsersTest, AUsersFileThatCannotBeReadWholeIsNeverSavedOver)
{
    // The middle line lacks its quotes and its closing parenthesis, between two good ones. A
    // reader that skipped it would find two users and lose the third at the next save.
    const std::string damaged =
        "nom_utilisateur(\"moi\")\r\nnom_utilisateur(moi\r\nnom_utilisateur(\"toi\")\r\n";
    files.add_file("C:\\Kavel\\biblio.uti", damaged);
    // A fresh register, since the fixture's own already holds a good list in memory. After the
    // failed load, each later change must throw as well.
    Utilisateurs users(store().machine);
    EXPECT_THROW(users.charge(), RuntimeError);
    EXPECT_THROW(users.ajoute("lui"), RuntimeError);
    EXPECT_THROW(users.choisit("moi"), RuntimeError);
    EXPECT_EQ(files.content("C:\\Kavel\\biblio.uti"), damaged);
}

TEST_F(UsersTest, ADeletedUserLeavesHisFiles)
{
    files.add_file("C:\\Kavel\\toi.ctx", "his");
    EXPECT_EQ(users().supprime("toi"), std::nullopt);
    EXPECT_EQ(on_file(), (std::vector<std::string>{"moi"}));
    EXPECT_EQ(files.content("C:\\Kavel\\toi.ctx"), "his");
}

} // namespace
} // namespace kavel::store::testing
