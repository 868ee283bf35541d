#include "engine/procedures/procedures.h"

#include "engine/memory/lookups.h"
#include "engine/texts/messages.h"
#include "platform/text/real.h"

// Comments of conclusions: fixed pieces, and markers that stand for the entity's current value.

namespace kavel::engine {

std::optional<std::string> texte_de_valeur_commentée(Consultation& c, const Valeur& valeur)
{
    switch (valeur.forme()) {
    case Forme::v: return le_wxy(c, 1040);
    case Forme::f: return le_wxy(c, 1041);
    case Forme::r: return text::real_text(valeur.réel());
    case Forme::sy: return base(c).texte(valeur.symbole());
    case Forme::da:
    case Forme::he: return valeur.texte();
    default: return std::nullopt;
    }
}

std::string commentaire_de(Consultation& c, EntitéRef e)
{
    const Connue* connue = base(c).holds(e) ? trouve_base(c, e) : nullptr;
    if (connue == nullptr)
        return {};
    const Valeur valeur = connue->valeur;
    const auto& par_valeur = base(c).entité(e).commentaires.par_valeur;
    if (!par_valeur)
        return {};
    for (const CommentaireDeValeur& entrée : *par_valeur) {
        if (!entrée.valeur.is(Forme::vide) && entrée.valeur != valeur)
            continue;
        std::string texte;
        for (const RefString& morceau : entrée.morceaux) {
            if (const std::string* t = std::get_if<std::string>(&morceau))
                texte += *t;
            else if (std::get<EntitéRef>(morceau) == EntitéRef(ref_bidon))
                texte += texte_de_valeur_commentée(c, valeur).value_or("");
        }
        return texte;
    }
    return {};
}

std::string fusion_commentaires_texte(Consultation& c, int début, const std::vector<RefString>& morceaux)
{
    std::string texte;
    if (!morceaux.empty()) {
        for (const RefString& m : morceaux)
            if (const EntitéRef* e = std::get_if<EntitéRef>(&m))
                texte += commentaire_de(c, *e);
        return texte;
    }
    const auto table = c.mémoire.consultation.tf.find_all([](const TableDeCommentaires&) { return true; });
    for (int n = début;; ++n) {
        bool trouvé = false;
        for (const TableDeCommentaires& t : table)
            if (t.numéro == n) {
                trouvé = true;
                texte += commentaire_de(c, t.entité);
            }
        if (!trouvé)
            return texte + "\r\n";
    }
}

void écrire_commentaire0(Consultation& c, const std::string& texte)
{
    if (!texte.empty())
        c.hôte.commentaire(texte);
}

} // namespace kavel::engine
