#pragma once

#include <chrono>

namespace engine {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

// Wall-clock time. The scene samples it once per frame so that every component and routine
// of a frame sees the same instant.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual UtcTime UtcNow() const = 0;
    // The local time zone's offset from UTC at the given instant.
    virtual std::chrono::seconds LocalOffset(UtcTime at) const = 0;
    LocalTime ToLocal(UtcTime at) const {
        return LocalTime{at.time_since_epoch() + LocalOffset(at)};
    }
    LocalTime LocalNow() const { return ToLocal(UtcNow()); }
};

// The device's clock and time zone.
class SystemClock final : public Clock {
  public:
    UtcTime UtcNow() const override;
    std::chrono::seconds LocalOffset(UtcTime at) const override;
};

// A clock that moves only when told: tests and headless runs.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(UtcTime start = UtcTime{}, std::chrono::seconds localOffset = {})
        : now(start), offset(localOffset) {}
    UtcTime UtcNow() const override { return now; }
    std::chrono::seconds LocalOffset(UtcTime) const override { return offset; }
    void Set(UtcTime t) { now = t; }
    void Advance(std::chrono::microseconds d) { now += d; }
    void AdvanceSeconds(double s) {
        now += std::chrono::microseconds(static_cast<long long>(s * 1e6 + (s >= 0 ? 0.5 : -0.5)));
    }
    void SetLocalOffset(std::chrono::seconds o) { offset = o; }

  private:
    UtcTime now;
    std::chrono::seconds offset;
};

}  // namespace engine
