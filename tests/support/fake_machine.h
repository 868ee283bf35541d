/*
 * Stands in for the machine's services in tests: the test sets public fields to choose the
 * answers, runs the code through the os interfaces, then reads what was recorded. FakeMachine owns
 * one fake of each kind and hands them out together through `services`. Nothing happens by itself
 * here: programs end and time passes only through calls or fields.
 */
#pragma once

#include "platform/os/machine.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_files.h"

#include <deque>
#include <utility>

namespace kavel::testing {

class FakeShell : public os::Shell {
public:
    std::map<std::string, std::string>
        associations; ///< From an extension in capitals (".TXT") to its program.
    os::ShellResult result = os::ShellResult::done; ///< Of `open` and `print`.
    std::deque<std::string> files_to_choose;        ///< One per dialog; when none is left, the user cancels.

    std::vector<std::string> opened;
    std::vector<std::string> printed;
    std::vector<os::FileDialog> dialogs;

    std::optional<std::string> find_executable(std::string_view document) override;
    os::ShellResult open(std::string_view item) override;
    os::ShellResult print(std::string_view document) override;
    std::optional<std::string> choose_file(const os::FileDialog& dialog) override;
    std::string windows_folder() override { return "C:\\Windows"; }
};

/// The Nth program started has the application id N and the process id `process_of(N)`.
class FakeProcesses : public os::Processes {
public:
    // Keeps the two kinds of id apart: application 1 is process 1001, application 2 is process
    // 1002.
    static constexpr os::ProcessId process_of(os::AppId app)
    {
        return 1000 + static_cast<os::ProcessId>(app);
    }
    // Queues the end of a program until `take_ended` collects it; that call empties the queue, so
    // each end is reported once.
    void end(os::AppId app) { m_ended.push_back(app); }

    // Governs `start`, `run` and `run_in_interpreter` alike.
    bool can_start = true;

    std::vector<os::Command> started;
    std::vector<os::AppId> asked_to_close;
    std::vector<os::Command> ran;
    std::vector<std::string> interpreted;

    std::optional<os::Started> start(const os::Command& command) override;
    std::vector<os::AppId> take_ended() override { return std::exchange(m_ended, {}); }
    // Only noted: the program goes on until the test calls `end`.
    void ask_to_close(os::AppId app) override { asked_to_close.push_back(app); }
    bool run(const os::Command& command) override;
    bool run_in_interpreter(std::string_view line) override;

private:
    std::vector<os::AppId> m_ended;
};

struct FakeClock : os::Clock {
    os::LocalTime time = {.year = 2024, .month = 3, .day = 15, .hour = 10, .minute = 30};
    std::int64_t elapsed = 0;
    int step = 0; ///< Added to `elapsed` each time that it is read.

    os::LocalTime now() override { return time; }
    // The step is added before the value is returned: from 0 with a step of 5, the first read
    // gives 5 and the second 10. With a step of 0, time stands still between sleeps.
    std::int64_t ticks() override { return elapsed += step; }
    // Returns at once and moves `elapsed` only; `time` stays as the test set it.
    void sleep(int milliseconds) override { elapsed += milliseconds; }
};

struct FakeSound : os::Sound {
    std::vector<std::string> played;

    void play(std::string_view path) override { played.emplace_back(path); }
    void play_to_end(std::string_view path) override { play(path); }
};

struct FakeMachine {
    FakeFiles files;
    FakeShell shell;
    FakeProcesses processes;
    FakeDesktop desktop;
    FakeClock clock;
    FakeSound sound;

    // The initialisers go by position, so their order must follow what os::Machine expects.
    os::Machine services() { return {files, shell, processes, desktop, clock, sound}; }
};

} // namespace kavel::testing
