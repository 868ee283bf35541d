#include "platform/posix/machine.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace kavel::posix {
namespace {

class PosixClock : public os::Clock {
public:
    os::LocalTime now() override
    {
        auto moment = std::chrono::system_clock::now();
        std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
        std::tm local = {};
        localtime_r(&seconds, &local);
        auto milliseconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count() % 1000;
        return {local.tm_year + 1900,
                local.tm_mon + 1,
                local.tm_mday,
                local.tm_hour,
                local.tm_min,
                local.tm_sec,
                static_cast<int>(milliseconds)};
    }

    std::int64_t ticks() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void sleep(int milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

} // namespace

std::unique_ptr<os::Clock> make_clock()
{
    return std::make_unique<PosixClock>();
}

} // namespace kavel::posix
