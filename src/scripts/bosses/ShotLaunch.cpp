#include "scripts/bosses/ShotLaunch.h"

#include <cmath>

namespace scripts::bosses {

using tessark::models::Actor;

double aimAngle(double fromX, double fromY, double toX, double toY) {
    return std::atan2(toY - fromY, toX - fromX) * DEGREES_PER_RADIAN;
}

Actor* launchShot(Script& s, int typeID, double x, double y, double angle, double strength, int layer) {
    s.createRecycledActor(Script::getActorType(typeID), x, y, layer);
    Actor* shot = Script::getLastCreatedActor();
    if (shot) shot->applyImpulseInDirection(angle, strength);
    return shot;
}

void launchSpread(Script& s, int typeID, double x, double y, double first, double step, int count,
                  double strength) {
    for (int k = 0; k < count; ++k) launchShot(s, typeID, x, y, first + step * k, strength);
}

void launchFan(Script& s, int typeID, double x, double y, std::span<const double> angles, double strength) {
    for (double a : angles) launchShot(s, typeID, x, y, a, strength);
}

void launchVolley(Script& s, int typeID, double x, double y, std::span<const VolleyShot> shots, double aim,
                  double strength) {
    for (const VolleyShot& v : shots) launchShot(s, typeID, x + v.dx, y + v.dy, aim + v.dAngle, strength);
}

}  // namespace scripts::bosses
