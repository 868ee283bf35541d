/*
 * Turns raw mouse, timer, capture and key events into the callbacks of the button's owner. Each
 * button keeps its state in an ÉtatBouton that its event handler holds. The mouse capture serves
 * first the hover label, then the press that follows it. A press ends on a release, a lost capture
 * or the button's destruction, and for a repeating button also when the pointer leaves.
 */
#include "explorer/ui/picture_button.h"

#include <memory>
#include <utility>

#include "explorer/scrolling.h"

namespace kavel::explorer::ui {
namespace {

constexpr unsigned touche_espace = 0x20;
constexpr unsigned touche_entrée = 0x0D;

struct ÉtatBouton {
    // Read again at each paint, so the picture may be loaded or replaced after the button is made.
    // The optional pointed to must outlive the button.
    const std::optional<wl::Picture>* image;
    Déclenchement déclenchement;
    ActionsBouton actions;
    bool pressé = false;
    bool avec_touches = false; ///< The press was made with Shift, Ctrl or Alt.
    bool survolé = false;      ///< Its hover label shows: it holds the mouse until the pointer leaves.
    // Zero while no timer runs.
    unsigned minuterie = 0;
};

// Ends a press without acting. Each flag is cleared before the mouse is released, so a CaptureLost
// arriving during the release finds nothing left to undo.
void arrête(wl::Window bouton, ÉtatBouton& é)
{
    if (é.minuterie) {
        bouton.stop_timer(é.minuterie);
        é.minuterie = 0;
    }
    if (é.pressé) {
        é.pressé = false;
        wl::Window::release_mouse();
    }
}

} // namespace

wl::Window crée_bouton(wl::Application& app, wl::Window parent, int id, os::Rect rect,
                       const std::optional<wl::Picture>* image, Déclenchement déclenchement,
                       ActionsBouton actions)
{
    // Shared, so that every copy of the handler works on the same state.
    auto é = std::make_shared<ÉtatBouton>(ÉtatBouton{image, déclenchement, std::move(actions)});
    wl::WindowSpec spec{.title = "", .rect = rect, .frame = wl::Frame::child, .parent = parent, .id = id};
    spec.class_name = "KavelBouton";
    return app.create_window(spec, [é](wl::Window bouton, const wl::Event& event) {
        if (const auto* p = std::get_if<wl::Paint>(&event)) {
            if (é->actions.peint)
                é->actions.peint(bouton, p->painter);
            else if (é->image && *é->image)
                p->painter.draw_picture(**é->image, {0, 0});
            else
                p->painter.draw_text({0, 10}, "Abcdefg", wl::TextAnchor::baseline_left);
            return true;
        }
        const wl::MouseButtonEvent* bas = std::get_if<wl::MouseDown>(&event);
        if (!bas)
            bas = std::get_if<wl::DoubleClick>(&event); // a fast second click is one more click
        if (bas && bas->button == wl::MouseButton::left) {
            // The press takes over from the hover label. The flag is cleared before the callback,
            // so the label is taken down only once.
            if (std::exchange(é->survolé, false) && é->actions.survol)
                é->actions.survol(bouton, false);
            bouton.focus();
            arrête(bouton, *é);
            é->pressé = true;
            // Kept from the press: letting go of Shift before the mouse button changes nothing.
            é->avec_touches = bas->modifiers != wl::held::none;
            bouton.capture_mouse();
            if (é->déclenchement == Déclenchement::répété && !é->avec_touches) {
                if (é->actions.souris)
                    é->actions.souris();
                é->minuterie = bouton.start_timer(std::chrono::milliseconds(attente_répétition_ms));
            }
            return true;
        }
        if (std::holds_alternative<wl::TimerTick>(event)) {
            // A tick still waiting when the press ended is ignored here.
            if (!é->pressé || !é->minuterie)
                return true;
            // The timer is stopped while the action runs and started anew afterwards, so slow
            // steps do not pile up. If the action itself ended the press, no new timer starts.
            bouton.stop_timer(é->minuterie);
            if (é->actions.souris)
                é->actions.souris();
            é->minuterie =
                é->pressé ? bouton.start_timer(std::chrono::milliseconds(période_répétition_ms)) : 0;
            return true;
        }
        if (const auto* haut = std::get_if<wl::MouseUp>(&event);
            haut && haut->button == wl::MouseButton::left) {
            // Copied first, because arrête clears the press. The action comes last, with the
            // button already at rest, since it may destroy the button, as the report's close
            // button does.
            const bool pressé = é->pressé, avec_touches = é->avec_touches;
            arrête(bouton, *é);
            if (!pressé)
                return true;
            // A button that acts on the release looks at the mouse button alone; one that repeats leaves a
            // press with Shift, Ctrl or Alt to its click, as the keyboard's.
            if (é->déclenchement == Déclenchement::répété) {
                if (avec_touches && é->actions.clavier)
                    é->actions.clavier();
            } else if (é->actions.souris) {
                é->actions.souris();
            }
            return true;
        }
        if (const auto* m = std::get_if<wl::MouseMove>(&event)) {
            // While the mouse is captured, moves outside the button still come here, which is how
            // leaving is noticed.
            const bool dedans = bouton.client_rect().contains(m->at);
            // A repeating press that leaves is over: coming back does not resume it, and its later
            // release does nothing.
            if (é->pressé && é->déclenchement == Déclenchement::répété && !dedans)
                arrête(bouton, *é);
            // Comparing with the last known state gives one call for each crossing, not one for
            // each move.
            if (!é->pressé && m->modifiers == wl::held::none && é->actions.survol && dedans != é->survolé) {
                if (!dedans) {
                    é->survolé = false;
                    wl::Window::release_mouse();
                    é->actions.survol(bouton, false);
                } else if (é->actions.survol(bouton, true)) {
                    // Held until the pointer leaves, so that the label goes with it; a button with no
                    // label leaves the mouse alone.
                    é->survolé = true;
                    bouton.capture_mouse();
                }
            }
            return false;
        }
        if (std::holds_alternative<wl::CaptureLost>(event)) {
            // Another window took the mouse: the press ends with no action, the hover label goes.
            if (é->minuterie) {
                bouton.stop_timer(é->minuterie);
                é->minuterie = 0;
            }
            é->pressé = false;
            if (std::exchange(é->survolé, false) && é->actions.survol)
                é->actions.survol(bouton, false);
            return true;
        }
        if (const auto* k = std::get_if<wl::KeyDown>(&event);
            k && (k->key == touche_espace || k->key == touche_entrée)) {
            if (é->actions.clavier)
                é->actions.clavier();
            return true;
        }
        if (std::holds_alternative<wl::Destroyed>(event)) {
            // Otherwise the label, a window apart from the button, would stay on the screen after
            // it.
            if (std::exchange(é->survolé, false) && é->actions.survol)
                é->actions.survol(bouton, false);
            arrête(bouton, *é);
        }
        return false;
    });
}

} // namespace kavel::explorer::ui
