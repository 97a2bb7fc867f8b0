/*
 * Implements PhysVec2's in-place operations and a ring of reusable temporaries. getFromPool hands
 * out pool entries in order and wraps after index 500. freePool rewinds the shared index, and
 * resetStatics empties the storage.
 */
#include "physics/common/math/PhysVec2.h"

#include <cmath>

#include "physics/common/math/PhysMat22.h"

namespace physics::common::math {

namespace {
constexpr int kPoolLast = 500;
constexpr double kMinNormal = 2.2250738585072014e-308;
}  // namespace

std::vector<PhysVec2> PhysVec2::pool;
int PhysVec2::pooli = 0;

PhysVec2& PhysVec2::getFromPool() {
    // Reserved once so that handed-out references survive later appends.
    if (pool.capacity() < kPoolLast + 1) pool.reserve(kPoolLast + 1);
    // Wrapping to 0 reuses the oldest entry, so a reference held across 501 later calls sees its
    // value overwritten.
    if (pooli > kPoolLast) pooli = 0;
    PhysVec2* v;
    // Existing entries are zeroed for reuse, and new ones start at zero from the default
    // constructor. Because capacity was reserved and the size never passes 501, emplace_back does
    // not reallocate.
    if (pooli < static_cast<int>(pool.size())) {
        v = &pool[pooli];
        v->x = 0;
        v->y = 0;
    } else {
        v = &pool.emplace_back();
    }
    ++pooli;
    return *v;
}

void PhysVec2::resetStatics() {
    pool.clear();
    pooli = 0;
}

bool PhysVec2::isValid() const {
    return !std::isnan(x) && !std::isinf(x) && !std::isnan(y) && !std::isinf(y);
}

// Cross product of (b - this) and (c - b), which is positive for a counter-clockwise turn.
// Example: (0,0), (1,0), (1,1) give e1 (1,0) and e2 (0,1), so the result is 1.
double PhysVec2::winding(const PhysVec2& b, const PhysVec2& c) const {
    PhysVec2 e1 = b.copy();
    e1.subtract(*this);
    PhysVec2 e2 = c.copy();
    e2.subtract(b);
    return e1.perpDot(e2);
}

double PhysVec2::normalize() {
    double len = std::sqrt(x * x + y * y);
    if (len < kMinNormal) return 0;
    double inv = 1.0 / len;
    x *= inv;
    y *= inv;
    return len;
}

double PhysVec2::length() const { return std::sqrt(x * x + y * y); }

void PhysVec2::abs() {
    if (x < 0) x = -x;
    if (y < 0) y = -y;
}

void PhysVec2::maxV(const PhysVec2& b) {
    x = b.x < x ? x : b.x;
    y = b.y < y ? y : b.y;
}

void PhysVec2::minV(const PhysVec2& b) {
    x = b.x > x ? x : b.x;
    y = b.y > y ? y : b.y;
}

void PhysVec2::crossFV(double s) {
    double tx = x;
    x = -s * y;
    y = s * tx;
}

void PhysVec2::crossVF(double s) {
    double tx = x;
    x = s * y;
    y = -s * tx;
}

void PhysVec2::mulTM(const PhysMat22& A) {
    // The old x is saved first because the new y still needs it.
    double tx = x;
    x = tx * A.col1.x + y * A.col1.y;
    y = tx * A.col2.x + y * A.col2.y;
}

void PhysVec2::mulM(const PhysMat22& A) {
    double tx = x;
    x = A.col1.x * tx + A.col2.x * y;
    y = A.col1.y * tx + A.col2.y * y;
}

}  // namespace physics::common::math
