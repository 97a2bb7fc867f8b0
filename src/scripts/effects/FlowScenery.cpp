/*
 * Scenery that drifts with the scene. init applies the row's half turn, start y velocity and
 * additive blending, and it always schedules a recycle after lifeMs. Flow rows then reset their y
 * velocity every 10 ms from the published "flow" number plus the row's offset. The row with slides
 * set instead sets its x velocity on every step from the ship's published x speed.
 */
#include "scripts/effects/FlowScenery.h"

#include <array>
#include <memory>
#include <numbers>
#include <string>

#include "engine/models/actor/Actor.h"
#include "scripts/GameScript.h"
#include "scripts/effects/EffectScript.h"

namespace scripts::effects {

using tessark::behavior::TimedTask;

namespace {

constexpr double PI = std::numbers::pi;
// The flow timer runs every 10 ms; it is a timer, not a per-step listener.
constexpr double STEP_MS = 10;
// The sideways slide is this fraction of the ship's x velocity, the other way.
constexpr double SLIDE_DIVISOR = 20;

// clang-format off
constexpr std::array<FlowSceneryRow, 9> ROWS{{
    // type offset follows start  turn  add    slides life
    {910,  15,    true,   0,     PI,   false, false, 30000},
    {905,  15,    true,   0,     0,    false, false, 30000},
    {876,  30,    true,   0,     0,    false, false, 15000},
    {878,  30,    true,   30,    PI,   false, false, 15000},
    {865,  30,    true,   30,    0,    false, false, 15000},
    {867,  30,    true,   30,    PI,   false, false, 25000},
    {777,  35,    true,   0,     -PI,  true,  false, 15000},
    {775,  40,    true,   0,     0,    true,  false, 15000},
    {781,  0,     false,  55,    0,    false, true,  7000},
}};
// clang-format on

const std::string FLOW = "flow";
const std::string SHIP_X_SPEED = "Xsp";

}  // namespace

const FlowSceneryRow* flowSceneryRow(int typeID) { return findRow(ROWS, typeID); }

ONDRIC_FLOW_SCENERY_TYPES(ONDRIC_PLAIN_SCRIPT_TABLE)

FlowScenery::FlowScenery(const FlowSceneryRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), row_(row) {}

void FlowScenery::init() {
    auto self = std::static_pointer_cast<FlowScenery>(shared_from_this());
    actor->makeAlwaysSimulate();
    // halfTurn is already in radians (PI or -PI), and 0 skips the rotation.
    if (row_.halfTurn != 0) actor->rotate(row_.halfTurn, true);
    if (row_.startYVelocity != 0) actor->setYVelocity(row_.startYVelocity);
    if (row_.additive) actor->setBlendMode("ADD");
    if (row_.followsFlow)
        runPeriodically(STEP_MS, [self](TimedTask&) {
            // Example, 876: with a flow of 5 the y velocity becomes 35.
            self->actor->setYVelocity(gameNumber(*self, FLOW) + self->row_.flowOffset);
        }, actor);
    if (row_.slidesAgainstShip)
        addWhenUpdatedListener(nullptr, [self](double, auto&) {
            // Example, 781: a ship x speed of 40 gives an x velocity of -2.
            if (self->enabled()) self->actor->setXVelocity(-(gameNumber(*self, SHIP_X_SPEED) / SLIDE_DIVISOR));
        });
    // Every row has a life, so each piece of scenery recycles after 7 to 30 s.
    recycleAfter(*this, row_.lifeMs);
}

}  // namespace scripts::effects
