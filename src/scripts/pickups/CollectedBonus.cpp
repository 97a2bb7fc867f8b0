/*
 * Pays out and animates collected-bonus effects. collectedBonusRow finds a type in the five-row
 * table. CollectedBonus::init pays the whole row at once, then swells and turns the actor. It
 * schedules the shrink, turn-back and fade for 500 ms and recycles the actor at 1000 ms.
 */
#include "scripts/pickups/CollectedBonus.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/GameScript.h"
#include "scripts/shots/RowScript.h"

namespace scripts::pickups {

using tessark::behavior::TimedTask;

namespace {

// Each step up in type ID pays more in every column, up to type 142, which adds 3 to the
// multiplier, 250 points and 40 shield.
constexpr std::array<CollectedBonusRow, 5> ROWS{{
    {134, 0.5, 50, 4},
    {136, 1, 75, 8},
    {138, 1.5, 100, 12},
    {140, 2, 150, 20},
    {142, 3, 250, 40},
}};

constexpr double SWELL_SCALE = 1.5;
constexpr double TURN_DEGREES = 30;
constexpr double HALF_SECONDS = 0.5;
constexpr double SETTLE_MS = 500;
// The shrink starts at 500 ms and lasts 0.5 s, so it ends at 1000 ms, just as the actor is
// recycled.
constexpr double RECYCLE_MS = 1000;

}  // namespace

const CollectedBonusRow* collectedBonusRow(int typeID) { return findRow(ROWS, typeID); }

void CollectedBonus::init() {
    actor->growTo(SWELL_SCALE, SWELL_SCALE, HALF_SECONDS, platform::Quad::easeIn);
    actor->spinBy(TURN_DEGREES, HALF_SECONDS, platform::Quad::easeIn);
    addToGameNumber(*this, "Multipier", row_.multiplier);
    addToGameNumber(*this, "bounty", row_.points);
    addToGameNumber(*this, "score", row_.points);
    addToGameNumber(*this, "Shield", row_.shield);
    // Both tasks capture a shared pointer, which keeps the script alive until they have run.
    auto self = std::static_pointer_cast<CollectedBonus>(shared_from_this());
    runLater(SETTLE_MS, [self](TimedTask&) {
        self->actor->growTo(1, 1, HALF_SECONDS, platform::Linear::easeNone);
        self->actor->spinBy(-TURN_DEGREES, HALF_SECONDS, platform::Linear::easeNone);
        self->actor->fadeTo(0, HALF_SECONDS, platform::Quad::easeOut);
    }, actor);
    runLater(RECYCLE_MS, [self](TimedTask&) { self->recycleActor(self->actor); }, actor);
}

}  // namespace scripts::pickups
