/*
 * Drives the gauges that follow the ship and show a chain timer. timerRingRow picks the timer
 * attribute and horizontal offset for type 986 or 992. TimerRing::init keeps the actor simulating
 * and every 20 ms scales its height to the timer divided by 100. On every enabled update it places
 * the actor at the ship's centre, shifted right by the row's offset.
 */
#include "scripts/pickups/TimerRing.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/GameScript.h"
#include "scripts/shots/RowScript.h"

namespace scripts::pickups {

using tessark::behavior::TimedTask;

namespace {

const std::string COMBO_TIMER = "CombBSize";
const std::string GRAZE_TIMER = "Gcombtime";
const std::string SHIP_X = "x center";
const std::string SHIP_Y = "y center";

// The rows hold references to the strings above, which are defined earlier in this unit and so are
// built before the table.
const std::array<TimerRingRow, 2> ROWS{{
    {986, COMBO_TIMER, 35},
    {992, GRAZE_TIMER, 40},
}};

constexpr double SIZE_MS = 20;
constexpr double SIZE_SECONDS = 0.01;

}  // namespace

const TimerRingRow* timerRingRow(int typeID) { return findRow(ROWS, typeID); }

void TimerRing::init() {
    actor->makeAlwaysSimulate();
    auto self = std::static_pointer_cast<TimerRing>(shared_from_this());
    runPeriodically(SIZE_MS, [self](TimedTask&) {
        // A timer of 50 gives a height of 0.5, half the full scale; a timer of 0 flattens the
        // gauge.
        double height = gameNumber(*self, self->row_.timer) / 100;
        self->actor->growTo(1, height, SIZE_SECONDS, platform::Linear::easeNone);
    }, actor);
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (!self->enabled()) return;
        self->actor->setX(gameNumber(*self, SHIP_X) + self->row_.dx);
        self->actor->setY(gameNumber(*self, SHIP_Y));
    });
}

}  // namespace scripts::pickups
