#include "platform/win32/ui/dialogs.h"

#include "platform/text/runtime_error.h"
#include "platform/win32/ui/application.h"
#include "platform/win32/ui/messages.h"
#include "platform/win32/wide.h"

namespace kavel::ui {
namespace {

void put_dword(std::vector<WORD>& out, DWORD value)
{
    out.push_back(LOWORD(value));
    out.push_back(HIWORD(value));
}

void put_text(std::vector<WORD>& out, std::string_view text)
{
    for (wchar_t c : win32::widen(text))
        out.push_back(static_cast<WORD>(c));
    out.push_back(0);
}

void align_to_dword(std::vector<WORD>& out)
{
    if (out.size() % 2)
        out.push_back(0);
}

/// The predefined atoms of the standard control classes.
WORD class_atom(ControlKind kind)
{
    switch (kind) {
    case ControlKind::button:
    case ControlKind::picture_button: return 0x0080;
    case ControlKind::edit: return 0x0081;
    case ControlKind::label:
    case ControlKind::centred_label: return 0x0082;
    case ControlKind::list:
    case ControlKind::drawn_list: return 0x0083;
    case ControlKind::drop_down: return 0x0085;
    case ControlKind::separator: return 0x0082;
    }
    return 0x0082;
}

WindowState& dialog_state(Application& app, WindowKind kind, Handler handler)
{
    auto made = std::make_unique<WindowState>();
    made->kind = kind;
    made->handler = std::move(handler);
    return app.adopt(std::move(made));
}

} // namespace

std::vector<WORD> dialog_template(const DialogSpec& spec)
{
    std::vector<WORD> out;
    DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME;
    if (spec.close_box)
        style |= WS_SYSMENU;
    if (spec.sizing_border)
        style |= WS_THICKFRAME;
    put_dword(out, style);
    put_dword(out, 0);
    out.push_back(static_cast<WORD>(spec.controls.size()));
    out.push_back(static_cast<WORD>(spec.position.x));
    out.push_back(static_cast<WORD>(spec.position.y));
    out.push_back(static_cast<WORD>(spec.size.width));
    out.push_back(static_cast<WORD>(spec.size.height));
    out.push_back(0); // no menu
    out.push_back(0); // the dialog class
    put_text(out, spec.title);
    out.push_back(static_cast<WORD>(spec.points));
    put_text(out, spec.font);
    for (const ControlSpec& control : spec.controls) {
        align_to_dword(out);
        put_dword(out, control_style(control));
        put_dword(out, 0);
        out.push_back(static_cast<WORD>(control.rect.left));
        out.push_back(static_cast<WORD>(control.rect.top));
        out.push_back(static_cast<WORD>(control.rect.width()));
        out.push_back(static_cast<WORD>(control.rect.height()));
        out.push_back(static_cast<WORD>(control.id));
        out.push_back(0xFFFF);
        out.push_back(class_atom(control.kind));
        put_text(out, control.text);
        out.push_back(0); // no creation data
    }
    return out;
}

void run_dialog(Application& app, Window owner, const DialogSpec& spec, Handler handler)
{
    const std::vector<WORD> layout = dialog_template(spec);
    WindowState& state = dialog_state(app, WindowKind::modal_dialog, std::move(handler));
    WindowState* kept = &state;
    const INT_PTR result =
        DialogBoxIndirectParamW(app.instance(), reinterpret_cast<const DLGTEMPLATE*>(layout.data()),
                                owner.handle(), dialog_proc, reinterpret_cast<LPARAM>(kept));
    if (result == -1) {
        const DWORD code = GetLastError();
        if (app.holds(kept) && !kept->handle)
            app.forget(*kept);
        throw RuntimeError(7000 + static_cast<int>(code), "Impossible d'ouvrir le dialogue " + spec.title);
    }
}

Window open_dialog(Application& app, Window owner, const DialogSpec& spec, Handler handler)
{
    const std::vector<WORD> layout = dialog_template(spec);
    WindowState& state = dialog_state(app, WindowKind::modeless_dialog, std::move(handler));
    WindowState* kept = &state;
    HWND dialog =
        CreateDialogIndirectParamW(app.instance(), reinterpret_cast<const DLGTEMPLATE*>(layout.data()),
                                   owner.handle(), dialog_proc, reinterpret_cast<LPARAM>(kept));
    if (!dialog) {
        const DWORD code = GetLastError();
        if (app.holds(kept) && !kept->handle)
            app.forget(*kept);
        throw RuntimeError(7000 + static_cast<int>(code), "Impossible d'ouvrir le dialogue " + spec.title);
    }
    app.add_dialog(dialog);
    return Window(dialog);
}

} // namespace kavel::ui
