/*
 * Turns a caught exception into a code, a message and a place, formats these as French text and
 * shows them in a message box. A `RuntimeError` keeps its own values; other exceptions get a fixed
 * code and an empty file name, which makes the text leave out the line about the place.
 */
#include "platform/win32/ui/program_error.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <new>

namespace kavel::ui {
namespace {

/// The file from the top of the source tree, as a developer of the program knows it.
std::string source_file(const char* compiled)
{
    std::string_view file = compiled ? compiled : "";
    // Only a leading match is cut, so a path from outside the source tree stays whole.
    if (file.starts_with(KAVEL_SOURCE_DIR))
        file.remove_prefix(std::string_view(KAVEL_SOURCE_DIR).size());
    return std::string(file);
}

} // namespace

ProgramError program_error(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeError*>(&error))
        return {runtime->code(), runtime->message(), source_file(runtime->file()), runtime->line()};
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return {error_no_memory, "Mémoire insuffisante", {}, 0};
    return {error_unknown, error.what(), {}, 0};
}

ProgramError unknown_program_error()
{
    return {error_unknown, "Erreur inconnue", {}, 0};
}

std::string program_error_text(const ProgramError& error)
{
    std::string text = "PROGRAM ERROR.\n\nErreur " + std::to_string(error.code);
    if (!error.message.empty())
        text += " : " + error.message;
    if (!error.file.empty())
        text += "\nDans le fichier " + error.file + ", ligne " + std::to_string(error.line);
    return text;
}

void show_program_error(const ProgramError& error)
{
    // The box has no owner window, so MB_TASKMODAL is what disables the thread's other top-level
    // windows meanwhile.
    MessageBoxW(nullptr, win32::widen(program_error_text(error)).c_str(), L"Kavel",
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

} // namespace kavel::ui
