#pragma once

// A library loaded by its file name for one use, and its exports bound by name.

#include <windows.h>

#include <string>
#include <string_view>

namespace kavel::ui {

inline constexpr int error_library_missing = 6005;
inline constexpr int error_export_missing = 6170;

class Library {
public:
    /// Looked up as Windows does, beside the program first. A library that cannot be loaded is the
    /// runtime error `error_library_missing`.
    explicit Library(std::string_view file_name);
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library();

    /// A missing export is the runtime error `error_export_missing`. `Function` is the export's own type,
    /// calling convention and all.
    template<typename Function>
    Function* bind(const char* name) const
    {
        // Through a generic function type, which any function pointer may be cast to and from.
        return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address(name)));
    }

private:
    FARPROC address(const char* name) const;

    std::string m_name;
    HMODULE m_module;
};

} // namespace kavel::ui
