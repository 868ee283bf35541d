#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavel::os {

/// How a started program's first window shows; `program_default` leaves it to the program itself.
enum class Show { normal, minimised, program_default };

/// What to start. It never goes through a command interpreter as a line to parse: a batch file is handed to
/// the interpreter with each of its arguments quoted and escaped (`batch_line`), or not started.
struct Command {
    /// One file name, blanks and all. Without a folder it is looked up as Windows does, beside this program
    /// first.
    std::string program;
    /// The rest of the command line, as the program will see it: pass a path or an address through `quoted`.
    std::string parameters = {};
    std::string working_folder = {}; ///< Empty for our own.
    Show show = Show::normal;

    std::string line() const;
    friend bool operator==(const Command&, const Command&) = default;
};

/// The text as exactly one argument of a command line, whatever blanks, quotes and backslashes it holds.
std::string quoted(std::string_view argument);

/// Whether Windows runs the program through the command interpreter: a ".bat" or ".cmd" file.
bool is_batch_file(std::string_view program);

/// The arguments of a command line, split as Windows programs split theirs: the reverse of `quoted`.
std::vector<std::string> split_arguments(std::string_view line);

/// What the command interpreter is given after "/d /v:off /s /c " to run a batch file with these
/// parameters: the program and each argument between quotes, so that nothing in them is read as the
/// interpreter's syntax. Nothing when a text holds what cannot be passed so: a double quote, a percent sign
/// (the interpreter expands it whatever quotes surround it), a line break or another control character.
std::optional<std::string> batch_line(std::string_view program, std::string_view parameters);

/// Names one start for the life of this program: unlike a process id, it is never reused.
using AppId = std::int32_t;
using ProcessId = std::uint32_t;

struct Started {
    AppId app = 0;
    ProcessId process = 0;
};

class Processes {
public:
    virtual ~Processes() = default;

    /// Does not wait. The program inherits no handle.
    virtual std::optional<Started> start(const Command& command) = 0;

    /// The started programs that have ended since the last call, each told once. Poll it from a timer.
    virtual std::vector<AppId> take_ended() = 0;

    /// Posts a close request to the program's main window; nothing happens if it has ended or has none.
    virtual void ask_to_close(AppId app) = 0;

    /// Waits for the program's end; false if it could not start.
    virtual bool run(const Command& command) = 0;

    /// Has the command interpreter run `line` and waits for its end. Only for text whose purpose is to be
    /// run. Its window shows as the interpreter chooses, as with `Show::program_default`.
    virtual bool run_in_interpreter(std::string_view line) = 0;
};

} // namespace kavel::os
