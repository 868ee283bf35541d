/*
 * Checks what happens when an answer is changed or taken back: the change is held in
 * insertion_réserve, the next step applies it, dependent values are withdrawn, and what other
 * facts still support is derived again. The tests call the steps of this process one by one and
 * look at the held changes, the known values and the report lines written to session.sortie. Most
 * of them share one base, in which x needs two answers and z can come from either of two rules.
 * The report is read from an index taken just before the action, because the output also holds
 * everything said earlier.
 */
#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"
#include "engine/revision/revision.h"
#include "engine/texts/propositions.h"

// Changes of answers held until the next step, what they report, and the deriving again of what they took.

namespace kavel::testing {
namespace {

using engine::Valeur;
class Revision : public Consultation {
protected:
    Revision()
    {
        // Replaces the common message file with one that also has the texts of the report.
        files.add_file("C:\\Kavel\\kv.trd",
                       std::string(messages_de_test) + std::string(messages_de_révision));
    }

    /// a and bois answered OUI, then bois changed to NON at the next step; where the report begins.
    std::size_t bois_changé();
};

// x follows from a and bois; y from x; z from a alone, by two rules.
constexpr std::string_view base_révision = R"(
entité("a","b","d",[])
entité("bois","b","d",[])
entité("c","b","d",[])
entité("x","b","a",[])
entité("y","b","d",[])
entité("z","b","d",[])
règle("R1",[vr("a"),vr("bois")],[vr("x")])
règle("R2",[vr("x")],[vr("y")])
règle("R3",[vr("a")],[vr("z")])
règle("R4",[vr("c")],[vr("z")])
proposition("y ?")
)";

// The base asks a and then bois, so the two OUI answer them in that order. The index is taken
// after both, the change is put in reserve directly, and interprète_cr is the step that applies
// it.
std::size_t Revision::bois_changé()
{
    démarre(base_révision);
    session.répond("OUI");
    session.répond("OUI");
    const std::size_t début = session.sortie.size();
    c().mémoire.réserve.insertion_réserve.append({{entité("bois"), Valeur::f()}});
    engine::interprète_cr(c());
    return début;
}

TEST_F(Revision, AChangedAnswerReportsItsOldAndNewValueAndWhatWentWithIt)
{
    const std::size_t début = bois_changé();
    // The report gives the old answer, then the new one, then what was withdrawn. x goes because
    // R1 needs bois; y, which rests on x, has no line of its own, and z rests on a alone and
    // stays.
    EXPECT_EQ(lignes_après(session.sortie, début),
              (std::vector<std::string>{"Modification de vos réponses :", "Vous aviez répondu :", "  bois",
                                        "Vous répondez maintenant :", "  NON bois", " - x"}));
    // Nothing may be left waiting to be derived again once the step is over.
    EXPECT_TRUE(c().mémoire.consultation.entité_arrière_pur_réserve.empty());
}

TEST_F(Revision, AMissingReportMessageEndsTheReportButNotTheRevision)
{
    struct Cas {
        int manquant;
        std::vector<std::string> rapport;
    };
    // Without message 40 the report stops after its title, without 41 after the old answer. The
    // line for x comes in both cases, since the withdrawal does not depend on the report.
    const Cas cas[] = {
        {40, {"Modification de vos réponses :", " - x"}},
        {41, {"Modification de vos réponses :", "Vous aviez répondu :", "  bois", " - x"}},
    };
    for (const Cas& k : cas) {
        files.add_file(
            "C:\\Kavel\\kv.trd",
            sans_messages(std::string(messages_de_test) + std::string(messages_de_révision), {k.manquant}));
        const std::size_t début = bois_changé();
        EXPECT_EQ(lignes_après(session.sortie, début), k.rapport) << k.manquant;
        // The outcome is the same whichever message is absent: z is kept, x and y are gone, and
        // bois comes last because its new value was recorded last.
        EXPECT_EQ(session.valeurs_connues(), (std::vector<std::string>{"# a=v", "# z=v", "# bois=f"}))
            << k.manquant;
        c().mémoire.assistant.question_à_poser.clear(); // As the shell's restart does.
    }
}

TEST_F(Revision, AChangeSparesWhatTheUserAnsweredHimselfUnlessAllHeSaidWasUndetermined)
{
    // z, which R3 concludes, holds the user's undetermined answer, and after it another one or not.
    struct Cas {
        std::vector<Valeur> réponses;
        bool marquée;
    };
    // With the undetermined answer alone, z is marked for withdrawal; a second answer v next to it
    // is enough to spare z.
    const Cas cas[] = {{{Valeur::ind()}, true}, {{Valeur::ind(), Valeur::v()}, false}};
    for (const Cas& k : cas) {
        démarre(base_révision);
        auto& mc = c().mémoire.consultation;
        for (const Valeur& v : k.réponses)
            mc.b.append({entité("z"), v, engine::Origine::i, engine::ref_bidon});
        // R3 is declared before R4, so it is the first of the rules that conclude z.
        const engine::RègleRef r3 = c().base->entité(entité("z")).concluantes.front().règle;
        engine::modification_annulation_règle(c(), engine::ModeRévision::modif, {r3});
        EXPECT_EQ(mc.entité_à_annuler.size(), k.marquée ? 1u : 0u) << k.réponses.size();
    }
}

TEST_F(Revision, GoingBackReportsTheCancelledAnswerAfterAnEmptyLine)
{
    démarre(base_révision);
    ASSERT_TRUE(session.répond("OUI"));
    ASSERT_TRUE(session.répond("OUI"));
    const std::size_t début = session.sortie.size();
    ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("bois")));
    // The cancelled answer comes first, then x, which depended on it, and then bois is asked
    // again. The answer to a is not touched.
    EXPECT_EQ(lignes_après(session.sortie, début),
              (std::vector<std::string>{"", " - bois", " - x", " K.V : Est-ce que bois ?"}));
}

TEST_F(Revision, HeldChangesOfOutsideValuesComeLast)
{
    démarre(base_révision);
    const auto a = entité("a"), b = entité("bois"), c_ = entité("c");
    // Gives bois a value from outside the consultation, which is what moves its change to the end.
    c().mémoire.consultation.b.append({b, Valeur::v(), engine::Origine::c, engine::ref_externe});
    engine::réserve_insère_base(c(), a, Valeur::v());
    engine::réserve_insère_base(c(), b, Valeur::f());
    engine::réserve_insère_base(c(), c_, Valeur::v());
    // The changes are handed over as a, bois, c and come out as a, c, bois, gathered in a single
    // batch.
    EXPECT_EQ(*c().mémoire.réserve.insertion_réserve.first(),
              (std::vector<engine::Affectation>{{a, Valeur::v()}, {c_, Valeur::v()}, {b, Valeur::f()}}));
    EXPECT_EQ(c().mémoire.réserve.insertion_réserve.size(), 1u);
}

TEST_F(Revision, AnUndeterminedAnswerThatTheReasoningSettledIsExplainedNotChanged)
{
    démarre(base_révision);
    const auto z = entité("z");
    auto& mc = c().mémoire.consultation;
    // z holds a value from the reasoning as well as an undetermined answer by the user, the
    // combination that makes a change pointless.
    mc.b.append({z, Valeur::v(), engine::Origine::c, engine::ref_externe});
    mc.réponse_indéterminée.append({z});
    c().mémoire.assistant.texte_expl = "";
    // No change is held; the explanation is written to texte_expl instead, framed by the fixed
    // opening and closing checked below.
    engine::réserve_insère_base(c(), z, Valeur::f());
    EXPECT_TRUE(c().mémoire.réserve.insertion_réserve.empty());
    const std::string& texte = *c().mémoire.assistant.texte_expl;
    EXPECT_TRUE(texte.starts_with("Valeur établie par le raisonnement.\r\n\r\n")) << texte;
    EXPECT_TRUE(texte.ends_with("\r\n\r\nRevenez sur les réponses\r\ndont elle a été déduite,\r\n"
                                "puis donnez-en d'autres.\r\nAucune réponse modifiée.\r\n"))
        << texte;
    // Taking the answer back is still accepted in the same state, so this one is held.
    engine::réserve_insère_base(c(), z, Valeur::annulé());
    EXPECT_EQ(*c().mémoire.réserve.insertion_réserve.first(),
              (std::vector<engine::Affectation>{{z, Valeur::annulé()}}));
}

TEST_F(Revision, APropositionThatContradictsTheUserWaitsForTheNextStepWhenTheBaseAsks)
{
    démarre(base_révision);
    ASSERT_TRUE(session.répond("OUI"));
    const auto a = entité("a");
    // With this flag up, a contradicting proposition is held as a change of answer.
    c().mémoire.consultation.redirection_contradictoire_non_expliquée.asserte();
    engine::traite_proposition(c(), "a");
    EXPECT_TRUE(c().mémoire.réserve.insertion_réserve.empty()) << "the same answer is no change";
    // The opposite of the user's answer goes to the reserve, while the known value stays v until
    // the next step.
    engine::traite_proposition(c(), "NON a");
    EXPECT_EQ(*c().mémoire.réserve.insertion_réserve.first(),
              (std::vector<engine::Affectation>{{a, Valeur::f()}}));
    EXPECT_EQ(c().mémoire.consultation.b.first_with(a)->valeur, Valeur::v());
}

TEST_F(Revision, PureBackwardChainingDerivesFromKnownValuesWithoutAsking)
{
    démarre(base_révision);
    const auto a = entité("a"), z = entité("z"), x = entité("x");
    auto& mc = c().mémoire.consultation;
    // The question from the start is removed, so that the check for an empty list further down
    // proves that the derivation asked nothing.
    mc.question_posée.clear();
    engine::insère_base(c(), a, Valeur::v(), engine::Origine::i, engine::ref_bidon);
    // Drops the forward chaining that the insertion of a has prepared, so z can only come from the
    // backward pass under test.
    mc.entité_chainage_avant_pur.clear();
    // x cannot be derived and z is listed twice; the pass must use up all three entries, whether
    // they succeed, fail or repeat.
    mc.entité_arrière_pur_réserve.append({x});
    mc.entité_arrière_pur_réserve.append({z});
    mc.entité_arrière_pur_réserve.append({z});
    engine::chainage_arrière_pur_partiel(c());
    EXPECT_TRUE(mc.entité_arrière_pur_réserve.empty());
    ASSERT_NE(mc.b.first_with(z), nullptr);
    EXPECT_EQ(mc.b.first_with(z)->valeur, Valeur::v());
    EXPECT_EQ(mc.b.first_with(x), nullptr) << "b is unknown: R1 cannot fire";
    EXPECT_TRUE(mc.question_posée.empty());

    // A rule already drawn with nothing left unknown fires again; one with unknowns left does not.
    mc.b.retract_all([&](const engine::Connue& k) { return k.entité == z; });
    mc.entité_arrière_pur_réserve.append({z});
    engine::chainage_arrière_pur_partiel(c());
    EXPECT_NE(mc.b.first_with(z), nullptr);
}

TEST_F(Revision, SizeCountsTheLinesPlusTwo)
{
    const struct {
        std::string_view texte;
        engine::Taille attendue;
    } cas[] = {
        {"a\nb", {4, {"a", "b"}}},
        {"a\n", {4, {"a", ""}}},
        {"a", {3, {"a"}}},
    };
    for (const auto& k : cas)
        EXPECT_EQ(engine::taille(k.texte), k.attendue) << k.texte;
}

TEST_F(Revision, ModificationPreparesTheQuestionAgainWithoutPuttingIt)
{
    démarre(base_révision);
    ASSERT_TRUE(session.répond("OUI"));
    const auto a = entité("a");
    // An unknown mode is refused, and the call says so by returning false.
    EXPECT_FALSE(engine::modification(c(), "autre", a));
    ASSERT_TRUE(engine::modification(c(), "normal", a));
    ASSERT_NE(c().mémoire.consultation.question_posée.first(), nullptr);
    // The question on a is on show again, although the consultation had already gone on to another
    // one.
    EXPECT_EQ(c().mémoire.consultation.question_posée.first()->texte, "Est-ce qu'a ?");
}

TEST_F(Revision, AValueSetByAPropositionIsTakenBackWithWhatItLedTo)
{
    démarre(base_révision);
    engine::traite_proposition(c(), "a");
    // Carries a forward through R3 to z, so there is a consequence to take back.
    engine::chainage_avant_pur_simple(c());
    const auto a = entité("a"), z = entité("z");
    ASSERT_NE(c().mémoire.consultation.b.first_with(z), nullptr);
    EXPECT_TRUE(c().mémoire.consultation.dernière_réponse_pour.empty())
        << "going back walks the answers to questions only";
    // Withdraws a and with it z, even though a was never the answer to a question.
    ASSERT_TRUE(engine::annulation(c(), a));
    EXPECT_EQ(c().mémoire.consultation.b.first_with(a), nullptr);
    EXPECT_EQ(c().mémoire.consultation.b.first_with(z), nullptr);
}

TEST_F(Revision, ASystemValueStaysWhenTakenBackAndIsReportedUndetermined)
{
    démarre(base_révision);
    const auto z = entité("z");
    auto& mc = c().mémoire.consultation;
    // z is given a value of origin c, and the line after it adds an undetermined answer by the
    // user.
    mc.b.append({z, Valeur::v(), engine::Origine::c, engine::ref_bidon});
    mc.réponse_indéterminée.append({z});
    const std::size_t début = session.sortie.size();
    ASSERT_TRUE(engine::annulation(c(), z));
    // Only the undetermined answer disappears. The value stays, and the report still has its empty
    // line and one line about z.
    EXPECT_EQ(mc.b.first_with(z)->valeur, Valeur::v());
    EXPECT_TRUE(mc.réponse_indéterminée.empty());
    const auto lignes = lignes_après(session.sortie, début);
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0], "");
    EXPECT_TRUE(lignes[1].starts_with(" - ") && lignes[1].find('z') != std::string::npos) << lignes[1];
    // As no value was withdrawn, nothing may be left marked as cancelled or waiting to be derived
    // again.
    EXPECT_TRUE(mc.entité_déjà_annulée.empty());
    EXPECT_TRUE(mc.entité_arrière_pur_réserve.empty());
}

TEST_F(Revision, WithdrawnValuesComeInTheOrderTheRevisionReachesThem)
{
    // p is deduced before q, but the rules that use a are revised last first, so q goes first.
    démarre(R"(
entité("a","b","d",[])
entité("p","b","a",[])
entité("q","b","a",[])
entité("r","b","a",[])
entité("fin","b","a",[])
règle("RA",[vr("a")],[vr("p")])
règle("RB",[vr("a")],[vr("q")])
règle("RP",[vr("p")],[vr("r")])
règle("RF",[vr("q"),vr("r")],[vr("fin")])
proposition("fin ?")
)");
    ASSERT_TRUE(session.répond("OUI"));
    const std::size_t début = session.sortie.size();
    ASSERT_TRUE(engine::annulation(c(), entité("a")));
    // Cancelling a revises RB before RA, so q goes before p. Their consequences follow in the same
    // order: fin, which needs q, and then r, which needs p.
    EXPECT_EQ(lignes_après(session.sortie, début),
              (std::vector<std::string>{"", " - a", " - q", " - p", " - fin", " - r"}));
}

TEST_F(Revision, UndoingAnAutomaticRestartDeletesItsFile)
{
    démarre(R"(
entité("a","b","d",[])
entité("fin","b","a",[])
règle("R",[vr("a")],[proc("ùvide",[],[]),vr("fin")])
proposition("fin ?")
)");
    ASSERT_TRUE(session.répond("OUI"));
    // Records the automatic restart by hand. The escape \xF9 is ù in the single-byte Windows
    // encoding, so the name is that of the procedure called in rule R.
    c().mémoire.consultation.réinitialisation_auto.append({"\xF9vide", {}, {}});
    files.add_file("C:\\Kavel\\reinit.don", "x");
    ASSERT_TRUE(engine::annulation(c(), entité("a")));
    // Cancelling a undoes rule R and its procedure, and the file stored for the restart has to go
    // with it.
    EXPECT_FALSE(files.content("C:\\Kavel\\reinit.don"));
}

} // namespace
} // namespace kavel::testing
