/*
 * Compares the engine with a small evaluator on randomly drawn rule bases. tire_base draws a base,
 * source() writes it in the engine's language, and a session then answers the questions as they
 * come. Afterwards the deduced values must equal what déductions() derives from the answers
 * actually given. The second test also goes back on one answer and gives the opposite one before
 * comparing. Entities are plain indices throughout, which works because their rank in the engine
 * equals their order of declaration.
 */
#include "tests/engine/engine_fixture.h"

#include "engine/memory/lookups.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

// Random acyclic bases of yes-or-no entities: whatever the engine asks and however it is answered, what it
// deduces must be what a naive evaluator deduces from the same answers.

namespace kavel::testing {
namespace {

// A condition on the entity with this index: it holds when the entity is known and its value
// equals vraie.
struct Prémisse {
    int entité;
    bool vraie;
};
// All premises must hold for the rule to fire, and it then makes conclue true; no rule concludes a
// false value.
struct RègleAléatoire {
    std::vector<Prémisse> prémisses;
    int conclue;
};

// Indices below demandées are asked, those from there up to total are deduced. With demandées = 2
// and total = 4 the names are q0, q1, d2 and d3.
struct BaseAléatoire {
    int demandées = 0;
    int total = 0;
    std::vector<RègleAléatoire> règles;

    std::string nom(int k) const { return (k < demandées ? "q" : "d") + std::to_string(k); }

    std::string source() const
    {
        std::string s;
        // Declared in index order, because the tests turn an entity's rank straight back into its
        // index.
        for (int k = 0; k < total; ++k)
            s += "entité(\"" + nom(k) + "\",\"b\",\"" + (k < demandées ? "d" : "a") + "\",[])\n";
        for (std::size_t r = 0; r < règles.size(); ++r) {
            s += "règle(\"R" + std::to_string(r) + "\",[";
            for (std::size_t p = 0; p < règles[r].prémisses.size(); ++p)
                s += std::string(p ? "," : "") + (règles[r].prémisses[p].vraie ? "vr" : "fo") + "(\"" +
                     nom(règles[r].prémisses[p].entité) + "\")";
            s += "],[vr(\"" + nom(règles[r].conclue) + "\")])\n";
        }
        // Each deduced entity is made a goal, so that the engine looks for all of them.
        for (int k = demandées; k < total; ++k)
            s += "proposition(\"" + nom(k) + " ?\")\n";
        return s;
    }

    /// Fires every rule whose premises hold on the known values until nothing changes.
    std::map<int, bool> déductions(const std::map<int, bool>& réponses) const
    {
        // Starts from the answers and repeats whole passes, since a rule may depend on a
        // conclusion drawn by a later one.
        std::map<int, bool> connues = réponses;
        for (bool changé = true; changé;) {
            changé = false;
            for (const RègleAléatoire& r : règles) {
                // An unknown entity satisfies neither polarity, so a negative premise needs an
                // explicit false answer.
                const bool tient = std::ranges::all_of(r.prémisses, [&](const Prémisse& p) {
                    auto v = connues.find(p.entité);
                    return v != connues.end() && v->second == p.vraie;
                });
                // Only a conclusion not yet known counts as a change. Each further pass therefore
                // adds at least one entity, and the loop ends because their number is finite.
                if (tient && !connues.contains(r.conclue)) {
                    connues[r.conclue] = true;
                    changé = true;
                }
            }
        }
        // The answers served as input only; what is left are the deductions.
        for (const auto& [k, v] : réponses)
            connues.erase(k);
        return connues;
    }
};

BaseAléatoire tire_base(std::mt19937& hasard)
{
    BaseAléatoire base;
    base.demandées = std::uniform_int_distribution(2, 6)(hasard);
    base.total = base.demandées + std::uniform_int_distribution(1, 6)(hasard);
    // Premises are drawn from indices below the conclusion, which makes cycles impossible: d4 can
    // rest on 0 to 3, never on itself or on d5.
    for (int conclue = base.demandées; conclue < base.total; ++conclue) {
        const int n = std::uniform_int_distribution(1, 3)(hasard);
        for (int r = 0; r < n; ++r) {
            RègleAléatoire règle{.conclue = conclue};
            std::set<int> prises;
            const int prémisses = std::uniform_int_distribution(1, 3)(hasard);
            for (int p = 0; p < prémisses; ++p) {
                const int e = std::uniform_int_distribution(0, conclue - 1)(hasard);
                // A repeated entity is dropped, so draws of 1, 1 and 0 leave two premises, and the
                // first draw always leaves one. Only asked entities may be required false, as a
                // deduced one can never become so.
                if (prises.insert(e).second)
                    règle.prémisses.push_back({e, e < base.demandées ? hasard() % 2 == 0 : true});
            }
            base.règles.push_back(règle);
        }
    }
    return base;
}

using RandomBases = Consultation;

TEST_F(RandomBases, DeduceWhatANaiveEvaluatorDeducesFromTheSameAnswers)
{
    // A fixed seed repeats the same bases on every run with a given standard library; the
    // distributions may draw differently under another.
    std::mt19937 hasard(20261229);
    for (int essai = 0; essai < 150; ++essai) {
        const BaseAléatoire aléatoire = tire_base(hasard);
        // Answers are drawn for all askable entities beforehand, so the random sequence does not
        // depend on which questions the engine puts.
        std::map<int, bool> réponses_prévues;
        for (int k = 0; k < aléatoire.demandées; ++k)
            réponses_prévues[k] = hasard() % 2 == 0;
        démarre(aléatoire.source());
        std::map<int, bool> données;
        for (int tour = 0; tour < 100 && !c().mémoire.consultation.question_posée.empty(); ++tour) {
            const auto e = static_cast<int>(c().mémoire.consultation.question_posée.first()->entité.rank());
            ASSERT_LT(e, aléatoire.demandées) << aléatoire.source();
            // Only answers really given are noted. The engine may settle its goals without asking
            // everything, and the evaluator must not know more than the engine did.
            données[e] = réponses_prévues[e];
            ASSERT_TRUE(session.répond(données[e] ? "OUI" : "NON")) << aléatoire.source();
        }
        std::map<int, bool> déduites;
        // Values of origin i are the answers given; all others count as deductions.
        for (const engine::Connue& b : c().mémoire.consultation.b)
            if (b.origine != engine::Origine::i)
                déduites[static_cast<int>(b.entité.rank())] = b.valeur.is(engine::Forme::v);
        ASSERT_EQ(déduites, aléatoire.déductions(données)) << aléatoire.source();
    }
}

/// Answers each question as `réponses` says until the consultation asks nothing more.
void jusquau_bout(kvtool::Session& session, const std::map<int, bool>& réponses)
{
    // Held by reference, so the loop sees each new question that répond brings up. An entity
    // absent from réponses makes at() throw.
    auto& posées = session.consultation.mémoire.consultation.question_posée;
    for (int tour = 0; tour < 100 && !posées.empty(); ++tour) {
        const auto e = static_cast<int>(posées.first()->entité.rank());
        if (!session.répond(réponses.at(e) ? "OUI" : "NON"))
            break;
    }
}

TEST_F(RandomBases, GoingBackAndAnsweringDifferentlyLeavesWhatTheAnswersGivenImply)
{
    std::mt19937 hasard(4);
    int revenus = 0;
    for (int essai = 0; essai < 150; ++essai) {
        const BaseAléatoire aléatoire = tire_base(hasard);
        std::map<int, bool> premières;
        for (int k = 0; k < aléatoire.demandées; ++k)
            premières[k] = hasard() % 2 == 0;
        // avant + 1 questions are answered at most, so 0 still gives one answer to take back. The
        // loop leaves the last one answered in question.
        const int avant = std::uniform_int_distribution(0, aléatoire.demandées - 1)(hasard);

        démarre(aléatoire.source());
        auto& posées = c().mémoire.consultation.question_posée;
        int question = -1;
        for (int tour = 0; tour <= avant && !posées.empty(); ++tour) {
            question = static_cast<int>(posées.first()->entité.rank());
            ASSERT_TRUE(session.répond(premières[question] ? "OUI" : "NON"));
        }
        if (question < 0)
            continue;
        ASSERT_EQ(transcription({"<"}).find("??"), std::string::npos) << aléatoire.source();
        ASSERT_FALSE(posées.empty()) << aléatoire.source();
        // The goals that the answer had settled come back after the others, so another question may come
        // first; the answer itself is gone.
        ASSERT_EQ(c().mémoire.consultation.b.count(
                      [&](const engine::Connue& b) { return static_cast<int>(b.entité.rank()) == question; }),
                  0u)
            << aléatoire.source();
        // Only the answer taken back is inverted; questions met again or for the first time follow
        // the original draw.
        std::map<int, bool> secondes = premières;
        secondes[question] = !premières[question];
        jusquau_bout(session, secondes);
        ++revenus;

        // Every deduction that the answers now given support is there, and no other: nothing of the answer
        // taken back is left, and nothing that other answers support was lost.
        std::map<int, bool> données, déduites;
        for (const engine::Connue& b : c().mémoire.consultation.b)
            (b.origine == engine::Origine::i ? données : déduites)[static_cast<int>(b.entité.rank())] =
                b.valeur.is(engine::Forme::v);
        // The reference is computed from the answers now in memory and not from secondes, which
        // also holds answers that were never asked for.
        EXPECT_EQ(déduites, aléatoire.déductions(données)) << aléatoire.source();
    }
    // Guards against a test that passes because most of the 150 trials were skipped.
    EXPECT_GT(revenus, 100);
}

} // namespace
} // namespace kavel::testing
