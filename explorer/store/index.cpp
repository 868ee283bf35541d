/*
 * Sorts copies of the library's facts into the lists that the windows show. An item is kept once,
 * in `contenu_.entrées`, and the lists hold only its position there, its place. `listes_de`
 * decides which lists an item belongs to, for the full rebuild and for single edits alike. Each
 * list stays ordered by key and then by place, which lets `inscrit` and `retire` find a position
 * by binary search. A rebuild changes `génération_`, so that ids given out earlier stop resolving.
 */
#include "explorer/store/index.h"

#include <algorithm>

#include "platform/text/case.h"

namespace kavel::store {

namespace {

// Two names that differ only from the 51st byte on get equal keys.
constexpr std::size_t longueur_clé = 50;
/// How many items are indexed between two breaths.
constexpr std::size_t par_souffle = 512;

/// The left tabs of "Dossiers" come in order of first appearance.
void note_dossier(std::vector<std::string>& dossiers, const Élément& élément)
{
    if (const auto* lnk = std::get_if<library::LnkDossier>(&élément)) {
        if (std::ranges::find(dossiers, lnk->dossier) == dossiers.end())
            dossiers.push_back(lnk->dossier);
    }
}

} // namespace

std::string upper_lower_bis(std::string_view nom)
{
    return text::index_key(nom.substr(0, std::min(nom.size(), longueur_clé)));
}

bool Index::Contenu::précède(Place a, Place b) const
{
    // Equal keys stand side by side in the order in which their items came.
    const int ordre = entrées[a].clé.compare(entrées[b].clé);
    // With the place as tie-break no two places compare equal, so a binary search for a place
    // lands on that very place and not on another item with the same key.
    return ordre != 0 ? ordre < 0 : a < b;
}

std::size_t Index::nb_éléments(const Liste& liste) const
{
    auto trouvée = contenu_.listes.find(liste);
    return trouvée == contenu_.listes.end() ? 0 : trouvée->second.size();
}

std::optional<ÉlémentId> Index::trouve_nième(const Liste& liste, std::size_t ligne) const
{
    auto trouvée = contenu_.listes.find(liste);
    if (trouvée == contenu_.listes.end() || ligne >= trouvée->second.size())
        return std::nullopt;
    return ÉlémentId{génération_, trouvée->second[ligne]};
}

const Élément* Index::élément(ÉlémentId id) const
{
    // Three cases give null: an id from before the last rebuild, a place out of range, and an
    // entry whose item was removed, since such an entry stays in the vector.
    if (id.génération != génération_ || id.place >= contenu_.entrées.size())
        return nullptr;
    const auto& élément = contenu_.entrées[id.place].élément;
    return élément ? &*élément : nullptr;
}

std::vector<Liste> Index::listes_de(const Élément& élément) const
{
    struct Listes {
        const Onglets& onglets;

        std::vector<Liste> operator()(const library::Exed&) const { return {Liste::divers()}; }
        std::vector<Liste> operator()(const library::Exe& e) const
        {
            return {Liste::programmes(e.catégorie)};
        }
        std::vector<Liste> operator()(const library::Docu& d) const
        {
            std::vector<Liste> listes;
            // A document gets one list for each category that its key is filed under. It may stand
            // in several lists, or in none and still be reached by its id.
            for (const CatégorieRépertoriée& c : onglets.catégories_de(d.clé)) {
                listes.push_back(d.sélectionné() ? Liste::sélection(c.onglet, c.onglet_gauche)
                                                 : Liste::documents(c.onglet, c.onglet_gauche));
            }
            return listes;
        }
        std::vector<Liste> operator()(const library::LnkDossier& l) const
        {
            return {l.sélectionné() ? Liste::sélection(onglet_dossiers, l.dossier)
                                    : Liste::documents(onglet_dossiers, l.dossier)};
        }
        std::vector<Liste> operator()(const library::DocuNet& n) const
        {
            return {Liste::favoris(n.catégorie)};
        }
    };
    return std::visit(Listes{onglets_}, élément);
}

void Index::inscrit(Place place, Élément élément)
{
    Entrée& entrée = contenu_.entrées[place];
    // The key has to be stored before the search below, since `précède` reads it from the entry.
    // The item is moved in last because its name and its lists are read from it until then.
    entrée.clé = upper_lower_bis(nom_affiché(élément));
    note_dossier(contenu_.dossiers, élément);
    for (const Liste& liste : listes_de(élément)) {
        auto& places = contenu_.listes[liste];
        auto où = std::ranges::lower_bound(places, place,
                                           [this](Place a, Place b) { return contenu_.précède(a, b); });
        places.insert(où, place);
    }
    entrée.élément = std::move(élément);
}

void Index::alimenter_btree(const library::BiblioCtx& biblio, const std::function<void()>& respire)
{
    // The new lists are made aside and sorted once, so that the old ones stand until the end.
    Contenu nouveau;
    std::size_t compte = 0;
    auto ajoute_au_nouveau = [&](Élément élément) {
        const auto place = static_cast<Place>(nouveau.entrées.size());
        Entrée entrée{upper_lower_bis(nom_affiché(élément)), std::nullopt};
        note_dossier(nouveau.dossiers, élément);
        for (const Liste& liste : listes_de(élément))
            nouveau.listes[liste].push_back(place);
        entrée.élément = std::move(élément);
        nouveau.entrées.push_back(std::move(entrée));
        if (++compte % par_souffle == 0)
            respire();
    };
    for (const auto& f : biblio.exed)
        ajoute_au_nouveau(f);
    for (const auto& f : biblio.exe)
        ajoute_au_nouveau(f);
    for (const auto& f : biblio.docu)
        ajoute_au_nouveau(f);
    for (const auto& f : biblio.lnk_dossier)
        ajoute_au_nouveau(f);
    for (const auto& f : biblio.docu_net)
        ajoute_au_nouveau(f);
    for (auto& [liste, places] : nouveau.listes) {
        std::ranges::sort(places, [&](Place a, Place b) {
            // `compte` runs on from the indexing above, and 16 times 512 gives one breath in 8192
            // comparisons.
            if (++compte % (16 * par_souffle) == 0)
                respire(); // A long list takes a while to sort.
            return nouveau.précède(a, b);
        });
        respire();
    }
    // No breath comes after this line, so window events see either the old lists with the old
    // generation or the new lists with the new one.
    contenu_ = std::move(nouveau);
    ++génération_;
}

ÉlémentId Index::ajoute(Élément élément)
{
    const auto place = static_cast<Place>(contenu_.entrées.size());
    contenu_.entrées.push_back({});
    inscrit(place, std::move(élément));
    return {génération_, place};
}

void Index::remplace(ÉlémentId id, Élément élément)
{
    if (this->élément(id) == nullptr)
        return;
    // `retire` finds the item by its old key, so it has to run before `inscrit` overwrites that
    // key.
    retire(id);
    inscrit(id.place, std::move(élément));
}

void Index::retire(ÉlémentId id)
{
    const Élément* ancien = élément(id);
    if (ancien == nullptr)
        return;
    for (const Liste& liste : listes_de(*ancien)) {
        auto trouvée = contenu_.listes.find(liste);
        if (trouvée == contenu_.listes.end())
            continue;
        auto& places = trouvée->second;
        auto où = std::ranges::lower_bound(places, id.place,
                                           [this](Place a, Place b) { return contenu_.précède(a, b); });
        if (où != places.end() && *où == id.place)
            places.erase(où);
        if (places.empty())
            contenu_.listes.erase(trouvée);
    }
    // The entry itself stays, since erasing it would shift the places of all later items. This
    // comes last because `ancien` points into it.
    contenu_.entrées[id.place].élément.reset();
}

} // namespace kavel::store
