// The engine's figures: compiling and opening large bases, firing every rule with the traces kept, an
// answer's way to the next question, going back over an answer, and deep goals.
#include "bench/table/figure.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "platform/text/runtime_error.h"
#include "tests/support/base_source.h"
#include "tests/support/fake_machine.h"
#include "tools/kvtool/session.h"

#include <memory>

namespace kavel::bench {
namespace {

/// A consultation in C:\Kavel of fake drives; its host keeps every trace line.
struct Poste {
    // Sets up the message files that démarre needs to find. The base is added later, by démarre
    // itself, so one Poste can be prepared off the clock and started on it.
    Poste()
    {
        files.add_file("C:\\Kavel\\kv.trd", testing::messages_de_test);
        files.add_file("C:\\Kavel\\win.trd", "");
        files.add_file("C:\\Kavel\\init.trd", "");
    }
    void démarre(const std::string& base)
    {
        files.add_file("C:\\Kavel\\test.kv", base);
        // The base is named without its extension, while the file was added as test.kv.
        session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test");
    }
    // The lookup is dereferenced unchecked: call it after démarre, and with a name that the base
    // declares.
    engine::EntitéRef entité(std::string_view nom) { return *session.consultation.base->entité_nommée(nom); }

    testing::FakeFiles files;
    testing::FakeClock clock;
    testing::FakeShell shell;
    testing::FakeProcesses processes;
    // Declared last because it is built from the four members above, and so is destroyed before
    // them.
    kvtool::Session session{files, clock, shell, processes};
};

std::string entité(const std::string& nom, const char* option)
{
    return "entité(\"" + nom + "\",\"b\",\"" + option + "\",[])\n";
}
// With R1, E0 and E1 this gives règle("R1",[vr("E0")],[vr("E1")]). An empty si gives [], a rule
// without premise. Names go in unescaped, so they must hold neither quotes nor backslashes.
std::string règle(const std::string& nom, const std::vector<std::string>& si, const std::string& alors)
{
    std::string r = "règle(\"" + nom + "\",[";
    for (std::size_t i = 0; i < si.size(); ++i)
        r += (i ? ",vr(\"" : "vr(\"") + si[i] + "\")";
    return r + "],[vr(\"" + alors + "\")])\n";
}
std::string e(std::size_t i)
{
    return "E" + std::to_string(i);
}

/// A chain of `n` rules: the first has no premise, each next one needs what the one before concluded.
std::string chaîne(std::size_t n)
{
    // For n = 3: R0 concludes E0 from nothing, R1 goes from E0 to E1, R2 from E1 to E2. There are
    // as many entities as rules, which the check in ouverture counts on. n must be at least 1,
    // since R0 is written in any case.
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += entité(e(i), "i");
    s += règle("R0", {}, e(0));
    for (std::size_t i = 1; i < n; ++i)
        s += règle("R" + std::to_string(i), {e(i - 1)}, e(i));
    return s;
}

/// Layers of 100 rules: those of the first have no premise, each other needs three of the layer before.
std::string couches(std::size_t n)
{
    // Fewer than 100 rules make a single, narrower layer. Any later layer therefore rests on a
    // full one of 100, and its three premises are distinct.
    const std::size_t largeur = std::min<std::size_t>(100, n);
    const auto nom = [&](std::size_t couche, std::size_t j) {
        return "C" + std::to_string(couche) + "_" + std::to_string(j);
    };
    std::string s;
    for (std::size_t k = 0; k < n; ++k)
        s += entité(nom(k / largeur, k % largeur), "i");
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t couche = k / largeur, j = k % largeur;
        std::vector<std::string> si;
        if (couche > 0)
            for (std::size_t d = 0; d < 3; ++d)
                si.push_back(nom(couche - 1, (j + d) % largeur));
        s += règle("R" + std::to_string(k), si, nom(couche, j));
    }
    return s;
}

/// Questions Q0 and Q1 and a goal that needs Q0, the end of a chain of `n` rules started by Q0, and Q1.
std::string question_puis_chaîne(std::size_t n)
{
    // For n = 4: R1 goes from Q0 to E1, R2 to E2, R3 to E3, and RB needs Q0, E3 and Q1. A yes to
    // Q0 thus makes n values known, Q0 and E1 to E3, before Q1 is needed. n must be at least 2, or
    // RB would name an entity that is not declared.
    std::string s = entité("Q0", "d") + entité("Q1", "d") + entité("BUT", "a");
    for (std::size_t i = 1; i < n; ++i)
        s += entité(e(i), "i");
    s += règle("R1", {"Q0"}, e(1));
    for (std::size_t i = 2; i < n; ++i)
        s += règle("R" + std::to_string(i), {e(i - 1)}, e(i));
    s += règle("RB", {"Q0", e(n - 1), "Q1"}, "BUT");
    return s + "proposition(\"BUT ?\")\n";
}

/// A goal `n` rules deep: each level needs the next, and the last needs the question Q.
std::string but_profond(std::size_t n)
{
    // For n = 3: E0 needs E1 by R0, E1 needs E2 by R1, and E2 needs Q by RQ. No rule can fire
    // before Q is answered, so the engine has to go down all the levels to reach the question. n
    // must be at least 1.
    std::string s = entité("Q", "d");
    for (std::size_t i = 0; i < n; ++i)
        s += entité(e(i), i == 0 ? "a" : "i");
    for (std::size_t i = 0; i + 1 < n; ++i)
        s += règle("R" + std::to_string(i), {e(i + 1)}, e(i));
    s += règle("RQ", {"Q"}, e(n - 1));
    return s + "proposition(\"E0 ?\")\n";
}

std::unique_ptr<Poste> démarré(const std::string& base)
{
    auto p = std::make_unique<Poste>();
    p->démarre(base);
    return p;
}

bool pose_une_question(Poste& p)
{
    return !p.session.consultation.mémoire.consultation.question_posée.empty();
}

// The source text is generated when prépare is called with a size, and the closure it returns owns
// that text. Generating it is thus kept out of the measured work, and the same figure can be
// prepared at several sizes.
Figure compilation(std::string nom, std::string (*source)(std::size_t))
{
    return {.nom = std::move(nom),
            .taille = 50'000,
            .prépare = [source](std::size_t n) -> Préparée {
                return [texte = source(n)] {
                    Mesure m;
                    m.secondes = meilleur_temps(
                        3, [] {}, [&] { testing::compiled(texte); });
                    return m;
                };
            },
            .secondes_max = 0.5,
            .croissance_max = 15};
}

Figure ouverture(std::string nom, std::string (*source)(std::size_t))
{
    return {.nom = std::move(nom),
            .taille = 50'000,
            .prépare = [source](std::size_t n) -> Préparée {
                return [base = testing::base_file(source(n)), n] {
                    Mesure m;
                    std::unique_ptr<Poste> p;
                    // The first function makes a new Poste for each run, which also destroys the
                    // one before; the second, the measured one, only starts the session on the
                    // base.
                    m.secondes = meilleur_temps(
                        3, [&] { p = std::make_unique<Poste>(); }, [&] { p->démarre(base); });
                    // Looks at the Poste of the last run. Each rule concludes an entity of its
                    // own, so n known values mean that every rule fired.
                    m.réussi = p->session.valeurs_connues().size() == n && !p->session.traces.empty();
                    return m;
                };
            },
            .secondes_max = 0.25,
            .croissance_max = 15,
            .mégaoctets_max = 100};
}

} // namespace

// Filling this list generates no base: each figure holds functions, and the large texts are built
// only once its prépare is called.
std::vector<Figure> figures_du_moteur()
{
    std::vector<Figure> f;
    f.push_back(compilation("compiling a chain of rules", chaîne));
    f.push_back(compilation("compiling 100-rule layers of three premises", couches));
    f.push_back(ouverture("opening a chain of rules and firing them all, traces kept", chaîne));
    f.push_back(ouverture("opening 100-rule layers and firing them all, traces kept", couches));
    f.push_back({.nom = "an answer that fires the rest of the base, to the next question",
                 .taille = 10'000,
                 .prépare = [](std::size_t n) -> Préparée {
                     // The closure keeps its own copy of the compiled base, since it is called
                     // after prépare has returned.
                     return [base = testing::base_file(question_puis_chaîne(n))] {
                         Mesure m;
                         std::unique_ptr<Poste> p;
                         m.secondes = meilleur_temps(
                             5,
                             [&] {
                                 p = démarré(base);
                                 // The flag is combined with &=, so one failed run among the five
                                 // is enough to fail the figure.
                                 m.réussi &= pose_une_question(*p);
                             },
                             [&] { m.réussi &= p->session.répond("OUI"); });
                         // Checked once, on the last run. The test for a pending question comes
                         // first because begin() on an empty collection must not be dereferenced.
                         // Q1 being asked shows that the whole chain fired, as RB needs its end.
                         m.réussi &=
                             pose_une_question(*p) &&
                             p->session.consultation.mémoire.consultation.question_posée.begin()->entité ==
                                 p->entité("Q1");
                         return m;
                     };
                 },
                 .secondes_max = 0.010});
    f.push_back(
        {.nom = "going back over an answer and all its consequences",
         .taille = 10'000,
         .prépare = [](std::size_t n) -> Préparée {
             return [base = testing::base_file(question_puis_chaîne(n)), n] {
                 Mesure m;
                 std::unique_ptr<Poste> p;
                 m.secondes = meilleur_temps(
                     5,
                     [&] {
                         p = démarré(base);
                         p->session.répond("OUI");
                         // Guards the measure: going back over an answer that had deduced little
                         // would look fast. Q0 and the n - 1 links make n values.
                         m.réussi &= p->session.valeurs_connues().size() >= n;
                     },
                     [&] { m.réussi &= engine::reviens_sur_la_dernière_réponse(p->session.consultation); });
                 // The n values must be gone again after the last run; the bound leaves room for a
                 // couple that do not come from the answer.
                 m.réussi &= p->session.valeurs_connues().size() < 3;
                 return m;
             };
         },
         .secondes_max = 0.050,
         .croissance_max = 12});
    f.push_back({.nom = "a goal that many rules deep, to its question",
                 .taille = 5'000,
                 .prépare = [](std::size_t n) -> Préparée {
                     return [base = testing::base_file(but_profond(n))] {
                         Mesure m;
                         std::unique_ptr<Poste> p;
                         m.secondes = meilleur_temps(
                             3, [&] { p = std::make_unique<Poste>(); }, [&] { p->démarre(base); });
                         // démarre has to reach the question by itself, through every level of the
                         // goal, as no answer is given here.
                         m.réussi = pose_une_question(*p);
                         return m;
                     };
                 }});
    f.push_back({.nom = "a goal deeper than the engine allows: a runtime error, not a crash",
                 .taille = 30'000,
                 .prépare = [](std::size_t n) -> Préparée {
                     return [base = testing::base_file(but_profond(n))] {
                         Mesure m;
                         // Failure is assumed, and only the catch below changes it: a start that
                         // returns normally, without the error, fails the figure.
                         m.réussi = false;
                         m.secondes = meilleur_temps(
                             1, [] {},
                             [&] {
                                 // Built inside the measured function, so this time also covers
                                 // setting up the Poste and destroying it after the error.
                                 Poste p;
                                 try {
                                     p.démarre(base);
                                 } catch (const RuntimeError&) {
                                     m.réussi = true;
                                 }
                             });
                         return m;
                     };
                 }});
    return f;
}

} // namespace kavel::bench
