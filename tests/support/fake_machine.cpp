/*
 * Answers from fields that the test sets beforehand and records requests in public lists, so
 * nothing real is opened, printed or launched. `open` and `print` record the item whatever
 * `result` says, whereas a start or run turned down by `can_start` leaves no record and uses up no
 * id.
 */
#include "tests/support/fake_machine.h"

#include "platform/text/case.h"
#include "platform/text/path.h"

namespace kavel::testing {

std::optional<std::string> FakeShell::find_executable(std::string_view document)
{
    // A lone quote is both first and last character; the length check keeps it from passing for a
    // pair.
    if (document.size() >= 2 && document.front() == '"' && document.back() == '"')
        document = document.substr(1, document.size() - 2);
    auto found = associations.find(text::upper(text::extension_of(document)));
    if (found == associations.end())
        return std::nullopt;
    return found->second;
}

os::ShellResult FakeShell::open(std::string_view item)
{
    opened.emplace_back(item);
    return result;
}

os::ShellResult FakeShell::print(std::string_view document)
{
    printed.emplace_back(document);
    return result;
}

std::optional<std::string> FakeShell::choose_file(const os::FileDialog& dialog)
{
    // Recorded before the answer is known, so a cancelled dialog is listed too.
    dialogs.push_back(dialog);
    if (files_to_choose.empty())
        return std::nullopt;
    std::string chosen = std::move(files_to_choose.front());
    files_to_choose.pop_front();
    return chosen;
}

std::optional<os::Started> FakeProcesses::start(const os::Command& command)
{
    if (!can_start)
        return std::nullopt;
    started.push_back(command);
    // Taken after the push, so ids begin at 1; emptying `started` in mid-test would hand out the
    // same ids again.
    auto app = static_cast<os::AppId>(started.size());
    return os::Started{app, process_of(app)};
}

bool FakeProcesses::run(const os::Command& command)
{
    if (!can_start)
        return false;
    ran.push_back(command);
    return true;
}

bool FakeProcesses::run_in_interpreter(std::string_view line)
{
    if (!can_start)
        return false;
    interpreted.emplace_back(line);
    return true;
}

} // namespace kavel::testing
