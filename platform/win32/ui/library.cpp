#include "platform/win32/ui/library.h"

#include "platform/text/runtime_error.h"
#include "platform/win32/wide.h"

namespace kavel::ui {

Library::Library(std::string_view file_name)
    : m_name(file_name), m_module(LoadLibraryW(win32::widen(file_name).c_str()))
{
    if (!m_module)
        throw RuntimeError(error_library_missing, "Impossible de charger " + m_name);
}

Library::~Library()
{
    FreeLibrary(m_module);
}

FARPROC Library::address(const char* name) const
{
    FARPROC found = GetProcAddress(m_module, name);
    if (!found)
        throw RuntimeError(error_export_missing, m_name + " n'a pas la fonction " + name);
    return found;
}

} // namespace kavel::ui
