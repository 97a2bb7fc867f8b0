#pragma once
#include <cstdint>

namespace runtime {

// Milliseconds since an arbitrary start, as the frame loop and the tween kit
// read them. The current clock is one process-wide choice: the real clock by
// default, a manual one in tests and headless runs. The platform may install
// its own (e.g. one reading the window system's ticks).
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t milliseconds() const = 0;
    double seconds() const { return double(milliseconds()) / 1000.0; }

    // The clock in use; setCurrent(nullptr) goes back to the real clock.
    // The caller keeps the installed clock alive while it is current.
    static Clock& current();
    static void setCurrent(Clock* clock);
    // Shorthand for current().milliseconds().
    static std::int64_t now() { return current().milliseconds(); }
    // Back to the real clock.
    static void resetStatics();
};

// Real time from a steady clock, 0 at its creation.
class SteadyClock final : public Clock {
public:
    SteadyClock();
    std::int64_t milliseconds() const override;

private:
    std::int64_t start_;
};

// Time that moves only when told (tests, headless runs).
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t start = 0) : now_(start) {}
    std::int64_t milliseconds() const override { return now_; }
    void advance(std::int64_t ms) { now_ += ms; }
    void set(std::int64_t ms) { now_ = ms; }

private:
    std::int64_t now_;
};

// Installs a clock for the lifetime of the guard, then restores the previous one.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

}  // namespace runtime
