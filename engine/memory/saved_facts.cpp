#include "engine/memory/saved_facts.h"

#include "engine/base/term.h"
#include "platform/text/runtime_error.h"

#include <cstdint>
#include <limits>

namespace kavel::engine {

namespace {

constexpr int code_fait_inconnu = 6151;

[[noreturn]] void refuse(const std::string& fichier, std::string_view pourquoi, const std::string& ligne)
{
    std::string message = fichier;
    message.append(": ").append(pourquoi).append(": ").append(ligne);
    throw RuntimeError(code_fait_inconnu, std::move(message));
}

} // namespace

void consulte_faits(Consultation& c, const std::vector<std::string>& lignes, const std::string& fichier)
{
    auto& mc = c.mémoire.consultation;
    for (const std::string& ligne : lignes) {
        const Terme t = lis_terme(ligne, fichier);
        const auto référence = [&](std::size_t k) {
            if (k >= t.arguments.size() || t.arguments[k].genre != Terme::Genre::référence)
                refuse(fichier, "fait invalide", ligne);
            return t.arguments[k].référence;
        };
        const auto nombre = [&](std::size_t k) {
            if (k >= t.arguments.size() || t.arguments[k].genre != Terme::Genre::nombre)
                refuse(fichier, "fait invalide", ligne);
            return t.arguments[k].nombre;
        };
        // A whole number that a table or line number can hold.
        const auto entier = [&](std::size_t k) {
            const double n = nombre(k);
            if (!(n >= std::numeric_limits<std::int32_t>::min() &&
                  n <= std::numeric_limits<std::int32_t>::max()) ||
                n != static_cast<std::int32_t>(n))
                refuse(fichier, "fait invalide", ligne);
            return static_cast<std::int32_t>(n);
        };
        const auto texte = [&](std::size_t k) {
            if (k >= t.arguments.size() || t.arguments[k].genre != Terme::Genre::texte)
                refuse(fichier, "fait invalide", ligne);
            return t.arguments[k].texte;
        };
        if (t.est("i", 2))
            mc.i.append({EntitéRef(référence(0)), RègleRef(référence(1))});
        else if (t.est("ndi", 2)) {
            // No more entities exempt than the rule has premise entities: the counts stay in range.
            const RègleRef r(référence(0));
            const std::int32_t n = entier(1);
            if (n < 0 || n > base(c).règle(r).total)
                refuse(fichier, "fait invalide", ligne);
            mc.ndi.append({r, n});
        } else if (t.est("tf", 2))
            mc.tf.append({entier(0), EntitéRef(référence(1))});
        else if (t.est("chaînage_arrière_entité", 1))
            mc.chaînage_arrière_entité.append({EntitéRef(référence(0))});
        else if (t.est("date_origine", 1)) {
            if (!mc.date_origine)
                mc.date_origine = nombre(0);
        } else if (t.est("numérique_double", 0))
            mc.numérique_double.asserte();
        else if (t.est("transmission_intégrale", 0))
            mc.transmission_intégrale.asserte();
        else if (t.est("indétermination_globalement_interdite", 0))
            mc.indétermination_globalement_interdite.asserte();
        else if (t.est("réponse_indéterminée_attendue", 0))
            mc.réponse_indéterminée_attendue.asserte();
        else if (t.est("redirection_contradictoire_non_expliquée", 0))
            mc.redirection_contradictoire_non_expliquée.asserte();
        else if (t.est("li", 3))
            mc.li.append({entier(0), texte(1), EntitéRef(référence(2))});
        else if (t.est("roravezue_sur", 1))
            mc.roravezue_sur.append({EntitéRef(référence(0))});
        else if (t.est("nom_du_se", 1)) {
            if (!mc.nom_du_se) // The shell's own comes first.
                mc.nom_du_se = texte(0);
        } else if (t.est("ref_bidon", 0) || t.est("ref_bidon", 1))
            mc.ref_bidon.asserte(); // The start's own replaces it.
        else if (t.genre == Terme::Genre::nom)
            mc.autres_faits.append({ligne});
        else
            refuse(fichier, "fait inconnu", ligne);
    }
}

} // namespace kavel::engine
