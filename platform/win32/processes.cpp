#include "platform/os/processes.h"
#include "platform/win32/handle.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <vector>

namespace kavel::win32 {
namespace {

struct Child {
    os::AppId app;
    os::ProcessId process;
    KernelHandle handle;
};

/// The command interpreter of the system folder, whatever the environment names.
std::wstring interpreter()
{
    wchar_t folder[MAX_PATH] = {};
    const UINT size = GetSystemDirectoryW(folder, MAX_PATH);
    return size > 0 && size < MAX_PATH ? std::wstring(folder) + L"\\cmd.exe" : L"cmd.exe";
}

/// Creates the process of a command line, inheriting no handle.
std::optional<PROCESS_INFORMATION> create(std::wstring line, std::string_view working_folder, os::Show show,
                                          const wchar_t* program = nullptr)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    switch (show) {
    case os::Show::normal: startup.wShowWindow = SW_SHOWNORMAL; break;
    case os::Show::minimised: startup.wShowWindow = SW_SHOWMINNOACTIVE; break;
    case os::Show::program_default: startup.wShowWindow = SW_SHOWDEFAULT; break;
    }
    std::wstring folder = widen(working_folder);
    PROCESS_INFORMATION created = {};
    if (!CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &created))
        return std::nullopt;
    CloseHandle(created.hThread);
    return created;
}

/// A batch file goes to the interpreter with its arguments quoted and escaped; one whose arguments cannot
/// be passed so does not start.
std::optional<PROCESS_INFORMATION> create(const os::Command& command)
{
    if (!os::is_batch_file(command.program))
        return create(widen(command.line()), command.working_folder, command.show);
    std::optional<std::string> line = os::batch_line(command.program, command.parameters);
    if (!line)
        return std::nullopt;
    const std::wstring program = interpreter();
    return create(L"cmd.exe /d /v:off /s /c " + widen(*line), command.working_folder, command.show,
                  program.c_str());
}

bool wait_for(std::optional<PROCESS_INFORMATION> created)
{
    if (!created)
        return false;
    KernelHandle process(created->hProcess);
    WaitForSingleObject(process.get(), INFINITE);
    return true;
}

struct CloseRequest {
    DWORD process;
};

BOOL CALLBACK close_main_windows(HWND window, LPARAM request)
{
    DWORD owner_process = 0;
    GetWindowThreadProcessId(window, &owner_process);
    if (owner_process == reinterpret_cast<CloseRequest*>(request)->process && IsWindowVisible(window) &&
        !GetWindow(window, GW_OWNER))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

class WindowsProcesses : public os::Processes {
public:
    std::optional<os::Started> start(const os::Command& command) override
    {
        auto created = create(command);
        if (!created)
            return std::nullopt;
        Child child{++m_last_app, created->dwProcessId, KernelHandle(created->hProcess)};
        m_children.push_back(std::move(child));
        return os::Started{m_children.back().app, m_children.back().process};
    }

    std::vector<os::AppId> take_ended() override
    {
        std::vector<os::AppId> ended;
        std::erase_if(m_children, [&](const Child& child) {
            if (WaitForSingleObject(child.handle.get(), 0) != WAIT_OBJECT_0)
                return false;
            ended.push_back(child.app);
            return true;
        });
        return ended;
    }

    void ask_to_close(os::AppId app) override
    {
        for (const Child& child : m_children) {
            if (child.app == app && WaitForSingleObject(child.handle.get(), 0) == WAIT_TIMEOUT) {
                CloseRequest request{child.process};
                EnumWindows(close_main_windows, reinterpret_cast<LPARAM>(&request));
            }
        }
    }

    bool run(const os::Command& command) override { return wait_for(create(command)); }

    bool run_in_interpreter(std::string_view line) override
    {
        wchar_t interpreter[MAX_PATH] = {};
        DWORD size = GetEnvironmentVariableW(L"ComSpec", interpreter, MAX_PATH);
        std::wstring program = size > 0 && size < MAX_PATH ? interpreter : L"cmd.exe";
        return wait_for(create(L"\"" + program + L"\" /c " + widen(line), {}, os::Show::program_default));
    }

private:
    std::vector<Child> m_children;
    os::AppId m_last_app = 0;
};

} // namespace

std::unique_ptr<os::Processes> make_processes()
{
    return std::make_unique<WindowsProcesses>();
}

} // namespace kavel::win32
