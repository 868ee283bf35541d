// Each line of the input stated as a proposition to a consultation of a small base of every kind of entity.
#include "engine/texts/propositions.h"
#include "fuzz/harness.h"

namespace kavel::fuzz {
namespace {

constexpr std::string_view base = R"(
entité("PLUIE","b","d",[négation("il ne pleut pas")])
entité("COULEUR","s","d",[valeurs(["rouge","vert","bleu ciel"])])
entité("AGE","r","d",[contrainte(inf(r(150)))])
entité("JOUR","r","d",[])
entité("SORTIE","b","a",[])
entité("HABIT","s","a",[valeurs(["manteau","chemise"])])
règle("R1",[vr("PLUIE"),inf("AGE",r(12))],[fo("SORTIE")])
règle("R2",[fo("PLUIE"),é("COULEUR",sy("rouge"))],[vr("SORTIE"),é("HABIT",sy("chemise"))])
règle("R3",[sup_é("AGE",r(65))],[é("HABIT",sy("manteau"))])
)";

} // namespace

void run(std::string_view input)
{
    Poste poste;
    poste.démarre(testing::base_file(base));
    engine::Consultation& c = poste.session.consultation;
    for (const std::string& ligne : lines(input)) {
        engine::traite_proposition(c, ligne);
        if (!c.base)
            return;
    }
    poste.session.transcription(réponses_variées);
}

} // namespace kavel::fuzz
