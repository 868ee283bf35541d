// kavlexpl.exe: the voice shell. Its command line names the expert application to run.

#include <windows.h>

#include "platform/win32/wide.h"
#include "voiceshell/ui/bubble_window.h"

// The bubble keeps references to app and machine, so both are declared before it and outlive it.
// The event callback refers to the bubble, which lives until run() returns. A null command line is
// passed on as an empty one.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR ligne, int)
{
    using namespace kavel;
    ui::Application app;
    win32::Machine machine;
    voiceshell::ui_bulle::FenêtreBulle bulle(app, machine, win32::narrow(ligne ? ligne : L""));
    ui::WindowSpec spec{.title = "",
                        .rect = {100, 100, 600, 500},
                        .frame = ui::Frame::popup,
                        .system_menu = true,
                        .minimise_box = true,
                        .maximise_box = true,
                        .class_name = voiceshell::ui_bulle::classe};
    app.create_task_window(spec, [&](ui::Window w, const ui::Event& e) { return bulle.événement(w, e); });
    return app.run();
}
