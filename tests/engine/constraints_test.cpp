/*
 * Checks which verdict engine::contraintes_respectées returns for an answer and a list of
 * constraints. The fixture starts a small base and inserts known values, so that a bound may come
 * from a literal or from an entity's value. One test runs a table of cases with every message in
 * place; the other takes one message away, so that the verdict also tells whether a broken
 * constraint had to be worded.
 */
#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"
#include "engine/questions/constraints.h"

namespace kavel::testing {
namespace {

using engine::Contrainte;
using engine::Valeur;
using Genre = Contrainte::Genre;

class Constraints : public Consultation {
protected:
    Constraints()
    {
        démarre(R"(
entité("n","r","d",[])
entité("borne","r","d",[])
entité("inconnue","r","d",[])
entité("couleur","s","d",[valeurs(["rouge","vert"])])
entité("autre couleur","s","d",[valeurs(["rouge","bleu"])])
entité("oui","b","d",[])
)");
        // The start comes before these insertions because entité and symbole look names up in the
        // loaded base. "inconnue" is left without a value, which the cases about a bound that is
        // not known depend on.
        engine::insère_base(c(), entité("borne"), Valeur::r(10), engine::Origine::c, engine::ref_bidon);
        engine::insère_base(c(), entité("autre couleur"), symbole("rouge"), engine::Origine::c,
                            engine::ref_bidon);
        engine::insère_base(c(), entité("oui"), Valeur::v(), engine::Origine::c, engine::ref_bidon);
    }

    Valeur symbole(std::string_view texte) { return Valeur::sy(c().base->symbole(texte)); }
};

TEST_F(Constraints, ABrokenConstraintIsWordedAndTheCheckGoesOn)
{
    struct Cas {
        const char* nom;
        Valeur réponse;
        std::vector<Contrainte> contraintes;
        bool respectées;
    };
    // The verdict tells whether the check could be carried through, not whether the constraints
    // hold. The answer 5 breaks inf 5 and still gives true, while é gives false even though 5
    // equals 5.
    const Cas cas[] = {
        {"no constraint", Valeur::r(1), {}, true},
        {"d(ind) is passed over for any answer", Valeur::ind(), {{Genre::d, Valeur::ind()}}, true},
        {"a bound that holds", Valeur::r(4), {{Genre::inf, Valeur::r(5)}}, true},
        {"a broken bound still succeeds", Valeur::r(5), {{Genre::inf, Valeur::r(5)}}, true},
        {"another entity's value as the bound",
         Valeur::r(12),
         {{Genre::inf_é, Valeur::y(entité("borne"))}},
         true},
        {"a bound on an entity without value",
         Valeur::r(1),
         {{Genre::sup, Valeur::y(entité("inconnue"))}},
         true},
        {"a date compared as a day number", Valeur::da("1/1/2000"), {{Genre::sup_é, Valeur::r(0)}}, true},
        {"a symbol that must differ, and does not",
         symbole("rouge"),
         {{Genre::d, Valeur::y(entité("autre couleur"))}},
         true},
        {"a truth value that must differ", Valeur::f(), {{Genre::d, Valeur::y(entité("oui"))}}, true},
        {"equality is not checked", Valeur::r(5), {{Genre::é, Valeur::r(5)}}, false},
        {"d(inc) is not passed over", Valeur::r(5), {{Genre::d, Valeur::inc()}}, false},
        {"a symbol with a bound", symbole("rouge"), {{Genre::inf, Valeur::r(5)}}, false},
        {"an undetermined answer with a bound", Valeur::ind(), {{Genre::inf, Valeur::r(5)}}, false},
        {"an unreadable date", Valeur::da("pas une date"), {{Genre::inf, Valeur::r(5)}}, false},
        {"a missing message", Valeur::r(1), {{Genre::sup, Valeur::r(5)}}, false},
        {"the first failure ends the check",
         Valeur::r(1),
         {{Genre::é, Valeur::r(1)}, {Genre::inf, Valeur::r(5)}},
         false},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(engine::contraintes_respectées(c(), k.réponse, k.contraintes), k.respectées) << k.nom;
}

TEST_F(Constraints, ASymbolDiffersOnlyFromAnotherSymbolsText)
{
    // Without the text of the broken constraint, every case that would word it fails.
    std::string messages(messages_de_test);
    // Cuts from entry 52 up to the start of entry 53, so both must be present in that order.
    messages.erase(messages.find("wxy(52,"), messages.find("wxy(53,") - messages.find("wxy(52,"));
    // The earlier messages have to go first, or an entry 52 already read could still word the
    // constraint.
    c().messages.clear();
    c().messages.consult(messages, "kv.trd");
    const auto diffère_de = [&](std::string_view autre) {
        return std::vector<Contrainte>{{Genre::d, Valeur::y(entité(autre))}};
    };
    EXPECT_TRUE(engine::contraintes_respectées(c(), symbole("vert"), diffère_de("autre couleur")));
    EXPECT_TRUE(engine::contraintes_respectées(c(), symbole("vert"), diffère_de("inconnue")));
    // Both sides read "rouge", so the constraint is broken and its text is needed. In the next
    // case "oui" holds a truth value, and a symbol compared with it fails as well.
    EXPECT_FALSE(engine::contraintes_respectées(c(), symbole("rouge"), diffère_de("autre couleur")));
    EXPECT_FALSE(engine::contraintes_respectées(c(), symbole("vert"), diffère_de("oui")));
}

} // namespace
} // namespace kavel::testing
