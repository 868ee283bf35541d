#include "engine/control/subexpertise.h"

#include "engine/control/opening.h"
#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "engine/nesting.h"
#include "engine/texts/deduction_lines.h"
#include "engine/texts/messages.h"
#include "platform/text/runtime_error.h"

// A base can call another and come back: the caller's base and working memory are kept aside, one context
// per call, and restored as they were at the call.

namespace kavel::engine {

namespace {

/// Calls open one inside the other, the first base not counted: a base that calls itself, or a cycle of
/// bases, stops there.
constexpr Borne appels_imbriqués{
    .maximum = 16, .code = 6301, .message = "trop de sous-expertises appelées les unes dans les autres"};

std::string dossier_de(const std::string& chemin)
{
    const std::size_t barre = chemin.find_last_of("\\/");
    return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}

std::string fichier_de(const std::string& chemin)
{
    const std::size_t barre = chemin.find_last_of("\\/");
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

/// Entities valued during the call or return go to the forward queue; updates held for this base are
/// applied; then the queue is drained. While another call or return is still to be carried out, the updates
/// stay held: recording them would only hold them again.
void transmission_des_faits(Consultation& c)
{
    auto& mc = c.mémoire.consultation;
    mc.redirection_engagée.retire_tous();
    while (auto e = mc.code_avant_retardé.retract_first())
        mc.entité_chainage_avant_pur.append(*e);
    const std::string nom =
        c.mémoire.assistant.la_base_courante ? c.mémoire.assistant.la_base_courante->nom : "";
    auto& réservées = c.mémoire.réserve.maj_base_réserve;
    while (!appel_ou_retour_en_attente(c)) {
        auto m = réservées.retract_first([&](const MiseÀJourRéservée& r) { return r.base == nom; });
        if (!m)
            break;
        if (!c.base)
            return;
        maj_base(c, m->entité, m->valeur, m->origine, m->source);
    }
    if (c.base)
        chainage_avant_pur(c);
}

/// A call that is not made: the caller goes on with the values held for it, and a call that it deferred
/// behind this one is asked for in its place.
void appel_manqué(Consultation& c)
{
    transmission_des_faits(c);
    if (!c.base)
        return;
    if (auto différé = c.mémoire.consultation.faire_appel_expertise_différé.retract_first())
        déclenche_conclusions(c, ref_bidon, {Valeur::as(différé->nom)});
}

/// A call refused for an error in the called base: the error is reported, then the call goes as one that
/// cannot be made. Should the user start another consultation meanwhile, the step ends there.
bool appel_refusé(Consultation& c, const RuntimeError& erreur)
{
    const auto génération = c.génération;
    c.hôte.erreur(erreur);
    if (!même_base(c, génération))
        return true;
    appel_manqué(c);
    return false;
}

/// Puts back the caller that the last call put aside, as it was at the call.
void rétablit_l_appelant(Consultation& c)
{
    ContexteAppelant contexte = std::move(c.appelants.back());
    c.appelants.pop_back();
    c.base.emplace(std::move(contexte.base));
    ++c.génération;
    c.mémoire.consultation = std::move(contexte.mémoire);
    c.mémoire.consultation.nom_du_se = contexte.nom_du_se;
    c.mémoire.assistant.la_base_courante = contexte.courante;
}

/// Hands the facts over to the base now open and carries its consultation on.
void poursuit(Consultation& c)
{
    transmission_des_faits(c);
    if (c.base)
        continue_consultation(c);
    if (c.base)
        interprète_cr(c);
}

} // namespace

bool appel_ou_retour_en_attente(const Consultation& c)
{
    const auto& mc = c.mémoire.consultation;
    return !mc.faire_appel_expertise.empty() || !mc.faire_retour_expertise.empty();
}

std::string fichier_répertoire(const std::string& nom, const Consultation& c)
{
    const auto& dossier = c.mémoire.assistant.répertoire_exe;
    return dossier ? *dossier + "\\" + nom : nom;
}

bool appel_expertise(Consultation& c, const std::string& nom)
{
    if (!c.base || !c.mémoire.assistant.la_base_courante)
        return false;
    const BaseCourante appelante = *c.mémoire.assistant.la_base_courante;
    const std::string chemin = dossier_de(appelante.chemin) + nom;
    if (!c.hôte.fichiers().is_file(chemin + ".kv")) {
        appel_manqué(c);
        return false;
    }
    appels_imbriqués.vérifie(c.appelants.size());
    // A damaged base is refused before the caller is put aside: once the error is reported, the call is
    // one that cannot be made and the caller's consultation goes on.
    std::optional<BaseContents> appelée;
    try {
        appelée = lit_base(c, chemin, &c.bases_appelées);
    } catch (const RuntimeError& erreur) {
        return appel_refusé(c, erreur);
    }
    c.mémoire.réserve.expertise_appelante.prepend({fichier_de(appelante.chemin)});
    const std::optional<std::string> nom_du_se = c.mémoire.consultation.nom_du_se;
    ContexteAppelant contexte{std::move(*c.base), std::move(c.mémoire.consultation), appelante, nom_du_se};
    c.appelants.push_back(std::move(contexte));
    c.base.reset();
    ++c.génération;
    c.mémoire.consultation = FaitsConsultation{};
    c.mémoire.consultation.nom_du_se = " " + nom;
    ouvre_base(c, std::move(*appelée));
    // Saved facts that the called base cannot keep are reported under its name; the caller goes on.
    c.mémoire.assistant.la_base_courante = BaseCourante{nom, chemin};
    try {
        lire_sauvegarde(c);
    } catch (const RuntimeError& erreur) {
        c.mémoire.réserve.expertise_appelante.retract(c.mémoire.réserve.expertise_appelante.first_id());
        rétablit_l_appelant(c);
        return appel_refusé(c, erreur);
    }
    c.mémoire.consultation.on_est_dans_la_sous_expertise.asserte();
    nuba1_début(c, nom);
    poursuit(c);
    return true;
}

bool retour_expertise(Consultation& c, const std::string& nom)
{
    if (c.appelants.empty()) {
        transmission_des_faits(c);
        return false;
    }
    auto& appelantes = c.mémoire.réserve.expertise_appelante;
    // One name per call: the newest that names the base returned to, else the newest of all, which is
    // the call being ended. A base that called itself keeps its older names for the returns still to come.
    if (!appelantes.retract_first([&](const Nommé& n) { return n.nom == nom; }) &&
        appelantes.first_id() != appelantes.none)
        appelantes.retract(appelantes.first_id());
    // What the returning base concluded after asking to return goes with its working memory: a later call
    // of that base starts afresh, and asks again what the user may since have answered otherwise. A base
    // that called itself returns to a caller of the same name, whose values they are.
    const auto& courante = c.mémoire.assistant.la_base_courante;
    const auto& appelante = c.appelants.back().courante;
    if (courante && courante->nom != appelante.nom)
        c.mémoire.réserve.maj_base_réserve.retract_all(
            [&](const MiseÀJourRéservée& m) { return m.base == courante->nom; });
    run_fermeture(c);
    rétablit_l_appelant(c);
    auto& mc = c.mémoire.consultation;
    if (c.appelants.empty())
        mc.on_est_dans_la_sous_expertise.retire_tous();
    mc.faire_retour_expertise.clear();
    mc.dbo_ouvert.retire_tous();
    mc.dbo_ouvert.asserte();
    // A missing text shows its note; the return is finished all the same.
    if (const auto retour = le_wxy(c, 160))
        ajouter_ligne(c, *retour, ref_bidon);
    poursuit(c);
    return true;
}

} // namespace kavel::engine
