#include "engine/procedures/procedures.h"

#include "engine/control/subexpertise.h"
#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/texts/messages.h"
#include "engine/texts/naming.h"
#include "platform/text/case.h"
#include "platform/text/real.h"

#include <string_view>

// Procedure conclusions. The cases are tried in order; a case that cannot be carried out before it commits
// hands the conclusion to the next one.

namespace kavel::engine {

namespace {

constexpr std::string_view ouverture_fichier = " \"ouverturefichier ";
constexpr std::string_view pont = " \"PONTNUBA{";

/// Where the first token of the text ends: a word of letters, digits and underscores, or one punctuation
/// character by itself. Leading blanks are skipped.
std::size_t fin_du_premier_mot(std::string_view texte, std::size_t début)
{
    const auto de_mot = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
               (c >= 'a' && c <= 'z');
    };
    if (!de_mot(texte[début]))
        return début + 1;
    std::size_t fin = début;
    while (fin < texte.size() && de_mot(texte[fin]))
        ++fin;
    return fin;
}

std::string premier_mot(std::string_view texte)
{
    const std::size_t début = texte.find_first_not_of(' ');
    if (début == std::string_view::npos)
        return {};
    return std::string(texte.substr(début, fin_du_premier_mot(texte, début) - début));
}

/// What follows the first token, leading blanks removed.
std::string après_premier_mot(std::string_view texte)
{
    const std::size_t début = texte.find_first_not_of(' ');
    if (début == std::string_view::npos)
        return {};
    const std::size_t reste = texte.find_first_not_of(' ', fin_du_premier_mot(texte, début));
    return reste == std::string_view::npos ? std::string() : std::string(texte.substr(reste));
}

/// What follows the first token, its blanks kept.
std::string reste_après_premier_mot(std::string_view texte)
{
    const std::size_t début = texte.find_first_not_of(' ');
    if (début == std::string_view::npos)
        return {};
    return std::string(texte.substr(fin_du_premier_mot(texte, début)));
}

bool est_réinitialisation(const std::string& majuscule)
{
    static const std::string fin = "INITIALISER";
    return majuscule.starts_with('R') && majuscule.size() >= fin.size() + 1 && majuscule.ends_with(fin);
}

/// The values of the parameters as the bridge takes them: every parameter must be an entity with a value.
std::optional<std::string> valeurs_du_pont(Consultation& c, const Procédure& p)
{
    std::string valeurs;
    for (std::size_t k = 0; k < p.paramètres.size(); ++k) {
        const EntitéRef* e = std::get_if<EntitéRef>(&p.paramètres[k]);
        const Connue* connue = e ? trouve_base(c, *e) : nullptr;
        if (connue == nullptr)
            return std::nullopt;
        std::string texte;
        switch (connue->valeur.forme()) {
        case Forme::v: texte = "OUI"; break;
        case Forme::f: texte = "NON"; break;
        case Forme::sy: texte = base(c).texte(connue->valeur.symbole()); break;
        case Forme::r: texte = text::real_text(connue->valeur.réel()); break;
        default: return std::nullopt;
        }
        valeurs += (k == 0 ? "" : ",,") + texte;
    }
    return valeurs;
}

/// The answer of a built-in command as the value of its one result entity.
std::optional<Valeur> valeur_de_réponse(Consultation& c, EntitéRef e, const std::string& réponse)
{
    switch (base(c).entité(e).type) {
    case Type::booléen:
        if (réponse == "OUI")
            return Valeur::v();
        if (réponse == "NON")
            return Valeur::f();
        return std::nullopt;
    case Type::réel:
        if (const auto x = text::parse_real_between_blanks(réponse))
            return Valeur::r(*x);
        return std::nullopt;
    case Type::symbolique: return Valeur::sy(base(c).symbole(réponse));
    default: return std::nullopt;
    }
}

bool commande_du_pont(Consultation& c, RègleRef r, const Procédure& p, const std::string& mot)
{
    const auto valeurs = valeurs_du_pont(c, p);
    if (!valeurs)
        return false;
    const std::string dossier = c.hôte.fichiers().current_folder();
    const std::string commande = mot + "#[" + *valeurs + "]#";
    c.hôte.trace("déclenche_conclusions1_proc_dll_suite " + p.nom + " ## " + commande);
    const auto réponse = passNubaInterne(c, commande);
    c.hôte.fichiers().set_current_folder(dossier);
    if (!réponse)
        return false;
    if (p.résultats.empty())
        return true;
    if (p.résultats.size() != 1 || !c.base)
        return false;
    const EntitéRef e = p.résultats.front();
    const auto valeur = valeur_de_réponse(c, e, *réponse);
    if (!valeur)
        return false;
    auto& mc = c.mémoire.consultation;
    mc.redirection_engagée.asserte();
    const auto génération = c.génération;
    maj_base(c, e, *valeur, Origine::c, r);
    if (!même_base(c, génération))
        return true;
    mc.code_avant_retardé.append({e});
    mc.redirection_engagée.retire_tous();
    chainage_avant_pur_redirection(c);
    return true;
}

/// One line of "param.don" for a parameter.
std::optional<std::string> ligne_de_paramètre(Consultation& c, const RefString& paramètre)
{
    if (const std::string* texte = std::get_if<std::string>(&paramètre))
        return *texte;
    const EntitéRef e = std::get<EntitéRef>(paramètre);
    const Connue* connue = base(c).holds(e) ? trouve_base(c, e) : nullptr;
    if (connue != nullptr && c.mémoire.consultation.transmission_intégrale) {
        const std::string nom = base(c).entité(e).nom;
        switch (connue->valeur.forme()) {
        case Forme::v: return nom;
        case Forme::f: {
            const auto non = le_wxy(c, 1004);
            return non ? *non + " " + nom : "FALSE";
        }
        case Forme::sy: return nom + "=" + base(c).texte(connue->valeur.symbole());
        case Forme::r: return nom + "=" + text::real_text(connue->valeur.réel());
        default: break;
        }
    }
    if (connue != nullptr)
        if (auto texte = transforme_valeur(c, connue->valeur, base(c).entité(e).type))
            return texte;
    return le_wxy(c, 1011);
}

std::vector<std::string> lignes(std::string_view texte)
{
    std::vector<std::string> résultat;
    while (!texte.empty()) {
        const std::size_t fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        if (ligne.ends_with('\r'))
            ligne.remove_suffix(1);
        résultat.emplace_back(ligne);
        if (fin == std::string_view::npos)
            break;
        texte.remove_prefix(fin + 1);
    }
    return résultat;
}

void procédure_externe(Consultation& c, RègleRef r, const Procédure& p)
{
    // The name without its "#", "@" or "!" word, and without "VISU" when something follows it.
    std::string nom = p.nom;
    const std::string mot = premier_mot(nom);
    const bool différée = mot == "#";
    if (mot == "#" || mot == "@" || mot == "!")
        nom = reste_après_premier_mot(nom);
    if (text::upper(premier_mot(nom)) == "VISU" && !après_premier_mot(nom).empty()) {
        nom = après_premier_mot(nom);
        c.mémoire.consultation.dernière_procédure_visu = ProcédureVisualisée{r, p.nom, p.paramètres};
    }
    const std::string commande = text::upper(nom);

    std::string don;
    for (const RefString& paramètre : p.paramètres)
        if (const auto ligne = ligne_de_paramètre(c, paramètre))
            don += *ligne + "\r\n";
    auto& fichiers = c.hôte.fichiers();
    fichiers.save(fichier_répertoire("param.don", c), don);
    if (différée)
        if (const auto texte = le_wxy(c, 1022))
            c.hôte.commentaire(*texte + " " + commande);

    const std::string res = fichier_répertoire("param.res", c);
    if (!fichiers.exists(res))
        fichiers.save(res, "");
    const std::vector<std::string> résultats = lignes(fichiers.read(res));
    auto& mc = c.mémoire.consultation;
    mc.redirection_engagée.asserte();
    const auto génération = c.génération;
    for (std::size_t k = 0; k < p.résultats.size() && k < résultats.size(); ++k) {
        const EntitéRef e = p.résultats[k];
        if (!base(c).holds(e))
            continue;
        if (const auto valeur = transforme_valeur(c, résultats[k], base(c).entité(e).type)) {
            maj_base(c, e, *valeur, Origine::c, r);
            if (!même_base(c, génération))
                return;
            mc.code_avant_retardé.append({e});
        }
    }
    mc.redirection_engagée.retire_tous();
    if (p.paramètres.empty())
        mc.procédure_déclenchée_une_fois.append({p.nom});
    chainage_avant_pur_redirection(c);
}

} // namespace

std::optional<Valeur> transforme_valeur(Consultation& c, std::string_view texte, Type type)
{
    if (texte == "TRUE")
        return Valeur::v();
    if (texte == "FALSE")
        return Valeur::f();
    if (type == Type::symbolique)
        return Valeur::sy(base(c).symbole(texte));
    if (type == Type::réel)
        if (const auto x = text::parse_real_between_blanks(texte))
            return Valeur::r(*x);
    return std::nullopt;
}

std::optional<std::string> transforme_valeur(const Consultation& c, const Valeur& valeur, Type type)
{
    if (valeur.is(Forme::v))
        return "TRUE";
    if (valeur.is(Forme::f))
        return "FALSE";
    if (type == Type::symbolique && valeur.is(Forme::sy))
        return base(c).texte(valeur.symbole());
    if (type == Type::réel && valeur.is(Forme::r))
        return text::real_text(valeur.réel());
    return std::nullopt;
}

bool déclenche_conclusions1_proc(Consultation& c, RègleRef r, const Procédure& p)
{
    auto& mc = c.mémoire.consultation;
    if (mc.fin_de_consultation_provoquée)
        return true;
    const std::string& nom = p.nom;
    const std::string majuscule = text::upper(nom);
    if (nom.starts_with(ouverture_fichier)) {
        // What Windows answers is not examined: the base has done its part.
        c.hôte.shell().open(std::string_view(nom).substr(ouverture_fichier.size()));
        return true;
    }
    if (majuscule.starts_with("VESKINIT") && mc.on_est_dans_la_sous_expertise)
        return true;
    if (majuscule.starts_with("VESKAFF")) {
        // The texts of the parameters, one a line: each entity must have a value that has words.
        std::string texte;
        bool complet = !p.paramètres.empty();
        for (std::size_t k = 0; complet && k < p.paramètres.size(); ++k) {
            std::optional<std::string> morceau;
            if (const std::string* t = std::get_if<std::string>(&p.paramètres[k]))
                morceau = *t;
            else
                morceau = premier_texte_de_valeur(c, std::get<EntitéRef>(p.paramètres[k]));
            complet = morceau.has_value();
            texte += (k == 0 ? "" : "\n") + morceau.value_or("");
        }
        if (complet) {
            écrire_commentaire0(c, texte);
            return true;
        }
    }
    if (majuscule.starts_with("@NUBAAFF")) {
        const std::string fichier = fichier_répertoire("commenta.txt", c);
        c.hôte.fichiers().save(fichier, fusion_commentaires_texte(c, 1, p.paramètres));
        écrire_commentaire0(c, c.hôte.fichiers().read(fichier));
        return true;
    }
    if (est_réinitialisation(majuscule)) {
        mc.fin_de_consultation.asserte();
        mc.fin_de_consultation_provoquée.asserte();
        c.mémoire.réserve.insertion_réserve.clear();
        mc.réinitialisation_auto.append({"", p.paramètres, p.résultats});
        c.réinitialisation_demandée = true;
        ++c.génération;
        return true;
    }
    if (p.paramètres.empty() && text::upper(premier_mot(nom)) != "VISU" && !nom.starts_with('#') &&
        mc.procédure_déclenchée_une_fois.first([&](const Nommé& n) { return n.nom == nom; }) != nullptr)
        return true;
    c.hôte.trace("Proced0=" + nom);
    if (majuscule.starts_with(pont)) {
        const std::string après_le_pont = majuscule.substr(pont.size());
        c.hôte.trace("Proced1=" + après_le_pont);
        if (après_le_pont.ends_with('}')) {
            const std::string mot = après_le_pont.substr(0, après_le_pont.size() - 1);
            c.hôte.trace("Proced2=" + mot);
            if (commande_du_pont(c, r, p, mot))
                return true;
        }
    }
    procédure_externe(c, r, p);
    return true;
}

bool réinitialisation_différée(Consultation& c)
{
    if (!c.réinitialisation_demandée)
        return false;
    c.réinitialisation_demandée = false;
    return c.hôte.réinitialisation();
}

} // namespace kavel::engine
