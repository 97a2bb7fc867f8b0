#pragma once

namespace physics::dynamics {

// Category, mask and group index of a fixture. Stored and copied; the
// collision-group filter decides by group number instead.
class PhysFilterData {
public:
    int categoryBits = 1;
    int maskBits = 0xFFFF;
    int groupIndex = 0;

    PhysFilterData copy() const { return *this; }
};

}  // namespace physics::dynamics
