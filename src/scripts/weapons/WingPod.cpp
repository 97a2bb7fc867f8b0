/*
 * Runs the two wing pods 888 and 890, which differ in horizontal offset, torpedo flag and shot
 * angles. init grows and fades the pod in, re-arms _podCD every 100 ms for a known "Bslot", and
 * adds three per-update listeners: animate, fire, and a follow that places the pod 100 ms later
 * beside "x of ship". The "retreat" event is registered in the table and is also raised by "Key 2"
 * through animate. It fades the pod out, marks the wingmen gone, sets the pod's torpedo flag and
 * recycles it.
 */
#include "scripts/weapons/WingPod.h"

#include "engine/models/actor/Actor.h"
#include "scripts/shots/RowScript.h"
#include "scripts/weapons/Escort.h"

namespace scripts {

using tessark::behavior::TimedTask;
using runtime::Value;

namespace {

constexpr int B1 = 676;
constexpr int B2 = 1016;
constexpr int B3 = 881;

// Per row: typeID, dx from "x of ship", torpedo flag, then shots[weapon - 1][autofire - 1]. Each
// shot gives its type, whether it starts from the left edge and vertical centre (otherwise from
// centre x and top), dx, angle and force.
constexpr std::array<WingPodRow, 2> ROWS{{
    {888, -70, "L torp CD",
     {{{{{B1, false, -10, 260, 100}, {B1, false, -10, 270, 100}}},
       {{{B2, false, -10, 270, 100}, {B2, false, -20, 270, 100}}},
       {{{B3, true, 0, 255, 90}, {B3, true, 0, 265, 90}}}}}},
    {890, 55, "R torp CD",
     {{{{{B1, false, -9, 280, 100}, {B1, false, -9, 270, 100}}},
       {{{B2, false, -10, 270, 100}, {B2, false, -20, 270, 100}}},
       {{{B3, true, 0, 285, 90}, {B3, true, 0, 275, 90}}}}}},
}};

constexpr double REARM_MS = 100;
constexpr double FOLLOW_DELAY_MS = 100;
constexpr double KEY_CHECK_DELAY_MS = 1000;
constexpr double FADE_SECONDS = 1;
const auto LINEAR = platform::Linear::easeNone;

}  // namespace

const WingPodRow* wingPodRow(int typeID) { return findRow(ROWS, typeID); }

TESSARK_SCRIPT_TABLE(ActorEvents_888, "scripts.ActorEvents_888", table) {
    table.attr("podCD", &WingPod::_podCD).event("retreat", &WingPod::_customEvent_retreat);
}
TESSARK_SCRIPT_TABLE(ActorEvents_890, "scripts.ActorEvents_890", table) {
    table.attr("podCD", &WingPod::_podCD).event("retreat", &WingPod::_customEvent_retreat);
}

WingPod::WingPod(const WingPodRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), row_(row) {}

void WingPod::init() {
    auto self = std::static_pointer_cast<WingPod>(shared_from_this());
    // The pod starts invisible and at zero size; 10 ms later it grows and fades to full over one
    // second.
    actor->fadeTo(0, 0, LINEAR);
    actor->growTo(0, 0, 0, LINEAR);
    runLater(10, [self](TimedTask&) {
        self->actor->growTo(1, 1, FADE_SECONDS, LINEAR);
        self->actor->fadeTo(1, FADE_SECONDS, LINEAR);
    }, actor);
    // Only a known rear weapon re-arms: with any other "Bslot" the pod never fires.
    Value slot = getGameAttribute("Bslot");
    if (slot == Value(1) || slot == Value(2) || slot == Value(3))
        runPeriodically(REARM_MS, [self](TimedTask&) {
            self->_podCD = 1;
            self->propertyChanged("_podCD", self->_podCD);
        }, actor);
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->animate();
    });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->fire();
    });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (!self->enabled()) return;
        self->runLater(FOLLOW_DELAY_MS, [self](TimedTask&) {
            // Example: pod 890 with "x of ship" 300 and "y center" 400 goes to left x 355 and top
            // y 410.
            self->actor->setX(gameNumber(*self, "x of ship") + self->row_.dx);
            self->actor->setY(gameNumber(*self, "y center") + 10);
        }, self->actor);
    });
}

// Also schedules the "Key 2" check a second ahead, so a press in the pod's first second goes unseen.
void WingPod::animate() {
    if (isKeyDown("right"))
        actor->setAnimation("prava");
    else if (isKeyDown("left"))
        actor->setAnimation("leva");
    else
        actor->setAnimation("idle");
    auto self = std::static_pointer_cast<WingPod>(shared_from_this());
    runLater(KEY_CHECK_DELAY_MS, [self](TimedTask&) {
        if (isKeyPressed("Key 2")) self->_customEvent_retreat();
    }, actor);
}

void WingPod::fire() {
    Value slot = getGameAttribute("Bslot");
    Value autofire = getGameAttribute("autofire");
    // The rear weapons are tried in the order 1, 3, 2.
    for (int weapon : {1, 3, 2}) {
        if (!(slot == Value(weapon))) continue;
        for (int state : {1, 2}) {
            if (!(autofire == Value(state)) || _podCD != 1) continue;
            // Example: pod 888 with "Bslot" 3 and "autofire" 2 launches 881 from its left x + 0 at
            // its vertical centre, at angle 265 with force 90.
            const PodShot& s = row_.shots[std::size_t(weapon - 1)][std::size_t(state - 1)];
            double x = (s.fromLeftEdge ? actor->getX() : actor->getXCenter()) + s.dx;
            double y = s.fromLeftEdge ? actor->getYCenter() : actor->getY();
            launchShot(*this, s.type, x, y, s.angle, s.force, FRONT);
            _podCD = 0;
            propertyChanged("_podCD", _podCD);
        }
    }
}

void WingPod::_customEvent_retreat() {
    actor->fadeTo(0, FADE_SECONDS, LINEAR);
    actor->growTo(0, 0, FADE_SECONDS, LINEAR);
    auto self = std::static_pointer_cast<WingPod>(shared_from_this());
    // The 1000 ms wait matches the one-second fade, so the flags are set and the pod is recycled
    // once it has faded out.
    runLater(1000, [self](TimedTask&) {
        self->setGameAttribute("wingmenalive", Value(false));
        self->setGameAttribute(self->row_.torpedoFlag, Value(1));
        self->recycleActor(self->actor);
    }, actor);
}

}  // namespace scripts
