/*
 * Implements the 3 × 3 column-stored matrix. solve33 applies Cramer's rule to the whole matrix,
 * and solve22 hands the top-left block to PhysMat22::solve. The remaining methods zero, fill, add
 * or copy the three columns through PhysVec3.
 */
#include "physics/common/math/PhysMat33.h"

#include "physics/common/math/PhysMat22.h"

namespace physics::common::math {

PhysVec3& PhysMat33::solve33(PhysVec3& out, double bX, double bY, double bZ) const {
    double a11 = col1.x, a21 = col1.y, a31 = col1.z;
    double a12 = col2.x, a22 = col2.y, a32 = col2.z;
    double a13 = col3.x, a23 = col3.y, a33 = col3.z;
    // The determinant comes from cofactor expansion down the first column, and each bracketed
    // cofactor is reused unchanged in rx.
    double det = a11 * (a22 * a33 - a32 * a23) + a21 * (a32 * a13 - a12 * a33) + a31 * (a12 * a23 - a22 * a13);
    // det stays 0 rather than being inverted, so every component of a singular system comes out 0.
    if (det != 0) det = 1.0 / det;
    double rx = det * (bX * (a22 * a33 - a32 * a23) + bY * (a32 * a13 - a12 * a33) + bZ * (a12 * a23 - a22 * a13));
    double ry = det * (a11 * (bY * a33 - bZ * a23) + a21 * (bZ * a13 - bX * a33) + a31 * (bX * a23 - bY * a13));
    double rz = det * (a11 * (a22 * bZ - a32 * bY) + a21 * (a32 * bX - a12 * bZ) + a31 * (a12 * bY - a22 * bX));
    out.x = rx;
    out.y = ry;
    out.z = rz;
    return out;
}

PhysVec2& PhysMat33::solve22(PhysVec2& out, double bX, double bY) const {
    // Builds a temporary PhysMat22 from a11, a21, a12 and a22; the third row and column are
    // ignored.
    return PhysMat22(PhysVec2(col1.x, col1.y), PhysVec2(col2.x, col2.y)).solve(out, bX, bY);
}

void PhysMat33::setZero() {
    col1.setZero();
    col2.setZero();
    col3.setZero();
}

void PhysMat33::setIdentity() {
    col1.set(1, 0, 0);
    col2.set(0, 1, 0);
    col3.set(0, 0, 1);
}

void PhysMat33::addM(const PhysMat33& m) {
    col1.add(m.col1);
    col2.add(m.col2);
    col3.add(m.col3);
}

void PhysMat33::setM(const PhysMat33& m) {
    col1.setV(m.col1);
    col2.setV(m.col2);
    col3.setV(m.col3);
}

void PhysMat33::setVVV(const PhysVec3& c1, const PhysVec3& c2, const PhysVec3& c3) {
    col1.setV(c1);
    col2.setV(c2);
    col3.setV(c3);
}

}  // namespace physics::common::math
