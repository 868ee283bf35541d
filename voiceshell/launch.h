#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavel::voiceshell {

/// A program text of the library cut in two: the program file, and the arguments that follow it.
struct ProgrammeCoupé {
    std::string fichier;
    std::string arguments;
    bool operator==(const ProgrammeCoupé&) const = default;
};

/// Cuts after the first ".exe", ".com" or ".bat", in any letter case, that the end, a blank or a quote
/// follows; a leading quote goes, and so does the one that closes the file name. Without such an
/// extension the whole text is the file.
ProgrammeCoupé coupe_programme(std::string_view programme);

/// Every "%SystemRoot%" replaced by the Windows folder.
std::string remplace_variables_env(std::string_view texte, std::string_view systemroot);

/// Whether a library label answers to a spoken name: the name itself, or any text followed by a blank
/// and the name in square brackets. A blank name answers to nothing.
bool voir_crochets(std::string_view libellé, std::string_view nom);

/// Whether a target in capitals is a program rather than a document.
bool exécutable(std::string_view majuscules);

/// Whether a spoken name can name an expertise file: nothing in it may lead out of the folder.
bool nom_d_expertise(std::string_view nom);

inline constexpr auto logiciel_absent =
    "Ce logiciel n'existe plus ou a été déplacé. Procédez à une mise à jour de la bibliothèque.";
inline constexpr auto pas_d_application = "Je ne trouve pas d'application chargée d'ouvrir ce fichier.";

} // namespace kavel::voiceshell
