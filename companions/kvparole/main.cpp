// kvparole.exe: the speech side of the voice shell, for machines without a speech program of their own.

#include <windows.h>

#include <objbase.h>

#include "companions/kvparole/speech_side.h"
#include "platform/win32/machine.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code = 0;
    {
        auto fichiers = kavel::win32::make_files();
        kavel::kvparole::CôtéParole côté(instance, *fichiers);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!IsDialogMessageW(côté.fenêtre(), &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        code = static_cast<int>(msg.wParam);
    }
    CoUninitialize();
    return code;
}
