#include "scripts/weapons/Escort.h"

#include "engine/models/Actor.h"

namespace scripts {

bool keepEscortInBand(tessark::behavior::Script& script, tessark::models::Actor* actor) {
    double x = actor->getX();
    if (x < 175) {
        actor->setXVelocity(1);
        return true;
    }
    if (x > 780) {
        actor->setXVelocity(-1);
        return true;
    }
    double screenY = actor->getScreenY();
    if (screenY >= script.getScreenHeight() - actor->getHeight() - 1)
        actor->setY(actor->getY() - 2);
    else if (screenY <= 1)
        actor->setY(actor->getY() + 2);
    return false;
}

double numberAttribute(tessark::behavior::Script& script, const std::string& name) {
    return tessark::behavior::Script::asNumber(script.getGameAttribute(name));
}

void launchShot(tessark::behavior::Script& script, int type, double x, double y, int layer, double angle,
                double force) {
    using tessark::behavior::Script;
    if (auto* shot = script.createRecycledActor(Script::getActorType(type), x, y, layer))
        shot->applyImpulseInDirection(angle, force);
}

}  // namespace scripts
