/*
 * Starts the shell on a simulated product folder and checks what start-up loads, which base it
 * opens and how it reacts when companion programs end. Dossier lays down a complete set of files;
 * a test adds, replaces or removes some of them before calling démarre, since that is when they
 * are read. The later tests then record a program as started in process_créé and call
 * fin_de_programme with its identifier, which is how the shell learns that a library, search or
 * vocabulary program is done. Results are read from the shell's own state and from the fake
 * screen, desktop, process launcher and trace list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text/runtime_error.h"
#include "tests/voiceshell/scenario.h"

namespace kavel::voiceshell {
namespace {

using ::testing::ElementsAre;

/// A fresh product folder: the files that start-up needs, one user's library, and a base "kavel".
struct Dossier : Banc {
    Dossier()
    {
        // Clears what the bench has already filled in, so that a value found after démarre was put
        // there by start-up. The screen titles are emptied below for the same reason.
        coquille.vocabulaire().expr_min.clear();
        coquille.parole().kavel_esp.clear();
        coquille.mémoire().assistant.kavel_esp.reset();
        fichiers.add_file("C:\\Kavel\\kavel.pol",
                          "font_déduc($[10,00,00,00,90,01,00,00,00,41,72,69,61,6C])\n"
                          "font_quest($[12,00,00,00,BC,02,00,00,00,41,72,69,61,6C])\n");
        // Two users are declared, and the kavelmaster entry makes Zoé the one whose library is
        // loaded. Her name must match the .ctx file added next.
        fichiers.add_file("C:\\Kavel\\biblio.uti", "nom_utilisateur(\"Paul\")\nnom_utilisateur(\"Zoé\")\n"
                                                   "kavelmaster(\"Zoé\")\n");
        fichiers.add_file("C:\\Kavel\\Zoé.ctx", "docu(\"txt\",\"C:\\\\lettre.txt\",\"lettre\")\n");
        fichiers.add_file("C:\\Kavel\\kavel.min",
                          "expr_min(\"kavel identité\",\"Identité\",\"Kavel\",\"\",\"Kavel\")\n"
                          "expr_min(\"kavel réveil\",\"\",\"Kavel\",\"\",\"Kavel\")\n");
        fichiers.add_file("C:\\Kavel\\folvkavel.cfg", "rubriques([\"Jeux\",\"Travail\"])\n");
        scénario.questions = {{"Il pleut ?"}};
        écran.titres.clear();
    }
};

TEST(Startup, LoadsEverythingThenAsksTheFirstQuestion)
{
    Dossier d;
    d.fichiers.add_file("C:\\Kavel\\videzora.ok");
    d.fichiers.add_file("C:\\Kavel\\kv.bre", "parole_wav\n");
    ASSERT_TRUE(d.coquille.démarre("kavel"));
    // Zoé is listed second, so this shows that the kavelmaster entry decides and not the order of
    // the names.
    EXPECT_EQ(d.coquille.utilisateur_actuel(), "Zoé");
    EXPECT_EQ(d.coquille.bibliothèque().docu.size(), 1u);
    EXPECT_EQ(d.coquille.polices().font_quest.size(), 1u);
    EXPECT_EQ(d.coquille.config_biblio().rubriques.size(), 1u);
    // The flag file is used up by start-up: it was added above and must be gone afterwards.
    EXPECT_FALSE(d.fichiers.exists("videzora.ok"));
    EXPECT_TRUE(d.coquille.mémoire().parole_wav);
    EXPECT_EQ(d.coquille.mémoire().assistant.répertoire_exe, "C:\\Kavel");
    EXPECT_EQ(d.coquille.mémoire().assistant.kavel_esp, "Kavel ");
    EXPECT_THAT(d.écran.titres, ElementsAre("KAVEL"));
    EXPECT_EQ(d.question(), "Il pleut ?");
    // A successful start still leaves the shell waiting for its name to be spoken, which a later
    // test relies on to see other phrases turned away.
    EXPECT_TRUE(d.coquille.kavel_non_démarrée);
}

TEST(Startup, CommandLineNamesTheBase)
{
    struct {
        const char* ligne;
        // What the scenario was asked to open, as name|path. A file argument loses its extension
        // in both parts, but only the name also loses its folder and is lower-cased:
        // D:\kb\Essai.KV gives essai and D:\kb\Essai.
        const char* démarrée;
    } cas[] = {{"page 1", "page 1|page 1"}, {"D:\\kb\\Essai.KV", "essai|D:\\kb\\Essai"}, {"", "|"}};
    for (auto& c : cas) {
        Dossier d;
        // The result is ignored on purpose: the request to open a base is what counts here,
        // whether or not that base opens.
        d.coquille.démarre(c.ligne);
        EXPECT_THAT(d.scénario.démarrées, ElementsAre(c.démarrée));
    }
}

// A command line that names no base that opens, such as none at all, leaves the bubble empty; her name
// wakes her with her own questions, and from then on she takes the phrases that begin with it.
TEST(Startup, WithoutABaseTheBubbleStaysEmptyUntilHerNameWakesHer)
{
    Dossier d;
    EXPECT_FALSE(d.coquille.démarre(""));
    EXPECT_EQ(d.question(), "");
    d.fichiers.add_file("C:\\Jeux\\a.exe");
    d.coquille.bibliothèque().exe.append({"Jeux", "Alpha", "C:\\Jeux\\a.exe", ""});

    d.coquille.interprète("Kavel", Origine::parole);
    // The first entry is the attempt made by the empty command line; waking her adds a second one
    // with her own base.
    EXPECT_THAT(d.scénario.démarrées, ElementsAre("|", "kavel|kavel"));
    EXPECT_EQ(d.question(), "Il pleut ?");
    d.coquille.interprète("Kavel Alpha", Origine::parole);
    ASSERT_EQ(d.écran.démarrés.size(), 1u);
    EXPECT_EQ(d.écran.démarrés[0].program, "C:\\Jeux\\a.exe");
}

TEST(Startup, AfterAStartThatFailedThePhrasesAreNotTurnedAwayUntilSheIsWoken)
{
    // Only a start that got as far as her base waits for her name before it takes other phrases.
    Dossier échouée;
    EXPECT_FALSE(échouée.coquille.démarre(""));
    // The status window is added after démarre, so any text in it comes from the phrase
    // interpreted next.
    const os::WindowId état = échouée.bureau.ajoute("KavelRecoEtat");
    échouée.coquille.interprète("Bonjour", Origine::parole);
    EXPECT_EQ(échouée.bureau.textes[état], "");

    Dossier démarrée;
    ASSERT_TRUE(démarrée.coquille.démarre("kavel"));
    const os::WindowId état2 = démarrée.bureau.ajoute("KavelRecoEtat");
    démarrée.coquille.interprète("Bonjour", Origine::parole);
    EXPECT_EQ(démarrée.bureau.textes[état2], "Prononcer 'Kavel' pour commencer.");
}

TEST(Startup, TheUserWhoseLibraryIsLoadedIsTheCurrentOne)
{
    Dossier d;
    // Replaces the two-user list with a single name, without a kavelmaster entry and without a
    // Paul.ctx. Start-up then takes Paul, notes that he has no library and carries on with an
    // empty one.
    d.fichiers.add_file("C:\\Kavel\\biblio.uti", "nom_utilisateur(\"Paul\")\n");
    bool démarrée = d.coquille.démarre("kavel");
    EXPECT_EQ(d.coquille.utilisateur_actuel(), "Paul");
    EXPECT_TRUE(démarrée) << d.scénario.démarrées.size();
    EXPECT_THAT(d.écran.notes, ElementsAre("Pas de bib pour ...: Paul"));
    EXPECT_TRUE(d.coquille.bibliothèque().docu.empty());

    Dossier personne;
    personne.fichiers.add_file("C:\\Kavel\\biblio.uti", "");
    // A user list that is present but empty makes démarre return false before any title is shown,
    // whereas a missing one throws, as the last test of the file checks.
    EXPECT_FALSE(personne.coquille.démarre("kavel"));
    EXPECT_TRUE(personne.écran.titres.empty());
}

TEST(Startup, SetUpProgramsGetTheFilesTextAsTheirArgumentOnly)
{
    Dossier d;
    d.fichiers.add_file("C:\\Kavel\\mic.ini", "12345678");
    d.fichiers.add_file("C:\\Kavel\\spk.ini", "2 & del *.*\r\nsecond\r\n");
    d.coquille.démarre("kavel");
    // Two limits show here: the microphone text is cut to its first five characters, 12345678
    // becoming 12345, and only the first line of the speaker text is passed on. The ampersand
    // stays inside the parameter, and nothing goes through the command interpreter.
    EXPECT_THAT(d.processus.lancés,
                ElementsAre(os::Command{.program = "zuzevir.exe", .parameters = "12345"},
                            os::Command{.program = "speakers.exe", .parameters = "2 & del *.*"}));
    EXPECT_TRUE(d.processus.interprétés.empty());
}

TEST(Startup, TheLibraryIsReadAgainWhenTheLibraryOrTheSearchProgramEnds)
{
    Dossier d;
    ASSERT_TRUE(d.coquille.démarre("kavel"));
    // Programs are recorded below under the spoken phrase, and these entries tie each phrase to
    // the command it stands for.
    for (auto [cat, phrase, commande] :
         {std::array{"kavel commande", "Kavel ma bibliothèque", "Kavel Folvkavel"},
          {"kavel commande", "Kavel cherche", "Kavel cherche"}})
        d.coquille.vocabulaire().expr_min.append({cat, "", phrase, "", commande});
    // Rewrites the library with the given number of documents, then ends a program recorded under
    // the given name. The count returned equals that number only if the library was read again;
    // otherwise it is the count from the last reading.
    auto fin = [&](os::AppId app, const char* nom, std::size_t documents) {
        std::string ctx;
        for (std::size_t i = 0; i < documents; ++i)
            ctx += "docu(\"txt\",\"C:\\\\a.txt\",\"a\")\n";
        d.fichiers.add_file("C:\\Kavel\\Zoé.ctx", ctx);
        d.coquille.process_créé.push_front({app, nom, 100});
        d.coquille.fin_de_programme(app);
        EXPECT_TRUE(d.coquille.process_créé.empty());
        return d.coquille.bibliothèque().docu.size();
    };
    EXPECT_EQ(fin(1, "Kavel ma bibliothèque", 2), 2u);
    // The search program leaves its flag file when it found something.
    EXPECT_EQ(fin(2, "Kavel cherche", 3), 2u);
    d.fichiers.add_file("C:\\Kavel\\roravezu.ok");
    EXPECT_EQ(fin(3, "Kavel cherche", 3), 3u);
    EXPECT_FALSE(d.fichiers.exists("roravezu.ok"));
    // An unrelated program leaves the library alone: 4 documents on disk, 3 still in memory.
    EXPECT_EQ(fin(4, "Bloc-notes", 4), 3u);
    EXPECT_EQ(d.écran.fins_de_fermeture, 0);

    // While the shell closes, a sibling's end reads nothing more and lets the shell go.
    d.coquille.fermeture_kavel_en_cours = true;
    EXPECT_EQ(fin(5, "Kavel ma bibliothèque", 5), 3u);
    d.fichiers.add_file("C:\\Kavel\\roravezu.ok");
    EXPECT_EQ(fin(6, "Kavel cherche", 5), 3u);
    EXPECT_EQ(d.écran.fins_de_fermeture, 1);
}

TEST(Startup, WhileTheShellWaitsForItTheLibraryProgramsEndStartsTheSearch)
{
    Dossier d;
    ASSERT_TRUE(d.coquille.démarre("kavel"));
    d.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel ma bibliothèque", "", "Kavel Folvkavel"});
    // The search program has to exist on disk, since its start is checked further down.
    d.fichiers.add_file("C:\\Kavel\\roravezu.exe");
    d.coquille.attente_pour_exec = true;
    auto fin = [&](os::AppId app) {
        d.coquille.process_créé.push_front({app, "Kavel ma bibliothèque", 100});
        d.coquille.fin_de_programme(app);
    };
    // Without a search command to record it under, the library program's end is an ordinary one.
    fin(1);
    EXPECT_TRUE(d.écran.démarrés.empty());
    EXPECT_THAT(d.traces, ::testing::Contains("FIN FOLVKAVEL RECUE"));

    // The entry that was missing for the first ending; with it, the same ending starts the search
    // and records it under "Kavel cherche".
    d.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel cherche", "Je cherche.", "Kavel cherche"});
    d.traces.clear();
    fin(2);
    ASSERT_EQ(d.écran.démarrés.size(), 1u);
    EXPECT_EQ(d.écran.démarrés[0].line(), "C:\\Kavel\\roravezu.exe CHERCHE");
    EXPECT_TRUE(d.coquille.a_démarré("Kavel cherche"));
    // The search is handed the configuration through its flag file, which must hold the same text
    // as folvkavel.cfg.
    EXPECT_EQ(d.fichiers.read("roravezu.ok"), d.fichiers.read("folvkavel.cfg"));
    EXPECT_THAT(d.traces, ::testing::Not(::testing::Contains("FIN FOLVKAVEL RECUE")));
}

TEST(Startup, TheVocabularyBuildersEndResetsTheRecogniserAndClosesItsWindow)
{
    Dossier d;
    ASSERT_TRUE(d.coquille.démarre("kavel"));
    const os::WindowId travail = d.bureau.ajoute("KavelDico");
    d.coquille.win_création_dico.push_back(travail);
    auto fin = [&](os::AppId app) {
        // Drops the messages of the previous ending, so that the list compared below belongs to
        // the second one alone.
        d.bureau.reçus.clear();
        d.coquille.process_créé.push_front({app, std::string(Coquille::nom_du_créateur_de_vocabulaire), 100});
        d.coquille.fin_de_programme(app);
        EXPECT_TRUE(d.coquille.process_créé.empty());
    };
    // No recogniser to tell: the window stays.
    fin(1);
    EXPECT_TRUE(d.bureau.reçus.empty());
    EXPECT_THAT(d.coquille.win_création_dico, ElementsAre(travail));

    const os::WindowId reco = d.bureau.ajoute("KavelReco");
    fin(2);
    std::vector<std::tuple<os::WindowId, os::Message, bool>> reçus;
    for (const PetitBureau::Reçu& r : d.bureau.reçus)
        reçus.emplace_back(r.fenêtre, r.message, r.posté);
    // Both the order and the manner count: the recogniser's reset is sent first, then the close is
    // posted to the builder's window. The last value of each tuple tells posted from sent.
    EXPECT_THAT(reçus, ElementsAre(std::tuple{reco, os::Message{os::messages::user, 89, 0}, false},
                                   std::tuple{travail, os::messages::close, true}));
    EXPECT_TRUE(d.coquille.win_création_dico.empty());
    EXPECT_THAT(d.traces, ::testing::Contains("ok réinit reco"));
}

TEST(Startup, MissingOrDamagedRequiredFilesAreRuntimeErrors)
{
    for (const char* fichier :
         {"C:\\Kavel\\folvkavel.cfg", "C:\\Kavel\\biblio.uti", "C:\\Kavel\\kavel.pol"}) {
        // A new folder for every file, so that exactly one is missing each time and the exception
        // can be put down to it.
        Dossier d;
        d.fichiers.remove(fichier);
        EXPECT_THROW(d.coquille.démarre("kavel"), RuntimeError) << fichier;
    }
    Dossier d;
    // An entry with one argument where the folder's usual ones have five: the file is present but
    // cannot be loaded.
    d.fichiers.add_file("C:\\Kavel\\kavel.min", "expr_min(\"kavel\")\n");
    EXPECT_THROW(d.coquille.démarre("kavel"), RuntimeError);
}

} // namespace
} // namespace kavel::voiceshell
