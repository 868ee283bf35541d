#pragma once

#include "platform/os/machine.h"
#include "platform/os/shell_helpers.h"

#include <memory>

namespace kavel::win32 {

std::unique_ptr<os::Files> make_files();
std::unique_ptr<os::Shell> make_shell();
std::unique_ptr<os::Processes> make_processes();
std::unique_ptr<os::Desktop> make_desktop();
std::unique_ptr<os::Clock> make_clock();
std::unique_ptr<os::Sound> make_sound();
/// Through tobl.dll and folvdll.dll, loaded by name for each call.
std::unique_ptr<os::ShellHelpers> make_shell_helpers();

/// Owns the services of the real machine.
struct Machine {
    std::unique_ptr<os::Files> files = make_files();
    std::unique_ptr<os::Shell> shell = make_shell();
    std::unique_ptr<os::Processes> processes = make_processes();
    std::unique_ptr<os::Desktop> desktop = make_desktop();
    std::unique_ptr<os::Clock> clock = make_clock();
    std::unique_ptr<os::Sound> sound = make_sound();
    std::unique_ptr<os::ShellHelpers> shell_helpers = make_shell_helpers();

    os::Machine services() const { return {*files, *shell, *processes, *desktop, *clock, *sound}; }
};

} // namespace kavel::win32
