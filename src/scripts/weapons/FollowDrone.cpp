/*
 * Drives the four follow drones 499, 501, 817 and 819, each from its row in ROWS. init publishes
 * the row's damage as "drone dmg", starts a timer that re-arms _guncd every rearmMs, and adds
 * three per-update listeners: the escort band keeper, fire and a delayed follow. fire spends the
 * armed gun on one volley picked by "autofire", so at most one volley leaves per re-arm period.
 */
#include "scripts/weapons/FollowDrone.h"

#include "engine/models/actor/Actor.h"
#include "scripts/shots/RowScript.h"
#include "scripts/weapons/Escort.h"

namespace scripts {

using tessark::behavior::TimedTask;
using runtime::Value;

namespace {

constexpr VolleyShot STRAIGHT{0, 270, 100};
constexpr VolleyShot STRAIGHT_FAST{0, 270, 130};
// Fan offsets are added to the drone's left x: 817 fires LEFT_FAN, so its three shots leave 14, 24
// and 34 px left of it, at angles 270, 265 and 260.
constexpr std::array<VolleyShot, 3> LEFT_FAN{{{-14, 270, 80}, {-24, 265, 80}, {-34, 260, 80}}};
constexpr std::array<VolleyShot, 3> RIGHT_FAN{{{0, 270, 80}, {10, 275, 80}, {20, 280, 80}}};

// Fields in order: typeID, damage, rearmMs, dx, dy, shotType, volleySize, volleyA, volleyB. The
// single-shot rows fill only the first volley entry and the rest are zero; volleySize 1 keeps fire
// from reading them.
constexpr std::array<FollowDroneRow, 4> ROWS{{
    {817, 1.7, 200, -40, -21, 821, 3, LEFT_FAN, LEFT_FAN},
    {819, 1.7, 200, 20, -25, 821, 3, RIGHT_FAN, RIGHT_FAN},
    {499, 3.8, 150, -33, -11, 680, 1, {STRAIGHT}, {STRAIGHT_FAST}},
    {501, 3.8, 150, 20, -11, 680, 1, {STRAIGHT}, {STRAIGHT_FAST}},
}};

constexpr double FOLLOW_DELAY_MS = 100;

template <class S>
void droneAttributes(tessark::behavior::ScriptBuilder<S>& table) {
    table.attr("laser cd", &FollowDrone::_lasercd)
        .attr("speed", &FollowDrone::_speed)
        .attr("gun cd", &FollowDrone::_guncd)
        .attr("uhel", &FollowDrone::_uhel)
        .attr("X seter", &FollowDrone::_Xseter)
        .attr("Y seter", &FollowDrone::_Yseter)
        .attr("rifle cd", &FollowDrone::_riflecd);
}

}  // namespace

const FollowDroneRow* followDroneRow(int typeID) { return findRow(ROWS, typeID); }

TESSARK_SCRIPT_TABLE(ActorEvents_499, "scripts.ActorEvents_499", table) { droneAttributes(table); }
TESSARK_SCRIPT_TABLE(ActorEvents_501, "scripts.ActorEvents_501", table) { droneAttributes(table); }
TESSARK_SCRIPT_TABLE(ActorEvents_817, "scripts.ActorEvents_817", table) { droneAttributes(table); }
TESSARK_SCRIPT_TABLE(ActorEvents_819, "scripts.ActorEvents_819", table) { droneAttributes(table); }

FollowDrone::FollowDrone(const FollowDroneRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), row_(row) {}

void FollowDrone::init() {
    // self is a shared_ptr copy held by every timer and listener below, so the script stays alive
    // as long as any of them holds it.
    auto self = std::static_pointer_cast<FollowDrone>(shared_from_this());
    actor->makeAlwaysSimulate();
    setGameAttribute("drone dmg", Value(row_.damage));
    _speed = 15;
    propertyChanged("_speed", _speed);
    runPeriodically(row_.rearmMs, [self](TimedTask&) {
        self->_guncd = 1;
        self->propertyChanged("_guncd", self->_guncd);
    }, actor);
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) keepEscortInBand(*self, self->actor);
    });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->fire();
    });
    // Each step asks to be placed 100 ms later, where the ship is then.
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->runLater(FOLLOW_DELAY_MS, [self](TimedTask&) { self->follow(); }, self->actor);
    });
}

void FollowDrone::fire() {
    Value autofire = getGameAttribute("autofire");
    for (int state : {1, 2}) {
        // Only the state equal to "autofire" can pass, and the first volley clears _guncd, so one
        // call fires at most one volley; any other "autofire" value fires nothing.
        if (!(autofire == Value(state)) || _guncd != 1) continue;
        const auto& volley = state == 1 ? row_.volleyA : row_.volleyB;
        for (int k = 0; k < row_.volleySize; ++k)
            launchShot(*this, row_.shotType, actor->getX() + volley[k].dx, actor->getY(), volley[k].angle,
                       volley[k].force, MIDDLE);
        _guncd = 0;
        propertyChanged("_guncd", _guncd);
    }
}

void FollowDrone::follow() {
    // Example: drone 499 with "x center" 300 and "y center" 400 gets left x 267 and top y 389.
    actor->setX(gameNumber(*this, "x center") + row_.dx);
    actor->setY(gameNumber(*this, "y center") + row_.dy);
}

}  // namespace scripts
