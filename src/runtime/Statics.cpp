/*
 * Runs the runtime's own static resets in turn: clock, shared generator, then the traceOnce
 * record.
 */
#include "runtime/Statics.h"

#include "runtime/Clock.h"
#include "runtime/Random.h"
#include "runtime/Trace.h"

namespace runtime {

void resetStatics() {
    Clock::resetStatics();
    Random::resetStatics();
    resetTraceOnce();
}

}  // namespace runtime
