#include "physics/common/PhysColor.h"

#include <cmath>

#include "physics/common/math/PhysMath.h"

namespace physics::common {

namespace {
// Clamped to [0, 1], scaled to 255 and truncated. A NaN component would make
// the conversion undefined, so it counts as 0.
int channel(double v) {
    double c = math::PhysMath::clamp(v, 0, 1) * 255;
    if (std::isnan(c)) return 0;
    return static_cast<int>(c);
}
}  // namespace

double PhysColor::set_r(double v) {
    _r = channel(v);
    return _r;
}

double PhysColor::set_g(double v) {
    _g = channel(v);
    return _g;
}

double PhysColor::set_b(double v) {
    _b = channel(v);
    return _b;
}

void PhysColor::set(double rr, double gg, double bb) {
    _r = channel(rr);
    _g = channel(gg);
    _b = channel(bb);
}

}  // namespace physics::common
