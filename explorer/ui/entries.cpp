// The comment windows and the favourite entry.

#include "explorer/comments.h"
#include "explorer/layout.h"
#include "explorer/ui/explorateur.h"
#include "explorer/ui/picture_button.h"
#include "explorer/url_entry.h"
#include "platform/win32/ui/clipboard.h"
#include "platform/win32/ui/controls.h"

namespace kavel::explorer::ui {
namespace {

using store::Liste;

constexpr int id_nom = 10035, id_adresse = 10037, id_commentaire = 10036, id_valide = 10038, id_ferme = 10017;

wl::ControlSpec champ(int id, os::Rect rect, bool bordure, bool plusieurs_lignes = false)
{
    return {.kind = wl::ControlKind::edit,
            .id = id,
            .rect = rect,
            .group = true,
            .tab_stop = true,
            .border = bordure,
            .multiline = plusieurs_lignes};
}

} // namespace

// --- Comment windows ---------------------------------------------------------------------------------

void Explorateur::ouvre_commentaire(const Liste& liste)
{
    // One comment window at a time: a second request is ignored, so à_commenter_ keeps describing
    // the item in the open window.
    if (commentaire_)
        return;
    auto à = modèle_->à_commenter(liste);
    wl::Window parent;
    for (auto& [l, w] : listes_)
        if (l == liste)
            parent = w;
    // Nothing to comment in this list, or the list has no window on the current page.
    if (!à || !parent)
        return;
    // Kept until the window closes: ferme_commentaire compares the fields with it and finds the
    // item again by its id.
    à_commenter_ = std::move(à);
    // Only some items have an address. With one, the name loses its border, the address takes rows
    // 14 to 30 and the comment starts at 28 instead of 15.
    const bool adresse = à_commenter_->adresse.has_value();
    // Over the top left corner of the list, clipped by it.
    wl::WindowSpec spec{.title = "commentaire",
                        .rect = {0, 0, 208, adresse ? 81 : 61},
                        .frame = wl::Frame::child,
                        .parent = parent};
    spec.class_name = "KavelCommentaire";
    commentaire_ = app_.create_window(spec, [](wl::Window, const wl::Event& e) {
        return std::holds_alternative<wl::CloseRequested>(e); // only its two buttons leave it
    });
    commentaire_.set_font(wl::FontSpec{"Courier New", 8, true, false, true});
    // In this order, which the keyboard follows: name, comment, address, then the two buttons.
    champ_nom_ = wl::create_control(app_, commentaire_, champ(id_nom, {0, 0, 200, 16}, !adresse));
    champ_commentaire_ = wl::create_control(
        app_, commentaire_, champ(id_commentaire, {0, adresse ? 28 : 15, 200, 48}, true, true));
    if (adresse)
        champ_adresse_ = wl::create_control(app_, commentaire_, champ(id_adresse, {0, 14, 200, 30}, false));
    // The same action serves the mouse and the keyboard; the empty third slot means no hover
    // label.
    auto bouton = [&](int id, os::Rect rect, Picture image, const std::function<void()>& action) {
        crée_bouton(app_, commentaire_, id, rect, &images_[static_cast<std::size_t>(image)],
                    Déclenchement::au_relâcher,
                    {action, action, {}, [this, image](wl::Window, wl::Painter& p) {
                         // The picture is looked up at each paint, and the captures are by value
                         // because the painter outlives this function. A picture that did not load
                         // draws nothing.
                         if (const wl::Picture* img = this->image(image))
                             p.draw_picture(*img, {-2, -2});
                     }});
    };
    const int y = 46; // both kinds: the address window is clipped by a category list
    bouton(id_ferme, {185, y, 200, y + 15}, Picture::fermodifs, [this] { ferme_commentaire(false); });
    bouton(id_valide, {170, y, 185, y + 15}, Picture::validurl, [this] { ferme_commentaire(true); });
    champ_nom_.set_text(à_commenter_->nom);
    if (adresse)
        champ_adresse_.set_text(*à_commenter_->adresse);
    champ_commentaire_.set_text(texte_pour_édition(à_commenter_->commentaire));
    // The user starts in the comment, although the name comes first in the keyboard order.
    champ_commentaire_.focus();
    ouvertures_.commentaire = true;
}

// Closes the window for both buttons; only valide decides whether what was typed reaches the
// library. The order matters: read the fields, forget the item, destroy the window, then change
// the library.
void Explorateur::ferme_commentaire(bool valide)
{
    if (!commentaire_ || !à_commenter_)
        return;
    // The texts must be read while the controls still exist. An item without an address passes an
    // empty one, as champ_adresse_ was not created for it.
    const store::Retouche retouche =
        retouche_de(*à_commenter_, champ_nom_.text(), à_commenter_->adresse ? champ_adresse_.text() : "",
                    champ_commentaire_.text());
    // Emptied before the destruction, so that a call coming back here meanwhile stops at the first
    // test.
    const ÀCommenter à = *std::exchange(à_commenter_, std::nullopt);
    // Destroying the parent takes its fields and buttons with it; the handles below only have to
    // be reset.
    commentaire_.destroy();
    commentaire_ = champ_nom_ = champ_adresse_ = champ_commentaire_ = {};
    ouvertures_.commentaire = false;
    // The item remembered at the opening: gone since, it changes nothing.
    if (valide)
        store_->bibliothèque.retouche(à.id, retouche);
    // Needed after a cancel as well, since the window covered a corner of the list.
    repeint(std::span(&à.liste, 1));
}

// --- The favourite entry -----------------------------------------------------------------------------

void Explorateur::ouvre_saisie_url()
{
    // The entry takes the place of the unclassified favourites, so it opens only on a page that
    // shows them.
    wl::Window gauche;
    for (auto& [l, w] : listes_)
        if (l == Liste::favoris(library::DocuNet::non_classé))
            gauche = w;
    // champ_nom_url_ also tells whether the entry is open; ferme_saisie_url tests it in the same
    // way.
    if (!gauche || champ_nom_url_)
        return;
    gauche.set_state(wl::Show::hidden); // it makes way for the entry
    modèle_->écarte_la_liste_gauche(true);
    // Without its final underscore, champ_nom_url is the identifier of the control; with it, the
    // member that holds the window.
    champ_nom_url_ = wl::create_control(app_, agenda_,
                                        {.kind = wl::ControlKind::edit,
                                         .id = champ_nom_url,
                                         .rect = rect_nom_url,
                                         .tab_stop = true,
                                         .border = true,
                                         .multiline = true});
    // A right click pastes an address over the whole field; with no text to paste the field has its own
    // menu.
    champ_adresse_url_ =
        wl::create_control(app_, agenda_,
                           {.kind = wl::ControlKind::edit,
                            .id = champ_adresse_url,
                            .rect = rect_adresse_url,
                            .text = std::string(adresse_initiale),
                            .tab_stop = true,
                            .border = true,
                            .multiline = true},
                           [](wl::Window champ, const wl::Event& e) {
                               const auto* u = std::get_if<wl::MouseUp>(&e);
                               if (!u || u->button != wl::MouseButton::right)
                                   return false;
                               const std::optional<std::string> presse_papiers = wl::clipboard_text(champ);
                               const auto collé = presse_papiers ? à_coller(*presse_papiers) : std::nullopt;
                               if (!collé)
                                   return false;
                               champ.set_text(*collé);
                               return true;
                           });
    // Set before repeint_tout, which goes through dispose_boutons: the flag makes it swap the left
    // scrolling buttons for those of the entry.
    ouvertures_.saisie_url = true;
    repeint_tout();
    champ_nom_url_.focus();
}

// A cancel closes at once. A validation closes only if voir_nouvelle_url finds nothing incomplete;
// otherwise the entry stays open with hints in the fields at fault.
void Explorateur::ferme_saisie_url(bool valide)
{
    if (!champ_nom_url_)
        return;
    if (valide) {
        auto incomplète =
            voir_nouvelle_url(store_->bibliothèque, champ_nom_url_.text(), champ_adresse_url_.text(),
                              [this](std::string_view l) { trace(l); });
        if (incomplète) {
            if (incomplète->son_erreur)
                joue(son_refus);
            // Selected, so that what the user types next replaces the hint.
            if (incomplète->indice_nom) {
                champ_nom_url_.set_text(indice_nom);
                wl::select_all_later(champ_nom_url_);
            }
            if (incomplète->indice_adresse) {
                champ_adresse_url_.set_text(indice_adresse);
                wl::select_all_later(champ_adresse_url_);
            }
            (incomplète->focus == Champ::nom ? champ_nom_url_ : champ_adresse_url_).focus();
            // Leaves the fields, the flag and the hidden list as they are, so the user can correct
            // and validate again.
            return;
        }
    }
    champ_nom_url_.destroy();
    champ_adresse_url_.destroy();
    champ_nom_url_ = champ_adresse_url_ = {};
    // Both the flag and the model must change before refait_page: dispose_boutons would keep the
    // left list hidden under a raised flag, and the new windows are built from the model's lists.
    ouvertures_.saisie_url = false;
    modèle_->écarte_la_liste_gauche(false);
    refait_page();
    repeint_tout();
}

} // namespace kavel::explorer::ui

namespace kavel::explorer::ui {

// --- The label window --------------------------------------------------------------------------------

void Explorateur::montre_étiquette(os::Point coin, const std::string& texte, bool survol)
{
    // A zoom label that already shows the text stays where it is.
    if (!survol && étiquette_ && étiquette_.visible() && texte == texte_étiquette_)
        return;
    // Created hidden and without size on first use, then kept: later calls only move it, show it
    // and repaint it.
    if (!étiquette_) {
        wl::WindowSpec spec{.title = "",
                            .rect = {0, 0, 0, 0},
                            .frame = wl::Frame::popup,
                            .parent = agenda_,
                            .visible = false,
                            .border = true,
                            .topmost = true,
                            .activates = false};
        spec.class_name = "KavelEtiquette";
        étiquette_ = app_.create_window(spec, [this](wl::Window w, const wl::Event& e) {
            // The text is read from the member at each paint, so a new text needs no new window,
            // only an invalidate.
            if (const auto* p = std::get_if<wl::Paint>(&e)) {
                w.set_transparent_text(true);
                w.set_text_colour(os::Colour::rgb(50, 40, 30));
                // The window is no taller than the text: the border takes the empty top row of its
                // letters and the lowest one of their descent.
                p->painter.draw_text({1, -1}, texte_étiquette_);
                return true;
            }
            return false;
        });
        étiquette_.set_back_colour(os::Colour::rgb(255, 250, 215));
        étiquette_.set_font(wl::FontSpec{"Courier New", 8, true, false, true});
    }
    // Compared before the member is overwritten: the sound marks a new hover text, and a repeat of
    // the same one is silent.
    if (survol && texte != texte_étiquette_)
        joue("survol");
    texte_étiquette_ = texte;
    // Measured with the label's own font, set at its creation. A text 70 wide and 14 high gives a
    // window of 73 by 14.
    const os::Size taille = étiquette_.painter().measure(texte);
    étiquette_.move_to(os::Rect::at(coin, {taille.width + 3, taille.height}));
    étiquette_.set_state(wl::Show::visible);
    // Moving a visible window does not by itself redraw a text that changed.
    étiquette_.invalidate();
}

// Serves hover and zoom labels alike. The window stays for reuse; forgetting y_zoom_ ends the
// watch on the pointer's distance from the press.
void Explorateur::cache_étiquette()
{
    y_zoom_.reset();
    if (étiquette_)
        étiquette_.set_state(wl::Show::hidden);
    // With the text forgotten, coming back to the same button plays the sound again.
    texte_étiquette_.clear();
}

// Returns whether the hover was dealt with: false only when the pointer enters a button that has
// no text.
bool Explorateur::survol(wl::Window bouton, bool dedans, std::optional<std::string> texte)
{
    if (!dedans) {
        cache_étiquette();
        return true;
    }
    if (!texte)
        return false;
    // Just above the button, or below it at the top of the screen.
    const os::Rect r = bouton.outer_rect();
    const os::Point haut = bouton.to_screen({0, 0});
    // With the button's top at 300 the label goes to 278. At 10, 10 - 22 is negative, so for a
    // button 20 high it goes to 10 + 20 + 4 = 34.
    const os::Point coin{haut.x, haut.y - 22 >= 0 ? haut.y - 22 : haut.y + r.height() + 4};
    montre_étiquette(coin, *texte, true);
    return true;
}

} // namespace kavel::explorer::ui
