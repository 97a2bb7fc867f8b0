#pragma once
#include <initializer_list>

#include "physics/collision/PhysManifold.h"
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysLanes.h"

namespace physics::dynamics::contacts {

using common::math::PhysLanes;

// One point of the two velocity constraints of a PhysVelocityPair, lane by
// lane. The lever arms are kept as their cross products with the normal n
// and the tangent t: the relative speed along n is n·(vB - vA) + wB·rnB -
// wA·rnA. The iterations run on the rows below, the same products already
// scaled by the masses they meet, so that each chain of dependent body
// updates is a few operations shorter.
struct PhysVelocityPairPoint {
    PhysLanes rnA, rnB;  // rA × n, rB × n
    PhysLanes normalMass;
    PhysLanes velocityBias;
    PhysLanes normalImpulse;
    PhysLanes tangentImpulse;
    // The tangent mass × (t, rtA, rtB): the friction impulse per unit of tangent speed.
    PhysLanes frictionX, frictionY, frictionA, frictionB;
    // invIA × rtA, invIB × rtB, invIA × rnA, invIB × rnB: the turns per unit impulse.
    PhysLanes turnTA, turnTB, turnNA, turnNB;

    // Zeroes this point in one lane: it then pushes nothing.
    void clearLane(int lane) {
        for (PhysLanes* value : {&rnA, &rnB, &normalMass, &velocityBias, &normalImpulse, &tangentImpulse, &frictionX,
                                 &frictionY, &frictionA, &frictionB, &turnTA, &turnTB, &turnNA, &turnNB}) {
            value->set(lane, 0);
        }
    }
};

// The velocity constraints of two touching contacts that share no body that
// moves, solved side by side: lane 0 holds one, lane 1 the other, and neither
// lane's updates wait for the other's. A lane may be empty (no manifold): its
// numbers are 0 and its bodies the solver's spare velocity slot, so it
// changes nothing.
struct PhysVelocityPair {
    enum Kind {
        // Both lanes have one point.
        e_onePoint,
        // Both lanes have two points, solved as a block (but see single).
        e_twoPoints,
    };

    PhysLanes nx, ny;
    // invMassA × n and invMassB × n: the bodies' velocity change per unit
    // impulse along n (along t it is the same turned, (ny, -nx)).
    PhysLanes moveAX, moveAY, moveBX, moveBY;
    PhysLanes friction;
    // The symmetric block matrix of a two-point manifold and its inverse,
    // symmetric too.
    PhysLanes k11, k12, k22;
    PhysLanes inv11, inv12, inv22;
    PhysVelocityPairPoint points[common::PhysSettings::phys_maxManifoldPoints];

    // Each lane's contact manifold, which keeps the impulses between steps.
    collision::PhysManifold* manifold[2] = {nullptr, nullptr};
    // Each lane's bodies in the solver's velocity table.
    int indexA[2] = {0, 0}, indexB[2] = {0, 0};
    // Each lane's solved points: 0 for an empty lane.
    int pointCount[2] = {0, 0};
    Kind kind = e_twoPoints;
    // A two-point lane whose block is too ill-conditioned: it solves its first point alone.
    bool single[2] = {false, false};

    // Zeroes the block of one lane, which then solves its first point alone.
    void clearBlockLane(int lane) {
        for (PhysLanes* value : {&k11, &k12, &k22, &inv11, &inv12, &inv22}) value->set(lane, 0);
        points[1].clearLane(lane);
    }
    // Makes one lane empty: no manifold, its bodies the spare velocity entry.
    void clearLane(int lane, int spareIndex) {
        for (PhysLanes* value : {&nx, &ny, &moveAX, &moveAY, &moveBX, &moveBY, &friction}) value->set(lane, 0);
        clearBlockLane(lane);
        points[0].clearLane(lane);
        manifold[lane] = nullptr;
        indexA[lane] = indexB[lane] = spareIndex;
        pointCount[lane] = 0;
        single[lane] = false;
    }
};

}  // namespace physics::dynamics::contacts
