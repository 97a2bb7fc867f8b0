#pragma once
// A fan stream that widens shot by shot: a periodic task fires from a point beside
// the owner's centre one shot at the fan's first angle, counts the run, then one
// more shot for each threshold the new count passes. A run that finds the counter
// at the limit ends the task and fires nothing. The counter is an attribute of the
// owner, reset by each start, so a stream started while an older one still runs
// resets the older one's count too and both go on stepping it.
#include <array>
#include <memory>

#include "engine/behavior/ActorScript.h"

namespace scripts::minibosses {

struct FanShot {
    int type;
    double angle;
};

struct WideningFan {
    double dx;                    // the origin's offset from the centre x (at the centre y)
    FanShot first;                // on every firing run
    std::array<FanShot, 5> more;  // more[k] when the new count exceeds k + 1
    int limit;                    // runs that fire
    int period;                   // ms between runs
};

// Resets the counter (with its attribute name, as "_count2") and starts the stream,
// bound to the owner's actor; every shot is pushed with `force` as it is at that run.
void startWideningFan(const std::shared_ptr<tessark::behavior::ActorScript>& owner, double& counter,
                      const char* counterName, const double& force, const WideningFan& fan);

}  // namespace scripts::minibosses
