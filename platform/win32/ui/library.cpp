#include "platform/win32/ui/library.h"

#include "platform/text/runtime_error.h"
#include "platform/win32/wide.h"

namespace kavel::ui {

Library::Library(std::string_view file_name)
    : m_name(file_name), m_module(LoadLibraryW(win32::widen(file_name).c_str()))
{
    if (!m_module)
        throw RuntimeError(7000 + static_cast<int>(GetLastError()), "Bibliothèque introuvable : " + m_name);
}

Library::~Library()
{
    FreeLibrary(m_module);
}

FARPROC Library::address(const char* name) const
{
    FARPROC found = GetProcAddress(m_module, name);
    if (!found)
        throw RuntimeError(7000 + static_cast<int>(GetLastError()),
                           "Fonction " + std::string(name) + " absente de " + m_name);
    return found;
}

} // namespace kavel::ui
