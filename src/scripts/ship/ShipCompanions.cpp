// Torpedoes, drones and wing pods: part of ActorEvents_2.
#include "engine/behavior/TimedTask.h"
#include "runtime/ToInt.h"
#include "scripts/ship/ActorEvents_2.h"
#include "scripts/ship/ShipAttributes.h"

namespace scripts {

using ship::Control;
using ship::GameAttr;
using tessark::behavior::TimedTask;

namespace {
constexpr int BAY_SWITCH_DELAY = 100;
}  // namespace

// Two bays fire in turn. The turn passes only 100 ms after a launch, so one press
// launches at most one torpedo, and a press while the bay in turn reloads launches
// nothing and keeps the turn. The wing pods lock both bays while they are out.
void ActorEvents_2::launchTorpedoes() {
    if (attrIs(GameAttr::wingmenAlive, 0)) {
        bool pressed = Script::isKeyPressed(Control::torpedo);
        int reload = runtime::truncToInt(_Torpedoreload * 1000);
        if (pressed && _Levynebopravy == 0 && attrIs(GameAttr::leftTorpedo, 1)) {
            create(TORPEDO, actor->getX() - 4, actor->getY(), MIDDLE);
            setAttr(GameAttr::leftTorpedo, 0);
            runLater(reload, [s = self()](TimedTask&) { s->setAttr(GameAttr::leftTorpedo, 1); }, actor);
            runLater(BAY_SWITCH_DELAY, [s = self()](TimedTask&) { s->set(s->_Levynebopravy, "_Levynebopravy", 1); },
                     actor);
        }
        if (pressed && _Levynebopravy == 1 && attrIs(GameAttr::rightTorpedo, 1)) {
            create(TORPEDO, actor->getX() + 24, actor->getY(), MIDDLE);
            setAttr(GameAttr::rightTorpedo, 0);
            runLater(reload, [s = self()](TimedTask&) { s->setAttr(GameAttr::rightTorpedo, 1); }, actor);
            runLater(BAY_SWITCH_DELAY, [s = self()](TimedTask&) { s->set(s->_Levynebopravy, "_Levynebopravy", 0); },
                     actor);
        }
    }
    if (attrIs(GameAttr::wingmenAlive, 1)) {
        setAttr(GameAttr::leftTorpedo, 0);
        setAttr(GameAttr::rightTorpedo, 0);
    }
}

// Once, 200 ms after the ship's creation, at the ship's position then.
void ActorEvents_2::launchDrones() {
    const ship::DronePair* pair = ship::dronePair(getGameAttribute(GameAttr::dslot));
    if (!pair) return;
    create(pair->left, actor->getX(), actor->getY(), MIDDLE);
    create(pair->right, actor->getX(), actor->getY(), MIDDLE);
}

// The pods reset "wingmenalive" and their bay's flag themselves when they leave.
void ActorEvents_2::launchWingPods() {
    if (!attrIs(GameAttr::blockControl, 0) || !Script::isKeyPressed(Control::wingPods) ||
        !attrIs(GameAttr::wingmenAlive, 0))
        return;
    double x = attr(GameAttr::xOfShip);
    double y = actor->getYCenter() + 10;
    create(LEFT_POD, x - 70, y, MIDDLE);
    create(RIGHT_POD, x + 55, y, MIDDLE);
    setAttr(GameAttr::wingmenAlive, true);
}

}  // namespace scripts
