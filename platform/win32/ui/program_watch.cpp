/*
 * Starts programs for windows and polls for their ends with a timer on a message-only window,
 * posting each end to the window that asked. The map from program to owner also governs the timer:
 * `start` sets it going when it is not running, and `look` stops it once no program is awaited.
 */
#include "platform/win32/ui/program_watch.h"

#include "platform/text/runtime_error.h"
#include "platform/win32/ui/application.h"
#include "platform/win32/ui/messages.h"

namespace kavel::ui {

ProgramWatch::ProgramWatch(Application& app, os::Processes& processes, std::chrono::milliseconds period)
    : m_processes(processes), m_period(period)
{
    m_clock = app.create_window({.title = "",
                                 .rect = {},
                                 .parent = Window(HWND_MESSAGE),
                                 .visible = false,
                                 .class_name = "KavelProgramWatch"},
                                [this](Window, const Event& event) {
                                    if (!std::holds_alternative<TimerTick>(event))
                                        return false;
                                    look();
                                    return true;
                                });
}

ProgramWatch::~ProgramWatch()
{
    // The window's handler holds `this`, so the window must not outlive the watch.
    m_clock.destroy();
}

os::Started ProgramWatch::start(Window owner, const os::Command& command)
{
    const auto started = m_processes.start(command);
    if (!started)
        throw RuntimeError(error_cannot_start, "Impossible de lancer " + command.program);
    m_owners[started->app] = owner;
    if (!m_timer)
        m_timer = m_clock.start_timer(m_period);
    return *started;
}

void ProgramWatch::look()
{
    for (os::AppId ended : m_processes.take_ended()) {
        const auto found = m_owners.find(ended);
        if (found == m_owners.end())
            continue;
        // Posted, not sent: the owner's handler runs later, so a handler that calls `start` cannot
        // change `m_owners` between the lookup and the erase.
        PostMessageW(found->second.handle(), program_ended_message, static_cast<WPARAM>(ended), 0);
        m_owners.erase(found);
    }
    if (m_owners.empty() && m_timer) {
        m_clock.stop_timer(m_timer);
        // Zero means stopped, and lets the next `start` create a timer again.
        m_timer = 0;
    }
}

} // namespace kavel::ui
