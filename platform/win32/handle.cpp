#include "platform/win32/handle.h"

#include <objbase.h>

namespace kavel::win32 {

ComScope::ComScope() : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComScope::~ComScope()
{
    if (m_initialised)
        CoUninitialize();
}

} // namespace kavel::win32
