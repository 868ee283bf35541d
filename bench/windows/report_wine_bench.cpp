// How long the explorer takes to fill the window of a report of many found items, as the user sees it.
//
//   report_wine_bench FOLDER ITEMS   FOLDER holds the product
//
// A waiting report of ITEMS found documents is left for the first user; the explorer is started, its start
// screen is clicked on that user, and the time runs from the moment the report's window exists to the
// moment its sorted list of found items holds them all and answers. The explorer is then ended. Exit code 2:
// over the budget.
#include "explorer/store/report.h"
#include "platform/facts/fact_file.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace kavel::store {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int id_trouvés = 10033, id_trouvés_triés = 22222;
constexpr double budget_s = 2.0;

/// The first window of that class among the descendants of `parent` (the top-level windows for none).
HWND find(HWND parent, const wchar_t* class_name)
{
    struct Search {
        const wchar_t* class_name = nullptr;
        HWND found = nullptr;
    } search{class_name};
    auto test = [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (CompareStringOrdinal(name, -1, s->class_name, -1, FALSE) != CSTR_EQUAL)
            return TRUE;
        s->found = window;
        return FALSE;
    };
    if (parent)
        EnumChildWindows(parent, test, reinterpret_cast<LPARAM>(&search));
    else
        EnumWindows(test, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

template<typename Condition>
bool wait_for(Condition condition, Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        Sleep(2);
    }
    return true;
}

int run(const std::wstring& folder, std::size_t items)
{
    auto files = win32::make_files();
    Listing listing;
    for (std::size_t i = 0; i < items; ++i)
        listing.docu_découvert.append(DocuDécouvert{"C:\\Documents\\Dossier " + std::to_string(i % 97) +
                                                    "\\Note " + std::to_string(i) + ".txt"});
    facts::save(*files, win32::narrow(folder) + "\\moi.sig", listing);

    std::wstring command = L"\"" + folder + L"\\folvarin.exe\"";
    STARTUPINFOW start{.cb = sizeof(STARTUPINFOW)};
    PROCESS_INFORMATION explorer{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &start,
                        &explorer)) {
        std::fprintf(stderr, "the explorer could not start\n");
        return 1;
    }
    auto end = [&](int status) {
        TerminateProcess(explorer.hProcess, 0);
        WaitForSingleObject(explorer.hProcess, 20000);
        CloseHandle(explorer.hThread);
        CloseHandle(explorer.hProcess);
        return status;
    };

    HWND agenda = nullptr, cover = nullptr, report = nullptr, found = nullptr;
    if (!wait_for(
            [&] { return (agenda = find(nullptr, L"KavelAgenda")) && (cover = find(agenda, L"couverture")); },
            std::chrono::seconds(120))) {
        std::fprintf(stderr, "no start screen\n");
        return end(1);
    }
    // The first user's tab of the start screen.
    const LPARAM at = MAKELPARAM(520, 50);
    PostMessageW(cover, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(cover, WM_LBUTTONUP, 0, at);

    if (!wait_for([&] { return (report = find(agenda, L"KavelModifications")) != nullptr; },
                  std::chrono::seconds(120))) {
        std::fprintf(stderr, "no report\n");
        return end(1);
    }
    const auto opened = Clock::now();
    // The found list as the search fills it, then its sorted copy.
    std::optional<double> streamed;
    const bool filled = wait_for(
        [&] {
            DWORD_PTR count = 0;
            if (HWND unsorted = GetDlgItem(report, id_trouvés);
                !streamed && unsorted &&
                SendMessageTimeoutW(unsorted, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 100, &count) && count >= items)
                streamed = std::chrono::duration<double>(Clock::now() - opened).count();
            found = GetDlgItem(report, id_trouvés_triés);
            return found && SendMessageTimeoutW(found, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 100, &count) &&
                   count >= items;
        },
        std::chrono::seconds(120));
    const double seconds = std::chrono::duration<double>(Clock::now() - opened).count();
    if (!filled) {
        std::fprintf(stderr, "the report never held its %zu items\n", items);
        return end(1);
    }
    std::printf(
        "report of %zu found items filled in %.3f s (budget %.1f s)%s; the search's list full after %.3f s\n",
        items, seconds, budget_s, seconds > budget_s ? "  OVER BUDGET" : "", streamed.value_or(-1));
    return end(seconds > budget_s ? 2 : 0);
}

} // namespace
} // namespace kavel::store

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: report_wine_bench FOLDER ITEMS\n");
        return 1;
    }
    wchar_t folder[MAX_PATH];
    if (!GetFullPathNameW(argv[1], MAX_PATH, folder, nullptr))
        return 1;
    return kavel::store::run(folder, std::wcstoul(argv[2], nullptr, 10));
}
