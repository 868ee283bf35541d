#include "engine/engine.h"
#include "engine/memory/lookups.h"
#include "engine/procedures/procedures.h"
#include "engine/texts/messages.h"
#include "platform/text/case.h"
#include "platform/text/real.h"

// The dialog of an internal procedure: the shell draws it, the engine describes it and stores what the user
// gave.

namespace kavel::engine {

namespace {

/// The text of a known value as the dialog shows it, with the width of its field.
std::optional<InformationDuDialogue> valeur_montrée(Consultation& c, const Valeur& valeur)
{
    const auto montrée = [](std::optional<std::string> texte,
                            int largeur) -> std::optional<InformationDuDialogue> {
        if (!texte)
            return std::nullopt;
        return InformationDuDialogue{.valeur = std::move(*texte), .largeur = largeur};
    };
    switch (valeur.forme()) {
    case Forme::v: return montrée(le_wxy(c, 1014), 38);
    case Forme::f: return montrée(le_wxy(c, 1004), 38);
    case Forme::sy: return montrée(base(c).texte(valeur.symbole()), 150);
    case Forme::r: return montrée(text::real_text(valeur.réel()), 51);
    default: return std::nullopt;
    }
}

/// A list's answer is the line chosen, in the order the lines were offered; an input's is its text.
std::optional<Valeur> valeur_donnée(Consultation& c, EntitéRef e, const RéponseDuChamp& réponse)
{
    const Entité& entité = base(c).entité(e);
    const auto choisi = réponse.choisi;
    switch (entité.type) {
    case Type::booléen:
        if (choisi == 0)
            return Valeur::v();
        if (choisi == 1)
            return Valeur::f();
        return std::nullopt;
    case Type::symbolique:
        if (entité.valeurs.empty())
            return Valeur::sy(base(c).symbole(réponse.texte)); // The same text is the same symbol.
        if (choisi && *choisi >= 0 && static_cast<std::size_t>(*choisi) < entité.valeurs.size())
            return Valeur::sy(entité.valeurs[static_cast<std::size_t>(*choisi)]);
        return std::nullopt;
    case Type::réel:
        if (const auto x = text::parse_real_between_blanks(réponse.texte))
            return Valeur::r(*x);
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<DialogueProcédure> description_du_dialogue(Consultation& c, const Procédure& p)
{
    DialogueProcédure dialogue;
    for (const RefString& paramètre : p.paramètres) {
        const EntitéRef* e = std::get_if<EntitéRef>(&paramètre);
        if (e == nullptr || !base(c).holds(*e))
            return std::nullopt;
        std::optional<InformationDuDialogue> information;
        const auto& b = c.mémoire.consultation.b;
        for (const auto id : b.ids_with(*e)) {
            information = valeur_montrée(c, b.find(id)->valeur);
            if (information)
                break;
        }
        if (!information)
            return std::nullopt;
        information->libellé = base(c).entité(*e).nom;
        dialogue.informations.push_back(std::move(*information));
    }
    for (const EntitéRef e : p.résultats) {
        if (!base(c).holds(e))
            return std::nullopt;
        const Entité& entité = base(c).entité(e);
        ChampDuDialogue champ{.libellé = entité.nom};
        switch (entité.type) {
        case Type::booléen: {
            const auto oui = le_wxy(c, 1014), non = le_wxy(c, 1004);
            if (!oui || !non)
                return std::nullopt;
            champ.genre = GenreQuestion::booléenne;
            champ.choix = {*oui, *non};
            break;
        }
        case Type::symbolique:
            champ.genre = GenreQuestion::symbolique;
            for (const SymboleRef s : entité.valeurs)
                champ.choix.push_back(base(c).texte(s));
            break;
        case Type::réel: champ.genre = GenreQuestion::réelle; break;
        default: return std::nullopt;
        }
        dialogue.champs.push_back(std::move(champ));
    }
    const auto titre = le_wxy(c, 189);
    const auto confirmer = titre ? le_wxy(c, 1202) : std::nullopt;
    const auto annuler = confirmer ? le_wxy(c, 1200) : std::nullopt;
    if (!annuler)
        return std::nullopt;
    const std::string nom = p.nom.starts_with('\xF9') ? p.nom.substr(1) : p.nom;
    dialogue.titre = *titre + " " + text::upper(nom);
    dialogue.confirmer = *confirmer;
    dialogue.annuler = *annuler;
    return dialogue;
}

void stocke_résultats(Consultation& c, const Procédure& p, const std::vector<RéponseDuChamp>& réponses)
{
    const auto génération = c.génération;
    for (std::size_t k = 0; k < p.résultats.size() && k < réponses.size(); ++k) {
        if (!même_base(c, génération))
            return;
        if (const auto valeur = valeur_donnée(c, p.résultats[k], réponses[k]))
            insère_base(c, p.résultats[k], *valeur, Origine::c, ref_bidon);
    }
}

bool déclenche_procédure_interne(Consultation& c, RègleRef, const Procédure& p)
{
    if (p.résultats.empty())
        return true;
    const auto dialogue = description_du_dialogue(c, p);
    if (!dialogue)
        return false;
    const auto génération = c.génération;
    const RéponsesDuDialogue réponses = c.hôte.dialogue_procédure(*dialogue);
    // While the dialog was open, another application may have replaced this consultation: then its answers
    // belong to nothing.
    if (!réponses || !même_base(c, génération))
        return true;
    stocke_résultats(c, p, *réponses);
    return true;
}

} // namespace kavel::engine
