#pragma once
#include <vector>

namespace physics::dynamics {

// The solved impulses of one contact's points, as handed to postSolve.
// Entries beyond the contact's point count hold earlier contacts' values.
class PhysContactImpulse {
public:
    std::vector<double> tangentImpulses;
    std::vector<double> normalImpulses;
};

}  // namespace physics::dynamics
