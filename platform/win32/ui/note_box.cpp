#include "platform/win32/ui/note_box.h"

#include "platform/win32/wide.h"

#include <commdlg.h>

namespace kavel::ui {

Answer note_box(Window owner, std::string_view title, std::string_view text, NoteButtons buttons,
                NoteIcon icon)
{
    UINT style = MB_APPLMODAL;
    switch (buttons) {
    case NoteButtons::ok: style |= MB_OK; break;
    case NoteButtons::ok_cancel: style |= MB_OKCANCEL; break;
    case NoteButtons::yes_no: style |= MB_YESNO; break;
    case NoteButtons::yes_no_cancel: style |= MB_YESNOCANCEL; break;
    }
    switch (icon) {
    case NoteIcon::none: break;
    case NoteIcon::information: style |= MB_ICONINFORMATION; break;
    case NoteIcon::warning: style |= MB_ICONWARNING; break;
    case NoteIcon::error: style |= MB_ICONERROR; break;
    case NoteIcon::question: style |= MB_ICONQUESTION; break;
    }
    switch (MessageBoxW(owner.handle(), win32::widen(text).c_str(), win32::widen(title).c_str(), style)) {
    case IDOK: return Answer::ok;
    case IDYES: return Answer::yes;
    case IDNO: return Answer::no;
    default: return buttons == NoteButtons::yes_no ? Answer::no : Answer::cancel;
    }
}

std::optional<std::string> choose_file(Window owner, std::string_view title,
                                       std::span<const FileFilter> filter, std::string_view folder)
{
    std::wstring filters;
    for (const FileFilter& f : filter) {
        filters += win32::widen(f.name);
        filters += L'\0';
        filters += win32::widen(f.patterns);
        filters += L'\0';
    }
    filters += L'\0';
    const std::wstring wide_title = win32::widen(title);
    const std::wstring wide_folder = win32::widen(folder);
    std::wstring chosen(MAX_PATH * 4, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner.handle();
    dialog.lpstrFilter = filters.c_str();
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.lpstrTitle = wide_title.c_str();
    dialog.lpstrInitialDir = wide_folder.empty() ? nullptr : wide_folder.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    chosen.resize(chosen.find(L'\0'));
    return win32::narrow_path(chosen);
}

} // namespace kavel::ui
