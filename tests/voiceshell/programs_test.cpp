/*
 * Checks how a spoken name or a command becomes a started program, an opened document, a window
 * brought forward or a refusal. Most tests build a Bibliothèque, which fills the library and puts
 * the question "Q ?" on show, then speak a phrase and compare the started commands, the activated
 * windows and the text in the transit window. Started programs are tied to their windows by
 * process number, so tests that need a window give it the number of the started process. Tests of
 * a user's rights must first write the user files and call charge, which makes Paul the current
 * user.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/procedures/procedures.h"
#include "tests/voiceshell/scenario.h"
#include "voiceshell/launch.h"

namespace kavel::voiceshell {
namespace {

using ::testing::ElementsAre;

TEST(Launch, ProgramTextsAreCutAfterTheirExtension)
{
    // The cut needs a complete extension, in any case. ".exercises" and ".EXEC" both begin with
    // ".exe" but go on with more letters, so neither is a place to cut. Quotes around the program
    // are removed.
    struct {
        const char* texte = nullptr;
        // The program and its arguments; the blank between them belongs to neither.
        ProgrammeCoupé attendu;
    } cas[] = {
        {"D:\\Jeux\\x.exe -f", {"D:\\Jeux\\x.exe", "-f"}},
        {"\"C:\\Program Files\\x.exe\" -f", {"C:\\Program Files\\x.exe", "-f"}},
        {"D:\\my.exercises\\x.exe", {"D:\\my.exercises\\x.exe", ""}},
        {"x.Exe -f", {"x.Exe", "-f"}},
        {"C:\\x.bat", {"C:\\x.bat", ""}},
        {"D:\\JEUX\\X.EXEC", {"D:\\JEUX\\X.EXEC", ""}},
    };
    for (auto& c : cas)
        EXPECT_EQ(coupe_programme(c.texte), c.attendu) << c.texte;

    EXPECT_TRUE(voir_crochets("Traitement de texte [Word]", "Word"));
    EXPECT_TRUE(voir_crochets("Word", "Word"));
    // The bracket must follow a blank: without one, the name inside does not count.
    EXPECT_FALSE(voir_crochets("Traitement de texte[Word]", "Word"));
    // Two empty texts are equal, yet they are no match.
    EXPECT_FALSE(voir_crochets("", ""));
    // A name that could lead to another folder or drive is refused, so a spoken phrase cannot
    // carry a path.
    EXPECT_FALSE(nom_d_expertise("..\\autre"));
    EXPECT_FALSE(nom_d_expertise("C:jeux"));
    EXPECT_TRUE(nom_d_expertise("jeux"));
    EXPECT_EQ(remplace_variables_env("%SystemRoot%\\a;%SystemRoot%", "C:\\windows"),
              "C:\\windows\\a;C:\\windows");
    // Without a Windows folder the variable stays in the text; replacing it by nothing would leave
    // "\system32\x.exe", a different path.
    EXPECT_EQ(remplace_variables_env("%SystemRoot%\\system32\\x.exe", ""), "%SystemRoot%\\system32\\x.exe");
}

/// A user's library with a program under a folder with blanks, a selected document and a shortcut.
struct Bibliothèque : Banc {
    Bibliothèque()
    {
        fichiers.add_file("C:\\Program Files\\Word\\word.exe");
        fichiers.add_file("C:\\Windows\\notepad.exe");
        // This is the only document with an associated program; any other has nothing to open it.
        shell.associations["C:\\Mes docs\\lettre.txt"] = "C:\\Windows\\notepad.exe";
        auto& b = coquille.bibliothèque();
        b.exe.append({"Travail", "Traitement de texte [Word]", "C:\\Program Files\\Word\\word.exe", ""});
        // Its file is not added above, so this program is known by name but cannot be found.
        b.exe.append({"Jeux", "Démineur", "C:\\Jeux\\absent.exe", ""});
        b.docu.append({"txt", "C:\\Mes docs\\lettre.txt", "lettre"});
        // An empty name means the document is in the library but cannot be called by voice.
        b.docu.append({"txt", "C:\\Mes docs\\brouillon.txt", ""});
        // The path is in capitals while the file was added in mixed case, and the shortcut still
        // starts. The literal is split because "B" is a hexadecimal digit and would extend the
        // escape.
        b.lnk_dossier.append({"Bureau",
                              "\x95\x95\x95"
                              "Bloc-notes",
                              "C:\\WINDOWS\\NOTEPAD.EXE", "", "Bloc-notes"});
        // The question has to be set before application_sel, which starts the expertise and shows
        // it.
        scénario.questions = {{"Q ?"}};
        coquille.application_sel("kavel");
    }
    // Each started command is given as one line, with the arguments and quotes it was started
    // with.
    std::vector<std::string> programmes() const
    {
        std::vector<std::string> out;
        for (const os::Command& c : écran.démarrés)
            out.push_back(c.line());
        return out;
    }
};

TEST(Launch, NamedProgramStartsFromItsFolderAndComesToTheFrontWhenNamedAgain)
{
    Bibliothèque b;
    EXPECT_EQ(b.coquille.interprète("Kavel Word", Origine::parole), Issue::prise);
    ASSERT_EQ(b.écran.démarrés.size(), 1u);
    // The working folder is taken from the program's own path.
    EXPECT_EQ(b.écran.démarrés[0], (os::Command{.program = "C:\\Program Files\\Word\\word.exe",
                                                .working_folder = "C:\\Program Files\\Word"}));
    EXPECT_EQ(b.bureau.textes[b.bureau.transit], "OK Word");
    ASSERT_EQ(b.coquille.process_créé.size(), 1u);
    // The process number links the record to the window created below, which carries the same 101.
    EXPECT_EQ(b.coquille.process_créé[0].processus, 101u);

    const auto fenêtre = static_cast<os::WindowId>(0x500);
    b.bureau.infos[fenêtre] = {.text = "Document1 - Word", .process = 101};
    EXPECT_EQ(b.coquille.interprète("Kavel Word", Origine::parole), Issue::prise);
    // Still one start: the second request found the window of the running program and activated
    // it.
    EXPECT_EQ(b.écran.démarrés.size(), 1u);
    EXPECT_THAT(b.bureau.activées, ElementsAre(fenêtre));

    // The program is identified by 1 here, not by its process number 101.
    b.coquille.fin_de_programme(1);
    EXPECT_TRUE(b.coquille.process_créé.empty());
}

TEST(Launch, AWindowSeenAmongTheStartedProgramsComesToTheFrontByItsTitle)
{
    Bibliothèque b;
    ASSERT_EQ(b.coquille.interprète("Kavel Word", Origine::parole), Issue::prise);
    const auto document = static_cast<os::WindowId>(0x500), options = static_cast<os::WindowId>(0x510);
    b.bureau.infos[document] = {.text = "Document1 - Word", .process = 101};
    b.bureau.infos[options] = {.text = "Options", .process = 101};
    // The windows are looked at here; titles and activation then work from what was seen at this
    // moment.
    b.coquille.suit_les_programmes();
    EXPECT_THAT(b.coquille.titres_des_fenêtres(), ElementsAre("Document1 - Word", "Options"));

    EXPECT_TRUE(b.coquille.active_fenêtre("Options"));
    EXPECT_THAT(b.bureau.activées, ElementsAre(options));
    // The whole title has to match: its beginning is not enough.
    EXPECT_FALSE(b.coquille.active_fenêtre("Document1"));
    // The title is still remembered, but its window no longer exists, so the call fails and the
    // list of activated windows does not grow.
    b.bureau.infos.erase(options); // Gone since the shell looked.
    EXPECT_FALSE(b.coquille.active_fenêtre("Options"));
    EXPECT_THAT(b.bureau.activées, ElementsAre(options));
}

TEST(Launch, DocumentsAndShortcutsOfTheSelectionOpenWithTheirProgram)
{
    Bibliothèque b;
    b.coquille.interprète("Kavel lettre", Origine::parole);
    b.coquille.interprète("Kavel brouillon", Origine::parole);
    b.coquille.interprète("Kavel Bloc-notes", Origine::parole);
    // Nothing follows the prefix. It must not match the document whose name is empty, so the four
    // phrases give two starts.
    b.coquille.interprète("Kavel ", Origine::parole);
    EXPECT_THAT(b.programmes(), ElementsAre("C:\\Windows\\notepad.exe \"C:\\Mes docs\\lettre.txt\"",
                                            "C:\\WINDOWS\\NOTEPAD.EXE"));
}

TEST(Launch, QuestionOnShowOutlivesACommandThatInterruptsIt)
{
    // Three outcomes that must leave the question alone: a document opens, no entry matches, or a
    // program is missing.
    for (const char* phrase : {"Kavel lettre", "Kavel brouillon", "Kavel Démineur"}) {
        Bibliothèque b;
        // A deduction is planted to show that the consultation itself is kept, not only the text
        // of its question.
        b.coquille.mémoire().assistant.déduc.append({"une déduction"});
        b.coquille.interprète(phrase, Origine::parole);
        EXPECT_EQ(b.question(), "Q ?") << phrase;
        EXPECT_EQ(b.coquille.mémoire().assistant.déduc.size(), 1u) << phrase;
        // The question must still work, not just be visible: the click has to reach the engine as
        // an answer to entity 0.
        ASSERT_TRUE(b.clique("OUI")) << phrase;
        EXPECT_THAT(b.scénario.réponses,
                    ElementsAre(Scénario::Réponse{Scénario::entité(0), engine::Valeur::v()}))
            << phrase;
    }
}

TEST(Launch, ANamedProgramTakesTheQuestionAwayUnlessRecordingsArePlayed)
{
    for (bool enregistrements : {false, true}) {
        Bibliothèque b;
        if (enregistrements)
            b.coquille.mémoire().parole_wav.asserte();
        b.traces.clear();
        // While recordings are played the phrase comes from one of them, not from the user.
        const Issue issue = enregistrements ? b.coquille.traite_log_reconnu("Kavel Word", false)
                                            : b.coquille.interprète("Kavel Word", Origine::parole);
        EXPECT_EQ(issue, Issue::prise);
        EXPECT_EQ(b.écran.démarrés.size(), 1u) << enregistrements;
        EXPECT_EQ(b.coquille.mémoire().assistant.question_à_poser.empty(), !enregistrements);
        // The trace is written once when the question is withdrawn and not at all when it stays.
        EXPECT_EQ(std::ranges::count(b.traces, "RET QAP2"), enregistrements ? 0 : 1);
    }
}

TEST(Launch, TheProgramsListLearnsTheRecognisersWindowBeforeEachPhrase)
{
    Bibliothèque b;
    b.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel mes programmes", "", "Kavel Programmes"});
    const auto liste = static_cast<os::WindowId>(0x700);
    b.bureau.infos[liste] = {.text = "Programmes", .process = 300};
    // The list program is recorded under the phrase that the vocabulary above ties to "Kavel
    // Programmes", which is how it can be told apart from other started programs such as the Word
    // entry below.
    b.coquille.process_créé.push_front({7, "Kavel mes programmes", 300, liste});
    b.coquille.process_créé.push_front({8, "Kavel Word", 301, static_cast<os::WindowId>(0x710)});
    // Keeps messages that were posted, not sent, and empties the log, so each call shows what one
    // phrase caused.
    auto à_la_liste = [&] {
        std::vector<os::Message> reçus;
        for (const auto& r : b.bureau.reçus)
            if (r.fenêtre == liste && r.posté)
                reçus.push_back(r.message);
        b.bureau.reçus.clear();
        return reçus;
    };

    // No recogniser: nothing to hand over.
    b.coquille.interprète("Kavel Word", Origine::parole);
    EXPECT_TRUE(à_la_liste().empty());

    const os::WindowId reco = b.bureau.ajoute("KavelReco");
    // The recogniser's window number travels in the last parameter, reduced by os::low_bits.
    const os::Message attendu{os::messages::user, 577, static_cast<std::intptr_t>(os::low_bits(reco))};
    b.coquille.interprète("Kavel Word", Origine::parole);
    EXPECT_THAT(à_la_liste(), ElementsAre(attendu));
    // Also for a phrase that nothing takes; an answer to the question is no command.
    b.coquille.interprète("Kavel nulle part", Origine::parole);
    EXPECT_THAT(à_la_liste(), ElementsAre(attendu));
    // The question put on show by the Bibliothèque constructor is still waiting, so this phrase is
    // taken as its answer.
    b.coquille.interprète("OUI", Origine::parole);
    EXPECT_TRUE(à_la_liste().empty());

    // Its window gone: the post is lost, the phrase goes on.
    b.bureau.infos.erase(liste);
    EXPECT_EQ(b.coquille.interprète("Kavel tais-toi", Origine::parole), Issue::prise);
    EXPECT_TRUE(à_la_liste().empty());
}

TEST(Launch, MissingProgramIsToldAndNothingStarts)
{
    Bibliothèque b;
    // The phrase counts as taken although nothing starts: the name was recognised and only its
    // file is missing.
    EXPECT_EQ(b.coquille.interprète("Kavel Démineur", Origine::parole), Issue::prise);
    EXPECT_TRUE(b.écran.démarrés.empty());
    EXPECT_EQ(b.bureau.textes[b.bureau.transit], logiciel_absent);

    // The file exists this time but the start itself fails, and no record of a running program may
    // remain.
    b.écran.refuse_de_démarrer = true;
    b.coquille.interprète("Kavel Word", Origine::parole);
    EXPECT_TRUE(b.coquille.process_créé.empty());
}

// A rundll32 command that ends with "%1" runs as it stands, without that ending, and parental control
// judges it whole; any other text, a document without a program included, names a file that is not there.
TEST(Launch, ARundll32CommandIsJudgedWholeAndWhatCannotStartIsTold)
{
    // Phrases still waiting to be said. tenter_exécution and ouvrir_document, called directly,
    // leave their message here, while a phrase given to interprète has it in the transit window at
    // once.
    auto file = [](Bibliothèque& b) {
        std::vector<std::string> noms;
        for (const auto& p : b.coquille.mémoire().dialogue.ppasr)
            noms.push_back(p.nom);
        return noms;
    };
    {
        Bibliothèque b;
        // True although nothing starts. In this test false goes with a refusal by parental
        // control, and a missing program is told in another way.
        EXPECT_TRUE(b.coquille.tenter_exécution("rundll32.exe shell32.dll,Control_RunDLL", "", "X", ""));
        b.coquille.ouvrir_document("C:\\Mes docs\\sans programme.xyz");
        EXPECT_THAT(file(b), ElementsAre(logiciel_absent, logiciel_absent));
        // Named aloud, the document without a program is no different.
        b.coquille.bibliothèque().docu.append({"xyz", "C:\\Mes docs\\plan.xyz", "plan"});
        // Emptied so that the message checked below can only come from this phrase.
        b.bureau.textes.clear();
        EXPECT_EQ(b.coquille.interprète("Kavel plan", Origine::parole), Issue::prise);
        EXPECT_EQ(b.bureau.textes[b.bureau.transit], logiciel_absent);
        EXPECT_TRUE(b.écran.démarrés.empty());
    }
    // The file holds a general rule for the user and one exception. With "Autorisé" the listed
    // command is the forbidden one; with "Interdit" it is the one allowed.
    for (bool interdit : {false, true}) {
        Bibliothèque b;
        b.fichiers.add_file("C:\\Kavel\\biblio.uti", "nom_utilisateur(\"Paul\")\n");
        b.fichiers.add_file("C:\\Kavel\\kavel.pol", "");
        b.fichiers.add_file("C:\\Kavel\\folvkavel.cfg", "");
        b.coquille.charge("kavel");
        // Written after charge, so the rights take effect without loading the user again. The
        // command listed ends with a blank: it is the text that remains once "%1" is removed.
        b.fichiers.add_file(
            "C:\\Kavel\\biblio.ppa",
            std::string("toute_la_colonne2(\"Paul\",\"") + (interdit ? "Autorisé" : "Interdit") +
                "\")\ndifférent_colonne2(\"Paul\",\"RUNDLL32.EXE shell32.dll,Control_RunDLL \")\n");
        b.écran.notes.clear();
        EXPECT_EQ(
            b.coquille.tenter_exécution("RUNDLL32.EXE shell32.dll,Control_RunDLL %1", "APPWIZ.CPL", "X", ""),
            !interdit);
        EXPECT_EQ(b.écran.notes.size(), interdit ? 1u : 0u);
        if (!interdit) {
            // Two blanks before the argument: the one left in front of the removed "%1" and the
            // one that separates the argument.
            EXPECT_THAT(b.programmes(), ElementsAre("RUNDLL32.EXE shell32.dll,Control_RunDLL  APPWIZ.CPL"));
        }
    }
}

TEST(Launch, ParentalControlRefusesWithOneNote)
{
    // Exceptions match whatever the case of the path, and a rule for Zoé does not touch Paul. A
    // limit of 30 minutes refuses at 30 used and still allows 29, even where the general rule is
    // "Interdit". A file cut off in the middle of a rule refuses the program as if it were
    // forbidden.
    struct {
        const char* ppa;
        bool démarre;
        const char* note;
    } cas[] = {
        {"toute_la_colonne2(\"Paul\",\"Interdit\")\n", false, "Logiciel interdit"},
        {"toute_la_colonne2(\"Paul\",\"Interdit\")\ndifférent_colonne2(\"Paul\",\"c:\\\\program "
         "files\\\\word\\\\WORD.EXE\")\n",
         true, nullptr},
        {"toute_la_colonne2(\"Paul\",\"Autorisé\")\ndifférent_colonne2(\"Paul\",\"C:\\\\Program "
         "Files\\\\Word\\\\word.exe\")\n",
         false, "Logiciel interdit"},
        {"toute_la_colonne2(\"Zoé\",\"Interdit\")\n", true, nullptr},
        {"protpar(\"Paul\",\"\",\"C:\\\\Program Files\\\\Word\\\\word.exe\",30,0,0)\n"
         "datexe(\"Paul\",\"C:\\\\Program Files\\\\Word\\\\word.exe\",30,1,1,2000,0,0)\n",
         false, "Le maximum autorisé a été atteint : 30 minutes"},
        {"protpar(\"Paul\",\"\",\"C:\\\\Program Files\\\\Word\\\\word.exe\",30,0,0)\n"
         "datexe(\"Paul\",\"C:\\\\Program "
         "Files\\\\Word\\\\word.exe\",29,1,1,2000,0,0)\ntoute_la_colonne2(\"Paul\",\"Interdit\")\n",
         true, nullptr},
        {"toute_la_colonne2(\"Paul\"\n", false, "Logiciel interdit"},
    };
    // Each case gets a new bench, so neither started programs nor notes carry over from the one
    // before.
    for (auto& c : cas) {
        Bibliothèque b;
        b.fichiers.add_file("C:\\Kavel\\biblio.uti", "nom_utilisateur(\"Paul\")\n");
        b.fichiers.add_file("C:\\Kavel\\kavel.pol", "");
        b.fichiers.add_file("C:\\Kavel\\folvkavel.cfg", "");
        b.coquille.charge("kavel");
        b.coquille.bibliothèque().exe.append(
            {"Travail", "Traitement de texte [Word]", "C:\\Program Files\\Word\\word.exe", ""});
        b.fichiers.add_file("C:\\Kavel\\biblio.ppa", c.ppa);
        // Notes from the loading are removed, so that the one expected below is the refusal
        // itself.
        b.écran.notes.clear();
        b.coquille.interprète("Kavel Word", Origine::parole);
        EXPECT_EQ(b.écran.démarrés.size(), c.démarre ? 1u : 0u) << c.ppa;
        if (c.note)
            EXPECT_THAT(b.écran.notes, ElementsAre(std::string("Kavel : protection parentale: ") + c.note))
                << c.ppa;
        else
            EXPECT_TRUE(b.écran.notes.empty()) << c.ppa;
    }
}

TEST(Launch, SpokenExpertiseStartsWhenTheCommandIsDone)
{
    Bibliothèque b;
    b.fichiers.add_file("C:\\Kavel\\programmes\\jeux.kav");
    b.fichiers.add_file("C:\\Kavel\\jeux.kav");
    b.scénario.base = "jeux";
    // This is no valid expertise name, so it starts nothing even though the file it points to
    // exists.
    b.coquille.interprète("Kavel ..\\jeux", Origine::parole);
    b.coquille.interprète("Kavel jeux", Origine::parole);
    // The first entry comes from the constructor, the second from "Kavel jeux". The phrase with a
    // path adds none.
    EXPECT_THAT(b.scénario.démarrées, ElementsAre("kavel|kavel", "jeux|jeux"));
    EXPECT_TRUE(b.coquille.mémoire().parole_wav);
    EXPECT_TRUE(b.coquille.démonstration.expression_libre.empty()) << "no jeux.dem";

    // Within an expertise of recordings commands are refused: this one ends first.
    b.coquille.mémoire().parole_wav.retire_tous();
    b.fichiers.add_file("C:\\Kavel\\jeux.dem", "expression_libre(\"Bonjour\")\n");
    b.coquille.interprète("Kavel jeux", Origine::parole);
    EXPECT_EQ(b.coquille.démonstration.expression_libre.size(), 1u);
}

} // namespace
} // namespace kavel::voiceshell

namespace kavel::voiceshell {
namespace {

TEST(Launch, ABaseAsksForTheLibraryProgramOfTheCurrentUser)
{
    Bibliothèque b;
    auto& assistant = b.coquille.consultation().mémoire.assistant;
    // The call returns an empty text both here and after the user is known, so only the two facts
    // below tell whether the request was accepted.
    EXPECT_EQ(engine::passNubaInterne(b.coquille.consultation(), "FOLVKAVEL-TYPE#[]#"), "");
    EXPECT_FALSE(assistant.folvkavel_type) << "no user is known yet";
    EXPECT_TRUE(assistant.exécution_sans_ppasr.empty());

    b.fichiers.add_file("C:\\Kavel\\biblio.uti", "nom_utilisateur(\"Paul\")\n");
    b.fichiers.add_file("C:\\Kavel\\Paul.ctx", "");
    b.fichiers.add_file("C:\\Kavel\\kavel.pol", "");
    b.fichiers.add_file("C:\\Kavel\\folvkavel.cfg", "");
    b.fichiers.add_file("C:\\Kavel\\genkavel.min", "");
    ASSERT_TRUE(b.coquille.charge("kavel"));
    EXPECT_EQ(engine::passNubaInterne(b.coquille.consultation(), "FOLVKAVEL-TYPE#[]#"), "");
    EXPECT_TRUE(assistant.folvkavel_type);
    // No folvkavel.exe is among the files: what is checked is the request filed with the user's
    // name, not a start.
    EXPECT_EQ(assistant.exécution_sans_ppasr.find_all([](const auto&) { return true; }),
              (std::vector<engine::ExécutionDemandée>{{"FOLVKAVEL.EXE", "Paul"}}));
}

TEST(Launch, SiblingProgramsGetTheUsersNameOrAreMissedAloud)
{
    Bibliothèque b;
    b.fichiers.add_file("C:\\Kavel\\biblio.uti", "nom_utilisateur(\"Paul\")\n");
    b.fichiers.add_file("C:\\Kavel\\Paul.ctx", "");
    b.fichiers.add_file("C:\\Kavel\\kavel.pol", "");
    b.fichiers.add_file("C:\\Kavel\\folvkavel.cfg", "");
    // This program exists, while videzora.exe is left out on purpose for the last phrase of the
    // test.
    b.fichiers.add_file("C:\\Kavel\\folvkavel.exe");
    b.fichiers.add_file("C:\\Kavel\\genkavel.min", "");
    ASSERT_TRUE(b.coquille.charge("kavel"));
    for (auto [phrase, conf, commande] :
         {std::array<const char*, 3>{"Kavel ma bibliothèque", "J'ouvre.", "Kavel Folvkavel"},
          {"Kavel mes programmes", "", "Kavel Programmes"}})
        b.coquille.vocabulaire().expr_min.append({"kavel commande", "", phrase, conf, commande});

    EXPECT_EQ(b.coquille.interprète("Kavel ma bibliothèque", Origine::parole), Issue::prise);
    EXPECT_THAT(b.programmes(), ElementsAre("C:\\Kavel\\folvkavel.exe Paul"));
    // The confirmation comes from the vocabulary entry; it replaces the "OK" followed by the name
    // that other programs get.
    EXPECT_EQ(b.bureau.textes[b.bureau.transit], "J'ouvre.");
    EXPECT_TRUE(b.coquille.a_démarré("Kavel ma bibliothèque"));

    // Once its window is known, the library program is told which tab to open.
    const auto fenêtre = static_cast<os::WindowId>(0x700);
    // Process 101 is the one started above, which makes this the library program's window.
    b.bureau.infos[fenêtre] = {.text = "Bibliothèque de Paul", .process = 101};
    b.bureau.reçus.clear();
    EXPECT_EQ(b.coquille.interprète("Bibliothèque Textes", Origine::parole), Issue::prise);
    // The user's library has no such tab here, so the phrase fails.
    EXPECT_EQ(b.coquille.interprète("Bibliothèque Jeux", Origine::parole), Issue::échec);
    // Parameters of the messages that reached the library program's window, in order, for both
    // phrases together.
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> envoyés;
    for (const auto& r : b.bureau.reçus)
        if (r.fenêtre == fenêtre)
            envoyés.emplace_back(r.message.wparam, r.message.lparam);
    const auto transit = static_cast<std::intptr_t>(os::low_bits(b.bureau.transit));
    EXPECT_THAT(envoyés, ElementsAre(std::pair<std::uintptr_t, std::intptr_t>{99, transit},
                                     std::pair<std::uintptr_t, std::intptr_t>{98, transit},
                                     std::pair<std::uintptr_t, std::intptr_t>{101, 3}));

    // "Okay" opens the selected item and needs no transit window.
    b.bureau.ferme(b.bureau.transit);
    b.bureau.reçus.clear();
    b.coquille.numéro_sélection_folvkavel = 4;
    EXPECT_EQ(b.coquille.interprète("Okay", Origine::parole), Issue::prise);
    envoyés.clear();
    for (const auto& r : b.bureau.reçus)
        if (r.fenêtre == fenêtre)
            envoyés.emplace_back(r.message.wparam, r.message.lparam);
    EXPECT_THAT(envoyés, ElementsAre(std::pair<std::uintptr_t, std::intptr_t>{101, 4}));
    // The selected number is used once: a second "Okay" would find none.
    EXPECT_FALSE(b.coquille.numéro_sélection_folvkavel);
    // Makes the speech windows again and points `transit` at the new one, which the last check
    // reads.
    b.bureau.côté_parole();

    EXPECT_EQ(b.coquille.interprète("Kavel mes programmes", Origine::parole), Issue::prise);
    // The count is still that of the library program: the missing one is told aloud and adds no
    // start.
    EXPECT_EQ(b.écran.démarrés.size(), 1u);
    EXPECT_EQ(b.bureau.textes[b.bureau.transit], logiciel_absent);
}

} // namespace
} // namespace kavel::voiceshell
