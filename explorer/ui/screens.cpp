// The start screen, the report of an update and the explorer's dialogs.

#include <algorithm>

#include "explorer/layout.h"
#include "explorer/ui/explorateur.h"
#include "explorer/ui/picture_button.h"
#include "platform/win32/ui/controls.h"
#include "platform/win32/ui/dialogs.h"
#include "platform/win32/ui/note_box.h"

namespace kavel::explorer::ui {
namespace {

// The found list has two ids because termine_rapport replaces the control: the first one shows
// items in the order they are found, the second shows them sorted.
constexpr int id_trouvés = 10033, id_trouvés_triés = 22222, id_disparus = 10034, id_fermeture_rapport = 10017;
// Positions inside the report window. The gap between the two lists, from 230 to 272, holds the
// count at 244 and the second heading at 266.
constexpr os::Rect rect_trouvés{0, 18, 225, 230}, rect_disparus{0, 272, 225, 386};
constexpr int lignes_visibles_rapport = 13;

// The start screen's buttons.
constexpr int id_quitter_couverture = 20001, id_réduction_couverture = 20002, id_assistant = 20003,
              id_nouvel_utilisateur = 20004;

wl::FontSpec police_rapport()
{
    return {"Courier New", 8, false, false, true};
}

/// A picture button of a dialog, drawn at (-2, -2) (or (-1, -1)) in its 11 by 11 units.
wl::ControlSpec bouton_dialogue(int id, int x, int y)
{
    // The control draws nothing by itself: each dialog answers its OwnerDraw event and picks the
    // picture from the id.
    return {
        .kind = wl::ControlKind::picture_button, .id = id, .rect = {x, y, x + 11, y + 11}, .tab_stop = true};
}

wl::ControlSpec étiquette(int id, os::Rect rect, std::string texte, bool centrée = false)
{
    return {.kind = centrée ? wl::ControlKind::centred_label : wl::ControlKind::label,
            .id = id,
            .rect = rect,
            .text = std::move(texte)};
}

constexpr int idcancel = 2; // what Escape sends

} // namespace

// --- Start screen ------------------------------------------------------------------------------------

void Explorateur::ouvre_couverture()
{
    crée_couverture();
}

// Covers the agenda with a child window of the same size, then puts its four buttons on it. The
// buttons are children of this window, so they go when it is destroyed.
void Explorateur::crée_couverture()
{
    ouvertures_.couverture = true;
    dispose_boutons();
    // Over the whole client area, so that the agenda, which paints nothing meanwhile, never shows.
    wl::WindowSpec spec{
        .title = "", .rect = agenda_.client_rect(), .frame = wl::Frame::child, .parent = agenda_};
    spec.class_name = "couverture";
    couverture_ = app_.create_window(
        spec, [this](wl::Window w, const wl::Event& e) { return événement_couverture(w, e); });
    couverture_.set_font(wl::FontSpec{"Courier New", 9, true, false, true});
    couverture_.set_transparent_text(true);
    // Mouse and keyboard share one action. This helper captures by reference and is used only
    // within this call, whereas the hover callback outlives it and so copies `numéro_bulle`.
    auto bouton = [&](int id, os::Rect rect, Picture image, int numéro_bulle,
                      const std::function<void()>& action) {
        // The address of the slot is passed, not the picture, so a slot still empty now is drawn
        // once it is filled.
        crée_bouton(app_, couverture_, id, rect, &images_[static_cast<std::size_t>(image)],
                    Déclenchement::au_relâcher,
                    {action,
                     action,
                     [this, numéro_bulle](wl::Window b, bool dedans) {
                         // Without a text for this number, survol is given nothing and answers
                         // false, and the button then leaves the mouse alone.
                         const std::string* texte = bulle(réglages_, numéro_bulle);
                         return survol(b, dedans, texte ? std::optional(*texte) : std::nullopt);
                     },
                     {}});
    };
    bouton(id_quitter_couverture, {565, 446, 584, 467}, Picture::quitter, 2, [this] {
        if (commandes_->permis(Geste::quitter_souris))
            termine();
    });
    bouton(id_réduction_couverture, {546, 446, 565, 467}, Picture::réduction, 9,
           [this] { agenda_.set_state(wl::Show::minimised); });
    bouton(id_assistant, {56, 420, 92, 456}, Picture::kavel_générale, 1, [this] {
        if (!commandes_->permis(Geste::assistant))
            return;
        // Caught here so that a program that will not start is reported and the start screen stays
        // in use.
        try {
            coquilles_->lance("Accueil et diag", Coquilles::Anciennes::gardées);
        } catch (const std::exception& erreur) {
            signale(erreur);
        }
    });
    bouton(id_nouvel_utilisateur, {440, 420, 464, 444}, Picture::nouvelutilisateur, 15, [this] {
        if (commandes_->permis(Geste::nouvel_utilisateur))
            nouvel_utilisateur();
    });
    couverture_.focus();
}

void Explorateur::peint_couverture(wl::Painter& p)
{
    if (const wl::Picture* fond = image(Picture::agenda0))
        p.draw_picture(*fond, {0, 0});
    couverture_.set_text_colour(os::Colour::rgb(120, 36, 44));
    p.draw_text({44, 262}, "Explorateur de votre bibliothèque", wl::TextAnchor::baseline_left);
    p.draw_text({440, 30}, "Qui êtes-vous ?", wl::TextAnchor::baseline_left);
    const std::vector<std::string> noms = store_->utilisateurs.noms();
    // One tab for each user, in the order of `noms`. A tab whose bottom is at 410 is still drawn,
    // one at 411 ends the loop, which keeps the tabs clear of the buttons starting at 420.
    for (std::size_t i = 0; i < noms.size(); ++i) {
        const os::Rect r = onglet_utilisateur(i);
        if (r.bottom > 410)
            break;
        couverture_.set_pen(os::Colour::rgb(150, 110, 80));
        // The colours alternate with the index: blue for tabs 0, 2 and 4, yellow for 1, 3 and 5.
        couverture_.set_brush(i % 2 ? os::Colour::rgb(246, 224, 136) : os::Colour::rgb(172, 200, 236));
        p.rectangle(r);
        couverture_.set_text_colour(os::Colour::rgb(36, 40, 60));
        p.draw_text({r.left + 10, r.bottom - 7}, noms[i], wl::TextAnchor::baseline_left);
    }
    couverture_.set_text_colour(os::Colour::rgb(90, 80, 70));
    // Beside its button, on two lines: on one it would run past the page.
    p.draw_text({470, 430}, "Nouvel", wl::TextAnchor::baseline_left);
    p.draw_text({470, 443}, "utilisateur", wl::TextAnchor::baseline_left);
}

// A press on a user's tab chooses that user, and a press elsewhere starts a drag. Events that are
// neither a paint nor a left press go to suit_le_glissement.
bool Explorateur::événement_couverture(wl::Window w, const wl::Event& e)
{
    if (const auto* p = std::get_if<wl::Paint>(&e)) {
        peint_couverture(p->painter);
        return true;
    }
    if (const auto* d = std::get_if<wl::MouseDown>(&e); d && d->button == wl::MouseButton::left) {
        // While a library opens, or the users window is up, the start screen takes no press at all.
        if (!commandes_->permis(Geste::choix_utilisateur))
            return true;
        // Read again at each press, as the users window may have changed the names since the last
        // one.
        const std::vector<std::string> noms = store_->utilisateurs.noms();
        for (std::size_t i = 0; i < noms.size(); ++i) {
            if (!onglet_utilisateur(i).touches(d->at))
                continue;
            // On a refusal the start screen stays, and the press is still used up, so no drag
            // begins from a tab.
            if (commandes_->choisit(noms[i])) {
                // Emptied before the window goes, so that code testing `couverture_` no longer
                // finds it.
                couverture_ = {};
                w.destroy(); // last: this handler is its own
            }
            return true;
        }
        // Anywhere else, the press drags the whole window.
        glisser_ = w.to_screen(d->at);
        // Keeps the moves and the release coming here even when the pointer runs ahead of the
        // window. The start point is held in screen coordinates because the window's own origin
        // moves during the drag.
        w.capture_mouse();
        return true;
    }
    return suit_le_glissement(w, e);
}

// Runs the users window until it is closed. Each button acts on the store at once, and the list is
// then refilled from it, so what is shown is what the store holds.
void Explorateur::nouvel_utilisateur()
{
    constexpr int id_liste = 10101, id_nom = 10102, id_ajoute = 10103, id_renomme = 10104,
                  id_supprime = 10105, id_ferme = 10106;
    wl::DialogSpec spec{
        .title = "Utilisateurs", .position = {180, 120}, .size = {170, 118}, .close_box = true};
    spec.controls = {
        {.kind = wl::ControlKind::list,
         .id = id_liste,
         .rect = {6, 6, 100, 84},
         .tab_stop = true,
         .border = true,
         .vertical_scroll = true},
        étiquette(10110, {6, 88, 100, 96}, "Nom :"),
        {.kind = wl::ControlKind::edit,
         .id = id_nom,
         .rect = {6, 97, 100, 109},
         .tab_stop = true,
         .border = true},
        {.kind = wl::ControlKind::picture_button,
         .id = id_ajoute,
         .rect = {108, 8, 122, 22},
         .tab_stop = true},
        étiquette(10111, {125, 11, 168, 21}, "Ajouter"),
        {.kind = wl::ControlKind::picture_button,
         .id = id_renomme,
         .rect = {108, 30, 122, 44},
         .tab_stop = true},
        étiquette(10112, {125, 33, 168, 43}, "Renommer"),
        {.kind = wl::ControlKind::picture_button,
         .id = id_supprime,
         .rect = {108, 52, 122, 66},
         .tab_stop = true},
        étiquette(10113, {125, 55, 168, 65}, "Supprimer"),
        {.kind = wl::ControlKind::picture_button,
         .id = id_ferme,
         .rect = {108, 95, 122, 109},
         .tab_stop = true},
        étiquette(10114, {125, 98, 168, 108}, "Fermer"),
    };
    // Clearing the list also drops its selection: after each change a user must be picked again
    // before the next renaming or removal.
    auto remplit = [this](wl::Window d) {
        wl::Window liste = d.child(id_liste);
        wl::list_clear(liste);
        for (const std::string& nom : store_->utilisateurs.noms())
            wl::list_add(liste, nom);
    };
    auto refuse = [](wl::Window d, store::Refus refus) {
        wl::note_box(d, "Utilisateurs", std::string(store::explication(refus)), wl::NoteButtons::ok,
                     wl::NoteIcon::warning);
    };
    // Stands for as long as the modal dialog runs. The start screen can still receive events
    // meanwhile, and its presses ask `permis` first.
    ouvertures_.utilisateurs = true;
    wl::run_dialog(app_, agenda_, spec, [&](wl::Window d, const wl::Event& e) {
        if (std::holds_alternative<wl::Created>(e)) {
            remplit(d);
            return false;
        }
        if (const auto* o = std::get_if<wl::OwnerDraw>(&e)) {
            // The close button has no test of its own: it takes the last picture by default.
            const Picture p = o->id == id_ajoute     ? Picture::nouvelutilisateur
                              : o->id == id_renomme  ? Picture::validcarr
                              : o->id == id_supprime ? Picture::del_utilisateur
                                                     : Picture::annulcarr;
            if (const wl::Picture* img = image(p))
                o->painter.draw_picture(*img, {0, 0});
            return true;
        }
        const auto* n = std::get_if<wl::ControlNotice>(&e);
        if (!n)
            return false;
        wl::Window liste = d.child(id_liste), champ = d.child(id_nom);
        // Selection and name are read before the action, while the list still matches the store.
        // The name is empty when nothing is selected.
        const auto choisi = wl::list_selection(liste);
        const std::string ancien = choisi ? wl::list_line(liste, *choisi) : std::string();
        // Picking a user copies the name into the field, where it can be edited and then applied
        // with the rename button.
        if (n->id == id_liste && n->code == wl::notices::list_selected) {
            champ.set_text(ancien);
            return true;
        }
        // Leaves out other notices, such as those sent while typing in the field.
        if (n->code != wl::notices::clicked)
            return false;
        try {
            std::optional<store::Refus> refus;
            switch (n->id) {
            case id_ajoute: refus = store_->utilisateurs.ajoute(champ.text()); break;
            case id_renomme:
                // Nothing is selected, so there is no user to rename: the click is taken and the
                // field keeps its text.
                if (!choisi)
                    return true;
                refus = store_->utilisateurs.renomme(ancien, champ.text());
                break;
            case id_supprime:
                if (!choisi)
                    return true;
                refus = store_->utilisateurs.supprime(ancien); // his files stay
                break;
            // Returns at once: the refill below would look for the list in a dialog already
            // destroyed.
            case id_ferme: d.destroy(); return true;
            default: return false;
            }
            // An empty `refus` means success. After a refusal the typed name stays in the field to
            // be corrected, and after a success the field is cleared.
            if (refus)
                refuse(d, *refus);
            else
                champ.set_text("");
        } catch (const std::exception& erreur) {
            signale(erreur);
        }
        // Also reached after an error, so the list shows whatever the store holds then.
        remplit(d);
        return true;
    });
    ouvertures_.utilisateurs = false;
    // The tabs are painted from the user names, which may have changed.
    if (couverture_)
        couverture_.invalidate();
}

// --- The report of an update -------------------------------------------------------------------------

void Explorateur::ouvre_rapport()
{
    // Only one report exists at a time, so an earlier one is closed first, with its timer and
    // lists.
    if (rapport_)
        ferme_rapport();
    wl::WindowSpec spec{
        .title = "", .rect = rect_rapport, .frame = wl::Frame::child, .parent = agenda_, .border = true};
    spec.class_name = "KavelModifications";
    // What the paint handler reads is reset before the window exists, so its first paint shows
    // nothing of an earlier report.
    nombre_trouvés_.reset();
    remarque_rapport_.clear();
    lignes_trouvées_.clear();
    rapport_ = app_.create_window(spec, [this](wl::Window w, const wl::Event& e) {
        if (const auto* p = std::get_if<wl::Paint>(&e)) {
            w.set_transparent_text(true);
            w.set_text_colour(os::colours::black);
            p->painter.draw_text({8, 12}, "Nouveaux documents/logiciels", wl::TextAnchor::baseline_left);
            p->painter.draw_text({10, 266}, "Vos sélections introuvables :", wl::TextAnchor::baseline_left);
            trace("nb_éléments_découverts?");
            // Empty during the search: the count appears only after termine_rapport has set it.
            if (nombre_trouvés_) {
                trace("nb_éléments_découverts=" + std::to_string(*nombre_trouvés_));
                // French plural: 0 and 1 give "élément", 2 and above "éléments".
                const std::string texte =
                    std::to_string(*nombre_trouvés_) + (*nombre_trouvés_ > 1 ? " éléments" : " élément");
                // The text is measured to end at x = 220 whatever its length: a width of 80 puts
                // its start at 140.
                const os::Size taille = p->painter.measure(texte);
                p->painter.draw_text({220 - taille.width, 244}, texte, wl::TextAnchor::baseline_left);
            }
            // Beside the close button, under the vanished items.
            if (!remarque_rapport_.empty())
                p->painter.draw_text({4, 400}, remarque_rapport_, wl::TextAnchor::baseline_left);
            return true;
        }
        // The timer belongs to the report window, so its ticks arrive here. Only the button is
        // invalidated, and its own drawing changes the colour.
        if (const auto* t = std::get_if<wl::TimerTick>(&e); t && t->id == clignotement_) {
            if (fermeture_rapport_)
                fermeture_rapport_.invalidate();
            return true;
        }
        return false;
    });
    // `couleurs_` must hold a value by now: it is read without a test.
    rapport_.set_back_colour(couleurs_->fond);
    rapport_.set_font(police_rapport());
    // Not sorted, so that new items join the end while the search goes on. The vanished items come
    // in one batch, and their list sorts itself.
    trouvés_ = wl::create_control(app_, rapport_,
                                  {.kind = wl::ControlKind::list,
                                   .id = id_trouvés,
                                   .rect = rect_trouvés,
                                   .tab_stop = true,
                                   .border = true,
                                   .vertical_scroll = true});
    disparus_ = wl::create_control(app_, rapport_,
                                   {.kind = wl::ControlKind::list,
                                    .id = id_disparus,
                                    .rect = rect_disparus,
                                    .tab_stop = true,
                                    .border = true,
                                    .vertical_scroll = true,
                                    .sorted = true});
    ouvertures_.modifications = true;
    dispose_boutons();
    // Lets the waiting paints through, so the report is on the screen before the caller goes on.
    app_.pump();
}

void Explorateur::ajout_liste_scrolling(std::span<const std::string> trouvés, bool finit_par_un_programme)
{
    // No report is open, so the items are dropped, from the list and from the copy alike.
    if (!trouvés_)
        return;
    wl::list_add_all(trouvés_, trouvés);
    // Kept beside the control, because termine_rapport destroys this list and builds the sorted
    // one from these lines.
    lignes_trouvées_.insert(lignes_trouvées_.end(), trouvés.begin(), trouvés.end());
    const int n = wl::list_count(trouvés_);
    if (finit_par_un_programme && n > 15)
        wl::list_show_from(trouvés_, n - 12);
    else if (n > lignes_visibles_rapport)
        wl::list_show_from(trouvés_, n - lignes_visibles_rapport);
}

// Closes the search phase of a report opened by ouvre_rapport: adds the vanished items, swaps the
// found list for a sorted one, then makes the count and the close button appear.
void Explorateur::termine_rapport(std::span<const std::string> disparus, std::string_view remarque)
{
    if (!rapport_)
        return;
    remarque_rapport_ = remarque;
    wl::list_add_all(disparus_, disparus);
    // The found items, sorted now that the search is over.
    trouvés_.destroy();
    trouvés_ = wl::create_control(app_, rapport_,
                                  {.kind = wl::ControlKind::list,
                                   .id = id_trouvés_triés,
                                   .rect = rect_trouvés,
                                   .tab_stop = true,
                                   .border = true,
                                   .vertical_scroll = true});
    wl::list_add_sorted(trouvés_, lignes_trouvées_);
    // Taken before the lines are emptied on the next statement.
    nombre_trouvés_ = lignes_trouvées_.size();
    lignes_trouvées_ = {};
    montre_bouton_rapport();
    // The count and the remark are drawn by the paint handler, so they need a new paint to show.
    rapport_.invalidate();
}

// Called only once the search is over, so the report has no close button until then.
void Explorateur::montre_bouton_rapport()
{
    // The drawing flips this before using it, so starting from false makes the first one red.
    rouge_ = false;
    fermeture_rapport_ =
        crée_bouton(app_, rapport_, id_fermeture_rapport, {205, 386, 225, 407},
                    &images_[static_cast<std::size_t>(Picture::fermodifs)], Déclenchement::au_relâcher,
                    {[this] { ferme_rapport(); },
                     [this] { ferme_rapport(); },
                     {},
                     [this](wl::Window b, wl::Painter& p) {
                         // The picture must come first: both fills stop at the black outline it
                         // draws.
                         if (const wl::Picture* img = image(Picture::fermodifs))
                             p.draw_picture(*img, {0, 0});
                         // Outside the outline, the lists' colour; inside, red at the first drawing, then
                         // white and red in turn at each one: the timer only has it drawn again.
                         b.set_brush(couleurs_->fond);
                         p.flood_fill({0, 0}, os::colours::black);
                         rouge_ = !rouge_;
                         b.set_brush(rouge_ ? os::colours::red : os::colours::white);
                         p.flood_fill({10, 10}, os::colours::black);
                     }});
    clignotement_ = rapport_.start_timer(std::chrono::milliseconds(1000));
    trace("assert timer_modifications");
    ouvertures_.clignotement = true;
}

// Destroying the report takes its lists, button and timer with it. It may be called from the close
// button's own handler, which does nothing more after its action.
void Explorateur::ferme_rapport()
{
    if (rapport_)
        rapport_.destroy();
    // All four handles are emptied together, so ajout_liste_scrolling and termine_rapport do
    // nothing until the next report.
    rapport_ = trouvés_ = disparus_ = fermeture_rapport_ = {};
    clignotement_ = 0;
    ouvertures_.modifications = ouvertures_.clignotement = false;
    trace("retractall timer");
    repeint_tout();
}

// --- Dialogs -----------------------------------------------------------------------------------------

bool Explorateur::demande_enregistrer()
{
    bool oui = false;
    wl::DialogSpec spec{.title = "Enregistrement", .position = {230, 203}, .size = {111, 41}};
    spec.controls = {étiquette(10001, {2, 8, 110, 18}, "Enregistrer les modifications ?", true),
                     étiquette(10003, {13, 24, 25, 34}, "OUI"), bouton_dialogue(10016, 30, 22),
                     étiquette(10018, {64, 24, 81, 34}, "NON"), bouton_dialogue(10017, 84, 22)};
    wl::run_dialog(app_, agenda_, spec, [&](wl::Window d, const wl::Event& e) {
        if (const auto* o = std::get_if<wl::OwnerDraw>(&e)) {
            const Picture p = o->id == 10016 ? Picture::validcarr : Picture::quitter_couverture;
            if (const wl::Picture* img = image(p))
                o->painter.draw_picture(*img,
                                        p == Picture::validcarr ? os::Point{-2, -2} : os::Point{-1, -1});
            return true;
        }
        if (std::holds_alternative<wl::CloseRequested>(e))
            return true; // it must be answered by a button
        if (const auto* n = std::get_if<wl::ControlNotice>(&e)) {
            if (n->id == idcancel)
                return true; // nor does Escape answer it
            // 10016 is yes and 10017 is no. The report's close button also uses 10017, without a
            // clash, as it has another parent.
            if (n->id == 10016 || n->id == 10017) {
                oui = n->id == 10016;
                d.destroy();
                return true;
            }
        }
        return false;
    });
    return oui;
}

// Same rule as demande_enregistrer: only OUI or NON ends the dialog.
bool Explorateur::demande_continuer(std::string_view texte)
{
    bool oui = false;
    wl::DialogSpec spec{.title = "Disque", .position = {230, 203}, .size = {170, 64}};
    spec.controls = {étiquette(10012, {2, 8, 167, 40}, std::string(texte), true),
                     {.kind = wl::ControlKind::button,
                      .id = 10013,
                      .rect = {29, 45, 77, 57},
                      .text = "OUI",
                      .tab_stop = true},
                     {.kind = wl::ControlKind::button,
                      .id = 10014,
                      .rect = {94, 45, 142, 57},
                      .text = "NON",
                      .tab_stop = true}};
    wl::run_dialog(app_, agenda_, spec, [&](wl::Window d, const wl::Event& e) {
        if (std::holds_alternative<wl::CloseRequested>(e))
            return true;
        if (const auto* n = std::get_if<wl::ControlNotice>(&e)) {
            if (n->id == idcancel)
                return true;
            if (n->id == 10013 || n->id == 10014) {
                oui = n->id == 10013;
                d.destroy();
                return true;
            }
        }
        return false;
    });
    if (!oui)
        réglages_.espace_disque.clear(); // for this run only: the file keeps its settings
    return oui;
}

std::optional<store::Portée> Explorateur::demande_portée(bool plusieurs_disques)
{
    // Stays empty unless one of the scope buttons is clicked, so closing the dialog returns no
    // scope.
    std::optional<store::Portée> portée;
    // The rows are 14 units apart, at 23, 37 and 51, and the third one needs the 14 units between
    // 57 and 71.
    wl::DialogSpec spec{
        .title = "", .position = {230, 203}, .size = {111, plusieurs_disques ? 71 : 57}, .close_box = true};
    spec.controls = {
        étiquette(10001, {2, 8, 110, 18}, "Mise à jour réservée ...", true), bouton_dialogue(10002, 10, 23),
        étiquette(10003, {31, 24, 104, 34}, "à Mes Documents"), bouton_dialogue(10005, 10, 37),
        étiquette(10004, {31, 38, 104, 48}, plusieurs_disques ? "au disque courant" : "au disque dur")};
    if (plusieurs_disques) {
        spec.controls.push_back(bouton_dialogue(10010, 10, 51));
        spec.controls.push_back(étiquette(10009, {31, 52, 104, 62}, "à tous les disques"));
    }
    wl::run_dialog(app_, agenda_, spec, [&](wl::Window d, const wl::Event& e) {
        if (const auto* o = std::get_if<wl::OwnerDraw>(&e)) {
            const Picture p = o->id == 10002   ? Picture::maj_mesdocs
                              : o->id == 10005 ? Picture::maj_disquecourant
                                               : Picture::maj_disquesdurs;
            if (const wl::Picture* img = image(p))
                o->painter.draw_picture(*img, {-2, -2});
            return true;
        }
        // Only clicks count: other notices from the same buttons must not choose a scope.
        if (const auto* n = std::get_if<wl::ControlNotice>(&e); n && n->code == wl::notices::clicked) {
            switch (n->id) {
            case 10002: portée = store::Portée::mes_documents; break;
            case 10005: portée = store::Portée::disque_courant; break;
            case 10010: portée = store::Portée::disques_durs; break;
            default: return false; // Escape is the close box: no scope
            }
            d.destroy();
            return true;
        }
        return false;
    });
    return portée;
}

void Explorateur::signale_inexistant(std::string_view texte)
{
    wl::DialogSpec spec{.title = "", .position = {230, 203}, .size = {111, 51}, .close_box = true};
    spec.controls = {
        étiquette(10007, {6, 8, 106, 18}, std::string(texte), true),
        étiquette(10001, {2, 23, 110, 50}, "Nous vous conseillons de procéder à une mise-à-jour.", true)};
    // The dialog has only labels, so its handler leaves every event to the default treatment, and
    // Escape or the close box ends it.
    wl::run_dialog(app_, agenda_, spec, [](wl::Window, const wl::Event&) { return false; });
}

void Explorateur::ouvre_exploration()
{
    // Calls are not counted: a second one keeps the window already open, and a single
    // ferme_exploration closes it.
    if (exploration_)
        return;
    wl::DialogSpec spec{.title = "Exploration", .position = {200, 200}, .size = {170, 30}};
    spec.controls = {
        étiquette(10020, {6, 10, 164, 22}, "Kavel explore votre ordinateur, un instant...", true)};
    // Opened without a modal loop, so control returns to the caller, whose work goes on while the
    // message shows.
    exploration_ = wl::open_dialog(app_, agenda_, spec, [](wl::Window, const wl::Event& e) {
        return std::holds_alternative<wl::CloseRequested>(e); // no way to close it but the end of the work
    });
    ouvertures_.exploration = true;
    // Gives the new window the chance to be painted before that work begins.
    app_.pump();
}

void Explorateur::ferme_exploration()
{
    // May be called with no window open. The handle is emptied afterwards, so the next
    // ouvre_exploration builds a new one.
    if (exploration_)
        exploration_.destroy();
    exploration_ = {};
    ouvertures_.exploration = false;
}

} // namespace kavel::explorer::ui
