#include "platform/os/clock.h"
#include "platform/win32/machine.h"

#include <windows.h>

namespace kavel::win32 {
namespace {

class WindowsClock : public os::Clock {
public:
    os::LocalTime now() override
    {
        SYSTEMTIME time;
        GetLocalTime(&time);
        return {time.wYear,   time.wMonth,  time.wDay,         time.wHour,
                time.wMinute, time.wSecond, time.wMilliseconds};
    }
    std::int64_t ticks() override { return static_cast<std::int64_t>(GetTickCount64()); }
    void sleep(int milliseconds) override { Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0); }
};

} // namespace

std::unique_ptr<os::Clock> make_clock()
{
    return std::make_unique<WindowsClock>();
}

} // namespace kavel::win32
