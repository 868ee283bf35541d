#include "voiceshell/parental.h"

#include "platform/facts/fact_file.h"
#include "platform/text/case.h"

namespace kavel::voiceshell {

namespace {

constexpr int essais = 3;

bool même_programme(std::string_view a, std::string_view b)
{
    return text::equal_ignoring_case(a, b);
}

/// Reads the file again into an emptied section; false when it stays unreadable.
bool relit(os::Files& fichiers, ProtectionParentale& règles)
{
    for (int i = 0; i < essais; ++i) {
        facts::clear(règles);
        try {
            facts::consult(fichiers, ProtectionParentale::fichier, règles);
            return true;
        } catch (const std::exception&) {
            // Maybe caught while its writer rewrites it: try again.
        }
    }
    facts::clear(règles);
    return false;
}

} // namespace

std::optional<std::string> refus_parental(os::Files& fichiers, os::LocalTime aujourdhui,
                                          ProtectionParentale& règles, std::string_view utilisateur,
                                          std::string_view programme,
                                          const std::function<void(std::string_view)>& la_trace)
{
    if (fichiers.exists(ProtectionParentale::fichier)) {
        if (!relit(fichiers, règles))
            return "Logiciel interdit";
        for (const Protpar& p : règles.protpar) {
            if (p.utilisateur != utilisateur || !même_programme(p.programme, programme))
                continue;
            for (const Datexe& d : règles.datexe) {
                if (d.utilisateur != utilisateur || !même_programme(d.programme, programme) ||
                    d.jour != aujourdhui.day || d.mois != aujourdhui.month || d.année != aujourdhui.year)
                    continue;
                if (la_trace)
                    la_trace("avant vérif protpar minutil < max");
                if (d.minutes < p.maximum)
                    return std::nullopt;
                return "Le maximum autorisé a été atteint : " + std::to_string(p.maximum) + " minutes";
            }
        }
    }
    auto règle = [&](std::string_view r) {
        return règles.toute_la_colonne2.first([&](const TouteLaColonne2& t) {
            return t.utilisateur == utilisateur && t.règle == r;
        }) != nullptr;
    };
    const bool exception = règles.différent_colonne2.first([&](const DifférentColonne2& d) {
        return d.utilisateur == utilisateur && même_programme(d.programme, programme);
    }) != nullptr;
    if ((règle("Autorisé") && exception) || (règle("Interdit") && !exception))
        return "Logiciel interdit";
    return std::nullopt;
}

} // namespace kavel::voiceshell
