/*
 * Advances and samples a body's sweep, interpolating the centre and the angle linearly between the
 * start (c0, a0) and the end (c, a).
 */
#include "physics/common/math/PhysSweep.h"

#include "physics/common/math/PhysMath.h"

namespace physics::common::math {

void PhysSweep::advance(double t) {
    // The negated test also returns for a NaN t, and when t0 is so close to 1 that the division
    // would blow up. Example: t0 = 0.5 and t = 0.75 give alpha 0.5, which moves c0 and a0 halfway
    // toward c and a.
    if (!(t > t0 && 1.0 - t0 > PhysMath::MIN_VALUE)) return;
    double alpha = (t - t0) / (1.0 - t0);
    c0.x = alpha * c.x + (1.0 - alpha) * c0.x;
    c0.y = alpha * c.y + (1.0 - alpha) * c0.y;
    a0 = alpha * a + (1.0 - alpha) * a0;
    t0 = t;
}

void PhysSweep::getTransform(PhysTransform& xf, double alpha) const {
    xf.position.x = (1.0 - alpha) * c0.x + alpha * c.x;
    xf.position.y = (1.0 - alpha) * c0.y + alpha * c.y;
    double angle = (1.0 - alpha) * a0 + alpha * a;
    xf.R.set(angle);
    // From the centre of mass back to the body origin.
    xf.position.x -= xf.R.col1.x * localCenter.x + xf.R.col2.x * localCenter.y;
    xf.position.y -= xf.R.col1.y * localCenter.x + xf.R.col2.y * localCenter.y;
}

}  // namespace physics::common::math
