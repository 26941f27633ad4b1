#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

UtcTime SystemClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

std::chrono::seconds SystemClock::LocalOffset(UtcTime at) const {
    // Whole seconds straight from the microseconds: the system clock's own duration is
    // nanoseconds on Linux, which holds only about 292 years either side of 1970, and a clock
    // set to year 9999 must still get its offset rather than an overflow.
    const auto t = static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(at.time_since_epoch()).count());
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
