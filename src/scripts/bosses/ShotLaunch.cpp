/*
 * Thin loops over launchShot. Each helper turns one shape (an even angle step, a list of angles,
 * or rows of offsets and turns) into one launchShot call per shot, in order, all at one strength.
 */
#include "scripts/bosses/ShotLaunch.h"

namespace scripts::bosses {

void launchSpread(Script& s, int typeID, double x, double y, double first, double step, int count,
                  double strength) {
    // A count of zero or less fires nothing; first 0, step 20, count 18 gives 0, 20, ..., 340, a
    // full ring.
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
