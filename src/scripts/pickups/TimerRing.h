#pragma once
#include <string>

#include "engine/behavior/ScriptClass.h"

namespace scripts::pickups {

// One chain timer shown as a ring beside the ship.
struct TimerRingRow {
    int typeID;
    const std::string& timer;  // 0..100
    double dx;                 // left edge, right of the ship's centre
};

// The row of a timer ring type; null for any other type.
const TimerRingRow* timerRingRow(int typeID);

// A gauge beside the ship whose height follows a chain timer (full at 100, flat at 0).
class TimerRing : public tessark::behavior::ActorScript {
public:
    TimerRing(const TimerRingRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    void init() override;

private:
    const TimerRingRow& row_;
};

}  // namespace scripts::pickups
