/*
 * Reads the platform's wall clock in microseconds and asks the C library for the local zone's
 * offset at a given instant.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

UtcTime SystemClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

std::chrono::seconds SystemClock::LocalOffset(UtcTime at) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(at));
    std::tm local{};
    // A failed conversion gives a zero offset, so ToLocal then returns the UTC reading.
    if (!localtime_r(&t, &local)) return {};
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
