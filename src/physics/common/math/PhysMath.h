#pragma once
#include <utility>
#include <vector>

#include "physics/common/math/PhysMat22.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::common::math {

// Static vector and matrix functions. The trailing `pooled` flags are kept for
// the callers' sake; every vector result is a fresh value with the same
// numbers a pool entry would hold. min, max, abs and clamp keep their own
// comparison order (they return the second operand whenever the test fails),
// which differs from std::min/std::max/std::abs for NaN and -0.
class PhysMath {
public:
    static constexpr double MIN_VALUE = 2.2250738585072014e-308;
    static constexpr double MAX_VALUE = 1.7976931348623157e308;
    static constexpr PhysVec2 physVec2_zero{0, 0};
    static constexpr PhysMat22 physMat22_identity{PhysVec2(1, 0), PhysVec2(0, 1)};
    static constexpr PhysTransform physTransform_identity{physVec2_zero, physMat22_identity};

    static bool isValid(double x);
    static double dot(const PhysVec2& a, const PhysVec2& b) { return a.x * b.x + a.y * b.y; }
    static double crossVV(const PhysVec2& a, const PhysVec2& b) { return a.x * b.y - a.y * b.x; }
    static PhysVec2 crossVF(const PhysVec2& a, double s, bool pooled = false) { return PhysVec2(s * a.y, -s * a.x); }
    static PhysVec2 crossFV(double s, const PhysVec2& a, bool pooled = false) { return PhysVec2(-s * a.y, s * a.x); }
    static PhysVec2 mulMV(const PhysMat22& A, const PhysVec2& v, bool pooled = false) {
        return PhysVec2(A.col1.x * v.x + A.col2.x * v.y, A.col1.y * v.x + A.col2.y * v.y);
    }
    static PhysVec2 mulTMV(const PhysMat22& A, const PhysVec2& v, bool pooled = false) {
        return PhysVec2(dot(v, A.col1), dot(v, A.col2));
    }
    static PhysVec2 mulX(const PhysTransform& T, const PhysVec2& v, bool pooled = false) {
        PhysVec2 r = mulMV(T.R, v);
        r.x += T.position.x;
        r.y += T.position.y;
        return r;
    }
    // transpose(T.R)·(v - T.position); the flag is never read.
    static PhysVec2 mulXT(const PhysTransform& T, const PhysVec2& v, bool pooled = false) {
        double dx = v.x - T.position.x;
        double dy = v.y - T.position.y;
        return PhysVec2(dx * T.R.col1.x + dy * T.R.col1.y, dx * T.R.col2.x + dy * T.R.col2.y);
    }
    static PhysVec2 addVV(const PhysVec2& a, const PhysVec2& b) { return PhysVec2(a.x + b.x, a.y + b.y); }
    static PhysVec2 subtractVV(const PhysVec2& a, const PhysVec2& b) { return PhysVec2(a.x - b.x, a.y - b.y); }
    static PhysVec2 subtractVVPooled(const PhysVec2& a, const PhysVec2& b) { return subtractVV(a, b); }
    static double distance(const PhysVec2& a, const PhysVec2& b);
    static double distanceSquared(const PhysVec2& a, const PhysVec2& b) {
        double dx = a.x - b.x;
        double dy = a.y - b.y;
        return dx * dx + dy * dy;
    }
    static PhysVec2 mulFV(double s, const PhysVec2& a) { return PhysVec2(s * a.x, s * a.y); }
    static PhysMat22 addMM(const PhysMat22& A, const PhysMat22& B) {
        return PhysMat22::fromVV(addVV(A.col1, B.col1), addVV(A.col2, B.col2));
    }
    static PhysMat22 mulMM(const PhysMat22& A, const PhysMat22& B) {
        return PhysMat22::fromVV(mulMV(A, B.col1), mulMV(A, B.col2));
    }
    static PhysMat22 mulTMM(const PhysMat22& A, const PhysMat22& B) {
        return PhysMat22(PhysVec2(dot(A.col1, B.col1), dot(A.col2, B.col1)),
                         PhysVec2(dot(A.col1, B.col2), dot(A.col2, B.col2)));
    }
    // abs(0) is -0.
    static double abs(double x) { return x > 0 ? x : -x; }
    static PhysVec2 absV(const PhysVec2& a) { return PhysVec2(abs(a.x), abs(a.y)); }
    static PhysMat22 absM(const PhysMat22& A) { return PhysMat22::fromVV(absV(A.col1), absV(A.col2)); }
    static double min(double x, double y) { return x < y ? x : y; }
    static PhysVec2 minV(const PhysVec2& a, const PhysVec2& b) { return PhysVec2(min(a.x, b.x), min(a.y, b.y)); }
    static double max(double x, double y) { return x > y ? x : y; }
    static PhysVec2 maxV(const PhysVec2& a, const PhysVec2& b) { return PhysVec2(max(a.x, b.x), max(a.y, b.y)); }
    static double clamp(double x, double low, double high) { return x < low ? low : (x > high ? high : x); }
    static PhysVec2 clampV(const PhysVec2& a, const PhysVec2& low, const PhysVec2& high) {
        return maxV(low, minV(a, high));
    }
    // Exchanges the first elements of the two arrays.
    template <class T>
    static void swap(std::vector<T>& p, std::vector<T>& q) {
        std::swap(p[0], q[0]);
    }
    // Uniform in [-1, 1), drawn from the process-wide generator so a seed repeats a run.
    static double random();
    // Uniform in [lo, hi).
    static double randomRange(double lo, double hi);
    // The smallest power of two above x (for 0 <= x < 2^30); 0 gives 1.
    static int nextPowerOfTwo(int x);
    static bool isPowerOfTwo(int x) { return x > 0 && (x & (x - 1)) == 0; }
};

}  // namespace physics::common::math
