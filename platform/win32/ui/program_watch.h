#pragma once

// Programs started on behalf of a window, which learns of each one's end by a `ProgramEnded` event.

#include "platform/os/processes.h"
#include "platform/win32/ui/window.h"

#include <chrono>
#include <unordered_map>

namespace kavel::ui {

class Application;

inline constexpr int error_cannot_start = 6171;

/// Start through it every program whose end matters: it takes every end that the processes report,
/// and those of programs that it did not start are dropped.
class ProgramWatch {
public:
    ProgramWatch(Application& app, os::Processes& processes,
                 std::chrono::milliseconds period = std::chrono::milliseconds(200));
    ProgramWatch(const ProgramWatch&) = delete;
    ProgramWatch& operator=(const ProgramWatch&) = delete;
    ~ProgramWatch();

    /// A program that cannot start is the runtime error `error_cannot_start`. The owner's
    /// `ProgramEnded` comes through its event queue.
    os::Started start(Window owner, const os::Command& command);
    void ask_to_close(os::AppId app) { m_processes.ask_to_close(app); }
    /// Looks for ended programs now, as the watch does on its own at every period.
    void look();

private:
    os::Processes& m_processes;
    std::chrono::milliseconds m_period;
    Window m_clock;
    unsigned m_timer = 0;
    std::unordered_map<os::AppId, Window> m_owners;
};

} // namespace kavel::ui
