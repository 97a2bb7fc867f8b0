#pragma once
#include <cstdint>

namespace platform {

// Milliseconds for the frame loop and getTimer, with a way to wait for the next
// frame. By default the process-wide runtime clock (shared with the engine and the
// tweens); tests step a ManualTime, which jumps instead of waiting.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual int64_t milliseconds() = 0;
    // Waits until roughly `until` (a reading of milliseconds()).
    virtual void waitUntil(int64_t until) = 0;
};

class SystemTime : public TimeSource {
public:
    int64_t milliseconds() override;
    void waitUntil(int64_t until) override;
};

class ManualTime : public TimeSource {
public:
    int64_t milliseconds() override { return now; }
    void waitUntil(int64_t until) override {
        if (until > now) now = until;
    }
    void advance(int64_t ms) { now += ms; }
    int64_t now = 0;
};

}  // namespace platform
