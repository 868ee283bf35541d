#pragma once

// Note boxes and the choice of a file: modal, they let the program's other events run meanwhile.

#include "platform/win32/ui/window.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kavel::ui {

enum class NoteButtons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class NoteIcon { none, information, warning, error, question };
enum class Answer { ok, cancel, yes, no };

/// Waits for the user's answer; closing the box answers cancel (ok for a box with a lone OK button, no
/// for yes-or-no).
Answer note_box(Window owner, std::string_view title, std::string_view text,
                NoteButtons buttons = NoteButtons::ok, NoteIcon icon = NoteIcon::information);

/// The open-file dialog. `filter` holds pairs of a name and its patterns, such as
/// {"Expertises", "*.kv"}. Nothing if the user cancelled, or chose a file whose name Windows-1252 lacks.
struct FileFilter {
    std::string name;
    std::string patterns;
};
std::optional<std::string> choose_file(Window owner, std::string_view title,
                                       std::span<const FileFilter> filter, std::string_view folder = {});

} // namespace kavel::ui
