#pragma once

namespace physics::dynamics::joints {

// Registers the makers of the nine joint kinds; the joint factory calls it once.
void registerJointKinds();

}  // namespace physics::dynamics::joints
