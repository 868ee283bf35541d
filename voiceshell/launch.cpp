#include "voiceshell/launch.h"

#include "platform/text/case.h"
#include "voiceshell/words.h"

namespace kavel::voiceshell {

ProgrammeCoupé coupe_programme(std::string_view programme)
{
    const std::string bas = text::lower(programme);
    for (std::size_t at = 0; at < bas.size(); ++at) {
        std::string_view reste = std::string_view(bas).substr(at);
        if (!reste.starts_with(".exe") && !reste.starts_with(".com") && !reste.starts_with(".bat"))
            continue;
        const std::size_t fin = at + 4;
        if (fin < bas.size() && bas[fin] != ' ' && bas[fin] != '"')
            continue;
        std::string_view fichier = programme.substr(0, fin);
        if (fichier.starts_with('"'))
            fichier.remove_prefix(1);
        std::string_view arguments = programme.substr(fin);
        if (arguments.starts_with('"'))
            arguments.remove_prefix(1);
        while (arguments.starts_with(' '))
            arguments.remove_prefix(1);
        return {std::string(fichier), std::string(arguments)};
    }
    return {std::string(programme), {}};
}

std::string remplace_variables_env(std::string_view texte, std::string_view systemroot)
{
    constexpr std::string_view variable = "%SystemRoot%";
    // Without a known Windows folder the text stays as it is, and names no file.
    if (systemroot.empty())
        return std::string(texte);
    std::string out;
    for (;;) {
        std::size_t at = texte.find(variable);
        if (at == std::string_view::npos)
            return out.append(texte);
        out.append(texte.substr(0, at)).append(systemroot);
        texte.remove_prefix(at + variable.size());
    }
}

bool voir_crochets(std::string_view libellé, std::string_view nom)
{
    if (!a_un_mot(nom))
        return false;
    if (libellé == nom)
        return true;
    // Any text, then " [", the name and "]", without building that text for every label.
    if (libellé.size() < nom.size() + 3 || !libellé.ends_with(']'))
        return false;
    const std::string_view avant = libellé.substr(0, libellé.size() - 1);
    return avant.ends_with(nom) && avant.substr(0, avant.size() - nom.size()).ends_with(" [");
}

bool exécutable(std::string_view u)
{
    return u.find(".EXE ") != std::string_view::npos || u.ends_with(".EXE") ||
           u.find(".COM ") != std::string_view::npos || u.ends_with(".COM");
}

bool nom_d_expertise(std::string_view nom)
{
    return a_un_mot(nom) && nom.find_first_of("\\/:") == std::string_view::npos;
}

} // namespace kavel::voiceshell
