#pragma once
#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::common::math {

// Motion of a body's centre of mass and angle over one step: c0/a0 hold at
// fraction t0, c/a at the end of the step.
class PhysSweep {
public:
    PhysVec2 localCenter;
    PhysVec2 c0;
    PhysVec2 c;
    double a0 = 0;
    double a = 0;
    double t0 = 0;

    // Moves the start of the sweep forward to fraction t (no-op unless t > t0).
    void advance(double t);
    // The body's transform at fraction alpha of the step.
    void getTransform(PhysTransform& xf, double alpha) const;
    PhysSweep copy() const { return *this; }
    void set(const PhysSweep& other) { *this = other; }
};

}  // namespace physics::common::math
