/*
 * Keeps the facts of the open user and the index that shows them in step. An edit finds its item
 * by id in the index, builds the new item with a visitor, replaces the fact and then the index
 * entry, and ends by marking the library as modified. Opening, closing and taking back a working
 * copy replace the facts whole and rebuild the index, after which earlier ids name nothing.
 * `ouverture_` changes at each opening and closing, and so tells whether a working copy still
 * belongs to the library now open.
 */
#include "explorer/store/open_library.h"

#include <algorithm>

#include "library/users.h"
#include "platform/facts/fact_file.h"
#include "platform/os/files.h"
#include "platform/text/path.h"

namespace kavel::store {

namespace {

using library::Docu;
using library::DocuNet;
using library::Exe;
using library::Exed;
using library::LnkDossier;

/// The library's table of the fact kind.
template<typename Fait>
facts::Table<Fait>& table(library::BiblioCtx& faits)
{
    // The table is picked by its type, so each kind of fact needs exactly one table in what
    // `tables()` returns, or this does not compile.
    return std::get<facts::Table<Fait>&>(faits.tables());
}

void retire_fait(library::BiblioCtx& faits, const Élément& élément)
{
    std::visit(
        [&]<typename Fait>(const Fait& fait) {
            auto& t = table<Fait>(faits);
            // The fact is found by its value, since an item carries no fact id. Of several equal
            // facts only the first goes.
            t.retract(t.first_id([&](const Fait& autre) { return autre == fait; }));
        },
        élément);
}

void ajoute_fait(library::BiblioCtx& faits, const Élément& élément)
{
    std::visit([&]<typename Fait>(const Fait& fait) { table<Fait>(faits).append(fait); }, élément);
}

/// What a drop on `vers` makes of the item, if it can go there.
struct Déplacement {
    // Nothing is changed here: each overload builds the item as it would be after the drop, and an
    // empty result refuses the drop. A drop on the category where a program or a favourite already
    // stands is refused too.
    const Liste& vers;
    const Onglets& onglets;

    std::optional<Élément> operator()(const Exed& e) const
    {
        if (vers.genre != Liste::Genre::programmes)
            return std::nullopt;
        return Exe{vers.nom, e.nom, e.cible, e.dossier_travail};
    }
    std::optional<Élément> operator()(const Exe& e) const
    {
        // Leaving the categories changes the kind of fact from `Exe` to `Exed`, so the fact moves
        // to another table.
        if (vers.genre == Liste::Genre::divers)
            return Exed{e.nom, e.cible, e.dossier_travail};
        if (vers.genre != Liste::Genre::programmes || vers.nom == e.catégorie)
            return std::nullopt;
        return Exe{vers.nom, e.nom, e.cible, e.dossier_travail};
    }
    std::optional<Élément> operator()(const DocuNet& n) const
    {
        if (vers.genre != Liste::Genre::favoris || vers.nom == n.catégorie)
            return std::nullopt;
        return DocuNet{n.origine, vers.nom, n.nom, n.url};
    }
    std::optional<Élément> operator()(const Docu& d) const
    {
        const bool vers_sélection = vers.genre == Liste::Genre::sélection;
        // A document can only change sides. A selected one dropped on any selection list has true
        // on both sides of the comparison and is refused, even if the left tab differs.
        if ((!vers_sélection && vers.genre != Liste::Genre::documents) || vers_sélection == d.sélectionné())
            return std::nullopt;
        const auto places = onglets.catégories_de(d.clé);
        // The lists of a document follow from its key, so a drop on a tab where the key is not
        // filed could not make it appear there.
        const bool classé_là = std::ranges::any_of(places, [&](const CatégorieRépertoriée& c) {
            return c.onglet == vers.onglet && c.onglet_gauche == vers.nom;
        });
        if (!classé_là)
            return std::nullopt;
        // A document enters the selection under its file name without the extension, or whole when
        // nothing stands before its dot: a blank name would leave it unselected.
        std::string nom;
        if (vers_sélection) {
            // "C:\docs\devis.doc" enters the selection as "devis".
            nom = text::without_extension(text::name_of(d.chemin));
            if (!library::contient_un_mot(nom))
                nom = text::name_of(d.chemin);
        }
        return Docu{d.clé, d.chemin, nom};
    }
    std::optional<Élément> operator()(const LnkDossier& l) const
    {
        const bool vers_sélection = vers.genre == Liste::Genre::sélection;
        if ((!vers_sélection && vers.genre != Liste::Genre::documents) || vers_sélection == l.sélectionné() ||
            vers.onglet != onglet_dossiers || vers.nom != l.dossier)
            return std::nullopt;
        LnkDossier nouveau = l;
        // For a folder shortcut the prefix in the name is what marks the selection, so it is added
        // on the way in and taken off on the way out.
        nouveau.nom = vers_sélection ? std::string(LnkDossier::préfixe_sélection) + l.nom
                                     : std::string(l.nom_sans_préfixe());
        return nouveau;
    }
};

/// The trace's reason for a drop, which names the move.
std::string_view raison_du_déplacement(const Élément& avant, const Liste& vers)
{
    if (std::holds_alternative<Exed>(avant))
        return "voir_si_fenêtre_rub";
    if (std::holds_alternative<Exe>(avant))
        return vers.genre == Liste::Genre::divers ? "voir_si_fenêtre_divers_ou_rub1"
                                                  : "voir_si_fenêtre_divers_ou_rub2";
    if (const auto* n = std::get_if<DocuNet>(&avant)) {
        if (n->catégorie == DocuNet::non_classé)
            return "voir_si_fenêtre_rub_net";
        return vers.nom == DocuNet::non_classé ? "voir_si_fenêtre_net_ou_rub1"
                                               : "voir_si_fenêtre_net_ou_rub2";
    }
    return vers.genre == Liste::Genre::sélection ? "voir_si_fenêtre_docu_sel" : "voir_si_fenêtre_docu";
}

/// What a comment window's name and address make of the item; the same item when they change nothing.
struct Renommage {
    const Retouche& retouche;

    Élément operator()(Exe e) const
    {
        e.nom = retouche.nom;
        return e;
    }
    Élément operator()(Docu d) const
    {
        // Only a selected document bears a name of its own.
        if (d.sélectionné() && library::contient_un_mot(retouche.nom))
            d.nom_sélection = retouche.nom;
        return d;
    }
    Élément operator()(DocuNet n) const
    {
        n.nom = retouche.nom;
        // An empty address means that the old one is kept, whereas the name is taken as it comes.
        if (!retouche.adresse.empty())
            n.url = retouche.adresse;
        return n;
    }
    // Unfiled programs and folder shortcuts end up here, as they have no overload above, and keep
    // their names.
    Élément operator()(const auto& autre) const { return autre; }
};

} // namespace

void copie_ancienne_version(const Machine& machine, std::string_view utilisateur)
{
    const std::string ctx = machine.chemin(library::fichier_ctx(utilisateur));
    const auto entrée = machine.fichiers.examine(ctx);
    // An empty library never replaces the backup, which keeps the last one that held something.
    if (entrée && !entrée->is_folder && entrée->size > 0)
        machine.fichiers.copy(ctx, machine.chemin(library::fichier_copie(utilisateur)));
}

Bibliothèque::Bibliothèque(const Machine& machine, Onglets onglets)
    : machine_(machine), index_(std::move(onglets))
{
}

const std::string* Bibliothèque::commentaire(std::string_view nom) const
{
    // The result points into the comment table, so it must not be used once that table has
    // changed.
    const library::Commentaire* trouvé = faits_.commentaire.first_with(std::string(nom));
    return trouvé ? &trouvé->texte : nullptr;
}

void Bibliothèque::ouvre(const std::string& utilisateur)
{
    // Closing first means that window events handled during the reading find an empty library, not
    // the previous user's. The facts are read aside and moved in when complete; a user without a
    // file starts with none.
    ferme();
    const std::string fichier = machine_.chemin(library::fichier_ctx(utilisateur));
    library::BiblioCtx faits;
    Respiration respire(machine_);
    if (machine_.fichiers.exists(fichier))
        facts::consult(machine_.fichiers, fichier, faits, [&] { respire(); });
    faits_ = std::move(faits);
    utilisateur_ = utilisateur;
    ++ouverture_;
    // The lambda refers to the one `respire`, so reading and indexing share the same clock; a copy
    // of it would keep a time of its own.
    réindexe([&] { respire(); });
    machine_.observer.trace("alimenter_btree_exe 2");
}

void Bibliothèque::enregistre()
{
    if (!utilisateur_)
        return;
    // The copy has to come before the save, which overwrites the file that it is made from.
    copie_ancienne_version(machine_, *utilisateur_);
    facts::save(machine_.fichiers, machine_.chemin(library::fichier_ctx(*utilisateur_)), faits_);
    modifiée_ = false;
}

void Bibliothèque::ferme()
{
    // Nothing is saved here: changes not yet written are dropped along with the facts.
    utilisateur_.reset();
    ++ouverture_;
    faits_ = {};
    modifiée_ = false;
    réindexe();
}

CopieDeTravail Bibliothèque::copie_de_travail() const
{
    // With no user open the name is empty, and `enregistre` then ignores the copy.
    return {utilisateur_.value_or(std::string()), ouverture_, faits_};
}

bool Bibliothèque::reprend(CopieDeTravail copie, const std::function<void()>& respire)
{
    // The name alone would not do. For a copy taken at opening 6, `ferme` makes 7 and `ouvre` goes
    // on to 9, because it closes first, so the copy is refused even if the same user is back.
    if (!utilisateur_ || copie.ouverture != ouverture_ || copie.utilisateur != *utilisateur_)
        return false;
    faits_ = std::move(copie.faits);
    réindexe(respire);
    return true;
}

void Bibliothèque::enregistre(CopieDeTravail copie, const std::function<void()>& respire)
{
    if (copie.utilisateur.empty())
        return;
    copie_ancienne_version(machine_, copie.utilisateur);
    facts::save(machine_.fichiers, machine_.chemin(library::fichier_ctx(copie.utilisateur)), copie.faits);
    // The file is written for the copy's own user whoever is open now. The mark is cleared only if
    // the copy was taken back, since otherwise it speaks of another opening. The save comes first
    // because the copy is moved from here.
    if (reprend(std::move(copie), respire))
        modifiée_ = false;
}

void Bibliothèque::remplace(ÉlémentId id, Élément nouveau)
{
    // `id` must name an item, which the callers have checked. The old fact is looked up through
    // the index, so it has to go before the index entry is replaced. The new fact goes to the end
    // of its table, which may be that of another kind.
    retire_fait(faits_, *index_.élément(id));
    ajoute_fait(faits_, nouveau);
    index_.remplace(id, std::move(nouveau));
}

bool Bibliothèque::déplace(ÉlémentId id, const Liste& vers)
{
    const Élément* élément = index_.élément(id);
    if (!élément)
        return false;
    std::optional<Élément> nouveau = std::visit(Déplacement{vers, index_.onglets()}, *élément);
    if (!nouveau)
        return false;
    // The reason and the kind are read now because `élément` points into the index, and `remplace`
    // puts another item there.
    const std::string_view raison = raison_du_déplacement(*élément, vers);
    const bool classement = std::holds_alternative<Exed>(*élément);
    remplace(id, std::move(*nouveau));
    // Filing an unfiled program marks its steps: out of the left list, into the category, into the index,
    // and the category's count last.
    if (classement)
        for (const char* étape : {"a1r", "a2r", "a3r", "a4r", "a5r"})
            machine_.observer.trace(étape);
    voir_il_y_a_eu_des_modifs(raison);
    if (classement)
        machine_.observer.trace("a6r");
    return true;
}

bool Bibliothèque::porté_par_un_élément(std::string_view nom) const
{
    auto porte = [&](const auto& table) {
        // Names are compared as the lists show them, byte for byte. In a rename the facts already
        // hold the new name, so the renamed item does not count as a bearer of the old one.
        return table.first([&](const auto& fait) { return nom_affiché(fait) == nom; }) != nullptr;
    };
    return porte(faits_.exed) || porte(faits_.exe) || porte(faits_.docu) || porte(faits_.lnk_dossier) ||
           porte(faits_.docu_net);
}

bool Bibliothèque::commente(const std::string& ancien_nom, const std::string& nom, const std::string& texte)
{
    const std::string* ancien = commentaire(ancien_nom);
    // Blanks typed where there was no comment are a change too, though they leave no comment.
    const bool changé = texte != (ancien ? *ancien : std::string());
    // Even unchanged, the comment is written again, last and alone for its name.
    // Comments go by name: another item that still bears the old name keeps its comment.
    if (ancien_nom != nom && !porté_par_un_élément(ancien_nom))
        faits_.commentaire.retract_all([&](const library::Commentaire& c) { return c.nom == ancien_nom; });
    // A rename with no comment typed leaves the comment that the new name may already have.
    const bool tapé = library::contient_un_mot(texte);
    // With the name unchanged and the text blank, the comment is removed and none is added, which
    // is how a comment gets deleted.
    if (tapé || ancien_nom == nom)
        faits_.commentaire.retract_all([&](const library::Commentaire& c) { return c.nom == nom; });
    if (tapé)
        faits_.commentaire.append({nom, texte});
    return changé || ancien_nom != nom;
}

bool Bibliothèque::retouche(ÉlémentId id, const Retouche& retouche)
{
    const Élément* élément = index_.élément(id);
    if (!élément)
        return false;
    // A copy, because the name is a view of an item that `remplace` is about to overwrite.
    const std::string ancien_nom(nom_affiché(*élément));
    Élément nouveau = std::visit(Renommage{retouche}, *élément);
    const bool renommé = nouveau != *élément;
    // The comment is filed under the name that the item really shows. An unselected document
    // ignores the typed name, so its comment stays under its file name.
    const std::string nom(nom_affiché(nouveau));
    if (renommé)
        remplace(id, std::move(nouveau));
    const bool commenté = commente(ancien_nom, nom, retouche.commentaire);
    if (renommé || commenté)
        voir_il_y_a_eu_des_modifs("commentaire");
    return true;
}

ÉlémentId Bibliothèque::ajoute_favori(std::string nom, std::string url)
{
    DocuNet favori{DocuNet::saisi, DocuNet::non_classé, std::move(nom), std::move(url)};
    // The facts take a copy and the index then takes the original, so both hold the same
    // favourite.
    faits_.docu_net.append(favori);
    const ÉlémentId id = index_.ajoute(std::move(favori));
    machine_.observer.trace("voir_nouvelle_url2");
    voir_il_y_a_eu_des_modifs("nouvUrl");
    machine_.observer.trace("voir_nouvelle_url3");
    machine_.observer.trace("voir_nouvelle_url4");
    return id;
}

bool Bibliothèque::supprime_favori(ÉlémentId id)
{
    const Élément* élément = index_.élément(id);
    if (!élément || !std::holds_alternative<DocuNet>(*élément))
        return false;
    // The fact goes first, since `élément` points into the index entry that `retire` empties.
    retire_fait(faits_, *élément);
    index_.retire(id);
    voir_il_y_a_eu_des_modifs("suppr URL");
    return true;
}

void Bibliothèque::réindexe(const std::function<void()>& respire)
{
    index_.alimenter_btree(faits_, respire);
}

void Bibliothèque::voir_il_y_a_eu_des_modifs(std::string_view raison)
{
    // The edits call this once facts and index agree again, because a trace may let window events
    // in and these may read the index.
    machine_.observer.trace("il_y_a_eu_des_modifs " + std::string(raison));
    modifiée_ = true;
}

} // namespace kavel::store
