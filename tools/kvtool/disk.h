/*
 * Supplies the operating system interfaces that a session needs on the command line. Files and
 * clock act on the real machine, while the shell and process versions have fixed answers, so the
 * session can run without starting anything.
 */
#pragma once

#include "platform/os/clock.h"
#include "platform/os/files.h"
#include "platform/os/processes.h"
#include "platform/os/shell.h"

namespace kavel::kvtool {

/// The files of the machine that kvtool runs on; a backslash in a path separates folders.
class DiskFiles : public os::Files {
public:
    std::optional<os::Entry> examine(std::string_view path) override;
    std::vector<os::Entry> list(std::string_view folder) override;
    std::string current_folder() override;
    // The same answer for any letter, without looking at the machine.
    os::DriveType drive_type(char) override { return os::DriveType::fixed; }
    // No figure is given, which callers must be ready for.
    std::optional<os::DiskSpace> disk_space(std::string_view) override { return std::nullopt; }
    std::string read(std::string_view path) override;
    void save(std::string_view path, std::string_view bytes) override;
    std::unique_ptr<os::OutputFile> open(std::string_view path, os::OpenMode mode) override;
    void rename(std::string_view from, std::string_view to) override;
    void remove(std::string_view path) override;
    void set_current_folder(std::string_view folder) override;
};

// now() is local wall time, for dates; ticks() counts milliseconds on a clock that never goes
// back, for durations.
struct SystemClock : os::Clock {
    os::LocalTime now() override;
    std::int64_t ticks() override;
    void sleep(int milliseconds) override;
};

/// kvtool starts nothing and shows no dialog.
struct NoShell : os::Shell {
    std::optional<std::string> find_executable(std::string_view) override { return std::nullopt; }
    os::ShellResult open(std::string_view) override { return os::ShellResult::failed; }
    os::ShellResult print(std::string_view) override { return os::ShellResult::failed; }
    std::optional<std::string> choose_file(const os::FileDialog&) override { return std::nullopt; }
    // The current folder stands in, so paths built from it stay relative.
    std::string windows_folder() override { return "."; }
};

// Since start never yields an application, take_ended has none to report and ask_to_close has none
// to close.
struct NoProcesses : os::Processes {
    std::optional<os::Started> start(const os::Command&) override { return std::nullopt; }
    std::vector<os::AppId> take_ended() override { return {}; }
    void ask_to_close(os::AppId) override {}
    bool run(const os::Command&) override { return false; }
    bool run_in_interpreter(std::string_view) override { return false; }
};

} // namespace kavel::kvtool
