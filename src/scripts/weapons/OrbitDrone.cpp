/*
 * Drives the two orbit drones 120 and 122, which differ only in their starting orbit parameter and
 * listener order. init sets "drone dmg" to 2, re-arms _guncd every 80 ms, drops two smoke puffs
 * every 200 ms and steps the orbit every 10 ms. Each update runs the escort band keeper and fire
 * in the order keeperFirst_ picks. orbit updates and publishes _uhel, _Xseter and _Yseter, then
 * moves the actor to the new point.
 */
#include "scripts/weapons/OrbitDrone.h"

#include <cmath>

#include "engine/models/actor/Actor.h"
#include "scripts/weapons/Escort.h"

namespace scripts {

using tessark::behavior::TimedTask;
using runtime::Value;

namespace {

template <class S>
void droneAttributes(tessark::behavior::ScriptBuilder<S>& table) {
    table.attr("uhel", &OrbitDrone::_uhel)
        .attr("X seter", &OrbitDrone::_Xseter)
        .attr("Y seter", &OrbitDrone::_Yseter)
        .attr("gun cd", &OrbitDrone::_guncd)
        .attr("speed", &OrbitDrone::_speed)
        .attr("laser cd", &OrbitDrone::_lasercd);
}

// The orbit parameter grows by this every 10 ms; its product with the degree
// factor is used as radians, which makes one turn take about 2.19 s.
constexpr double ORBIT_STEP = 0.0005;
constexpr double ORBIT_FACTOR = 57.29577951308402;
// The circle is centred on (x center - 8, y center); the drone's left x and top y are placed on
// it, not its centre.
constexpr double ORBIT_RADIUS = 60;

}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_120, "scripts.ActorEvents_120", table) { droneAttributes(table); }
TESSARK_SCRIPT_TABLE(ActorEvents_122, "scripts.ActorEvents_122", table) { droneAttributes(table); }

OrbitDrone::OrbitDrone(double startUhel, bool keeperFirst, tessark::models::Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), startUhel_(startUhel), keeperFirst_(keeperFirst) {}

void OrbitDrone::init() {
    auto self = std::static_pointer_cast<OrbitDrone>(shared_from_this());
    setGameAttribute("drone dmg", Value(2));
    runPeriodically(80, [self](TimedTask&) {
        self->_guncd = 1;
        self->propertyChanged("_guncd", self->_guncd);
    }, actor);
    runPeriodically(200, [self](TimedTask&) {
        auto* a = self->actor;
        // Smoke appears 3 and 8 px right of the drone's left x, both 14 px below its top.
        self->createRecycledActor(getActorType(SMOKE), a->getX() + 3, a->getY() + 14, MIDDLE);
        self->createRecycledActor(getActorType(SMOKE), a->getX() + 8, a->getY() + 14, MIDDLE);
    }, actor);
    _uhel = startUhel_;
    propertyChanged("_uhel", _uhel);
    actor->makeAlwaysSimulate();
    runPeriodically(10, [self](TimedTask&) { self->orbit(); }, actor);
    auto keeper = [self](double, auto&) {
        if (self->enabled()) keepEscortInBand(*self, self->actor);
    };
    auto gun = [self](double, auto&) {
        if (self->enabled()) self->fire();
    };
    // keeperFirst_ only decides which per-update listener is registered first: 120 registers the
    // keeper first, 122 the gun.
    if (keeperFirst_) {
        addWhenUpdatedListener(nullptr, keeper);
        addWhenUpdatedListener(nullptr, gun);
    } else {
        addWhenUpdatedListener(nullptr, gun);
        addWhenUpdatedListener(nullptr, keeper);
    }
}

// Advance, aim and place, every 10 ms.
void OrbitDrone::orbit() {
    _uhel += ORBIT_STEP;
    propertyChanged("_uhel", _uhel);
    double a = _uhel * ORBIT_FACTOR;
    // Example: drone 122 starts at _uhel 0. The first step gives _uhel 0.0005 and a about 0.0286,
    // so the drone sits about 59.98 px right of x center - 8 and 1.7 px below y center.
    _Xseter = (gameNumber(*this, "x center") - 8) + std::cos(a) * ORBIT_RADIUS;
    propertyChanged("_Xseter", _Xseter);
    _Yseter = gameNumber(*this, "y center") + std::sin(a) * ORBIT_RADIUS;
    propertyChanged("_Yseter", _Yseter);
    actor->setX(_Xseter);
    actor->setY(_Yseter);
}

// "autofire" 1 or 2 fires the same bullet; a shot empties the gun until the next re-arm.
void OrbitDrone::fire() {
    Value autofire = getGameAttribute("autofire");
    for (int state : {1, 2}) {
        if (autofire == Value(state) && _guncd == 1) {
            createRecycledActor(getActorType(BULLET), actor->getX() + 4, actor->getY(), MIDDLE);
            _guncd = 0;
            propertyChanged("_guncd", _guncd);
        }
    }
}

}  // namespace scripts
