#pragma once
#include <initializer_list>

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysLanes.h"

namespace physics::dynamics::contacts {

using common::math::PhysLanes;

// The position constraints of the two contacts of a PhysVelocityPair, lane
// by lane. Points are measured from the centres of mass, which the position
// passes move. For a face manifold, A is the body that owns the face, which
// may be the contact's B. A lane may be empty (no points): its bodies are the
// solver's spare place and it moves nothing.
struct PhysPositionPair {
    // A face manifold's plane normal and reference point, in A's frame; for
    // circles, circle A's centre.
    PhysLanes localNormalX, localNormalY;
    PhysLanes localPointX, localPointY;
    // The points on the other body (circle B's centre for circles), in its frame.
    PhysLanes pointX[common::PhysSettings::phys_maxManifoldPoints];
    PhysLanes pointY[common::PhysSettings::phys_maxManifoldPoints];
    PhysLanes equalizedMass[common::PhysSettings::phys_maxManifoldPoints];
    PhysLanes radius;
    // The bodies' shares of a correction: mass × inverse mass and mass ×
    // inverse inertia (0 for a body that does not move).
    PhysLanes shareA, shareIA, shareB, shareIB;

    // Each lane's bodies in the solver's position table.
    int indexA[2] = {0, 0}, indexB[2] = {0, 0};
    // Each lane's points: 0 for an empty lane.
    int pointCount[2] = {0, 0};
    // Both lanes are circle manifolds; else both are face manifolds.
    bool circles = false;

    // Makes one lane empty, its bodies the spare place.
    void clearLane(int lane, int spareIndex) {
        for (PhysLanes* value : {&localNormalX, &localNormalY, &localPointX, &localPointY, &pointX[0], &pointX[1],
                                 &pointY[0], &pointY[1], &equalizedMass[0], &equalizedMass[1], &radius, &shareA,
                                 &shareIA, &shareB, &shareIB}) {
            value->set(lane, 0);
        }
        indexA[lane] = indexB[lane] = spareIndex;
        pointCount[lane] = 0;
    }
};

}  // namespace physics::dynamics::contacts
