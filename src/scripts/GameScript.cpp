/*
 * Thin helpers over the engine's Script: game attributes read and added as numbers, the sound
 * check, an aim angle from two points, and a recycled actor launched with an impulse.
 */
#include "scripts/GameScript.h"

#include <cmath>

namespace scripts {

using tessark::behavior::Script;
using tessark::models::Actor;

double gameNumber(Script& s, const std::string& name) { return s.getGameAttributeNumber(name); }

void addToGameNumber(Script& s, const std::string& name, double amount) {
    s.setGameAttribute(name, runtime::Value(gameNumber(s, name) + amount));
}

// Compared with Script::sameAs against the integer 1.
bool soundOn(Script& s) { return Script::sameAs(s.getGameAttribute("sound"), runtime::Value(1)); }

double aimAngle(double fromX, double fromY, double toX, double toY) {
    return std::atan2(toY - fromY, toX - fromX) * DEGREES_PER_RADIAN;
}

Actor* launchShot(Script& s, int typeID, double x, double y, double angle, double strength, int layer) {
    Actor* shot = s.createRecycledActor(Script::getActorType(typeID), x, y, layer);
    // When no actor comes back, null is returned and no impulse is applied.
    if (shot) shot->applyImpulseInDirection(angle, strength);
    return shot;
}

}  // namespace scripts
