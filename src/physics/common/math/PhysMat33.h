#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/common/math/PhysVec3.h"

namespace physics::common::math {

// 3 × 3 matrix stored as three columns (column j holds a1j, a2j, a3j).
class PhysMat33 {
public:
    PhysVec3 col1;
    PhysVec3 col2;
    PhysVec3 col3;

    // The zero matrix.
    constexpr PhysMat33() = default;
    constexpr PhysMat33(const PhysVec3& c1, const PhysVec3& c2, const PhysVec3& c3)
        : col1(c1), col2(c2), col3(c3) {}

    // Cramer's rule; a singular matrix gives (0, 0, 0).
    PhysVec3& solve33(PhysVec3& out, double bX, double bY, double bZ) const;
    // Solves the top-left 2 × 2 block; a singular block gives (0, 0).
    PhysVec2& solve22(PhysVec2& out, double bX, double bY) const;
    void setZero();
    void setIdentity();
    void addM(const PhysMat33& m);
    void setM(const PhysMat33& m);
    PhysMat33 copy() const { return *this; }
    void setVVV(const PhysVec3& c1, const PhysVec3& c2, const PhysVec3& c3);

    bool operator==(const PhysMat33&) const = default;
};

}  // namespace physics::common::math
