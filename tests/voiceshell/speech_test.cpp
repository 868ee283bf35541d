/*
 * Drives a Parole against a simulated desktop and checks where a phrase ends up: in a window
 * message to the synthesizer, in a recording to play, in a command handler, or still in a queue.
 * The fixture wires one desktop, one memory and one recording player into the object under test,
 * so a test sets the scene by closing windows, setting flags or listing the recordings that exist,
 * then calls Parole and reads what the desktop and the player collected. Two routes are covered:
 * plain phrases go through the transit window to the synthesizer, while phrases starting with "@"
 * are looked up as recordings once parole_wav is asserted.
 */
#include "voiceshell/speech.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/voiceshell/little_desktop.h"

namespace kavel::voiceshell {
namespace {

using ::testing::ElementsAre;

// Stands in for the recordings on disk: a path exists when a test has put it in présents, and
// playing one just notes its path. Paths must match character for character, folder and extension
// included.
class Studio : public Enregistrements {
public:
    bool existe(std::string_view chemin) override
    {
        // Noted before the answer is known, so failed lookups are kept as well as successful ones.
        essayés.emplace_back(chemin);
        return présents.contains(std::string(chemin));
    }
    void joue(std::string_view chemin) override { joués.emplace_back(chemin); }

    std::set<std::string> présents;
    std::vector<std::string> essayés, joués;
};

class Speech : public ::testing::Test {
protected:
    // Runs once all the members below are built, so the speech windows are added to a desktop that
    // pairs and parole already refer to.
    Speech() { bureau.côté_parole(); }

    // The number by which the transit window appears in messages and traces; tests compare against
    // this rather than a fixed value.
    std::uintptr_t transit() const { return os::low_bits(bureau.transit); }

    // Declaration order matters from here to parole: members are built in this order, pairs needs
    // bureau, and parole needs mémoire, pairs and studio.
    PetitBureau bureau;
    Pairs pairs{bureau};
    Studio studio;
    // The names waiting in the queue, front first, so that a test can compare them with plain
    // strings.
    std::vector<std::string> file()
    {
        std::vector<std::string> out;
        for (const auto& p : parole.ppasr())
            out.push_back(p.nom);
        return out;
    }

    engine::Mémoire mémoire;
    Parole parole{mémoire, pairs, studio};
};

TEST_F(Speech, PhraseGoesThroughTheTransitWindowAndIsRemembered)
{
    parole.synthétiser("Bonjour");
    parole.synthétiser("Au revoir");
    ASSERT_EQ(bureau.reçus.size(), 2u);
    // The second message is checked, not the first, to show that the transit text is replaced for
    // each phrase: it reads "Au revoir", with nothing left of "Bonjour".
    EXPECT_EQ(bureau.reçus[1],
              (PetitBureau::Reçu{
                  bureau.synthèse, {1024, 999, static_cast<std::intptr_t>(transit())}, "Au revoir"}));
    EXPECT_EQ(parole.dernière_phrase_prononcée, "Au revoir");
}

TEST_F(Speech, TraceTellsWhatReachedTheSynthesizerAndWhatDidNot)
{
    std::vector<std::string> trace;
    parole.suites({.trace = [&](std::string_view l) { trace.emplace_back(l); }});
    const std::string synthèse = std::to_string(os::low_bits(bureau.synthèse));
    parole.synthétiser("Bonjour");
    parole.stop_speech("17");
    EXPECT_THAT(trace, ElementsAre("send event 999 pour : Bonjour", "      Wsh=" + std::to_string(transit()),
                                   "ARRETER SPEECH 17", "traitement_reco1", "envoi 2222 à " + synthèse,
                                   "fin traitement_reco1"));

    // Cleared between the phases, so that each exact comparison covers one situation alone.
    trace.clear();
    bureau.ferme(bureau.synthèse);
    parole.synthétiser("Bonjour");
    parole.stop_speech("3");
    EXPECT_THAT(trace, ElementsAre("lec6", "ARRETER SPEECH 3"));

    trace.clear();
    mémoire.parole_wav.asserte();
    studio.présents = {"wavnum\\2.wav"};
    // With no wav\1.5.wav present, the lookup falls back to the rounded number: 1.5 gives 2, hence
    // wavnum\2.wav.
    parole.synthétiser("@1.5");
    EXPECT_THAT(trace,
                ElementsAre("asserta(ppasr( @1.5", "transvase_dans_wav_différés", "      RETRACT PPASR @1.5",
                            "voir_wav_différés1", "voir_lecture_wav 1.5", "voir_lecture_wav 1.5",
                            "existe ? wav\\1.5.wav", "existe ? wavnum\\2.wav", "OK existe : lecture wav"));
}

TEST_F(Speech, NothingIsSpokenWithoutASpeechSideOrAWord)
{
    parole.synthétiser("   \t");
    EXPECT_TRUE(bureau.reçus.empty());

    bureau.ferme(bureau.synthèse);
    // A missing synthesizer is not reported as a failure: the call still returns true, and what
    // shows that nothing was said is the last phrase staying unset.
    EXPECT_TRUE(parole.synthétiser("Bonjour"));
    EXPECT_TRUE(bureau.reçus.empty());
    EXPECT_EQ(parole.dernière_phrase_prononcée, std::nullopt);

    // A synthesizer that started later is found by its class.
    bureau.synthèse = bureau.ajoute("KavelSynthese");
    parole.synthétiser("Bonjour");
    ASSERT_EQ(bureau.reçus.size(), 1u);
    EXPECT_EQ(bureau.reçus[0].fenêtre, bureau.synthèse);

    // One that hangs does not count as having spoken.
    bureau.muet = true;
    parole.synthétiser("Encore");
    EXPECT_EQ(parole.dernière_phrase_prononcée, "Bonjour");
}

TEST_F(Speech, MutedShellEmptiesTheQueueAndTellsTheSynthesizer)
{
    parole.tais_toi = true;
    // Something has to be waiting already, or the empty queue checked below would prove nothing
    // about muting.
    parole.ajoute("attend");
    parole.synthétiser("Bonjour");
    EXPECT_TRUE(parole.ppasr().empty());
    ASSERT_EQ(bureau.reçus.size(), 1u);
    EXPECT_EQ(bureau.reçus[0].message, (os::Message{1024, 888, 2}));
    EXPECT_TRUE(bureau.reçus[0].posté);
    EXPECT_EQ(parole.dernière_phrase_prononcée, std::nullopt);
}

TEST_F(Speech, StopSendsNumericCodesOnly)
{
    struct {
        const char* code = nullptr;
        // The number expected in the message, or nothing when the code must send no message. "000"
        // gives 0, while "29a" is refused whole, not cut down to 29.
        std::optional<std::intptr_t> attendu;
    } cas[] = {{"000", 0}, {"440", 440}, {"29a", std::nullopt}, {"déclenchement expertise", std::nullopt}};
    for (auto& c : cas) {
        bureau.reçus.clear();
        // Set again for every code, because a stop resets the reading flag and empties the queue
        // even when the code is not a number and no message goes out.
        parole.lecture_en_cours = true;
        parole.ajoute("attend");
        parole.stop_speech(c.code);
        EXPECT_FALSE(parole.lecture_en_cours);
        EXPECT_TRUE(parole.ppasr().empty()) << c.code;
        if (c.attendu) {
            ASSERT_EQ(bureau.reçus.size(), 1u) << c.code;
            EXPECT_EQ(bureau.reçus[0].message, (os::Message{1028, 2222, *c.attendu}));
        } else {
            EXPECT_TRUE(bureau.reçus.empty()) << c.code;
        }
    }
    // Without a synthesizer the queue stays: nobody is speaking it.
    bureau.ferme(bureau.synthèse);
    parole.ajoute("attend");
    parole.stop_speech("17");
    EXPECT_THAT(file(), ElementsAre("attend"));
}

TEST_F(Speech, QueuedPhrasesAreSpokenInOrderAfterTheNotice)
{
    parole.confirmer("Je ferme");
    // Takes its turn in the queue but is not a phrase to speak: three entries give two spoken
    // texts, and the third message is the notice sent ahead of them.
    parole.ajoute("hide_kavel_chainage_avant");
    parole.ajoute("Au revoir");
    ASSERT_TRUE(parole.lit_la_file());
    ASSERT_EQ(bureau.reçus.size(), 3u);
    EXPECT_EQ(bureau.reçus[0].message, (os::Message{1024, 888, 4}));
    EXPECT_EQ(bureau.reçus[1].texte_transit, "Je ferme");
    EXPECT_EQ(bureau.reçus[2].texte_transit, "Au revoir");
    EXPECT_FALSE(parole.lecture_en_cours);
    EXPECT_TRUE(parole.ppasr().empty());

    // Without the transit window the queue waits, and so does everything after it.
    bureau.ferme(bureau.transit);
    parole.confirmer("Plus tard");
    EXPECT_FALSE(parole.lit_la_file());
    EXPECT_TRUE(parole.lecture_en_cours);
    EXPECT_THAT(file(), ElementsAre("Plus tard"));
}

TEST_F(Speech, RecordingsPlayInOrderAndNumbersRoundHalfUp)
{
    mémoire.parole_wav.asserte();
    parole.kavel_esp = "Kavel ";
    // Rounding half up means adding 0.5 and taking the floor: 12.5 gives 13, and -2.5 gives -2,
    // not -3.
    studio.présents = {"wav\\Bonjour.wav", "wavnum\\13.wav", "wavnum\\-2.wav"};
    std::vector<std::string> commandes;
    parole.suites({.liste_en_attente = {}, .commande = [&](std::string_view p) {
                       commandes.emplace_back(p);
                       return true;
                   }});
    // Has no "@", so in recordings mode it leaves the queue without being played, spoken or run.
    parole.ajoute("dropped");
    parole.ajoute("@12.5");
    // After the "@" comes the kavel_esp prefix, which sends the phrase to the command handler
    // instead of the player. It is queued twice and run once.
    parole.ajoute("@Kavel Programmes");
    parole.ajoute("@-2.5");
    parole.ajoute("@Kavel Programmes");
    // Plays ahead of the phrases queued before it, and the same call then works through those.
    parole.synthétiser("@Bonjour");
    EXPECT_THAT(studio.joués, ElementsAre("wav\\Bonjour.wav", "wavnum\\13.wav", "wavnum\\-2.wav"));
    EXPECT_THAT(commandes, ElementsAre("Kavel Programmes"));
    EXPECT_TRUE(bureau.reçus.empty());

    // Outside the "@" form, recordings mode still speaks.
    parole.synthétiser("Bonjour");
    EXPECT_EQ(bureau.reçus.size(), 1u);
    EXPECT_EQ(fichier_nombre("12.4"), "wavnum\\12.wav");
    EXPECT_EQ(fichier_nombre("douze"), std::nullopt);
}

TEST_F(Speech, FailingRecordedCommandKeepsTheRestWaiting)
{
    parole.kavel_esp = "Kavel ";
    parole.suites({.liste_en_attente = {}, .commande = [](std::string_view) { return false; }});
    parole.wav_différés = {"Kavel ferme", "Bonjour"};
    EXPECT_FALSE(parole.voir_wav_différés());
    // The command that failed is gone from the list, so another call would go on with "Bonjour"
    // and not try it again.
    EXPECT_THAT(parole.wav_différés, ElementsAre("Bonjour"));
}

} // namespace
} // namespace kavel::voiceshell
