#pragma once
// Stands for the engine's source of real time; injected so tests step time by hand.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary fixed origin.
    virtual double now() const = 0;
    /// Waits until now() reaches `t` (no-op for clocks that do not follow the wall).
    virtual void sleepUntil(double t) = 0;
    /// Calendar time: seconds since the Unix epoch (UTC), with fraction. The base reads the
    /// system's calendar clock.
    virtual double unixNow() const;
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
    /// Calendar time follows now(): unixNow() is `seconds` at the current now().
    void setUnixTime(double seconds) { unixOrigin_ = seconds - t_; }
    double unixNow() const override { return unixOrigin_ + t_; }

private:
    double t_ = 0;
    double unixOrigin_ = 0;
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
