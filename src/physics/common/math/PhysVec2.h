#pragma once
#include <vector>

namespace physics::common::math {

class PhysMat22;

// Two-component vector of the physics, a plain value. Operations named as
// "in place" change the vector; the others return a fresh value. Results the
// pooled forms would hand out from the vector pool are returned as values with
// the same numbers, so callers never alias a temporary.
class PhysVec2 {
public:
    double x = 0;
    double y = 0;

    // The reusable temporaries: at most 501 entries (indices 0 to 500).
    static std::vector<PhysVec2> pool;
    // Index of the next entry to hand out.
    static int pooli;

    constexpr PhysVec2() = default;
    constexpr explicit PhysVec2(double x_, double y_ = 0) : x(x_), y(y_) {}

    static PhysVec2 make(double x = 0, double y = 0) { return PhysVec2(x, y); }
    // The next pool entry, zeroed. It stays valid until the pool wraps back to
    // it (501 takes later) or freePool rewinds the index.
    static PhysVec2& getFromPool();
    // Rewinds the pool; the entries stay.
    static void freePool() { pooli = 0; }
    // Empties the pool (tests).
    static void resetStatics();

    void reset() { x = 0; y = 0; }
    bool isValid() const;
    double winding(const PhysVec2& b, const PhysVec2& c) const;
    double perpDot(const PhysVec2& v) const { return x * v.y - y * v.x; }
    // Scales to unit length and returns the old length; a vector shorter than
    // the smallest normal double is left alone and 0 is returned.
    double normalize();
    double lengthSquared() const { return x * x + y * y; }
    double length() const;
    void abs();
    void maxV(const PhysVec2& b);
    void minV(const PhysVec2& b);
    void crossFV(double s);
    void crossVF(double s);
    void mulTM(const PhysMat22& A);
    void mulM(const PhysMat22& A);
    void multiply(double a) { x *= a; y *= a; }
    void subtract(const PhysVec2& v) { x -= v.x; y -= v.y; }
    void add(const PhysVec2& v) { x += v.x; y += v.y; }
    PhysVec2 copy(bool pooled = false) const { return *this; }
    void negativeSelf() { x = -x; y = -y; }
    PhysVec2 getNegativePooled() const { return PhysVec2(-x, -y); }
    PhysVec2 getNegative() const { return PhysVec2(-x, -y); }
    void setV(const PhysVec2& v) { x = v.x; y = v.y; }
    void set(double x_ = 0, double y_ = 0) { x = x_; y = y_; }
    void setZero() { x = 0; y = 0; }

    bool operator==(const PhysVec2&) const = default;
};

}  // namespace physics::common::math
