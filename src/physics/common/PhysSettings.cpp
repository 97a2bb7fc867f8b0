#include "physics/common/PhysSettings.h"

#include <cmath>

#include "runtime/TextError.h"

namespace physics::common {

double PhysSettings::physMixFriction(double friction1, double friction2) {
    return std::sqrt(friction1 * friction2);
}

void PhysSettings::physAssert(bool condition) {
    if (!condition) throw runtime::TextError("Assertion Failed");
}

}  // namespace physics::common
