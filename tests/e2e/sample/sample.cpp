// A small notebook that proves the end-to-end harness until the real programs are there: what is typed
// and added goes into the list and into carnet.txt in the current folder, which is read back at start.

#include <windows.h>

#include <string>

namespace {

enum : int { edit_id = 100, add_id = 101, list_id = 102 };

// The list box has no sort style, so lines stay in the order added, which is also their order in
// the file.
void add_line(HWND list, const std::wstring& line)
{
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

// Fills the list from at most 64 KB of the file. When there is no file yet, as on a first start,
// the list stays empty.
void load(HWND list)
{
    HANDLE file =
        CreateFileW(L"carnet.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string bytes(64 * 1024, '\0');
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    // Cuts the buffer to what was read; otherwise its zero bytes would be taken for text. A failed
    // read leaves `got` at 0 and adds nothing.
    bytes.resize(got);
    std::wstring line;
    for (char c : bytes) {
        if (c == '\r')
            continue;
        // A line is added when its line feed comes: "ab\r\n" gives "ab".
        if (c == '\n') {
            add_line(list, line);
            line.clear();
        } else {
            // Going through unsigned char keeps byte 0xE9 as U+00E9; a signed char would be
            // extended to 0xFFE9.
            line += static_cast<wchar_t>(static_cast<unsigned char>(c));
        }
    }
}

void add(HWND window)
{
    HWND edit = GetDlgItem(window, edit_id);
    wchar_t text[256] = {};
    // Takes at most 255 characters, the last place being kept for the terminator.
    GetWindowTextW(edit, text, 256);
    if (!text[0])
        return;
    add_line(GetDlgItem(window, list_id), text);
    SetWindowTextW(edit, L"");
    // Append access puts each line after those already there, and OPEN_ALWAYS creates the file for
    // the first one.
    HANDLE file =
        CreateFileW(L"carnet.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    std::string line;
    // One byte a character, matching what `load` reads back: é is stored as 0xE9, while € (U+20AC)
    // becomes '?'.
    for (const wchar_t* c = text; *c; ++c)
        line += *c < 256 ? static_cast<char>(*c) : '?';
    line += "\r\n";
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_CREATE: {
        auto instance = reinterpret_cast<CREATESTRUCTW*>(lparam)->hInstance;
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                        10, 10, 200, 24, window, reinterpret_cast<HMENU>(edit_id), instance, nullptr);
        CreateWindowW(L"BUTTON", L"Ajouter", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 220, 10,
                      90, 24, window, reinterpret_cast<HMENU>(add_id), instance, nullptr);
        HWND list =
            CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 44,
                            300, 150, window, reinterpret_cast<HMENU>(list_id), instance, nullptr);
        // Must follow the creation of the list box, which receives the lines.
        load(list);
        return 0;
    }
    // The edit field's notifications arrive here too, with id 100, and are ignored.
    case WM_COMMAND:
        if (LOWORD(wparam) == add_id)
            add(window);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = L"CarnetEssai";
    RegisterClassW(&window_class);
    // WM_CREATE is handled inside this call, so the saved lines are listed before the window is
    // shown.
    HWND window = CreateWindowW(L"CarnetEssai", L"Carnet d'essai", WS_OVERLAPPEDWINDOW, 100, 100, 340, 250,
                                nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    // Stops on WM_QUIT, which gives 0, and on an error, which gives -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Lets Tab move between the field and the button. A message handled here must not be
        // dispatched again.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
