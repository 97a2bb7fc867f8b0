/*
 * Clock::current gives the installed clock or, when none is, a SteadyClock made on first use;
 * ScopedClock saves and restores the one pointer, so guards nest when destroyed in reverse order.
 */
#include "runtime/Clock.h"

#include <chrono>

namespace runtime {

namespace {
std::int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock& realClock() {
    static SteadyClock clock;
    return clock;
}

Clock* currentClock = nullptr;
}  // namespace

Clock& Clock::current() { return currentClock ? *currentClock : realClock(); }
void Clock::setCurrent(Clock* clock) { currentClock = clock; }
void Clock::resetStatics() { currentClock = nullptr; }

SteadyClock::SteadyClock() : start_(steadyMs()) {}
// Subtracting the creation reading makes this clock start at 0.
std::int64_t SteadyClock::milliseconds() const { return steadyMs() - start_; }

ScopedClock::ScopedClock(Clock& clock) : previous_(currentClock) { currentClock = &clock; }
ScopedClock::~ScopedClock() { currentClock = previous_; }

}  // namespace runtime
