/*
 * Drives the command side of the voice shell through `traite_log_reconnu`, feeding it recognised
 * phrases with the wake word in them. A `Banc` supplies a scripted scenario plus fake screen and
 * desktop, so a test fills the shell's shared memory, says a phrase and then reads back the
 * memory, the timers or the traces. The phrase that asks for the deductions has to be in
 * `expr_min` before it is said. The deduction tests also need a base whose entities match, by
 * rank, the lines held in `scénario.textes`.
 */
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
    // Puts one waiting phrase in `ppasr` and one live timer in `timer_close` before saying the
    // wake word, so that a state which clears them can be told from one which leaves them. The
    // start in the line above already counts as one entry in `démarrées`.
    auto réveil = [&] {
        b.coquille.mémoire().dialogue.ppasr.append({"en attente"});
        b.coquille.timer_close = {b.écran.minuterie(500)};
        return b.coquille.traite_log_reconnu("Kavel", true);
    };

    // While a deduction list is on show, the wake word only ends it: the flag drops, the waiting
    // phrases go and the timer is removed from the screen as well as from `timer_close`. The
    // question already asked stays recorded.
    b.coquille.on_est_en_liste_déduc = true;
    EXPECT_EQ(réveil(), Issue::prise);
    EXPECT_FALSE(b.coquille.on_est_en_liste_déduc);
    EXPECT_TRUE(b.coquille.timer_close.empty());
    EXPECT_TRUE(b.écran.minuteries.empty());
    EXPECT_TRUE(b.coquille.mémoire().dialogue.ppasr.empty());
    EXPECT_EQ(b.scénario.démarrées.size(), 1u) << "the engine takes its next step, nothing restarts";
    EXPECT_EQ(b.coquille.mémoire().consultation.question_posée.size(), 1u);

    // During a comment the wake word raises `interruption_commentaire` and keeps the waiting
    // phrase, unlike the list case, which empties `ppasr`.
    b.coquille.on_est_en_commentaire = true;
    EXPECT_EQ(réveil(), Issue::prise);
    EXPECT_TRUE(b.coquille.interruption_commentaire);
    EXPECT_FALSE(b.coquille.on_est_en_commentaire);
    EXPECT_EQ(b.coquille.mémoire().dialogue.ppasr.size(), 1u);
    EXPECT_EQ(b.scénario.démarrées.size(), 1u);

    // Both flags are now down, so the same phrase restarts the expertise and `démarrées` goes from
    // 1 to 2. `ppasr` held two phrases by then, the one kept by the comment case and the new one,
    // and both are dropped.
    EXPECT_EQ(réveil(), Issue::prise);
    EXPECT_TRUE(b.coquille.mémoire().dialogue.ppasr.empty());
    EXPECT_EQ(b.scénario.démarrées.size(), 2u);
}

} // namespace
} // namespace kavel::voiceshell

namespace kavel::voiceshell {
namespace {

TEST(Commands, AskingForTheDeductionsAgainShowsEachValueOnceAndTwoThatReadTheSameTwice)
{
    Banc b;
    // The last three fields are the phrase as spoken, its confirmation and the command it stands
    // for. Here the phrase is its own command and the confirmation is empty.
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
    // Entities 0 and 2 read the same, "E", so a comparison by text alone would merge two different
    // values.
    b.scénario.textes = {{0, "E"}, {1, "G"}, {2, "E"}};
    // "E" is already on show before the first request, so adding the line for entity 0 without
    // checking would give it twice.
    c.mémoire.assistant.déduc.append({"\xB7 E"});
    for (std::size_t i : {0u, 1u})
        c.mémoire.consultation.b.append({Scénario::entité(i), engine::Valeur::v(), engine::Origine::d, {}});

    auto montrées = [&] {
        std::vector<std::string> lignes;
        for (const engine::Nommé& d : c.mémoire.assistant.déduc)
            lignes.push_back(d.nom);
        return lignes;
    };
    // Repeating the request must be idempotent: the first pass adds "G" to the "E" on show, and
    // the next two must leave the list as it is.
    for (int fois = 0; fois < 3; ++fois) {
        b.coquille.traite_log_reconnu("Kavel tes déductions", true);
        EXPECT_THAT(montrées(), ::testing::ElementsAre("\xB7 E", "\xB7 G")) << "after asking " << fois + 1;
    }
    // Another value whose deduction reads the same has a line of its own; what the engine has just
    // deduced, on show, comes first.
    c.mémoire.consultation.b.append({Scénario::entité(2), engine::Valeur::v(), engine::Origine::d, {}});
    c.mémoire.assistant.déduc.append({"Il neige"});
    b.coquille.traite_log_reconnu("Kavel tes déductions", true);
    // "Il neige" was appended last and without a bullet; it comes out first and with one. The two
    // "E" lines are entities 0 and 2, in the order of their values in `b`.
    EXPECT_THAT(montrées(), ::testing::ElementsAre("\xB7 Il neige", "\xB7 E", "\xB7 G", "\xB7 E"));

    // With nothing left to tell, the summary on show stays and the phrase is not taken as that command.
    c.mémoire.consultation.b.clear();
    EXPECT_NE(b.coquille.traite_log_reconnu("Kavel tes déductions", true), Issue::prise);
    EXPECT_THAT(montrées(), ::testing::ElementsAre("\xB7 Il neige", "\xB7 E", "\xB7 G", "\xB7 E"));
}

// Each value that the system set is traced with the entity, the value and its line; a value without a
// source of its own, and a deduced one, are not.
TEST(Commands, TheDeductionsTraceEachValueThatTheSystemSet)
{
    using engine::Valeur;
    // Pairs a value with the text its trace must show. The reals fix the number format: 0.00001
    // turns to exponent form, while 123456789 and 3.14159265 keep all their digits.
    const struct {
        Valeur valeur;
        std::string_view texte;
    } cas[] = {
        {Valeur::v(), "v"},
        {Valeur::f(), "f"},
        {Valeur::ind(), "ind"},
        {Valeur::sy(engine::SymboleRef::at_rank(2)), "sy(~10002)"},
        {Valeur::r(2.5), "r(2.5)"},
        {Valeur::r(0.00001), "r(1e-05)"},
        {Valeur::r(123456789), "r(123456789)"},
        {Valeur::r(3.14159265), "r(3.14159265)"},
        {Valeur::da("5/3/2001"), "da(\"5/3/2001\")"},
        {Valeur::he("9:5"), "he(\"9:5\")"},
    };
    Banc b;
    b.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel tes déductions", "", "Kavel tes déductions"});
    engine::BaseContents contenu;
    // Two entities more than there are cases, for the two values below that must leave no trace.
    for (std::size_t i = 0; i < std::size(cas) + 2; ++i) {
        engine::Entité e;
        e.nom = "e" + std::to_string(i);
        e.option = "a";
        contenu.entités.push_back(e);
        b.scénario.textes[i] = "ligne " + std::to_string(i);
    }
    engine::Consultation& c = b.coquille.consultation();
    c.base.emplace(std::move(contenu));
    const auto règle = engine::RègleRef::at_rank(0);
    std::vector<std::string> attendues;
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        c.mémoire.consultation.b.append({Scénario::entité(i), cas[i].valeur, engine::Origine::c, règle});
        // The entity's number is built by putting one digit after "~1000", so entity 3 gives
        // "~10003". This holds for the ten cases of the table, ranks 0 to 9; an eleventh would
        // give "~100010" and no longer match.
        attendues.push_back("b de ~1000" + std::to_string(i) + " " + std::string(cas[i].texte) + " ligne " +
                            std::to_string(i));
    }
    // The first extra value has the right origin but the placeholder rule `ref_bidon`; the second
    // has a real rule but the origin of a deduction. Either condition alone is enough to keep a
    // value out of the traces.
    c.mémoire.consultation.b.append(
        {Scénario::entité(std::size(cas)), Valeur::v(), engine::Origine::c, engine::ref_bidon});
    c.mémoire.consultation.b.append(
        {Scénario::entité(std::size(cas) + 1), Valeur::v(), engine::Origine::d, règle});

    b.coquille.traite_log_reconnu("Kavel tes déductions", true);
    std::vector<std::string> tracées;
    for (const std::string& t : b.traces)
        if (t.starts_with("b de "))
            tracées.push_back(t);
    // Comparing whole vectors also checks the order of the traces and that neither extra value
    // slipped in.
    EXPECT_EQ(tracées, attendues);
}

} // namespace
} // namespace kavel::voiceshell
