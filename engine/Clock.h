#pragma once
// Stands for the engine's source of real time; injected so tests step time by hand. It
// also answers the calendar time (dates in logs, stamps in urls), so tests can pin that too.
#include <chrono>
#include <cmath>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary fixed origin.
    virtual double now() const = 0;
    /// Waits until now() reaches `t` (no-op for clocks that do not follow the wall).
    virtual void sleepUntil(double t) = 0;
    /// Calendar time in nanoseconds since 1970-01-01 00:00 UTC; the wall's unless the
    /// clock pins it.
    virtual int64_t unixNanos() const { return wallUnixNanos(); }
    /// Calendar time in seconds since 1970-01-01 00:00 UTC, with fraction.
    double unixNow() const { return static_cast<double>(unixNanos()) / 1e9; }

    /// The wall's calendar time, nanoseconds since 1970-01-01 00:00 UTC.
    static int64_t wallUnixNanos();
};

/// A clock that only moves when told to.
class ManualClock : public Clock {
public:
    double now() const override { return t_; }
    void sleepUntil(double t) override {
        if (t > t_) t_ = t;
    }
    /// Moves time forward by `seconds`.
    void advance(double seconds) { t_ += seconds; }
    void set(double t) { t_ = t; }
    /// Calendar time moves with the clock; at now() == 0 it is 1970-01-01 00:00 UTC until set.
    int64_t unixNanos() const override { return unixAtZero_ + std::llround(t_ * 1e9); }
    /// Pins the calendar time of the current moment, in seconds since 1970-01-01 00:00 UTC.
    void setUnixTime(double unixSeconds) { unixAtZero_ = std::llround((unixSeconds - t_) * 1e9); }

private:
    double t_ = 0;
    int64_t unixAtZero_ = 0;
};

/// The monotonic wall clock.
class SteadyClock : public Clock {
public:
    SteadyClock() : origin_(std::chrono::steady_clock::now()) {}
    double now() const override;
    void sleepUntil(double t) override;

private:
    std::chrono::steady_clock::time_point origin_;
};

}  // namespace engine
