#pragma once

#include <windows.h>

#include <utility>

namespace kavel::win32 {

/// Move-only owner of a Windows handle, which `Close` releases: `Owned<HFONT, DeleteObject>`.
/// Null and INVALID_HANDLE_VALUE both mean "none".
template<typename Handle, auto Close>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle)
        : m_handle(static_cast<const void*>(handle) == INVALID_HANDLE_VALUE ? nullptr : handle)
    {
    }
    Owned(Owned&& other) noexcept : m_handle(other.release()) {}
    Owned& operator=(Owned other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~Owned() { reset(); }

    Handle get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    /// Gives the handle up without closing it.
    Handle release() { return std::exchange(m_handle, nullptr); }

    void reset()
    {
        if (m_handle)
            Close(release());
    }

    /// For a function that returns a handle through a pointer.
    Handle* put()
    {
        reset();
        return &m_handle;
    }

private:
    Handle m_handle = nullptr;
};

using KernelHandle = Owned<HANDLE, CloseHandle>;

template<typename Interface>
void release_interface(Interface* object)
{
    object->Release();
}

/// One reference to a COM object.
template<typename Interface>
class ComPtr : public Owned<Interface*, release_interface<Interface>> {
public:
    Interface* operator->() const { return this->get(); }
    void** put_void() { return reinterpret_cast<void**>(this->put()); }
};

/// Keeps COM initialised on this thread, as a single-threaded apartment.
class ComScope {
public:
    ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope();

private:
    bool m_initialised;
};

} // namespace kavel::win32
