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

std::optional<std::string> premier_texte_de_valeur(Consultation& c, EntitéRef e)
{
    if (!base(c).holds(e))
        return std::nullopt;
    const auto& b = c.mémoire.consultation.b;
    for (const auto id : std::vector(b.ids_with(e).begin(), b.ids_with(e).end()))
        if (const Connue* connue = b.find(id))
            if (auto texte = texte_de_valeur_commentée(c, Valeur(connue->valeur)))
                return texte;
    return std::nullopt;
}

namespace {

/// The comment of the entity for one of its values; nothing when no entry matches it.
std::optional<std::string> commentaire_pour(Consultation& c, EntitéRef e, const Valeur& valeur)
{
    const auto& par_valeur = base(c).entité(e).commentaires.par_valeur;
    if (!par_valeur)
        return std::nullopt;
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
    return std::nullopt;
}

} // namespace

std::string commentaire_de(Consultation& c, EntitéRef e)
{
    if (!base(c).holds(e))
        return {};
    // The values in the order they came, until one has a comment.
    const auto& b = c.mémoire.consultation.b;
    for (const auto id : std::vector(b.ids_with(e).begin(), b.ids_with(e).end()))
        if (const Connue* connue = b.find(id))
            if (auto texte = commentaire_pour(c, e, Valeur(connue->valeur)))
                return *texte;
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
