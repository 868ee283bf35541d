/*
 * Follows a store from its start to the launch of an entry: the disk check, the reading or
 * creation of the users, the first exploration, the choice of a user, the waiting report and the
 * opening of programs and links. Files are put on the fake disk before the first call to store(),
 * which needs the configuration. After that, the tests judge by the files written, the open
 * library and what the observer was told.
 */
#include "explorer/store/launch.h"
#include "explorer/store/update.h"

#include "tests/explorer/store/store_fixture.h"

namespace kavel::store::testing {
namespace {

using library::Exe;

TEST(DiskCheckTest, NoticeAndQuestionFollowTheFirstLimitReached)
{
    // Each row gives the disk, the limits and the answer to the question, then the expected number
    // of notes and questions and whether the start goes on.
    struct Case {
        std::uint64_t free_gb, total_gb;
        std::vector<EspaceDisque> limits;
        bool answer;
        std::size_t notes, questions;
        bool goes_on;
    };
    // With 100 free of 500, 400 are used: this stays under 450 and leaves more than 10 free, so
    // the fourth row is silent. With 10 free, 490 are used and both values are reached. Equality
    // counts, as 100 free against 100 already asks. The second limit of the fifth row adds no
    // further note, and a disk of size zero raises nothing.
    const std::vector<Case> cases = {
        {100, 500, {}, false, 0, 0, true},
        {100, 500, {{0, "plein", 100, "peu"}}, true, 1, 1, true},
        {100, 500, {{0, "plein", 100, "peu"}}, false, 1, 1, false},
        {100, 500, {{450, "plein", 10, "peu"}}, false, 0, 0, true},
        {10, 500, {{450, "plein", 10, "peu"}, {0, "x", 5, "y"}}, true, 1, 1, true},
        {0, 0, {{0, "plein", 100, "peu"}}, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        // New fakes for each row keep the counts of notes and questions from adding up.
        kavel::testing::FakeMachine fake;
        FakeShellHelpers helpers(fake.files);
        RecordingObserver observer;
        observer.go_on = c.answer;
        // Shifting by 30 turns gigabytes into bytes; the 64-bit type leaves ample room for these
        // sizes.
        fake.files.space = os::DiskSpace{c.free_gb << 30, c.total_gb << 30};
        const Machine machine{fake.files, fake.shell, helpers, fake.clock, fake.sound, observer, "C:\\Kavel"};
        EXPECT_EQ(voir_biblio_uti_contrôle_disque(machine, c.limits), c.goes_on) << c.free_gb;
        EXPECT_EQ(observer.notes.size(), c.notes) << c.free_gb;
        EXPECT_EQ(observer.questions.size(), c.questions) << c.free_gb;
        // Calling front() on an empty vector is undefined, and several rows expect no question.
        if (!observer.questions.empty()) {
            EXPECT_EQ(observer.questions.front(), c.limits.front().texte_libre);
        }
    }
}

TEST(DiskCheckTest, ADiskThatCannotBeMeasuredIsNoReasonToStop)
{
    kavel::testing::FakeMachine fake;
    FakeShellHelpers helpers(fake.files);
    RecordingObserver observer;
    // An empty optional stands for a disk whose space cannot be read. The limit below would
    // otherwise be reached by any use at all, so it is the missing measure that lets the start go
    // on.
    fake.files.space.reset();
    const Machine machine{fake.files, fake.shell, helpers, fake.clock, fake.sound, observer, "C:\\Kavel"};
    const EspaceDisque limit{0, "plein", 100, "peu"};
    EXPECT_TRUE(voir_biblio_uti_contrôle_disque(machine, std::span(&limit, 1)));
    EXPECT_TRUE(observer.notes.empty());
}

TEST_F(StoreTest, AStoreNeedsItsConfiguration)
{
    // The store is built at the first call to store(), so the file can still be taken away here
    // and the call itself throws.
    files.remove("C:\\Kavel\\folvkavel.cfg");
    EXPECT_THROW(store(), RuntimeError);
}

TEST_F(StoreTest, TheFirstStartGivesBothDefaultUsersTheLibraryThatItFound)
{
    shortcut("C:\\Public\\Bureau\\Jeu.lnk", "C:\\Jeux\\jeu.exe", "C:\\Jeux");
    files.add_file("C:\\Jeux\\jeu.exe");
    // With no biblio.uti on the disk, this call creates the two users, explores once and writes
    // the same library for both.
    ASSERT_TRUE(voir_biblio_uti(store(), {}));
    EXPECT_EQ(store().utilisateurs.noms(), (std::vector<std::string>{"moi", "toi"}));
    EXPECT_EQ(files.content("C:\\Kavel\\biblio.uti"),
              "nom_utilisateur(\"moi\")\r\nnom_utilisateur(\"toi\")\r\n");
    EXPECT_EQ(files.content("C:\\Kavel\\moi.ctx"), files.content("C:\\Kavel\\toi.ctx"));
    EXPECT_TRUE(library_file("moi").exed.contains({"Jeu", "C:\\JEUX\\JEU.EXE", "C:\\Jeux"}));
    // The start prepares the libraries but leaves no user chosen; that takes a call to
    // choisit_utilisateur.
    EXPECT_FALSE(store().bibliothèque.utilisateur());
    EXPECT_EQ(observer.explorations, 0) << "the progress dialog is closed again";
    EXPECT_FALSE(observer.waiting);
    EXPECT_FALSE(files.content("C:\\Kavel\\agenda.maj"));

    // A second store on the same fake machine has nothing but the written files to go by, as after
    // a restart of the program.
    Store again(machine());
    EXPECT_TRUE(voir_biblio_uti(again, {})) << "the next start only reads the users";
}

TEST_F(StoreTest, AFirstStartKeepsTheLibrariesThatAreThereAndTheirBackups)
{
    shortcut("C:\\Public\\Bureau\\Jeu.lnk", "C:\\Jeux\\jeu.exe");
    library::BiblioCtx his;
    his.exe.append(Exe{"Jeux", "Mon jeu à moi", "C:\\JEU.EXE", ""});
    write_library("toi", his);
    library::BiblioCtx mine;
    mine.exe.append(Exe{"Travail", "Outil", "C:\\OUTIL.EXE", ""});
    write_library("moi", mine);
    // Copied before the start, because moi.ctx is rewritten by it and the old text is needed to
    // check the backup.
    const std::string my_file = *files.content("C:\\Kavel\\moi.ctx");
    // An entry left over in agenda.maj must reach both libraries along with the new findings.
    files.add_file("C:\\Kavel\\agenda.maj", "exed_maj(\"Laissé\",\"C:\\\\LAISSE.EXE\",\"\")\r\n");

    ASSERT_TRUE(voir_biblio_uti(store(), {}));
    for (const char* user : {"moi", "toi"})
        EXPECT_TRUE(library_file(user).exed.contains({"Laissé", "C:\\LAISSE.EXE", ""}))
            << "left earlier, for " << user;
    const library::BiblioCtx toi = library_file("toi");
    // No shortcut leads to JEU.EXE, yet the entry stays: this library receives the findings
    // without losing its filed programs, unlike the one of moi below.
    EXPECT_TRUE(toi.exe.contains(Exe{"Jeux", "Mon jeu à moi", "C:\\JEU.EXE", ""}));
    EXPECT_TRUE(toi.exed.contains({"Jeu", "C:\\JEUX\\JEU.EXE", ""})) << "what the exploration found";
    EXPECT_TRUE(library_file("moi").exe.empty()) << "a filed program without shortcut leaves...";
    EXPECT_EQ(files.content("C:\\Kavel\\moi.~cx"), my_file) << "...and the backup keeps it";
}

TEST_F(StoreTest, AnotherUserChosenDuringAFirstExplorationLeavesBothLibrariesWhole)
{
    // This document is found by the exploration for nouveau, and must end up in both libraries
    // although the user changes on the way.
    files.add_file("C:\\Moi\\Documents\\du nouveau.doc");
    library::BiblioCtx mine;
    mine.exe.append(Exe{"Jeux", "Mon jeu", "C:\\JEU.EXE", ""});
    mine.docu.append({"doc", "C:\\Ailleurs\\lettre.doc", "Ma lettre"});
    write_library("moi", mine);
    const std::string my_file = *files.content("C:\\Kavel\\moi.ctx");
    store().utilisateurs.crée({"moi", "nouveau"});
    // The callback chooses moi from inside the exploration started for nouveau, so
    // choisit_utilisateur is entered again before its first call has returned.
    observer.pendant = [&] { choisit_utilisateur(store(), "moi"); };

    choisit_utilisateur(store(), "nouveau");
    // The file of moi is still the old one at this point, while the library open in memory already
    // holds the new document. Findings for nouveau must not overwrite what moi had on disk.
    EXPECT_EQ(files.content("C:\\Kavel\\moi.ctx"), my_file);
    EXPECT_TRUE(library_file("nouveau").docu.contains({"doc", "C:\\Moi\\Documents\\du nouveau.doc", ""}));
    EXPECT_EQ(store().bibliothèque.utilisateur(), "moi") << "the last choice stands";
    const library::BiblioCtx& open = store().bibliothèque.faits();
    EXPECT_TRUE(open.exe.contains(Exe{"Jeux", "Mon jeu", "C:\\JEU.EXE", ""}));
    EXPECT_TRUE(open.docu.contains({"doc", "C:\\Ailleurs\\lettre.doc", "Ma lettre"}));
    EXPECT_TRUE(open.docu.contains({"doc", "C:\\Moi\\Documents\\du nouveau.doc", ""}))
        << "handed on to the other users, as any first exploration's findings";
}

TEST_F(StoreTest, TheUserAtWorkIsForgottenWhenTheUsersAreRead)
{
    // The file names a user at work. That line is read without complaint but must not come back
    // when the file is next written.
    files.add_file("C:\\Kavel\\biblio.uti", "nom_utilisateur(\"moi\")\r\nutilisateur_actuel(\"moi\")\r\n");
    ASSERT_TRUE(voir_biblio_uti(store(), {}));
    // Adding a user rewrites biblio.uti, which makes visible what the store kept from reading it.
    // A result of nullopt means that the name was accepted.
    ASSERT_EQ(store().utilisateurs.ajoute("Anne"), std::nullopt);
    EXPECT_EQ(files.content("C:\\Kavel\\biblio.uti"),
              "nom_utilisateur(\"moi\")\r\nnom_utilisateur(\"Anne\")\r\n");
}

TEST_F(StoreTest, RefusingToGoOnAtTheDiskQuestionWritesNothing)
{
    observer.go_on = false;
    const EspaceDisque limit{0, "plein", 100, "peu"};
    // The question comes before any writing, so a refusal leaves neither a list of users nor a
    // library, and the next start is again a first one.
    EXPECT_FALSE(voir_biblio_uti(store(), std::span(&limit, 1)));
    EXPECT_FALSE(files.content("C:\\Kavel\\biblio.uti"));
    EXPECT_FALSE(files.content("C:\\Kavel\\moi.ctx"));
}

TEST_F(StoreTest, ChoosingAUserOpensHisLibraryAndNotesAWaitingReport)
{
    library::BiblioCtx library;
    library.exe.append(Exe{"Jeux", "Mines", "C:\\MINES.EXE", ""});
    write_library("toi", library);
    // The report waits in a file named after the user. Backslashes are doubled inside its quoted
    // strings, so C:\\a.doc is shown as C:\a.doc.
    files.add_file("C:\\Kavel\\toi.sig",
                   "exe_supprimé(\"Solitaire (Jeux)\")\r\ndocu_découvert(\"C:\\\\a.doc\")\r\n");
    store().utilisateurs.crée({"moi", "toi"});
    choisit_utilisateur(store(), "toi");
    EXPECT_EQ(shown(Liste::programmes("Jeux")), (std::vector<std::string>{"Mines"}));
    // The count must be exactly one: filling the index twice for one choice would leave the same
    // list on screen and go unnoticed otherwise.
    EXPECT_EQ(std::ranges::count(observer.traces, "alimenter_btree_exe 2"), 1);
    // Choosing the user merely raises this flag. The report is shown by the separate call below,
    // which also deletes the file and lowers the flag.
    ASSERT_TRUE(store().il_faut_signaler_les_suppressions);

    signale_rapport_en_attente(store());
    EXPECT_EQ(observer.found, (std::vector<std::string>{"C:\\a.doc"}));
    EXPECT_EQ(observer.gone, (std::vector<std::string>{"Solitaire (Jeux)"}));
    EXPECT_FALSE(files.content("C:\\Kavel\\toi.sig"));
    EXPECT_FALSE(store().il_faut_signaler_les_suppressions);
    signale_rapport_en_attente(store());
    EXPECT_EQ(observer.reports_completed, 1) << "shown once";
}

TEST_F(StoreTest, ANewUserGetsAFirstExplorationOfHisOwn)
{
    shortcut("C:\\Public\\Menu\\Jeux\\Mines.lnk", "C:\\MINES.EXE");
    files.add_file("C:\\Moi\\Documents\\lettre.doc");
    store().utilisateurs.crée({"moi"});
    ASSERT_EQ(store().utilisateurs.ajoute("Zoé"), std::nullopt);
    // Zoé has no library file yet, which is what sets off the exploration. It is saved at once, so
    // no change is left pending at the end.
    choisit_utilisateur(store(), "Zoé");
    EXPECT_EQ(shown(Liste::divers()), (std::vector<std::string>{"Mines"}));
    EXPECT_EQ(shown(Liste::documents("Textes", "Lettres")), (std::vector<std::string>{"lettre.doc"}));
    EXPECT_TRUE(files.content("C:\\Kavel\\Zoé.ctx"));
    EXPECT_FALSE(store().bibliothèque.il_y_a_eu_des_modifs());
}

TEST_F(StoreTest, LaunchingOpensWhatIsThereAndTellsOfWhatIsNot)
{
    library::BiblioCtx library;
    library.exe.append(Exe{"Jeux", "Mines", "C:\\MINES.EXE", ""});
    library.exe.append(Exe{"Jeux", "Perdu", "C:\\PERDU.EXE", ""});
    // The scheme is recognised in any letter case, while meteo.fr has none and is refused instead
    // of being handed to the shell.
    library.docu_net.append({"uuu", "URL", "Météo", "hTTpS://meteo"});
    library.docu_net.append({"uuu", "URL", "Sans", "meteo.fr"});
    files.add_file("C:\\MINES.EXE");
    open({"moi"}, library);
    // The positions used below follow the order of the entries in each list, so Mines is 0 and
    // Perdu is 1.
    const Index& index = store().bibliothèque.index();
    lancer(store(), *index.trouve_nième(Liste::programmes("Jeux"), 0));
    lancer(store(), *index.trouve_nième(Liste::programmes("Jeux"), 1));
    lancer(store(), *index.trouve_nième(Liste::favoris("URL"), 0));
    lancer(store(), *index.trouve_nième(Liste::favoris("URL"), 1));
    EXPECT_EQ(fake.shell.opened, (std::vector<std::string>{"C:\\MINES.EXE", "hTTpS://meteo"}));
    EXPECT_EQ(observer.missing,
              (std::vector<std::string>{"Ce logiciel n'existe plus.", "Ce lien ne peut pas être lancé."}));
    // Two sounds for four launches: the missing program and the refused link give a message and no
    // sound.
    EXPECT_EQ(fake.sound.played, (std::vector<std::string>{"C:\\Kavel\\sons\\double-clic.wav",
                                                           "C:\\Kavel\\sons\\double-clic.wav"}));
}

TEST_F(StoreTest, OfTwoFavouritesOfOneNameTheOneLaunchedIsItself)
{
    library::BiblioCtx library;
    library.docu_net.append({"uuu", "URL", "Météo", "http://meteo.fr"});
    library.docu_net.append({"uuu", "URL", "Météo", "http://meteo.be"});
    open({"moi"}, library);
    const Index& index = store().bibliothèque.index();
    // The second favourite is launched first. A search by name alone would find the same entry
    // both times, and the two addresses would not come out in this order.
    lancer(store(), *index.trouve_nième(Liste::favoris("URL"), 1));
    lancer(store(), *index.trouve_nième(Liste::favoris("URL"), 0));
    EXPECT_EQ(fake.shell.opened, (std::vector<std::string>{"http://meteo.be", "http://meteo.fr"}));
}

} // namespace
} // namespace kavel::store::testing
