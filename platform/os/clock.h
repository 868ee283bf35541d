#pragma once

#include <cstdint>

namespace kavel::os {

struct LocalTime {
    int year = 2000;
    int month = 1; ///< 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend constexpr bool operator==(LocalTime, LocalTime) = default;
};

class Clock {
public:
    virtual ~Clock() = default;

    virtual LocalTime now() = 0;
    /// Milliseconds since some fixed moment; cheap, and never goes back.
    virtual std::int64_t ticks() = 0;
    virtual void sleep(int milliseconds) = 0;
};

} // namespace kavel::os
