#include "platform/win32/ui/controls.h"

#include "platform/text/runtime_error.h"
#include "platform/win32/ui/application.h"
#include "platform/win32/ui/messages.h"
#include "platform/win32/wide.h"

#include <algorithm>
#include <vector>

namespace kavel::ui {

const wchar_t* control_class(ControlKind kind)
{
    switch (kind) {
    case ControlKind::label:
    case ControlKind::centred_label: return L"STATIC";
    case ControlKind::button:
    case ControlKind::picture_button: return L"BUTTON";
    case ControlKind::edit: return L"EDIT";
    case ControlKind::list:
    case ControlKind::drawn_list: return L"LISTBOX";
    case ControlKind::drop_down: return L"COMBOBOX";
    case ControlKind::separator: return L"STATIC";
    }
    return L"STATIC";
}

unsigned long control_style(const ControlSpec& spec)
{
    unsigned long style = WS_CHILD;
    if (spec.visible)
        style |= WS_VISIBLE;
    if (spec.group)
        style |= WS_GROUP;
    if (spec.tab_stop)
        style |= WS_TABSTOP;
    if (spec.border)
        style |= WS_BORDER;
    if (spec.vertical_scroll)
        style |= WS_VSCROLL;
    switch (spec.kind) {
    case ControlKind::label: style |= spec.no_wrap ? SS_LEFTNOWORDWRAP : SS_LEFT; break;
    case ControlKind::centred_label: style |= SS_CENTER; break;
    case ControlKind::button: style |= BS_PUSHBUTTON; break;
    case ControlKind::picture_button: style |= BS_OWNERDRAW; break;
    case ControlKind::edit:
        // A field of several lines wraps its text at its right edge; one line scrolls sideways instead.
        style |= ES_LEFT;
        style |= spec.multiline ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
        if (spec.read_only)
            style |= ES_READONLY;
        break;
    case ControlKind::list:
    case ControlKind::drawn_list:
        style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
        if (spec.sorted)
            style |= LBS_SORT;
        if (spec.kind == ControlKind::drawn_list)
            style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
        break;
    case ControlKind::drop_down: style |= CBS_DROPDOWNLIST | WS_VSCROLL; break;
    case ControlKind::separator: style |= SS_BLACKFRAME; break; // In the window frame's colour.
    }
    return style;
}

Window create_control(Application& app, Window parent, const ControlSpec& spec, Handler handler)
{
    const os::Rect& r = spec.rect;
    HWND control = CreateWindowExW(0, control_class(spec.kind), win32::widen(spec.text).c_str(),
                                   control_style(spec), r.left, r.top, r.width(), r.height(), parent.handle(),
                                   reinterpret_cast<HMENU>(INT_PTR{spec.id}), app.instance(), nullptr);
    if (!control)
        throw RuntimeError(7000 + static_cast<int>(GetLastError()),
                           "Impossible de créer le contrôle " + std::to_string(spec.id));
    adopt_control(app, control, std::move(handler));
    if (WindowState* owner = parent.state(); owner && owner->font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(owner->font.get()), FALSE);
    if (spec.kind == ControlKind::drawn_list && spec.line_height > 0)
        SendMessageW(control, LB_SETITEMHEIGHT, 0, spec.line_height);
    return Window(control);
}

void select_all_later(Window edit)
{
    PostMessageW(edit.handle(), EM_SETSEL, 0, -1);
}

int list_add(Window list, std::string_view line)
{
    return static_cast<int>(
        SendMessageW(list.handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::widen(line).c_str())));
}

namespace {

/// Appends to a list box through the list box's own procedure: our subclass has nothing to do with
/// these messages, and under some systems each message that passes it costs a round trip.
class AjoutEnNombre {
public:
    AjoutEnNombre(Window list, std::size_t count)
        : m_handle(list.handle()), m_proc(reinterpret_cast<WNDPROC>(GetClassLongPtrW(m_handle, GCLP_WNDPROC)))
    {
        SendMessageW(m_handle, WM_SETREDRAW, FALSE, 0);
        SendMessageW(m_handle, LB_INITSTORAGE, count, 0);
    }
    AjoutEnNombre(const AjoutEnNombre&) = delete;
    AjoutEnNombre& operator=(const AjoutEnNombre&) = delete;
    ~AjoutEnNombre()
    {
        SendMessageW(m_handle, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(m_handle, nullptr, TRUE);
    }

    void add(const std::wstring& line)
    {
        CallWindowProcW(m_proc, m_handle, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }

private:
    HWND m_handle;
    WNDPROC m_proc;
};

} // namespace

void list_add_all(Window list, std::span<const std::string> lines)
{
    AjoutEnNombre ajout(list, lines.size());
    for (const std::string& line : lines)
        ajout.add(win32::widen(line));
}

void list_add_sorted(Window list, std::span<const std::string> lines)
{
    // Each line with the system's sort key of its text, ignoring case: the order of a sorted list box, at
    // the cost of one byte comparison per step.
    const LCID locale = GetUserDefaultLCID();
    std::vector<std::pair<std::string, std::wstring>> triées;
    triées.reserve(lines.size());
    for (const std::string& line : lines) {
        std::wstring wide = win32::widen(line);
        const int n = static_cast<int>(wide.size());
        std::string clé(static_cast<std::size_t>(LCMapStringW(locale, LCMAP_SORTKEY | NORM_IGNORECASE,
                                                              wide.c_str(), n, nullptr, 0)),
                        '\0');
        LCMapStringW(locale, LCMAP_SORTKEY | NORM_IGNORECASE, wide.c_str(), n,
                     reinterpret_cast<wchar_t*>(clé.data()), static_cast<int>(clé.size()));
        triées.emplace_back(std::move(clé), std::move(wide));
    }
    std::ranges::stable_sort(triées, {}, &std::pair<std::string, std::wstring>::first);
    AjoutEnNombre ajout(list, triées.size());
    for (const auto& [clé, line] : triées)
        ajout.add(line);
}

int list_count(Window list)
{
    return static_cast<int>(SendMessageW(list.handle(), LB_GETCOUNT, 0, 0));
}

std::string list_line(Window list, int index)
{
    const LRESULT length = SendMessageW(list.handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR)
        return {};
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(list.handle(), LB_GETTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(wide.data()));
    wide.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
    return win32::narrow(wide);
}

void list_clear(Window list)
{
    SendMessageW(list.handle(), LB_RESETCONTENT, 0, 0);
}

std::optional<int> list_selection(Window list)
{
    const LRESULT index = SendMessageW(list.handle(), LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return std::nullopt;
    return static_cast<int>(index);
}

void list_select(Window list, std::optional<int> index)
{
    SendMessageW(list.handle(), LB_SETCURSEL, index ? static_cast<WPARAM>(*index) : static_cast<WPARAM>(-1),
                 0);
}

void list_show_from(Window list, int index)
{
    SendMessageW(list.handle(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

int list_first_shown(Window list)
{
    return static_cast<int>(SendMessageW(list.handle(), LB_GETTOPINDEX, 0, 0));
}

void drop_down_add(Window list, std::string_view line)
{
    SendMessageW(list.handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::widen(line).c_str()));
}

std::optional<int> drop_down_selection(Window list)
{
    const LRESULT index = SendMessageW(list.handle(), CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return std::nullopt;
    return static_cast<int>(index);
}

} // namespace kavel::ui
