/*
 * Pairs a translation with a rotation matrix. multiply applies R and then adds position, matching
 * PhysMath::mulX, and the setters copy or reset both parts in place.
 */
#pragma once
#include "physics/common/math/PhysMat22.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::common::math {

// A rigid placement: a local point p lies at R·p + position.
class PhysTransform {
public:
    PhysVec2 position;
    // Default-constructed like PhysMat22 (not the identity).
    PhysMat22 R;

    constexpr PhysTransform() = default;
    constexpr PhysTransform(const PhysVec2& pos, const PhysMat22& r) : position(pos), R(r) {}

    PhysVec2 multiply(const PhysVec2& v) const {
        return PhysVec2(R.col1.x * v.x + R.col2.x * v.y + position.x, R.col1.y * v.x + R.col2.y * v.y + position.y);
    }
    double getAngle() const { return R.getAngle(); }
    // Component-wise copy; x may be this transform.
    void set(const PhysTransform& x) {
        position.setV(x.position);
        R.setM(x.R);
    }
    // Sets zero position and identity R, which the default constructor does not give.
    void setIdentity() {
        position.setZero();
        R.setIdentity();
    }
    void initialize(const PhysVec2& pos, const PhysMat22& r) {
        position.setV(pos);
        R.setM(r);
    }

    bool operator==(const PhysTransform&) const = default;
};

}  // namespace physics::common::math
