// param.res beside a base that reads it at its start, then the consultation that follows.
#include "fuzz/harness.h"

namespace kavel::fuzz {
namespace {

constexpr std::string_view base = R"(
entité("PLUIE","b","d",[])
entité("COULEUR","s","d",[valeurs(["rouge","vert"])])
entité("AGE","r","d",[])
entité("LU","b","i",[])
entité("SORTIE","b","a",[])
règle("LIRE",[],[vr("LU"),red("param.res")])
règle("R1",[vr("PLUIE"),inf("AGE",r(12))],[fo("SORTIE")])
règle("R2",[fo("PLUIE"),é("COULEUR",sy("rouge"))],[vr("SORTIE")])
proposition("SORTIE ?")
)";

} // namespace

void run(std::string_view input)
{
    Poste poste;
    poste.files.add_file("C:\\Kavel\\param.res", std::string(input));
    poste.démarre(testing::base_file(base));
    poste.session.transcription(réponses_variées);
}

} // namespace kavel::fuzz
