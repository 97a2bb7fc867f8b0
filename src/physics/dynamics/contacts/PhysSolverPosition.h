#pragma once
#include <cmath>

#include "physics/common/math/PhysVec2.h"

namespace physics::dynamics::contacts {

// A body's place while the position passes iterate: its centre of mass
// (cx, cy), angle a and that angle's cosine and sine, with the local centre
// that turns them into the body's transform. Aligned so that (cx, cy) and
// (cos, sin) load as one each.
struct alignas(16) PhysSolverPosition {
    double cx = 0, cy = 0;
    double cos = 1, sin = 0;
    double a = 0;
    double localCenterX = 0, localCenterY = 0;
    bool dynamic = false;
    // Whether cos and sin have been turned along since they were exact.
    bool turned = false;

    // Turns by the small angle da (a already includes it). Between the
    // passes' many small corrections the rotation follows by the series of
    // cos da and sin da, exact to double precision for |da| <= 1/64;
    // larger turns take the library functions.
    void turn(double da) {
        if (!(std::fabs(da) <= 1.0 / 64)) {
            cos = std::cos(a);
            sin = std::sin(a);
            turned = false;
            return;
        }
        // The series in pairs of terms (d2 and d4 at once), a shorter chain
        // than one term after the other: the next constraint waits for it.
        const double d2 = da * da;
        const double d4 = d2 * d2;
        const double cd = (1 - d2 * (1.0 / 2)) + d4 * (1.0 / 24 - d2 * (1.0 / 720));
        const double sd = da * ((1 - d2 * (1.0 / 6)) + d4 * (1.0 / 120 - d2 * (1.0 / 5040)));
        const double c = cos * cd - sin * sd;
        sin = sin * cd + cos * sd;
        cos = c;
        turned = true;
    }

    // The body's origin: c - R·localCenter, as its transform has it.
    common::math::PhysVec2 origin() const {
        return common::math::PhysVec2(cx - (cos * localCenterX + -sin * localCenterY),
                                      cy - (sin * localCenterX + cos * localCenterY));
    }
};

}  // namespace physics::dynamics::contacts
