/*
 * Declares a three-component double vector with in-place arithmetic, copy and set helpers, and
 * member-wise equality.
 */
#pragma once

namespace physics::common::math {

// Three-component vector of the joint solvers, a plain value.
class PhysVec3 {
public:
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr PhysVec3() = default;
    // explicit keeps a lone double from converting into a vector; omitted components default to 0,
    // so PhysVec3(2) is (2, 0, 0).
    constexpr explicit PhysVec3(double x_, double y_ = 0, double z_ = 0) : x(x_), y(y_), z(z_) {}

    void multiply(double a) { x *= a; y *= a; z *= a; }
    void subtract(const PhysVec3& v) { x -= v.x; y -= v.y; z -= v.z; }
    void add(const PhysVec3& v) { x += v.x; y += v.y; z += v.z; }
    PhysVec3 copy() const { return *this; }
    void negativeSelf() { x = -x; y = -y; z = -z; }
    PhysVec3 getNegative() const { return PhysVec3(-x, -y, -z); }
    void setV(const PhysVec3& v) { x = v.x; y = v.y; z = v.z; }
    void set(double x_, double y_, double z_) { x = x_; y = y_; z = z_; }
    void setZero() { x = 0; y = 0; z = 0; }

    bool operator==(const PhysVec3&) const = default;
};

}  // namespace physics::common::math
