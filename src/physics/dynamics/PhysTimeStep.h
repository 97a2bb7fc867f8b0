#pragma once

namespace physics::dynamics {

// One world step as the solvers see it.
class PhysTimeStep {
public:
    bool warmStarting = false;
    int positionIterations = 0;
    int velocityIterations = 0;
    // This step's dt times the inverse of the previous positive one.
    double dtRatio = 0;
    double inv_dt = 0;
    double dt = 0;

    // Copies everything but dtRatio.
    void set(const PhysTimeStep& other) {
        dt = other.dt;
        inv_dt = other.inv_dt;
        positionIterations = other.positionIterations;
        velocityIterations = other.velocityIterations;
        warmStarting = other.warmStarting;
    }
};

}  // namespace physics::dynamics
