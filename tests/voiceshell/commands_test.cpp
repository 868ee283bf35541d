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

namespace kavel::voiceshell {
namespace {

TEST(Commands, AskingForTheDeductionsAgainAddsOnlyTheLinesNotOnShow)
{
    Banc b;
    b.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel tes déductions", "", "Kavel tes déductions"});
    engine::BaseContents contenu;
    for (const char* option : {"a", "m", "a"}) {
        engine::Entité e;
        e.nom = option;
        e.option = option;
        contenu.entités.push_back(e);
    }
    engine::Consultation& c = b.coquille.consultation();
    c.base.emplace(std::move(contenu));
    b.scénario.textes = {{0, "E"}, {1, "G"}};
    c.mémoire.assistant.déduc.append({"\xB7 E"});
    for (std::size_t i : {0u, 1u})
        c.mémoire.consultation.b.append({Scénario::entité(i), engine::Valeur::v(), engine::Origine::d, {}});

    auto montrées = [&] {
        std::vector<std::string> lignes;
        for (const engine::Nommé& d : c.mémoire.assistant.déduc)
            lignes.push_back(d.nom);
        return lignes;
    };
    for (int fois = 0; fois < 3; ++fois) {
        b.coquille.traite_log_reconnu("Kavel tes déductions", true);
        EXPECT_THAT(montrées(), ::testing::ElementsAre("\xB7 E", "\xB7 G")) << "after asking " << fois + 1;
    }
    b.scénario.textes[2] = "H";
    c.mémoire.consultation.b.append({Scénario::entité(2), engine::Valeur::v(), engine::Origine::d, {}});
    b.coquille.traite_log_reconnu("Kavel tes déductions", true);
    EXPECT_THAT(montrées(), ::testing::ElementsAre("\xB7 E", "\xB7 G", "\xB7 H"));
}

} // namespace
} // namespace kavel::voiceshell
