#pragma once
#include "physics/collision/PhysManifold.h"
#include "physics/common/PhysSettings.h"

namespace physics::dynamics::contacts {

// One point of a velocity constraint. The lever arms are kept as their cross
// products with the normal n and the tangent t: the relative speed along n is
// n·(vB - vA) + wB·rnB - wA·rnA. The iterations run on the rows below, the
// same products already scaled by the masses they meet, so that each chain of
// dependent body updates is a few operations shorter.
struct PhysVelocityPoint {
    double rnA = 0, rnB = 0;  // rA × n, rB × n
    double rtA = 0, rtB = 0;  // rA × t, rB × t
    double normalMass = 0;
    double velocityBias = 0;
    double normalImpulse = 0;
    double tangentImpulse = 0;
    // The tangent mass × (t, rtA, rtB): the friction impulse per unit of tangent speed.
    double frictionX = 0, frictionY = 0, frictionA = 0, frictionB = 0;
    // invIA × rtA, invIB × rtB, invIA × rnA, invIB × rnB: the turns per unit impulse.
    double turnTA = 0, turnTB = 0, turnNA = 0, turnNB = 0;
    // A two-point manifold: this point's row of the inverse block matrix
    // applied to the normal speeds, which the block impulse subtracts.
    double blockX = 0, blockY = 0, blockA = 0, blockB = 0;
};

// What the velocity iterations read of one touching contact, packed so that
// the hot loop walks one compact array.
struct PhysVelocityConstraint {
    // The contact's own manifold, which keeps the impulses between steps.
    collision::PhysManifold* manifold = nullptr;
    int indexA = 0, indexB = 0;
    int pointCount = 0;
    double nx = 0, ny = 0;
    // invMassA × n and invMassB × n: the bodies' velocity change per unit
    // impulse along n (along t it is the same turned, (ny, -nx)).
    double moveAX = 0, moveAY = 0, moveBX = 0, moveBY = 0;
    double friction = 0;
    // The symmetric block matrix of a two-point manifold and its inverse,
    // symmetric too.
    double k11 = 0, k12 = 0, k22 = 0;
    double inv11 = 0, inv12 = 0, inv22 = 0;
    PhysVelocityPoint points[common::PhysSettings::phys_maxManifoldPoints];
};

}  // namespace physics::dynamics::contacts
