// The ship's limits and fire state: part of ActorEvents_2.
#include "scripts/ship/ActorEvents_2.h"
#include "scripts/ship/ShipAttributes.h"

namespace scripts {

using ship::Control;
using ship::GameAttr;

void ActorEvents_2::keepInScreenBand() { pushBackFromScreenEdge(); }

// Outside the band the drift back replaces the controls' velocity; inside it the
// screen edges push once more, so an edge inside the band moves the ship twice as far.
void ActorEvents_2::keepInPlayfield() {
    double x = actor->getX();
    if (x < BAND_LEFT)
        actor->setXVelocity(1);
    else if (x > BAND_RIGHT)
        actor->setXVelocity(-1);
    else
        pushBackFromScreenEdge();
}

// By position, not velocity: a ship pressed against an edge jitters back 2 pixels a step.
void ActorEvents_2::pushBackFromScreenEdge() {
    double h = getScreenHeight();
    if (h - actor->getHeight() - 1 <= actor->getScreenY())
        actor->setY(actor->getY() - 2);
    else if (actor->getScreenY() <= 1)
        actor->setY(actor->getY() + 2);
}

// While controls are blocked the fire state keeps its last value.
void ActorEvents_2::updateFireState() {
    if (!attrIs(GameAttr::blockControl, 0)) return;
    int state = Script::isKeyDown(Control::laser) ? 2 : Script::isKeyDown(Control::fire) ? 1 : 0;
    setAttr(GameAttr::autofire, state);
}

}  // namespace scripts
