// Stands in for any program that the voice shell starts: it writes its command line, its working folder
// and the WM_USER messages it gets to NAME.log beside itself, NAME being its file name. When NAME.sauve
// exists beside it, a close request is answered with a save question of its own (yes, no, cancel).
// Started with --dire PHRASE, it hands the phrase to the bubble as a recogniser does, and ends.

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

enum : int { id_oui = 1, id_non = 2, id_annuler = 3 };

std::wstring g_base; // The program's path without its extension.
HWND g_question = nullptr;

void note(const std::wstring& line)
{
    HANDLE file = CreateFileW((g_base + L".log").c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    bytes.back() = '\n';
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool asks_to_save()
{
    return GetFileAttributesW((g_base + L".sauve").c_str()) != INVALID_FILE_ATTRIBUTES;
}

LRESULT CALLBACK question_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
        HWND owner = GetWindow(window, GW_OWNER);
        switch (LOWORD(wparam)) {
        case id_oui:
            note(L"enregistre");
            DestroyWindow(owner);
            return 0;
        case id_non:
            note(L"n'enregistre pas");
            DestroyWindow(owner);
            return 0;
        case id_annuler:
            note(L"annule");
            EnableWindow(owner, TRUE);
            DestroyWindow(window);
            g_question = nullptr;
            return 0;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void ask(HWND owner, HINSTANCE instance)
{
    note(L"demande");
    g_question = CreateWindowExW(WS_EX_DLGMODALFRAME, L"KavelEssaiQuestion", L"Essai",
                                 WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 320, 140, owner, nullptr,
                                 instance, nullptr);
    CreateWindowW(L"STATIC", L"Enregistrer les modifications ?", WS_CHILD | WS_VISIBLE, 10, 10, 290, 20,
                  g_question, nullptr, instance, nullptr);
    int x = 10;
    for (auto [id, text] : {std::pair{id_oui, L"&Oui"}, {id_non, L"&Non"}, {id_annuler, L"Annuler"}}) {
        CreateWindowW(L"BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 60, 90, 26, g_question,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        x += 100;
    }
    EnableWindow(owner, FALSE);
    SetForegroundWindow(g_question);
}

LRESULT CALLBACK main_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_USER: note(L"message " + std::to_wstring(wparam) + L" " + std::to_wstring(lparam)); return 0;
    case WM_CLOSE:
        note(L"fermeture demandée");
        if (asks_to_save()) {
            if (!g_question)
                ask(window, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)));
            return 0;
        }
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        note(L"fin");
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

/// The phrase as the recogniser hands it over: Windows-1252 bytes, tagged. 0 when the bubble took the phrase;
/// 2 when there is no bubble, 3 when it did not take it within 30 s. The time it took goes to the log.
int dire(const wchar_t* phrase)
{
    HWND bubble = FindWindowW(L"KavelBulle", nullptr);
    if (!bubble)
        return 2;
    int size = WideCharToMultiByte(1252, 0, phrase, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(1252, 0, phrase, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    COPYDATASTRUCT data{0x4B56, static_cast<DWORD>(bytes.size()), bytes.data()};
    DWORD_PTR answer = 0;
    const ULONGLONG sent = GetTickCount64();
    // A shell busy for a few seconds on a loaded machine is not hung: it is waited for, within a limit.
    const bool taken = SendMessageTimeoutW(bubble, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                           SMTO_NORMAL, 30000, &answer) != 0;
    note(std::wstring(taken ? L"dit en " : L"pas pris en ") + std::to_wstring(GetTickCount64() - sent) +
         L" ms : " + phrase);
    return taken ? 0 : 3;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    g_base = path;
    std::wstring name = g_base.substr(g_base.find_last_of(L'\\') + 1);
    g_base.resize(g_base.size() - 4);

    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments && count == 3 && std::wstring(arguments[1]) == L"--dire")
        return dire(arguments[2]);

    name.resize(name.size() - 4);
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    note(std::wstring(L"démarre ") + GetCommandLineW());
    note(std::wstring(L"dossier ") + folder);

    WNDCLASSW main_class{};
    main_class.lpfnWndProc = main_proc;
    main_class.hInstance = instance;
    main_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    main_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    main_class.lpszClassName = L"KavelEssai";
    RegisterClassW(&main_class);
    WNDCLASSW question_class = main_class;
    question_class.lpfnWndProc = question_proc;
    question_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    question_class.lpszClassName = L"KavelEssaiQuestion";
    RegisterClassW(&question_class);

    HWND window = CreateWindowW(L"KavelEssai", name.c_str(), WS_OVERLAPPEDWINDOW, 60, 60, 400, 300, nullptr,
                                nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
