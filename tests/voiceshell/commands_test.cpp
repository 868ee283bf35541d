#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/voiceshell/scenario.h"

namespace kavel::voiceshell {
namespace {

TEST(Commands, TheWakeWordInterruptsADeductionListOrACommentElseStartsAgain)
{
    // A wake word that reaches the commands (a generator's or a recording's) from three states.
    Banc b;
    b.scénario.questions = {{"Il pleut ?"}};
    ASSERT_TRUE(b.coquille.application_sel("kavel"));
    auto réveil = [&] {
        b.coquille.mémoire().dialogue.ppasr.append({"en attente"});
        b.coquille.timer_close = {b.écran.minuterie(500)};
        return b.coquille.traite_log_reconnu("Kavel", true);
    };

    b.coquille.on_est_en_liste_déduc = true;
    EXPECT_EQ(réveil(), Issue::prise);
    EXPECT_FALSE(b.coquille.on_est_en_liste_déduc);
    EXPECT_TRUE(b.coquille.timer_close.empty());
    EXPECT_TRUE(b.écran.minuteries.empty());
    EXPECT_TRUE(b.coquille.mémoire().dialogue.ppasr.empty());
    EXPECT_EQ(b.scénario.démarrées.size(), 1u) << "the engine takes its next step, nothing restarts";
    EXPECT_EQ(b.coquille.mémoire().consultation.question_posée.size(), 1u);

    b.coquille.on_est_en_commentaire = true;
    EXPECT_EQ(réveil(), Issue::prise);
    EXPECT_TRUE(b.coquille.interruption_commentaire);
    EXPECT_FALSE(b.coquille.on_est_en_commentaire);
    EXPECT_EQ(b.coquille.mémoire().dialogue.ppasr.size(), 1u);
    EXPECT_EQ(b.scénario.démarrées.size(), 1u);

    EXPECT_EQ(réveil(), Issue::prise);
    EXPECT_TRUE(b.coquille.mémoire().dialogue.ppasr.empty());
    EXPECT_EQ(b.scénario.démarrées.size(), 2u);
}

} // namespace
} // namespace kavel::voiceshell
