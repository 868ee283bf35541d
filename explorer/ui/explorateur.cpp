/*
 * Runs the agenda window from its start to its end: buttons, page of lists, painting, dragging and
 * clean-up. Window events arrive in événement_agenda and événement_liste, button actions in
 * bouton_souris and bouton_clavier. Most of these ask commandes_ whether the gesture is allowed,
 * change modèle_, and then repaint. A change of tab goes through refait_page, which replaces the
 * list windows held in listes_. The flags in ouvertures_ tell dispose_boutons what to hide, so
 * they must be set before it is called.
 */
#include "explorer/ui/explorateur.h"

#include <algorithm>
#include <cstdlib>

#include "explorer/decorations.h"
#include "explorer/layout.h"
#include "explorer/scrolling.h"
#include "explorer/store/launch.h"
#include "explorer/store/tabs.h"
#include "explorer/ui/picture_button.h"
#include "platform/win32/ui/controls.h"
#include "platform/win32/ui/library.h"
#include "platform/win32/ui/note_box.h"

namespace kavel::explorer::ui {
namespace {

using store::Liste;

/// The fonts of the agenda and of its lists, a commented line's in italics.
wl::FontSpec police_agenda()
{
    return {"Courier New", 8, true, false, true};
}
wl::FontSpec police_listes(bool commentée = false)
{
    return {"Courier New", 9, false, commentée, true};
}

// Posted by peint_agenda and caught in événement_agenda.
constexpr int événement_rapport = 2222;

/// A new child window goes under the others: what the report covers is hidden while it is open.
bool sous_le_rapport(os::Rect r)
{
    // Rectangles that only share an edge do not overlap: one whose right equals rect_rapport.left
    // stays visible.
    return r.left < rect_rapport.right && r.right > rect_rapport.left && r.top < rect_rapport.bottom &&
           r.bottom > rect_rapport.top;
}

/// Which button acts at once and again while held.
bool répété(int id)
{
    // A category's buttons scroll, except the one that opens a comment: held down, that one must
    // not act again and again.
    if (const CatégorieBoutons* c = catégorie_du_bouton(id))
        return id != c->commentaire;
    return id == bouton::page_haut || id == bouton::ligne_haut || id == bouton::ligne_bas ||
           id == bouton::page_bas || id == bouton::sélection_haut || id == bouton::sélection_bas;
}

} // namespace

Explorateur::Explorateur(wl::Application& app, win32::Machine& machine, std::string dossier, os::Trace& trace)
    : app_(app), machine_(machine), dossier_(std::move(dossier)), trace_(trace)
{
}

Explorateur::~Explorateur() = default;

// Null until the picture has been loaded, or if it could not be; callers test it and draw
// something else or nothing.
const wl::Picture* Explorateur::image(Picture p) const
{
    const auto& i = images_[static_cast<std::size_t>(p)];
    return i ? &*i : nullptr;
}

// Builds everything in the order of its dependencies and returns false if the start must stop. The
// window and its buttons exist by then, so the handlers have to cope with members not yet made,
// hence their tests on commandes_ and modèle_.
bool Explorateur::démarre(const std::function<void(wl::Window)>& fenêtre_créée)
{
    wl::WindowSpec spec{.title = "Explorateur Kavel", .rect = position_par_défaut, .frame = wl::Frame::popup};
    spec.system_menu = spec.minimise_box = spec.maximise_box = true;
    spec.class_name = classe_agenda;
    agenda_ = app_.create_task_window(
        spec, [this](wl::Window w, const wl::Event& e) { return événement_agenda(w, e); });
    // The caller gets the window before either early return, so it has it even when the start
    // fails.
    fenêtre_créée(agenda_);
    // Raised before the buttons are made, so that dispose_boutons hides them all.
    ouvertures_.couverture = true;
    crée_boutons();
    dispose_boutons();

    charge(*machine_.files, dossier_ + "\\" + Réglages::fichier, réglages_);
    couleurs_ = couleurs_listes(réglages_);
    if (!couleurs_)
        return false; // the settings lack a colour of the lists: nothing can be drawn
    agenda_.set_back_colour(couleurs_->fond);
    agenda_.set_font(police_agenda());
    agenda_.set_transparent_text(true);

    // Each of the next objects is built from the ones before it: the store from this machine, the
    // model from the store's library, the commands from both. The order cannot change.
    machine_store_.emplace(store::Machine{*machine_.files, *machine_.shell, *machine_.shell_helpers,
                                          *machine_.clock, *machine_.sound, *this, dossier_});
    store_ = std::make_unique<store::Store>(*machine_store_);
    modèle_ = std::make_unique<Agenda>(store_->bibliothèque,
                                       [this](std::string_view ligne) { trace_.line(ligne); });
    commandes_ = std::make_unique<Commandes>(*store_, *modèle_, ouvertures_, *this);
    coquilles_ = std::make_unique<Coquilles>(*machine_.processes);

    std::vector<store::EspaceDisque> limites(réglages_.espace_disque.begin(), réglages_.espace_disque.end());
    if (!store::voir_biblio_uti(*store_, limites))
        return false;

    // The position in picture_files is the numeric value of Picture, which image() uses as its
    // index: both must keep the same order.
    for (std::size_t i = 0; i < picture_files.size(); ++i)
        images_[i] = wl::Picture::load(dossier_ + "\\" + std::string(picture_files[i]));
    // The buttons were created before their pictures were loaded and have to be drawn again.
    for (auto& [id, b] : boutons_)
        b.invalidate();

    // A rectangle that no monitor shows would leave a window without a caption out of reach.
    agenda_.move_to(position_initiale(réglages_, wl::on_a_monitor));
    {
        // The agenda's outline, with its cut corners; the library's result tells nothing worth acting on.
        wl::Library tobl("tobl.dll");
        tobl.bind<int(HWND)>("CLIPREG")(agenda_.handle());
    }
    // Ended programs are collected once a second, in événement_agenda.
    veille_coquilles_ = agenda_.start_timer(std::chrono::milliseconds(1000));
    crée_couverture();
    return true;
}

// --- The task window ----------------------------------------------------------------------------------

void Explorateur::crée_boutons()
{
    for (const BoutonImage& b : boutons) {
        const int id = b.id;
        // In order: mouse, keyboard, hover and painting. The actions copy id because they live as
        // long as the button, well beyond this loop.
        ActionsBouton actions{[this, id] { bouton_souris(id); },
                              [this, id] { bouton_clavier(id); },
                              [this, id](wl::Window b, bool dedans) {
                                  // The text is worked out at each hover, since it depends on the
                                  // current tab; the model may not exist yet, as the buttons are
                                  // made first.
                                  return survol(
                                      b, dedans,
                                      texte_bulle(réglages_, id, modèle_ ? modèle_->onglet() : std::nullopt));
                              },
                              {}};
        if (id == bouton::màj) {
            // The update's picture takes the lists' colour around its outline.
            actions.peint = [this](wl::Window b, wl::Painter& p) {
                const wl::Picture* img = image(Picture::màj);
                if (!img || !couleurs_) {
                    p.draw_text({0, 10}, "Abcdefg", wl::TextAnchor::baseline_left);
                    return;
                }
                p.draw_picture(*img, {0, 0});
                b.set_brush(couleurs_->fond);
                // The fill spreads from (18, 0) and stops at black, so it colours what lies
                // outside the outline. It uses the brush set just before.
                p.flood_fill({18, 0}, os::colours::black);
            };
        }
        // The pictures are read later: the button draws whatever is loaded when it paints.
        boutons_[id] =
            crée_bouton(app_, agenda_, id, b.rect, &images_[static_cast<std::size_t>(b.image)],
                        répété(id) ? Déclenchement::répété : Déclenchement::au_relâcher, std::move(actions));
    }
}

// Decides afresh what is visible. Each step overrides the one before: all buttons, then the page's
// exceptions, then the address entry, and last the report, which hides whatever it covers.
void Explorateur::dispose_boutons()
{
    // An identifier without a button is ignored, so the tables may name more than was created.
    auto montre = [&](int id, bool visible) {
        if (auto it = boutons_.find(id); it != boutons_.end())
            it->second.set_state(visible ? wl::Show::visible : wl::Show::hidden);
    };
    // Under the start screen, or with no tab chosen, no button shows.
    if (ouvertures_.couverture || !modèle_ || !modèle_->onglet()) {
        for (auto& [id, b] : boutons_)
            montre(id, false);
        return;
    }
    // Everything is shown first, to bring back what the previous page had hidden.
    for (const BoutonImage& b : boutons)
        montre(b.id, true);
    const Visibilité v = visibilité(disposition_de(*modèle_->onglet()));
    for (int id : v.cachés)
        montre(id, false);
    // After the hidden ones, so that an identifier in both sets ends up visible.
    for (int id : v.montrés)
        montre(id, true);
    if (ouvertures_.saisie_url) {
        for (int id : défilement_gauche)
            montre(id, false);
        for (int id : boutons_saisie_url)
            montre(id, true);
    }
    for (const BoutonImage& b : boutons)
        if (rapport_ && sous_le_rapport(b.rect))
            montre(b.id, false);
    for (auto& [liste, w] : listes_) {
        // While an address is being entered, its fields stand where the unclassified favourites
        // were.
        const bool cachée = (rapport_ && sous_le_rapport(w.outer_rect())) ||
                            (ouvertures_.saisie_url && liste == Liste::favoris(library::DocuNet::non_classé));
        w.set_state(cachée ? wl::Show::hidden : wl::Show::visible);
    }
}

// Returns true for an event dealt with here and false to leave it to the default handling.
bool Explorateur::événement_agenda(wl::Window w, const wl::Event& e)
{
    if (const auto* p = std::get_if<wl::Paint>(&e)) {
        peint_agenda(p->painter);
        return true;
    }
    if (const auto* u = std::get_if<wl::UserEvent>(&e); u && u->code == événement_rapport) {
        if (commandes_)
            commandes_->signale_rapport();
        return true;
    }
    if (const auto* d = std::get_if<wl::MouseDown>(&e); d && d->button == wl::MouseButton::left) {
        appui_agenda(d->at);
        return true;
    }
    // Tried after the press, which starts a drag, and before the remaining events; it takes every
    // release of the left button, even with no drag under way.
    if (suit_le_glissement(w, e))
        return true;
    if (std::holds_alternative<wl::CloseRequested>(e)) {
        // Alt+F4 and the task bar take the quit button's path.
        if (commandes_)
            commandes_->quitte(Geste::quitter_clavier);
        else
            termine();
        return true;
    }
    // The identifier is compared so that another timer's tick does not pass for this one.
    if (const auto* t = std::get_if<wl::TimerTick>(&e); t && t->id == veille_coquilles_) {
        for (os::AppId app : machine_.processes->take_ended())
            coquilles_->terminée(app);
        return true;
    }
    if (std::holds_alternative<wl::Destroyed>(e)) {
        // Whatever destroyed the window, the clean-up runs from here; fin sees to it that it runs
        // once.
        fin();
        return false;
    }
    if (std::holds_alternative<wl::Resized>(e))
        return true;
    return false;
}

// Tries the main tabs, then the left tabs, and otherwise begins to drag the window, which has no
// caption to be held by.
void Explorateur::appui_agenda(os::Point at)
{
    if (!commandes_ || !commandes_->permis(Geste::clic_agenda))
        return;
    if (const OngletPrincipal* o = onglet_touché(at)) {
        // A click on a tab that the model does not change makes no sound and keeps the lists, but
        // still repaints.
        if (modèle_->choisit_onglet(o->nom)) {
            joue("page");
            refait_page();
        }
        repeint_tout();
        return;
    }
    const std::vector<std::string> gauches = modèle_->onglets_gauches();
    // If the left tab does not change, the press falls through and starts a drag.
    if (auto i = onglet_gauche_touché(at, gauches.size()); i && modèle_->choisit_onglet_gauche(*i)) {
        joue("page");
        refait_page(); // the documents lists show another left tab
        repeint_tout();
        return;
    }
    // Kept in screen coordinates: the window moves with the pointer, so a position relative to it
    // would shift as well.
    glisser_ = agenda_.to_screen(at);
    agenda_.capture_mouse();
}

bool Explorateur::suit_le_glissement(wl::Window w, const wl::Event& e)
{
    if (const auto* m = std::get_if<wl::MouseMove>(&e); m && glisser_) {
        const os::Point écran = w.to_screen(m->at);
        // Moves by the distance since the last event: from (500, 300) to (510, 305) the window
        // goes 10 right and 5 down, and (510, 305) becomes the next starting point.
        agenda_.move_to(agenda_.outer_rect().moved_by(écran - *glisser_));
        glisser_ = écran;
        return true;
    }
    if (const auto* u = std::get_if<wl::MouseUp>(&e); u && u->button == wl::MouseButton::left) {
        wl::Window::release_mouse();
        glisser_.reset();
        return true;
    }
    if (std::holds_alternative<wl::CaptureLost>(e)) {
        glisser_.reset(); // the window no longer follows a pointer it cannot see
        return true;
    }
    return false;
}

// Draws the background, then the decorations worked out from a snapshot of the page. The lists are
// windows of their own and paint themselves.
void Explorateur::peint_agenda(wl::Painter& p)
{
    // Under the start screen it is never seen; a start that stopped before the start screen shows it bare.
    if (ouvertures_.couverture && couverture_)
        return;
    // Pictures are loaded after the store and the model are made, so a background that is present
    // also means that both can be used below.
    if (const wl::Picture* fond = image(Picture::agenda)) {
        p.draw_picture(*fond, {0, 0});
        ÉtatPage page;
        page.onglet = modèle_->onglet();
        page.onglet_gauche = modèle_->onglet_gauche();
        page.onglets_gauches = modèle_->onglets_gauches();
        for (const ListeAffichée& l : modèle_->listes()) {
            if (l.liste.genre == Liste::Genre::programmes ||
                (l.liste.genre == Liste::Genre::favoris && l.liste.nom != library::DocuNet::non_classé))
                page.catégories.emplace_back(l.liste.nom, l.rect);
        }
        // Only visible windows count: a list hidden by the report or the address entry is left out
        // of the page's description.
        for (const auto& [liste, w] : listes_)
            if (w.visible())
                page.listes.push_back(w.outer_rect());
        page.utilisateur = store_->bibliothèque.utilisateur();
        page.saisie_url = ouvertures_.saisie_url;
        // True for the first page drawn and false from then on.
        page.première_peinture = std::exchange(première_peinture_, false);
        // Drawn in the order given, so a later element covers an earlier one.
        for (const Dessin& d : décorations(page)) {
            if (const auto* t = std::get_if<Texte>(&d)) {
                agenda_.set_text_colour(t->couleur);
                p.draw_text(t->position, t->texte, wl::TextAnchor::baseline_left);
            } else if (const auto* i = std::get_if<Image>(&d)) {
                if (const wl::Picture* img = image(i->image))
                    p.draw_picture(*img, i->position);
            } else if (const auto* l = std::get_if<Trait>(&d)) {
                agenda_.set_pen(l->couleur);
                // A GDI line leaves out its last point: to draw down to 20, the end given is 21.
                p.line(l->début, {l->fin.x, l->fin.y + 1});
            } else if (const auto* c = std::get_if<Cadre>(&d)) {
                agenda_.set_pen(c->couleur);
                // A hollow brush leaves the inside of the frame as it is.
                agenda_.set_hollow_brush();
                p.rectangle(c->rect);
            }
        }
    }
    // Posted rather than handled here, so that the report opens after this painting has ended.
    if (store_ && store_->il_faut_signaler_les_suppressions)
        agenda_.post({événement_rapport, 0});
}

// The mouse's path for every button. Quitting, changing user and updating hand their gesture to
// commandes_; most other actions ask permis here before they act.
void Explorateur::bouton_souris(int id)
{
    if (!commandes_)
        return;
    switch (id) {
    case bouton::quitter: commandes_->quitte(Geste::quitter_souris); return;
    case bouton::utilisateurs: commandes_->change_utilisateur(Geste::utilisateurs_souris); return;
    case bouton::màj: commandes_->met_à_jour(Geste::màj_souris); return;
    case bouton::màj_globale: commandes_->met_à_jour_tout(Geste::màj_globale); return;
    case bouton::réduction:
        if (commandes_->permis(Geste::réduction_souris))
            agenda_.set_state(wl::Show::minimised);
        return;
    // Both buttons share this case: the first argument tells left from right, the second mouse
    // from keyboard.
    case bouton::kavel_gauche:
    case bouton::kavel_droite:
        if (commandes_->permis(Geste::kavel_souris))
            lance_kavel(id == bouton::kavel_gauche, false);
        return;
    case bouton::supprime_url:
        // permis comes first, so a refused gesture never reaches the deletion.
        if (commandes_->permis(Geste::supprime_url) && modèle_->supprime_favori_sélectionné())
            repeint_tout();
        return;
    case bouton::nouvelle_url:
        if (commandes_->permis(Geste::nouvelle_url))
            ouvre_saisie_url();
        return;
    case bouton::valide_url: ferme_saisie_url(true); return;
    case bouton::annule_url: ferme_saisie_url(false); return;
    case bouton::aide_url:
        if (const std::string* aide = explorer::aide_url(réglages_))
            wl::note_box(agenda_, "Note", *aide);
        return;
    case bouton::commentaire_docu:
        if (commandes_->permis(Geste::commentaire) && modèle_->onglet())
            ouvre_commentaire(Liste::sélection(*modèle_->onglet(), modèle_->onglet_gauche().value_or("")));
        return;
    default: break;
    }
    if (const CatégorieBoutons* c = catégorie_du_bouton(id); c && id == c->commentaire) {
        if (commandes_->permis(Geste::commentaire) && modèle_->onglet()) {
            // The same category buttons serve pages of programs and pages of favourites; the
            // layout of the tab tells which list is meant.
            const bool programmes = disposition_de(*modèle_->onglet()) == Disposition::programmes;
            ouvre_commentaire(programmes ? Liste::programmes(c->catégorie) : Liste::favoris(c->catégorie));
        }
        return;
    }
    if (const CatégorieBoutons* c = catégorie_du_bouton(id); c && id != c->commentaire) {
        if (commandes_->permis(Geste::défilement_catégorie))
            défile(id);
        return;
    }
    // The category buttons have returned above, so what répété still accepts here are the six
    // buttons of the left list.
    if (répété(id) && commandes_->permis(Geste::défilement_gauche))
        défile(id);
}

// Only buttons whose keyboard gesture differs from the mouse's are listed, plus the general
// update; the rest take the mouse's path with its own checks.
void Explorateur::bouton_clavier(int id)
{
    if (!commandes_)
        return;
    switch (id) {
    case bouton::quitter: commandes_->quitte(Geste::quitter_clavier); return;
    case bouton::utilisateurs: commandes_->change_utilisateur(Geste::utilisateurs_clavier); return;
    case bouton::màj: commandes_->met_à_jour(Geste::màj_clavier); return;
    case bouton::màj_globale: commandes_->met_à_jour_tout(Geste::màj_globale); return;
    case bouton::réduction:
        if (commandes_->permis(Geste::réduction_clavier))
            agenda_.set_state(wl::Show::minimised);
        return;
    case bouton::kavel_gauche:
    case bouton::kavel_droite:
        if (commandes_->permis(Geste::kavel_clavier))
            lance_kavel(id == bouton::kavel_gauche, true);
        return;
    default: bouton_souris(id); return;
    }
}

// Scrolls the list that the button belongs to. One line down in a favourites category is also
// traced, whether or not the list moved.
void Explorateur::défile(int id)
{
    auto d = modèle_->défilement_du_bouton(id);
    if (!d)
        return;
    const Liste& liste = d->first;
    // Read before the scrolling, for the trace below.
    const std::size_t avant = modèle_->premier(liste);
    const bool bougé = modèle_->défile(liste, d->second);
    if (liste.genre == Liste::Genre::favoris && liste.nom != library::DocuNet::non_classé &&
        d->second == Défilement::ligne_bas) {
        const std::size_t nombre = store_->bibliothèque.index().nb_éléments(liste);
        trace_.line("faire_lineupdown ", liste.nom);
        trace_.line("Lenla=", nombre);
        // The counts are unsigned: 12 items with 5 above the first visible give 7, but 3 items
        // with 5 above must give 0, not a huge number.
        trace_.line("Len=", nombre > avant ? nombre - avant : 0);
        trace_.line("P=", avant);
        trace_.line("P1=", modèle_->premier(liste));
    }
    if (bougé)
        repeint(std::span(&liste, 1));
    // A left list that all fits takes the keyboard instead.
    const bool gauche = liste.genre == Liste::Genre::divers ||
                        (liste.genre == Liste::Genre::favoris && liste.nom == library::DocuNet::non_classé);
    // A list of exactly lignes_page items still fits.
    if (gauche && d->second == Défilement::ligne_bas &&
        store_->bibliothèque.index().nb_éléments(liste) <= lignes_page)
        for (auto& [l, w] : listes_)
            if (l == liste)
                w.focus();
}

// Opens the left or right page that belongs to the current tab. A tab without pages, or no tab at
// all, closes the open shells instead.
void Explorateur::lance_kavel(bool gauche, bool clavier)
{
    const auto& onglet = modèle_->onglet();
    auto pages = onglet ? store::les_pages(*onglet) : std::nullopt;
    if (!pages) {
        coquilles_->ferme_toutes();
        return;
    }
    // A launch that fails is reported, and the agenda goes on.
    try {
        auto app = coquilles_->lance(gauche ? pages->gauche : pages->droite);
        // Each route and page has its own trace text.
        const char* texte = clavier ? (gauche ? "process_kavel4 " : "process_kavel3 ")
                                    : (gauche ? "process_kavel1 " : "process_kavel2 ");
        // The number is 0 when the launch gave no program.
        trace_.line(texte, app.value_or(0));
    } catch (const std::exception& erreur) {
        signale(erreur);
    }
}

// --- The lists ----------------------------------------------------------------------------------------

void Explorateur::refait_page()
{
    // The old windows go first, even when nothing replaces them, as under the start screen.
    for (auto& [liste, w] : listes_)
        w.destroy();
    // Emptied before dispose_boutons, which walks listes_ and would otherwise reach destroyed
    // windows.
    listes_.clear();
    dispose_boutons();
    if (!modèle_ || ouvertures_.couverture)
        return;
    for (const ListeAffichée& l : modèle_->listes()) {
        wl::WindowSpec spec{.title = "", .rect = l.rect, .frame = wl::Frame::child, .parent = agenda_};
        spec.class_name = "KavelListe";
        // A copy, since the handler below keeps it for the life of the window, long after this
        // loop.
        const Liste liste = l.liste;
        wl::Window w = app_.create_window(
            spec, [this, liste](wl::Window w, const wl::Event& e) { return événement_liste(liste, w, e); });
        // démarre creates the model only once the colours are known, so a model here means that
        // couleurs_ is set.
        w.set_back_colour(couleurs_->fond);
        w.set_font(police_listes());
        // These windows come after the call to dispose_boutons, so a later one, through
        // repeint_tout, hides those that the report or the entry covers.
        listes_.emplace_back(liste, w);
    }
}

// A list that is not on the page is skipped, so callers may pass whatever the model says has
// changed.
void Explorateur::repeint(std::span<const Liste> listes)
{
    for (const Liste& liste : listes)
        for (auto& [l, w] : listes_)
            if (l == liste)
                w.invalidate();
}

void Explorateur::repeint_tout()
{
    // Visibility is settled first, so that the painting sees which lists are really shown.
    dispose_boutons();
    agenda_.invalidate();
    for (auto& [l, w] : listes_)
        w.invalidate();
}

void Explorateur::peint_liste(const ListeAffichée& liste, wl::Painter& p)
{
    // The painter draws, but font and colours are set on the window, which therefore has to be
    // found first.
    wl::Window w;
    for (auto& [l, fenêtre] : listes_)
        if (l == liste.liste)
            w = fenêtre;
    if (!w)
        return;
    if (liste.liste.genre == Liste::Genre::documents)
        trace_.line("remplir_les_listes_docu ", liste.liste.onglet, " ", liste.liste.nom);
    // Opaque text: each line paints its own background behind the letters.
    w.set_transparent_text(false);
    for (const LigneDessinée& ligne : modèle_->lignes(liste)) {
        // Set again for each line, as a commented one is in italics and a selected one has its own
        // colour.
        w.set_font(police_listes(ligne.commentée));
        w.set_text_colour(ligne.sélectionnée ? couleurs_->sélection : couleurs_->texte);
        p.draw_text(ligne.position, ligne.texte, wl::TextAnchor::baseline_left);
    }
}

// One handler for every list window, told apart by liste. A press, its moves and its release form
// a sequence held partly by the model and partly by y_zoom_ and relâchement_.
bool Explorateur::événement_liste(const Liste& liste, wl::Window w, const wl::Event& e)
{
    if (const auto* p = std::get_if<wl::Paint>(&e)) {
        // Asked again at each paint, because the window may outlast what the model showed when it
        // was made. With no answer nothing is drawn, yet the event counts as handled.
        if (auto affichée = modèle_->liste_affichée(liste))
            peint_liste(*affichée, p->painter);
        return true;
    }
    if (const auto* d = std::get_if<wl::MouseDown>(&e)) {
        if (d->button != wl::MouseButton::left || d->modifiers != wl::held::none)
            return false;
        const bool gardée = liste.genre == Liste::Genre::divers || liste.genre == Liste::Genre::documents;
        // A refused press is swallowed, not passed on.
        if (!commandes_->permis(gardée ? Geste::appui_liste_gardé : Geste::appui_liste))
            return true;
        const Appui appui = modèle_->appuie(liste, d->at.y);
        // With the mouse captured, the release arrives here even if the pointer has left the list.
        if (appui.capture)
            w.capture_mouse();
        if (appui.cible) {
            montre_étiquette(w.to_screen(d->at) + os::Point{15, 10}, *appui.cible, false);
            // Remembers the height of the press, to tell a real move from a tremor of the hand.
            y_zoom_ = d->at.y;
        }
        w.invalidate();
        return true;
    }
    if (const auto* m = std::get_if<wl::MouseMove>(&e)) {
        // With Shift, Ctrl or Alt held the move changes nothing: the label and the cursor stay as they are.
        if (m->modifiers != wl::held::none)
            return false;
        // Pressed at 40, the label survives a move to 43 and goes at 44.
        if (y_zoom_ && std::abs(m->at.y - *y_zoom_) > 3)
            cache_étiquette();
        if (modèle_->glisse(m->at.y))
            w.set_cursor(wl::Cursor::resource(10074));
        return false;
    }
    if (const auto* u = std::get_if<wl::MouseUp>(&e)) {
        if (u->button != wl::MouseButton::left)
            return false;
        // Read before the model is told of the release; it decides below whether the whole agenda
        // is repainted.
        const bool appui = modèle_->appui_en_cours();
        // Releasing the mouse sends CaptureLost to this same handler at once. The flag marks it as
        // our own doing, so that the press is not abandoned before relâche can use it.
        relâchement_ = true;
        wl::Window::release_mouse();
        relâchement_ = false;
        // In a favourites category the zoom label stays until the pointer moves away from the press.
        if (liste.genre != Liste::Genre::favoris || liste.nom == library::DocuNet::non_classé)
            cache_étiquette();
        w.set_cursor(wl::Cursor::arrow());
        // By now the capture, the cursor and, where it applies, the label are settled, so only the
        // model's press is left to drop.
        if (!commandes_->permis(Geste::fin_de_glisser)) {
            modèle_->abandonne();
            return true;
        }
        // The event's position is relative to the list: (10, 20) in a list placed at (300, 100) is
        // (310, 120) in the agenda, where a drop on another list can be recognised.
        const os::Point dans_agenda = u->at + w.outer_rect().origin();
        const std::vector<Liste> changées =
            modèle_->relâche(liste, u->at.y, dans_agenda, u->modifiers == wl::held::none);
        repeint(changées);
        // The lists were repainted just above; the agenda follows only when a press really ended
        // in a change.
        if (!changées.empty() && appui)
            agenda_.invalidate();
        return true;
    }
    if (std::holds_alternative<wl::CaptureLost>(e)) {
        // The release will never come: the press is forgotten, and the next drag starts afresh.
        if (!relâchement_ && modèle_->appui_en_cours()) {
            modèle_->abandonne();
            cache_étiquette();
            w.set_cursor(wl::Cursor::arrow());
        }
        return true;
    }
    if (const auto* d = std::get_if<wl::DoubleClick>(&e)) {
        if (d->button != wl::MouseButton::left || d->modifiers != wl::held::none ||
            !commandes_->permis(Geste::double_clic))
            return false;
        // A double click below the last item launches nothing but still counts as handled.
        if (auto id = modèle_->item_sous(liste, d->at.y)) {
            try {
                store::lancer(*store_, *id);
            } catch (const std::exception& erreur) {
                signale(erreur);
            }
        }
        return true;
    }
    return false;
}

// --- Écran -------------------------------------------------------------------------------------------

void Explorateur::joue(std::string_view son)
{
    // Silent as long as démarre has not set up the store's machine.
    if (machine_store_)
        store::joue(*machine_store_, son);
}

void Explorateur::termine()
{
    // The destruction brings the Destroyed event, and with it fin. A second call finds no window
    // and does nothing.
    if (agenda_ && agenda_.exists())
        agenda_.destroy();
}

void Explorateur::signale(const std::exception& erreur)
{
    app_.report(wl::program_error(erreur));
}

// Runs while the window is being destroyed: keeps its position, saves the settings, closes the
// shells and lets go of the trace.
void Explorateur::fin()
{
    if (std::exchange(fini_, true))
        return;
    // Taken before any step runs, while the window can still give its rectangle.
    const os::Rect position = agenda_.outer_rect();
    // The order counts: the position must be in the settings before they are saved, and the trace
    // goes last so that the other steps can still write to it.
    const std::function<void()> étapes[] = {
        [&] { retiens_position(réglages_, position); },
        // Settings that could not be read whole are left as they are on the disk.
        [&] { enregistre(*machine_.files, dossier_ + "\\" + Réglages::fichier, réglages_); },
        [&] {
            if (coquilles_)
                coquilles_->ferme_toutes();
        },
        [&] { trace_.redirect(nullptr); },
    };
    étapes_de_fin(étapes, [&](const std::exception& erreur) { signale(erreur); });
}

// --- store::Observer ---------------------------------------------------------------------------------

void Explorateur::traite_événements()
{
    // Events are handled inside the store's call, so the handlers above can run before that call
    // returns.
    app_.pump();
}

// Requests nest: after two starts and one end, one wait cursor remains. An end without a start is
// ignored.
void Explorateur::curseur_attente(bool attente)
{
    if (attente)
        attentes_.push_back(std::make_unique<wl::WaitCursor>(app_));
    else if (!attentes_.empty())
        attentes_.pop_back();
}

void Explorateur::trace(std::string_view ligne)
{
    trace_.line(ligne);
}

void Explorateur::note(std::string_view titre, std::string_view texte)
{
    wl::note_box(agenda_, titre, texte);
}

} // namespace kavel::explorer::ui
