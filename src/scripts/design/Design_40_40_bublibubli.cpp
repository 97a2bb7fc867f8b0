/*
 * Every 500 ms, places a bubble actor at a random point of a fixed rectangle of the scene, and
 * records that point in two announced attributes.
 */
#include "scripts/design/Design_40_40_bublibubli.h"

#include "engine/behavior/TimedTask.h"

namespace scripts::design {

using runtime::Value;

TESSARK_SCRIPT_TABLE(Design_40_40_bublibubli, "scripts.Design_40_40_bublibubli", table) {
    table.attr("x bubli", &Design_40_40_bublibubli::_xbubli).attr("y bubli", &Design_40_40_bublibubli::_ybubli);
}

// A timer: disabling the behaviour does not stop the bubbles.
void Design_40_40_bublibubli::init() {
    auto self = std::static_pointer_cast<Design_40_40_bublibubli>(shared_from_this());
    // The timer's callback holds self as a shared pointer, which keeps the behaviour alive while
    // the timer runs.
    runPeriodically(INTERVAL_MS, [self](tessark::behavior::TimedTask&) { self->bubble(); });
}

void Design_40_40_bublibubli::bubble() {
    _xbubli = randomInt(LEFT, RIGHT);
    propertyChanged("_xbubli", Value(_xbubli));
    _ybubli = randomInt(TOP, BOTTOM);
    propertyChanged("_ybubli", Value(_ybubli));
    // Uses the chosen point as the bubble's position, on the middle layer.
    createRecycledActor(getActorType(BUBBLE), _xbubli, _ybubli, MIDDLE);
}

}  // namespace scripts::design
