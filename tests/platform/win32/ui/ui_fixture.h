#pragma once

// What the window library's tests share: an application whose program errors are kept, not shown, and
// plain windows whose events are recorded.

#include "platform/win32/ui/application.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

namespace kavel::ui::testing {

/// The position of an event kind in `Event`.
template<typename Kind, typename... Kinds>
constexpr std::size_t index_of(std::variant<Kinds...>*)
{
    std::size_t index = 0;
    ((std::is_same_v<Kind, Kinds> ? false : (++index, true)) && ...);
    return index;
}
template<typename Kind>
constexpr std::size_t kind = index_of<Kind>(static_cast<Event*>(nullptr));

class UiTest : public ::testing::Test {
protected:
    UiTest() : app([this](const ProgramError& error) { errors.push_back(error); }) {}

    /// A visible popup window on top of the others, whose events go to `handler` and are recorded.
    Window make_window(const Handler& handler = {}, os::Rect rect = {100, 100, 400, 300})
    {
        return app.create_window({.title = "Essai", .rect = rect, .topmost = true},
                                 [this, handler](Window window, const Event& event) {
                                     events.push_back(event.index());
                                     return handler ? handler(window, event) : false;
                                 });
    }

    /// Runs the program's events until `done` holds; false if it did not within the time.
    bool pump_until(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(3000))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            app.pump();
            Sleep(5);
        }
        return true;
    }

    /// Whether `window` is in front, where the user's keys go. Another program on the same display may have
    /// taken the front since it opened: it is asked back, as the user's click on it would, and the caller
    /// looks again at its next tick; after a few seconds of this it goes on as it is.
    bool in_front(HWND window)
    {
        if (GetForegroundWindow() == window || ++front_requests > 250)
            return true;
        SetForegroundWindow(window);
        return false;
    }

    template<typename Kind>
    int count() const
    {
        int n = 0;
        for (std::size_t index : events)
            n += index == kind<Kind>;
        return n;
    }

    std::vector<ProgramError> errors;
    std::vector<std::size_t> events;
    int front_requests = 0;
    Application app;
};

} // namespace kavel::ui::testing
