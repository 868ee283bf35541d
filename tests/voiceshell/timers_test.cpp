/*
 * Feeds timer events to the shell, directly through minuterie or by letting simulated time pass,
 * and checks which record reacts. A record holds the identifier of the timer it waits for; an
 * event that matches one is handled and makes minuterie return true, and one that matches none
 * returns false. The tests also look at the fake screen's list of running timers, because dropping
 * a record and stopping its timer have to go together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/voiceshell/scenario.h"

// The bubble's timers: each record claims the events of its own timer, and says whether that timer goes on.

namespace kavel::voiceshell {
namespace {

using ::testing::ElementsAre;

// Traces print these in decimal: 0x900 is 2304 and 0x910 is 2320, the numbers found in the
// expected lines further down.
constexpr auto w = static_cast<os::WindowId>(0x900), autre = static_cast<os::WindowId>(0x910);

TEST(Timers, AnEventThatNoRecordClaimsIsOnlyTraced)
{
    Banc b;
    b.traces.clear();
    // No timer was started and no record holds 77, so the event is traced and refused.
    EXPECT_FALSE(b.coquille.minuterie(77));
    EXPECT_THAT(b.traces, ElementsAre("TIMER"));
}

TEST(Timers, AStartedProgramIsFollowedEveryHalfSecondUntilItEnds)
{
    Banc b;
    b.fichiers.add_file("C:\\Jeux\\a.exe");
    ASSERT_TRUE(b.coquille.tenter_exécution("C:\\Jeux\\a.exe", "", "Alpha", ""));
    ASSERT_EQ(b.coquille.timer_exec.size(), 1u);
    const TimerExec suivi = b.coquille.timer_exec[0];
    // The path is kept in capitals, whatever the case it was started with.
    EXPECT_EQ(suivi.programme, "C:\\JEUX\\A.EXE");
    EXPECT_EQ(b.écran.minuteries.at(suivi.id).période, 500);
    EXPECT_TRUE(b.coquille.remplir_vue_avant);
    b.traces.clear();
    // Three periods of 500 ms, hence three events of two trace lines each. They also take down
    // remplir_vue_avant, which starting the program had set.
    b.attend(1500);
    const std::string après = "&&&&&&&& APRES " + std::to_string(suivi.id) + "         0:0:0";
    EXPECT_THAT(b.traces, ElementsAre("TIMER", après, "TIMER", après, "TIMER", après));
    EXPECT_FALSE(b.coquille.remplir_vue_avant);

    // The end of the program, not a count of events, is what finishes the following: the record
    // goes and its timer stops.
    b.coquille.fin_de_programme(suivi.app);
    EXPECT_TRUE(b.coquille.timer_exec.empty());
    EXPECT_FALSE(b.écran.minuteries.contains(suivi.id));
}

TEST(Timers, WaitingForAYesOrANoEndsAtTheFirstEventOfAnyOfItsTimers)
{
    Banc b;
    b.coquille.attente_ouinon_commande_kavel = {"Voulez-vous réellement imprimer lettre ?"};
    const unsigned un = b.écran.minuterie(1000), deux = b.écran.minuterie(1000);
    b.coquille.timer_attente_ouinon_commande_kavel = {un, deux};
    b.traces.clear();
    // The event comes from the second timer, yet the first is stopped too; left running, it would
    // go on firing for a wait that is over.
    EXPECT_TRUE(b.coquille.minuterie(deux));
    EXPECT_THAT(b.traces, ElementsAre("TIMER", "TIMER attente_ouinon_commande_kavel"));
    EXPECT_TRUE(b.coquille.attente_ouinon_commande_kavel.empty());
    EXPECT_TRUE(b.coquille.timer_attente_ouinon_commande_kavel.empty());
    EXPECT_TRUE(b.écran.minuteries.empty());
}

TEST(Timers, AWaitEndedByTheUserStopsItsTimersSoTheyCannotWipeALaterQuestion)
{
    Banc b;
    b.coquille.attente_ouinon_commande_kavel = {"Voulez-vous réellement imprimer lettre ?"};
    const unsigned un = b.écran.minuterie(1000);
    b.coquille.timer_attente_ouinon_commande_kavel = {un};
    // A recognised phrase ends the wait here, before its timer has fired.
    b.coquille.traite_log_reconnu("Kavel", true);
    EXPECT_TRUE(b.coquille.attente_ouinon_commande_kavel.empty());
    EXPECT_TRUE(b.coquille.timer_attente_ouinon_commande_kavel.empty());
    EXPECT_FALSE(b.écran.minuteries.contains(un));
    b.coquille.attente_ouinon_commande_kavel = {"Voulez-vous réellement imprimer note ?"};
    // Plays a late event of the stopped timer. Its identifier belongs to no record any more, so
    // the new question must survive it.
    EXPECT_FALSE(b.coquille.minuterie(un));
    EXPECT_THAT(b.coquille.attente_ouinon_commande_kavel,
                ElementsAre("Voulez-vous réellement imprimer note ?"));
}

TEST(Timers, AValidDialogueClosesTheConsultationAndItsTimerGoesOn)
{
    Banc b;
    b.scénario.questions = {{"Q ?"}};
    ASSERT_TRUE(b.coquille.application_sel("kavel"));
    // Makes sure that a question is open, or its absence after the event would mean nothing.
    ASSERT_FALSE(b.coquille.mémoire().consultation.question_posée.empty());
    const unsigned id = b.écran.minuterie(1000);
    b.coquille.timer_dialogue_valide = {id};
    EXPECT_TRUE(b.coquille.minuterie(id));
    EXPECT_TRUE(b.coquille.mémoire().consultation.question_posée.empty());
    EXPECT_FALSE(b.coquille.mémoire().consultation.dbo_ouvert);
    // Unlike the yes-or-no wait, closing the consultation leaves this timer running.
    EXPECT_TRUE(b.écran.minuteries.contains(id));
}

// Bringing a window to the front: done once it is the active one, forced at the fifth try, given up after
// the twentieth.
TEST(Timers, BringingAWindowToTheFrontIsTriedUntilItIsActive)
{
    struct Cas {
        int tentatives;
        os::WindowId devant;
        bool reste;             ///< The record is still there, one try more.
        bool activée;           ///< The window was made active.
        std::string_view trace; ///< The last line traced.
    };
    // In order: already in front, so nothing to activate; fifth try, activated and then dropped;
    // an early try, activated and kept with its count raised from 2 to 3; twentieth try, dropped
    // without another activation.
    const Cas cas[] = {
        {2, w, false, false, "OK WINDO ACTIVE pour BTT activewindow=2304"},
        {5, autre, false, true, "pour BTT activewindow=2320"},
        {2, autre, true, true, "BTT de timer 3 2304"},
        {20, autre, false, false, "pour BTT activewindow=2320"},
    };
    for (const Cas& c : cas) {
        Banc b;
        b.bureau.devant = c.devant;
        const unsigned id = b.écran.minuterie(200);
        b.coquille.timer_bringtotop = {{c.tentatives, w, id}};
        // True in all four cases: it says that the event was claimed, not that the window came to
        // the front.
        EXPECT_TRUE(b.coquille.minuterie(id)) << c.tentatives;
        EXPECT_EQ(b.coquille.timer_bringtotop.size(), c.reste ? 1u : 0u) << c.tentatives;
        if (c.reste) {
            EXPECT_EQ(b.coquille.timer_bringtotop[0].tentatives, c.tentatives + 1);
        }
        // The timer lives exactly as long as its record.
        EXPECT_EQ(b.écran.minuteries.contains(id), c.reste) << c.tentatives;
        EXPECT_EQ(!b.bureau.activées.empty(), c.activée) << c.tentatives;
        EXPECT_EQ(b.traces.back(), c.trace) << c.tentatives;
    }
}

} // namespace
} // namespace kavel::voiceshell
