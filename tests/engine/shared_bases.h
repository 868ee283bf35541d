#pragma once

#include <string>
#include <string_view>

// Small bases that more than one story about the engine is told on.

namespace kavel::testing {

/// A: un or deux; a file that an answer reads may change it.
constexpr std::string_view a_un_ou_deux = R"(
fait(redirection_contradictoire_non_expliquée)
entité("G","b","i",[])
entité("A","s","d",[valeurs(["un","deux"]),contrainte(d(ind))])
)";

/// The goal G needs A, B and C; A=un gives X. The `règles` that follow say what A=deux, B and C lead to.
inline std::string a_puis_b_et_c(std::string_view règles)
{
    return std::string(a_un_ou_deux) + R"(entité("B","b","d",[contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("X","b","a",[])
entité("Y","b","a",[])
entité("Z","b","a",[])
règle("rG",[c("A"),vr("B"),vr("C")],[vr("G")])
règle("rA1",[é("A",sy("un"))],[vr("X")])
)" + std::string(règles) +
           R"(
proposition("G ?")
)";
}

/// A called base that concludes its goal after asking to return.
constexpr std::string_view sous_qui_conclut_après_le_retour = R"(
entité("H","b","i",[])
entité("S","b","d",[contrainte(d(ind))])
entité("T","b","a",[])
règle("rS",[vr("S")],[vr("T"),rs("")])
règle("rS2",[fo("S")],[rs("")])
proposition("H ?")
règle("rH",[c("S")],[vr("H")])
)";

} // namespace kavel::testing
