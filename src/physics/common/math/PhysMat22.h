#pragma once
#include "physics/common/math/PhysVec2.h"

namespace physics::common::math {

// 2 × 2 matrix stored as two columns: a11 = col1.x, a21 = col1.y,
// a12 = col2.x, a22 = col2.y.
class PhysMat22 {
public:
    // Not the identity: both columns start as (0, 1). Callers set the matrix
    // before reading it.
    PhysVec2 col1{0, 1};
    PhysVec2 col2{0, 1};

    constexpr PhysMat22() = default;
    constexpr PhysMat22(const PhysVec2& c1, const PhysVec2& c2) : col1(c1), col2(c2) {}

    static PhysMat22 fromAngle(double angle);
    static PhysMat22 fromVV(const PhysVec2& c1, const PhysVec2& c2) { return PhysMat22(c1, c2); }

    void abs();
    // Solves A·x = b into out; a singular matrix gives (0, 0).
    PhysVec2& solve(PhysVec2& out, double bX, double bY) const;
    // A singular matrix gives the zero matrix. out may be this matrix.
    PhysMat22& getInverse(PhysMat22& out) const;
    double getAngle() const;
    void setAngle(double angle);
    void setZero();
    void setIdentity();
    PhysVec2 multiplyV(const PhysVec2& v) const;
    void addM(const PhysMat22& m);
    void setM(const PhysMat22& m);
    PhysMat22 copy() const { return *this; }
    void setVV(const PhysVec2& c1, const PhysVec2& c2);
    void set(double angle);

    bool operator==(const PhysMat22&) const = default;
};

}  // namespace physics::common::math
