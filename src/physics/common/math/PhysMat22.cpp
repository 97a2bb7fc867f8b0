/*
 * Implements the 2 × 2 column-stored matrix. The rotation builders (fromAngle, set, setAngle) fill
 * it from cos and sin. solve and getInverse share a determinant that is left at 0 when the matrix
 * is singular. The other methods copy, add or zero the four entries in place.
 */
#include "physics/common/math/PhysMat22.h"

#include <cmath>

namespace physics::common::math {

PhysMat22 PhysMat22::fromAngle(double angle) {
    PhysMat22 m;
    m.set(angle);
    return m;
}

void PhysMat22::abs() {
    col1.abs();
    col2.abs();
}

// The determinant is inverted only when it is nonzero, so a singular matrix multiplies everything
// by 0. Example: A = 2·identity gives det 4 and inverse 0.25, so out = (0.25·2·bX, 0.25·2·bY) =
// (bX/2, bY/2).
PhysVec2& PhysMat22::solve(PhysVec2& out, double bX, double bY) const {
    double a11 = col1.x, a12 = col2.x, a21 = col1.y, a22 = col2.y;
    double det = a11 * a22 - a12 * a21;
    if (det != 0) det = 1.0 / det;
    out.x = det * (a22 * bX - a12 * bY);
    out.y = det * (a11 * bY - a21 * bX);
    return out;
}

// All four entries are read into locals before any is written, which is what lets out be this
// matrix.
PhysMat22& PhysMat22::getInverse(PhysMat22& out) const {
    double a = col1.x, b = col2.x, c = col1.y, d = col2.y;
    double det = a * d - b * c;
    if (det != 0) det = 1.0 / det;
    out.col1.x = det * d;
    out.col2.x = -det * b;
    out.col1.y = -det * c;
    out.col2.y = det * a;
    return out;
}

// atan2 of the first column, which set and setAngle fill with cos and sin, so the result lies in
// [-π, π].
double PhysMat22::getAngle() const { return std::atan2(col1.y, col1.x); }

void PhysMat22::setAngle(double angle) {
    col1.x = std::cos(angle);
    col1.y = std::sin(angle);
    col2.x = -col1.y;
    col2.y = col1.x;
}

void PhysMat22::setZero() {
    col1.x = 0;
    col2.x = 0;
    col1.y = 0;
    col2.y = 0;
}

void PhysMat22::setIdentity() {
    col1.x = 1;
    col2.x = 0;
    col1.y = 0;
    col2.y = 1;
}

PhysVec2 PhysMat22::multiplyV(const PhysVec2& v) const {
    return PhysVec2(col1.x * v.x + col2.x * v.y, col1.y * v.x + col2.y * v.y);
}

void PhysMat22::addM(const PhysMat22& m) {
    col1.x += m.col1.x;
    col1.y += m.col1.y;
    col2.x += m.col2.x;
    col2.y += m.col2.y;
}

void PhysMat22::setM(const PhysMat22& m) {
    col1.x = m.col1.x;
    col1.y = m.col1.y;
    col2.x = m.col2.x;
    col2.y = m.col2.y;
}

void PhysMat22::setVV(const PhysVec2& c1, const PhysVec2& c2) {
    col1.x = c1.x;
    col2.x = c2.x;
    col1.y = c1.y;
    col2.y = c2.y;
}

void PhysMat22::set(double angle) {
    double c = std::cos(angle);
    double s = std::sin(angle);
    col1.x = c;
    col2.x = -s;
    col1.y = s;
    col2.y = c;
}

}  // namespace physics::common::math
