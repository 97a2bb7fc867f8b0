#pragma once
// What the table-driven shot and companion components share: finding a type's
// row, the thin per-type script class, and turning a picture along its flight.
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/behavior/ScriptClass.h"
#include "engine/models/actor/Actor.h"
#include "scripts/GameScript.h"

namespace scripts {

// The row of the actor type; null when the table has none.
template <class Row, std::size_t N>
const Row* findRow(const std::array<Row, N>& rows, int typeID) {
    for (const auto& row : rows)
        if (row.typeID == typeID) return &row;
    return nullptr;
}

// The direction of the actor's velocity in degrees (0 right, 90 down).
inline double flightDegrees(tessark::models::Actor* actor) {
    return std::atan2(actor->getYVelocity(), actor->getXVelocity()) * DEGREES_PER_RADIAN;
}

// Turns a picture drawn pointing `pictureDegrees` (90 down, 270 up) to face its flight.
inline void faceFlight(tessark::models::Actor* actor, double pictureDegrees) {
    actor->setAngle((flightDegrees(actor) - pictureDegrees) * RADIANS_PER_DEGREE);
}

}  // namespace scripts

// The script class of actor type N (the game data names it): a thin class over
// the shared component Base that only picks the type's row with rowOf.
#define ONDRIC_ROW_SCRIPT(Base, rowOf, N)                                            \
    class ActorEvents_##N : public Base {                                            \
        TESSARK_SCRIPT(ActorEvents_##N)                                              \
        ActorEvents_##N(int, tessark::models::Actor* actor, tessark::Engine* engine) \
            : Base(*rowOf(N), actor, engine) {}                                      \
    };
