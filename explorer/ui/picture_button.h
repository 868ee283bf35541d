#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/win32/ui/application.h"
#include "platform/win32/ui/gdi.h"

namespace kavel::explorer::ui {

namespace wl = kavel::ui;

/// How a button acts: on the release (toolbar), or at once and again while held (scrolling).
enum class Déclenchement { au_relâcher, répété };

/// What a button tells its owner.
struct ActionsBouton {
    /// A plain left click, or each step of a held scroll button.
    std::function<void()> souris;
    /// Space or Enter while it has the focus; for a button that repeats, also a click with Shift, Ctrl or
    /// Alt held.
    std::function<void()> clavier;
    /// The pointer over the button, for its hover label; `dedans` is false once it has left. False when the
    /// button has no label to show.
    std::function<bool(wl::Window bouton, bool dedans)> survol;
    /// Paints the button instead of its bare picture.
    std::function<void(wl::Window bouton, wl::Painter& p)> peint;
};

/// A picture button of our own, drawn with whatever picture `image` holds when it paints: no double click, no
/// pressed look, no click reported twice. A press takes the focus, so the keyboard reaches it afterwards.
wl::Window crée_bouton(wl::Application& app, wl::Window parent, int id, os::Rect rect,
                       const std::optional<wl::Picture>* image, Déclenchement déclenchement,
                       ActionsBouton actions);

} // namespace kavel::explorer::ui
