/*
 * Keeps an escort actor inside the playfield, with one correction per call.
 */
#include "scripts/weapons/Escort.h"

#include "engine/models/actor/Actor.h"

namespace scripts {

bool keepEscortInBand(tessark::behavior::Script& script, tessark::models::Actor* actor) {
    double x = actor->getX();
    // A sideways push returns before the vertical check. The velocity of 1 or -1 replaces any x
    // velocity the actor had.
    if (x < 175) {
        actor->setXVelocity(1);
        return true;
    }
    if (x > 780) {
        actor->setXVelocity(-1);
        return true;
    }
    double screenY = actor->getScreenY();
    // The bottom limit is screen height minus actor height minus 1. For example, with a screen of
    // 600 and a height of 40, a screenY of 559 moves the actor up 2 px.
    if (screenY >= script.getScreenHeight() - actor->getHeight() - 1)
        actor->setY(actor->getY() - 2);
    else if (screenY <= 1)
        actor->setY(actor->getY() + 2);
    return false;
}

}  // namespace scripts
