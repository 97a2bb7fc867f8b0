/*
 * Implements PhysAABB's box operations: merging two boxes, containment and validity checks, centre
 * and half-size, and a slab ray cast. The ray cast narrows the ray's parameter range against the x
 * slab and then the y slab through one shared helper, which also records the normal of the face
 * crossed on the latest entry.
 */
#include "physics/collision/PhysAABB.h"

#include "physics/common/math/PhysMath.h"

namespace physics::collision {

using common::math::PhysMath;
using common::math::PhysVec2;

void PhysAABB::combine(const PhysAABB& aabb1, const PhysAABB& aabb2) {
    // All four bounds are read before either is written, so the target may also be one of the
    // inputs.
    double lx = PhysMath::min(aabb1.lowerBound.x, aabb2.lowerBound.x);
    double ly = PhysMath::min(aabb1.lowerBound.y, aabb2.lowerBound.y);
    double ux = PhysMath::max(aabb1.upperBound.x, aabb2.upperBound.x);
    double uy = PhysMath::max(aabb1.upperBound.y, aabb2.upperBound.y);
    lowerBound.set(lx, ly);
    upperBound.set(ux, uy);
}

namespace {
// One slab of the ray cast; an entry face that raises tmin writes the normal
// (along x or y). Returns false when the ray misses the box.
bool clipSlab(double p, double d, double lower, double upper, double& tmin, double& tmax, PhysVec2& normal,
              bool xAxis) {
    // A ray parallel to this axis never enters or leaves the slab, so it hits only if its start
    // lies within the bounds, and tmin and tmax stay unchanged.
    if (PhysMath::abs(d) < PhysMath::MIN_VALUE) return !(p < lower || p > upper);
    double inv = 1.0 / d;
    double t1 = (lower - p) * inv;
    double t2 = (upper - p) * inv;
    double s = -1.0;
    // Ordering t1 below t2 gives entry and exit; the normal opposes the ray, so a positive d keeps
    // s at -1 for the lower face.
    if (t1 > t2) {
        double t = t1;
        t1 = t2;
        t2 = t;
        s = 1.0;
    }
    // Only an entry later than the current tmin sets the normal, so the normal belongs to the face
    // where the ray enters the box.
    if (t1 > tmin) {
        if (xAxis) {
            normal.set(s, 0);
        } else {
            normal.set(0, s);
        }
        tmin = t1;
    }
    tmax = PhysMath::min(tmax, t2);
    return !(tmin > tmax);
}
}  // namespace

bool PhysAABB::rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input) const {
    // Example: p1 (-2, 1) to p2 (2, 1) against box (0, 0)-(1, 2): x gives t1 0.5, t2 0.75 and
    // normal (-1, 0); y is parallel and inside, so fraction is 0.5.
    double tmin = -PhysMath::MAX_VALUE;
    double tmax = PhysMath::MAX_VALUE;
    const PhysVec2& p = input.p1;
    double dx = input.p2.x - input.p1.x;
    double dy = input.p2.y - input.p1.y;
    if (!clipSlab(p.x, dx, lowerBound.x, upperBound.x, tmin, tmax, output.normal, true)) return false;
    if (!clipSlab(p.y, dy, lowerBound.y, upperBound.y, tmin, tmax, output.normal, false)) return false;
    // fraction is measured along p1 to p2 and is not limited to 0..1 here.
    output.fraction = tmin;
    return true;
}

bool PhysAABB::contains(const PhysAABB& aabb) const {
    return lowerBound.x <= aabb.lowerBound.x && lowerBound.y <= aabb.lowerBound.y &&
           aabb.upperBound.x <= upperBound.x && aabb.upperBound.y <= upperBound.y;
}

PhysVec2 PhysAABB::getExtents() const {
    return PhysVec2((upperBound.x - lowerBound.x) * 0.5, (upperBound.y - lowerBound.y) * 0.5);
}

PhysVec2 PhysAABB::getCenter() const {
    return PhysVec2((lowerBound.x + upperBound.x) * 0.5, (lowerBound.y + upperBound.y) * 0.5);
}

bool PhysAABB::isValid() const {
    double dx = upperBound.x - lowerBound.x;
    double dy = upperBound.y - lowerBound.y;
    // A NaN bound fails the >= tests, so such a box reads as invalid.
    return dx >= 0 && dy >= 0 && lowerBound.isValid() && upperBound.isValid();
}

}  // namespace physics::collision
