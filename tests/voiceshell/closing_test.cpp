#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/voiceshell/scenario.h"

namespace kavel::voiceshell {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

constexpr auto alpha = static_cast<os::WindowId>(0x500), bêta = static_cast<os::WindowId>(0x600),
               boîte = static_cast<os::WindowId>(0x610), oui = static_cast<os::WindowId>(0x611),
               non = static_cast<os::WindowId>(0x612), texte = static_cast<os::WindowId>(0x613);

/// Two programs of the library started by voice, Alpha then Bêta; the clock moves only when told.
struct DeuxProgrammes : Banc {
    DeuxProgrammes()
    {
        fichiers.add_file("C:\\Jeux\\a.exe");
        fichiers.add_file("C:\\Jeux\\b.exe");
        coquille.bibliothèque().exe.append({"Jeux", "Alpha", "C:\\Jeux\\a.exe", ""});
        coquille.bibliothèque().exe.append({"Jeux", "Bêta", "C:\\Jeux\\b.exe", ""});
        coquille.vocabulaire().expr_min.append(
            {"kavel commande", "", "Kavel ferme tout", "", "Kavel ferme tout"});
        coquille.vocabulaire().expr_min.append({"kavel", "", "ANNULER", "", "ANNULER"});
        scénario.questions = {{"Q ?"}};
        coquille.application_sel("kavel");
        coquille.interprète("Kavel Alpha", Origine::parole);
        coquille.interprète("Kavel Bêta", Origine::parole);
        bureau.infos[alpha] = {.text = "Alpha", .process = 101};
        bureau.infos[bêta] = {.text = "Bêta - sans titre", .process = 102};
    }
    /// Bêta asks whether to save, with yes, no and cancel buttons.
    void bêta_demande(std::string_view libellé_oui = "&Oui")
    {
        bureau.infos[boîte] = {
            .text = "Bêta", .kind = os::WindowKind::control, .parent = bêta, .process = 102};
        bureau.enfants[oui] = {
            .text = std::string(libellé_oui), .kind = os::WindowKind::control, .parent = boîte};
        bureau.enfants[non] = {.text = "&Non", .kind = os::WindowKind::control, .parent = boîte};
        bureau.enfants[texte] = {
            .text = "Enregistrer les modifications ?", .kind = os::WindowKind::label, .parent = boîte};
        bureau.devant = boîte;
    }
    /// Bêta shows a box holding OK only.
    void bêta_avertit()
    {
        bêta_demande("OK");
        bureau.enfants.erase(non);
    }
    /// These lines are in the trace, in this order, others between them.
    ::testing::AssertionResult dans_la_trace(std::initializer_list<std::string_view> lignes) const
    {
        auto l = traces.begin();
        for (std::string_view attendue : lignes) {
            l = std::find(l, traces.end(), attendue);
            if (l == traces.end())
                return ::testing::AssertionFailure() << "missing or out of order: \"" << attendue << '"';
            ++l;
        }
        return ::testing::AssertionSuccess();
    }
    std::vector<os::WindowId> fermetures_demandées() const
    {
        std::vector<os::WindowId> out;
        for (const auto& r : bureau.reçus)
            if (r.message == os::messages::close_command)
                out.push_back(r.fenêtre);
        return out;
    }
};

TEST(Closing, EveryProgramClosesNewestFirstAndASaveQuestionGoesToTheUser)
{
    DeuxProgrammes b;
    b.bureau.réaction = [&](os::WindowId w, os::Message m) {
        if (w == bêta && m == os::messages::close_command)
            b.bêta_demande();
        if (w == oui && m == os::messages::click) {
            b.bureau.ferme(boîte);
            b.bureau.ferme(bêta);
        }
        if (w == alpha && m == os::messages::close_command)
            b.bureau.ferme(alpha);
    };

    EXPECT_EQ(b.coquille.interprète("Kavel ferme tout", Origine::parole), Issue::prise);
    EXPECT_EQ(b.bureau.textes[b.bureau.transit], "Je ferme");
    EXPECT_THAT(b.fermetures_demandées(), ElementsAre(bêta));
    EXPECT_THAT(b.bureau.rapetissées, Contains(alpha));

    b.attend(500);
    EXPECT_EQ(b.bureau.textes[b.bureau.transit], "Enregistrer les modifications ?");
    EXPECT_TRUE(b.coquille.timer_close.empty()) << "the boîte waits for the user";
    b.attend(5000);
    EXPECT_THAT(b.fermetures_demandées(), ElementsAre(bêta));

    EXPECT_EQ(b.coquille.interprète("OUI", Origine::parole), Issue::prise);
    b.attend(500);
    EXPECT_THAT(b.fermetures_demandées(), ElementsAre(bêta, alpha));
    b.attend(500);
    EXPECT_TRUE(b.coquille.process_créé.empty());
    EXPECT_TRUE(b.coquille.timer_close.empty());

    // Each program is followed on its own timer, and each check is a timer of its own, traced with its id;
    // every check opens with the same line.
    EXPECT_TRUE(b.dans_la_trace({"TS4 1",
                                 "TS4 2",
                                 "Wga=1536",
                                 "close2 1536",
                                 "SC CLOSE 1536",
                                 "TS7 3",
                                 "fin close taskwindow 1536",
                                 "TIMER",
                                 "&&&&&&&& APRES 1         0:0:0",
                                 "TIMER",
                                 "&&&&&&&& APRES 2         0:0:0",
                                 "TIMER",
                                 "timer kill0 3",
                                 "timer Kill après close",
                                 "window_théoriquement_refermée 1536",
                                 "win_getActiveWindow 1552",
                                 "not(child_window_théoriquement_refermée 1552",
                                 "TITRE Bêta : on la ferme 1552",
                                 "TS5 4",
                                 "timer kill0 4",
                                 "timer Kill après close",
                                 "window_théoriquement_refermée 1536",
                                 "errrrrrrrr valid 6000",
                                 "window_théoriquement_refermée avt fv 1536",
                                 "1536: c'est bon, elle est refermée.",
                                 "ON A TENTE DE LA FERMER : 1536",
                                 "Wga=1280",
                                 "TS7 5",
                                 "timer kill0 5",
                                 "timer Kill après close"}));
    EXPECT_THAT(b.traces, Not(Contains("FIN fermer_fenêtre_active_sauvegarde : 1536"))) << "Bêta had gone";
}

// Speech stops around the click on a dialog's button: "NON" before it and after it, "OUI" after it only,
// "ANNULER" and "RETOUR" (which click the cancel button) before it only, each with its own call site.
TEST(Closing, SpeechStopsAroundTheClickOfEachSpokenButton)
{
    struct {
        const char* phrase;
        std::vector<std::string> attendus;
    } cas[] = {
        {"NON", {"arrête 231", "clic", "arrête 127"}},
        {"OUI", {"clic", "arrête 127"}},
        {"ANNULER", {"arrête 232", "clic"}},
        {"RETOUR", {"arrête 233", "clic"}},
    };
    for (auto& c : cas) {
        DeuxProgrammes b;
        b.bêta_demande();
        b.coquille.fermeture.oui.push_back({boîte, oui});
        b.coquille.fermeture.non.push_back({boîte, non});
        b.coquille.fermeture.annuler.push_back({boîte, texte});
        b.bureau.reçus.clear();
        b.traces.clear();
        EXPECT_EQ(b.coquille.interprète(c.phrase, Origine::parole), Issue::prise) << c.phrase;
        std::vector<std::string> vus;
        for (const auto& r : b.bureau.reçus) {
            if (r.message == os::messages::click)
                vus.emplace_back("clic");
            else if (r.fenêtre == b.bureau.synthèse && r.message.code == parole_msg::arrête)
                vus.push_back("arrête " + std::to_string(r.message.lparam));
        }
        EXPECT_EQ(vus, c.attendus) << c.phrase;
        // The check armed after the click is not traced: no line is a bare timer id.
        for (const std::string& t : b.traces)
            EXPECT_FALSE(!t.empty() && std::ranges::all_of(t, [](char ch) { return ch >= '0' && ch <= '9'; }))
                << c.phrase << ": " << t;
    }
}

TEST(Closing, ADialogThatIsNoQuestionIsDismissedOnceThenLeftToTheUser)
{
    // Bêta answers every request with a box holding OK only; after one dismissal it is left alone, and
    // Alpha, whose record comes after one without any window, is closed all the same.
    DeuxProgrammes b;
    b.coquille.process_créé.push_back({.app = 9, .nom = "lanceur", .processus = 109});
    std::swap(b.coquille.process_créé[1], b.coquille.process_créé[2]);
    b.bureau.réaction = [&](os::WindowId w, os::Message m) {
        if (w == bêta && m == os::messages::close_command)
            b.bêta_avertit();
        if (w == boîte && m == os::messages::close) {
            b.bureau.ferme(boîte);
            b.bureau.devant = bêta;
        }
        if (w == alpha && m == os::messages::close_command)
            b.bureau.ferme(alpha);
    };
    b.coquille.interprète("Kavel ferme tout", Origine::parole);
    for (int i = 0; i < 10; ++i)
        b.attend(500);
    EXPECT_THAT(b.fermetures_demandées(), ElementsAre(bêta, bêta, alpha));
    EXPECT_TRUE(
        b.dans_la_trace({"TS10 4", "retract(child_window_théoriquement_refermée 1552",
                         "tentative de fermeture réïtérée d'une childwindow de [1536]", "TS11 5",
                         "fin close childwindow4 1536", "dialogue laissé à l'utilisateur", "Wga=1280"}));
    EXPECT_TRUE(b.bureau.exists(boîte));
    ASSERT_EQ(b.coquille.process_créé.size(), 2u);
    EXPECT_EQ(b.coquille.process_créé[0].nom, "Bêta");
    EXPECT_TRUE(b.coquille.timer_close.empty());
}

TEST(Closing, AProgramThatIgnoresTheRequestIsAskedAgainUntilTheUserCancels)
{
    DeuxProgrammes b;
    b.coquille.interprète("Kavel ferme tout", Origine::parole);
    b.attend(500);
    b.attend(500);
    EXPECT_THAT(b.fermetures_demandées(), ElementsAre(bêta, bêta, bêta));
    // Each new request first looks again at the one before, for a dialog it may show.
    EXPECT_TRUE(b.dans_la_trace({"TS7 3", "ON A TENTE DE LA FERMER : 1536", "102   Tid=0",
                                 "FIN fermer_fenêtre_active_sauvegarde : 1536", "Wga=1536", "TS7 4"}));

    // Its end, however it comes, forgets it and the closing goes on with the other.
    b.coquille.fin_de_programme(2);
    EXPECT_EQ(b.traces.back(), "ENDapplication Bêta");
    b.bureau.ferme(bêta);
    b.attend(500);
    EXPECT_EQ(b.fermetures_demandées().back(), alpha);

    // The wake word stops the checks.
    b.coquille.interprète("Kavel", Origine::parole);
    b.attend(500);
    EXPECT_EQ(b.fermetures_demandées().size(), 4u);
}

TEST(Closing, WindowsAreMinimisedButWhereTheUserSpeaksAndAProgramKeptAsItIs)
{
    // The speech side's window, where the user types, stays; so does Alpha, marked to keep its windows.
    DeuxProgrammes b;
    b.bureau.infos[b.bureau.synthèse] = {.text = "Kavel parole", .process = 50};
    b.bureau.infos[b.bureau.transit] = {.text = "", .parent = b.bureau.synthèse, .process = 50};
    b.coquille.suit_les_programmes();
    b.coquille.pas_de_réduc.push_back(b.coquille.process_créé.back().app);
    b.bureau.rapetissées.clear();
    EXPECT_EQ(b.coquille.interprète("Kavel Bêta", Origine::parole), Issue::prise);
    EXPECT_THAT(b.bureau.rapetissées, ElementsAre(bêta));

    b.bureau.rapetissées.clear();
    b.coquille.pas_de_réduc.clear();
    b.coquille.bibliothèque().exe.append({"Jeux", "Gamma", "C:\\Jeux\\a.exe", ""});
    b.coquille.interprète("Kavel Gamma", Origine::parole);
    EXPECT_EQ(b.écran.démarrés.size(), 3u);
    EXPECT_THAT(b.bureau.rapetissées, ElementsAre(alpha, bêta));
}

TEST(Closing, OtherListedWindowsCloseOnceNoStartedProgramIsLeft)
{
    // Alpha closes at once; then the listed windows, first to last, a vanished one passed over. A palette
    // that Partie owns is asked first as a child; once it is gone, Partie is asked in its turn.
    DeuxProgrammes b;
    constexpr auto partie = static_cast<os::WindowId>(0x800), disparue = static_cast<os::WindowId>(0x900),
                   palette = static_cast<os::WindowId>(0x810);
    b.bureau.infos[partie] = {.text = "Partie", .process = 300};
    b.bureau.infos[palette] = {.text = "Outils", .parent = partie, .process = 300};
    b.coquille.fin_de_programme(2);
    b.coquille.fermeture.fenêtres_ferme_tout = {
        {disparue, "Disparue"}, {palette, "Outils"}, {partie, "Partie"}};
    b.bureau.réaction = [&](os::WindowId w, os::Message m) {
        if (w != bêta && m == os::messages::close_command)
            b.bureau.ferme(w);
    };
    EXPECT_EQ(b.coquille.interprète("Kavel ferme tout", Origine::parole), Issue::prise);
    for (int i = 0; i < 4; ++i)
        b.attend(500);
    EXPECT_THAT(b.fermetures_demandées(), ElementsAre(alpha, palette, partie));
    EXPECT_TRUE(b.coquille.fermeture.fenêtres_ferme_tout.empty());
    EXPECT_TRUE(b.coquille.timer_close.empty());
    EXPECT_TRUE(
        b.dans_la_trace({"erreur setactivew : 6000", "ferme tout :::::::::::::: Outils  2064",
                         "tentative de fermeture d'une childwindow de [2048] : 2064", "TS8 4",
                         "fin close childwindow1 2064", "retract(child_window_théoriquement_refermée 2064",
                         "tentative de fermeture réïtérée d'une childwindow de [2048]", "TS11 5",
                         "fin close childwindow4 2048", "2048: c'est bon, elle est refermée.",
                         "il n'y a plus de fenêtre_ferme_tout"}));
}

TEST(Closing, ARequestThatDoesNotGoThroughIsTriedAgainAsAChildThenAsTheProgramsWindow)
{
    // Bêta turns away this many close requests before it takes one, and closes at once when it does.
    struct Cas {
        int refus;
        std::vector<std::string_view> trace;
        bool alpha_demandée;
    };
    const Cas cas[] = {
        {1,
         {"erreur de fermeture : 5", "tentative de fermeture d'une childwindow de [] : 1536", "TS8 3",
          "fin close childwindow1 1536"},
         true},
        {2,
         {"erreur de fermeture : 5", "erreur de fermeture : 5",
          "tentative de fermeture d'une childwindow : 1536 Bêta", "TS9 3", "fin close childwindow2 1536"},
         true},
        // Nothing reached it: no check is armed, and the closing stops there.
        {3, {"erreur de fermeture : 5", "erreur de fermeture : 5", "erreur de fermeture : 5"}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.refus);
        DeuxProgrammes b;
        b.bureau.refus[bêta] = c.refus;
        b.bureau.réaction = [&](os::WindowId w, os::Message m) {
            if (m == os::messages::close_command)
                b.bureau.ferme(w);
        };
        b.coquille.interprète("Kavel ferme tout", Origine::parole);
        for (std::string_view l : c.trace)
            EXPECT_TRUE(b.dans_la_trace({"SC CLOSE 1536", l}));
        EXPECT_EQ(!b.coquille.timer_close.empty(), c.alpha_demandée);
        b.attend(500);
        b.attend(500);
        const std::vector<os::WindowId> attendues =
            c.alpha_demandée ? std::vector{bêta, alpha} : std::vector<os::WindowId>{};
        EXPECT_EQ(b.fermetures_demandées(), attendues);
    }
}

TEST(Closing, AProgramGoneWithItsDialogIsForgottenAndTheNextOneAsked)
{
    // Bêta answers with a box holding OK only, and goes together with it once it is dismissed.
    DeuxProgrammes b;
    b.bureau.réaction = [&](os::WindowId w, os::Message m) {
        if (w == bêta && m == os::messages::close_command)
            b.bêta_avertit();
        if (w == boîte && m == os::messages::close) {
            b.bureau.ferme(boîte);
            b.bureau.ferme(bêta);
        }
    };
    b.coquille.interprète("Kavel ferme tout", Origine::parole);
    b.attend(500);
    b.attend(500);
    EXPECT_THAT(b.fermetures_demandées(), ElementsAre(bêta, alpha));
    EXPECT_TRUE(b.dans_la_trace({"TS10 4", "1536: c'est bon, elle est refermée.",
                                 "tentative de fermeture réïtérée d'une childwindow de [1536]",
                                 "TS11 pour erreur 6000 5", "fin close childwindow4a", "Wga=1280", "TS7 6"}));
    ASSERT_EQ(b.coquille.process_créé.size(), 1u);
    EXPECT_EQ(b.coquille.process_créé[0].nom, "Alpha");
}

TEST(Closing, WhileTheWindowAskedToCloseIsInFrontItsDialogIsLeftAlone)
{
    // Bêta shows its question but keeps the front itself: the check passes on to the next window at once.
    DeuxProgrammes b;
    b.bureau.réaction = [&](os::WindowId w, os::Message m) {
        if (w == bêta && m == os::messages::close_command) {
            b.bêta_demande();
            b.bureau.devant = bêta;
        }
    };
    b.coquille.interprète("Kavel ferme tout", Origine::parole);
    b.attend(500);
    EXPECT_TRUE(b.dans_la_trace({"timer Kill après close", "window_théoriquement_refermée 1536",
                                 "win_getActiveWindow 1536", "window_théoriquement_refermée avt fv 1536"}));
    EXPECT_THAT(b.traces, Not(Contains("errrrrrrrr valid 6000")));
    EXPECT_THAT(b.traces, Not(Contains("TITRE Bêta : on la ferme 1552")));
}

TEST(Closing, WithNothingStartedNothingIsSaid)
{
    Banc b;
    b.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel ferme tout", "", "Kavel ferme tout"});
    EXPECT_EQ(b.coquille.interprète("Kavel ferme tout", Origine::parole), Issue::inconnue);
    EXPECT_EQ(b.bureau.textes[b.bureau.transit], "");
    EXPECT_TRUE(b.coquille.fermeture.ferme_successifs);
}

} // namespace
} // namespace kavel::voiceshell
