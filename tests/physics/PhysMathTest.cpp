/*
 * Exercises the shared physics math layer with gtest: 2D and 3D vectors, the static PhysVec2
 * scratch pool, 2x2 and 3x3 matrices, transforms, sweeps, the PhysMath free functions, settings,
 * colour channels and the two-lane PhysLanes type. Most tests build small values by hand and
 * compare exact results, so they pin down NaN handling, signed zero and in-place updates as well
 * as the arithmetic. Tests that touch shared state restore it. The pool fixture calls
 * PhysVec2::resetStatics around each test, and the random test reseeds runtime::Random and resets
 * it at the end, so test order does not change results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>

#include "physics/common/PhysColor.h"
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMat22.h"
#include "physics/common/math/PhysMat33.h"
#include "physics/common/math/PhysLanes.h"
#include "physics/common/math/PhysMath.h"
#include "physics/common/math/PhysSweep.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/common/math/PhysVec3.h"
#include "runtime/Random.h"
#include "runtime/TextError.h"

using namespace physics::common;
using namespace physics::common::math;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Tolerance for results that pass through division, square roots or trigonometry, where an exact
// comparison would fail on rounding alone.
constexpr double kTol = 1e-12;

// Checks both components within tol; used wherever normalize, solve or a rotation introduces
// rounding.
void expectVec(const PhysVec2& v, double x, double y, double tol = kTol) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

// Builds a transform at (x, y) rotated by angle radians, so each test can place a body in one
// call.
PhysTransform placed(double x, double y, double angle) {
    return PhysTransform(PhysVec2(x, y), PhysMat22::fromAngle(angle));
}

}  // namespace

// ---- vectors -------------------------------------------------------------

TEST(PhysMathVec2, ConstructionAndSetDefaultMissingComponentsToZero) {
    EXPECT_EQ(PhysVec2(), PhysVec2(0, 0));
    // A single argument fills only x; y defaults to 0.
    EXPECT_EQ(PhysVec2(2), PhysVec2(2, 0));
    EXPECT_EQ(PhysVec2::make(3, 4), PhysVec2(3, 4));
    PhysVec2 v(5, 6);
    v.set();
    EXPECT_EQ(v, PhysVec2(0, 0));
}

TEST(PhysMathVec2, NormalizeReturnsOldLengthAndLeavesTinyVectorsAlone) {
    PhysVec2 v(3, 4);
    // (3,4) has length 5, so normalize returns 5 and leaves the unit vector (0.6,0.8).
    EXPECT_EQ(v.normalize(), 5);
    expectVec(v, 0.6, 0.8);

    PhysVec2 zero;
    // A zero vector returns 0 and stays zero instead of dividing by its length and turning into
    // NaN.
    EXPECT_EQ(zero.normalize(), 0);
    EXPECT_EQ(zero, PhysVec2(0, 0));

    // Shorter than the smallest normal double: unchanged.
    PhysVec2 tiny(1e-310, 0);
    // The returned 0 is not the vector's real length; it only signals that no scaling happened.
    EXPECT_EQ(tiny.normalize(), 0);
    EXPECT_EQ(tiny.x, 1e-310);
}

TEST(PhysMathVec2, WindingSignFollowsTurnDirection) {
    struct Case { PhysVec2 a, b, c; double expected; };
    // Each expected value is the cross product of (b - a) and (c - a). For the last case, (3,0) x
    // (3,5) = 3*5 - 0*3 = 15. The result is positive for a left turn, negative for a right turn
    // and 0 for collinear points.
    const Case cases[] = {
        {PhysVec2(0, 0), PhysVec2(1, 0), PhysVec2(1, 1), 1},
        {PhysVec2(0, 0), PhysVec2(1, 0), PhysVec2(1, -1), -1},
        {PhysVec2(0, 0), PhysVec2(1, 1), PhysVec2(2, 2), 0},
        {PhysVec2(1, 2), PhysVec2(4, 2), PhysVec2(4, 7), 15},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a.winding(c.b, c.c), c.expected);
}

TEST(PhysMathVec2, ComponentWiseMinMaxAndAbs) {
    PhysVec2 v(1, 5);
    // maxV and minV overwrite v one component at a time: (1,5) max (3,2) gives (3,5), then min
    // (2,7) gives (2,5).
    v.maxV(PhysVec2(3, 2));
    EXPECT_EQ(v, PhysVec2(3, 5));
    v.minV(PhysVec2(2, 7));
    EXPECT_EQ(v, PhysVec2(2, 5));
    v.maxV(PhysVec2(2, 5));
    EXPECT_EQ(v, PhysVec2(2, 5));

    // NaN in the argument wins: the comparison fails and b is taken.
    PhysVec2 n(1, 1);
    n.maxV(PhysVec2(kNaN, 0));
    EXPECT_TRUE(std::isnan(n.x));

    PhysVec2 a(-2, 3);
    a.abs();
    EXPECT_EQ(a, PhysVec2(2, 3));
}

TEST(PhysMathVec2, CrossAndMatrixProductsInPlace) {
    PhysVec2 v(2, 3);
    // crossFV(s) turns v into (-s*y, s*x), so (2,3) with 2 gives (-6,4); crossVF gives the
    // opposite sign, (s*y, -s*x) = (6,-4).
    v.crossFV(2);
    EXPECT_EQ(v, PhysVec2(-6, 4));
    v.set(2, 3);
    v.crossVF(2);
    EXPECT_EQ(v, PhysVec2(6, -4));

    // The constructor takes columns, so the rows are (1 3) and (2 4). mulM gives (1+3, 2+4) =
    // (4,6), and mulTM multiplies by the transpose, giving (1+2, 3+4) = (3,7).
    PhysMat22 A(PhysVec2(1, 2), PhysVec2(3, 4));  // [[1 3] [2 4]]
    v.set(1, 1);
    v.mulM(A);
    EXPECT_EQ(v, PhysVec2(4, 6));
    v.set(1, 1);
    v.mulTM(A);
    EXPECT_EQ(v, PhysVec2(3, 7));
}

TEST(PhysMathVec2, IsValidRejectsNaNAndInfinities) {
    // MAX_VALUE is finite and so valid; one NaN or infinite component is enough to make the whole
    // vector invalid.
    EXPECT_TRUE(PhysVec2(PhysMath::MAX_VALUE, -1).isValid());
    EXPECT_FALSE(PhysVec2(kNaN, 0).isValid());
    EXPECT_FALSE(PhysVec2(0, kInf).isValid());
    EXPECT_FALSE(PhysVec2(-kInf, 0).isValid());
}

TEST(PhysMathVec3, ArithmeticInPlace) {
    // (1,2,3) + (1,1,1) = (2,3,4), doubled to (4,6,8), minus (1,2,3) gives (3,4,5). getNegative
    // returns a new vector, while negativeSelf changes v.
    PhysVec3 v(1, 2, 3);
    v.add(PhysVec3(1, 1, 1));
    v.multiply(2);
    v.subtract(PhysVec3(1, 2, 3));
    EXPECT_EQ(v, PhysVec3(3, 4, 5));
    EXPECT_EQ(v.getNegative(), PhysVec3(-3, -4, -5));
    v.negativeSelf();
    EXPECT_EQ(v, PhysVec3(-3, -4, -5));
    v.setZero();
    EXPECT_EQ(v, PhysVec3());
}

// ---- vector pool ---------------------------------------------------------

class PhysMathPool : public ::testing::Test {
protected:
    // The pool and its index are static, so each test starts and ends with them reset and does not
    // depend on earlier tests.
    void SetUp() override { PhysVec2::resetStatics(); }
    void TearDown() override { PhysVec2::resetStatics(); }
};

TEST_F(PhysMathPool, WrapsAfter501TakesToTheFirstEntryZeroed) {
    std::set<PhysVec2*> seen;
    PhysVec2* first = &PhysVec2::getFromPool();
    first->set(7, 8);
    seen.insert(first);
    // The first 501 takes hand out 501 distinct entries and grow the pool to 501. The 502nd take
    // wraps to entry 0, zeroes it (the (7,8) is gone), keeps the size at 501 and leaves pooli at
    // 1.
    for (int i = 1; i < 501; ++i) seen.insert(&PhysVec2::getFromPool());
    EXPECT_EQ(seen.size(), 501u);
    EXPECT_EQ(PhysVec2::pool.size(), 501u);

    PhysVec2& again = PhysVec2::getFromPool();
    EXPECT_EQ(&again, first);
    EXPECT_EQ(again, PhysVec2(0, 0));
    EXPECT_EQ(PhysVec2::pool.size(), 501u);
    EXPECT_EQ(PhysVec2::pooli, 1);
}

TEST_F(PhysMathPool, FreePoolRewindsToEntryZero) {
    PhysVec2& a = PhysVec2::getFromPool();
    PhysVec2::getFromPool();
    a.set(1, 2);
    // freePool moves the index back to 0 without shrinking the pool: both entries remain, and the
    // next take returns the first one, zeroed.
    PhysVec2::freePool();
    PhysVec2& b = PhysVec2::getFromPool();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b, PhysVec2(0, 0));
    EXPECT_EQ(PhysVec2::pool.size(), 2u);
}

// ---- matrices ------------------------------------------------------------

TEST(PhysMathMatrix, DefaultMat22IsNotTheIdentity) {
    // A default PhysMat22 has both columns (0,1), so code that needs a rotation must call
    // setIdentity or set an angle first.
    PhysMat22 m;
    EXPECT_EQ(m.col1, PhysVec2(0, 1));
    EXPECT_EQ(m.col2, PhysVec2(0, 1));
    m.setIdentity();
    EXPECT_EQ(m.multiplyV(PhysVec2(3, -2)), PhysVec2(3, -2));
}

TEST(PhysMathMatrix, SetAngleOfQuarterTurn) {
    PhysMat22 m;
    // set(angle) fills col1 with (cos, sin) and col2 with (-sin, cos). cos(pi/2) is a tiny nonzero
    // double, so the test compares against the computed c rather than 0.
    m.set(M_PI / 2);
    double c = std::cos(M_PI / 2);
    EXPECT_EQ(m.col1, PhysVec2(c, 1));
    EXPECT_EQ(m.col2, PhysVec2(-1, c));
    EXPECT_EQ(m.getAngle(), M_PI / 2);
    PhysMat22 n;
    n.setAngle(M_PI / 2);
    EXPECT_EQ(n, m);
}

TEST(PhysMathMatrix, SolveAndInverseOfRegularAndSingularMatrices) {
    // det = 2*3 - 1*1 = 5. Solving for (3,4) gives (1,1) because 2+1 = 3 and 1+3 = 4, and A times
    // its inverse returns the identity within kTol.
    PhysMat22 A(PhysVec2(2, 1), PhysVec2(1, 3));  // [[2 1] [1 3]], det 5
    PhysVec2 x;
    A.solve(x, 3, 4);
    expectVec(x, 1, 1);
    PhysMat22 inv;
    PhysMat22 prod = PhysMath::mulMM(A, A.getInverse(inv));
    expectVec(prod.col1, 1, 0);
    expectVec(prod.col2, 0, 1);

    // Inverse into itself reads every entry first.
    PhysMat22 self = A;
    self.getInverse(self);
    EXPECT_EQ(self, inv);

    PhysMat22 singular(PhysVec2(1, 2), PhysVec2(2, 4));
    PhysVec2 out(9, 9);
    // With determinant 0, solve overwrites out's (9,9) with (0,0) and returns it; getInverse
    // likewise yields an all-zero matrix.
    EXPECT_EQ(singular.solve(out, 1, 1), PhysVec2(0, 0));
    PhysMat22 zeroInv;
    singular.getInverse(zeroInv);
    EXPECT_EQ(zeroInv.col1, PhysVec2(0, 0));
    EXPECT_EQ(zeroInv.col2, PhysVec2(0, 0));
}

TEST(PhysMathMatrix, Mat33SolvesByCramerAndGivesZeroWhenSingular) {
    // A default Mat33 has three zero columns.
    EXPECT_EQ(PhysMat33(), PhysMat33(PhysVec3(), PhysVec3(), PhysVec3()));

    PhysMat33 id;
    id.setIdentity();
    PhysVec3 out;
    EXPECT_EQ(id.solve33(out, 1, 2, 3), PhysVec3(1, 2, 3));

    PhysMat33 A(PhysVec3(2, 0, 1), PhysVec3(1, 3, 0), PhysVec3(0, 1, 4));
    A.solve33(out, 3, 4, 5);  // A·(1,1,1)
    EXPECT_NEAR(out.x, 1, kTol);
    EXPECT_NEAR(out.y, 1, kTol);
    EXPECT_NEAR(out.z, 1, kTol);
    PhysVec2 out2;
    // solve22 uses only the top-left 2x2 block and ignores the third row and column.
    A.solve22(out2, 3, 3);  // top-left [[2 1] [0 3]]·(1,1)
    expectVec(out2, 1, 1);

    // The second column is twice the first, so the determinant is 0, and both solvers write zeros
    // instead of dividing.
    PhysMat33 singular(PhysVec3(1, 2, 3), PhysVec3(2, 4, 6), PhysVec3(0, 1, 1));
    out.set(5, 5, 5);
    EXPECT_EQ(singular.solve33(out, 1, 2, 3), PhysVec3(0, 0, 0));
    out2.set(5, 5);
    EXPECT_EQ(singular.solve22(out2, 1, 1), PhysVec2(0, 0));
}

TEST(PhysMathMatrix, TransformMapsLocalPoints) {
    // A quarter turn maps local (1,0) to (0,1), and the shift by (3,4) gives (3,5); the local
    // origin lands on the position itself.
    PhysTransform xf = placed(3, 4, M_PI / 2);
    EXPECT_EQ(xf.multiply(PhysVec2(0, 0)), PhysVec2(3, 4));
    expectVec(xf.multiply(PhysVec2(1, 0)), 3, 5);
    EXPECT_NEAR(xf.getAngle(), M_PI / 2, kTol);

    PhysTransform other;
    other.set(xf);
    EXPECT_EQ(other, xf);
    other.setIdentity();
    EXPECT_EQ(other, PhysMath::physTransform_identity);
}

// ---- sweeps --------------------------------------------------------------

TEST(PhysMathSweep, AdvanceMovesTheStartForward) {
    // c0 and a0 are the centre and angle at t0; c and a are the centre and angle at the end of the
    // step.
    PhysSweep s;
    s.c0.set(0, 0);
    s.c.set(4, 2);
    s.a0 = 0;
    s.a = 1;

    PhysSweep unchanged = s;
    unchanged.advance(0);
    EXPECT_EQ(unchanged.c0, s.c0);
    EXPECT_EQ(unchanged.t0, 0);

    // Starting from t0 = 0, advancing to 0.5 moves c0 and a0 halfway toward c and a: (0,0) becomes
    // (2,1) and angle 0 becomes 0.5.
    s.advance(0.5);
    EXPECT_EQ(s.c0, PhysVec2(2, 1));
    EXPECT_EQ(s.a0, 0.5);
    EXPECT_EQ(s.t0, 0.5);

    // Going back does nothing; from t0 = 0.5, 0.75 is half of the rest.
    s.advance(0.25);
    EXPECT_EQ(s.t0, 0.5);
    // (0.75 - 0.5) / (1 - 0.5) = 0.5 of the remaining path. c0 goes from (2,1) halfway to (4,2),
    // giving (3,1.5), and a0 goes from 0.5 to 0.75.
    s.advance(0.75);
    EXPECT_EQ(s.c0, PhysVec2(3, 1.5));
    EXPECT_EQ(s.a0, 0.75);

    // Nothing is left of the step once t0 reaches 1.
    PhysSweep done = s;
    done.t0 = 1;
    done.advance(2);
    EXPECT_EQ(done.t0, 1);
}

TEST(PhysMathSweep, GetTransformInterpolatesAndShiftsByLocalCentre) {
    PhysSweep s;
    s.c0.set(1, 1);
    s.c.set(3, 5);
    s.a0 = 0;
    s.a = M_PI / 2;
    PhysTransform xf;

    // beta 0 yields the start pose (c0, a0) and beta 1 the end pose (c, a).
    s.getTransform(xf, 0);
    EXPECT_EQ(xf.position, PhysVec2(1, 1));
    EXPECT_EQ(xf.getAngle(), 0);
    s.getTransform(xf, 1);
    expectVec(xf.position, 3, 5);
    EXPECT_NEAR(xf.getAngle(), M_PI / 2, kTol);

    s.localCenter.set(1, 0);
    // The local centre is rotated by the interpolated angle and subtracted from the centre to give
    // the body origin.
    s.getTransform(xf, 1);
    // The centre minus the rotated local centre (0, 1).
    expectVec(xf.position, 3, 4);
}

// ---- functions -----------------------------------------------------------

TEST(PhysMathFunctions, MinMaxAbsClampKeepTheirOwnNaNAndSignRules) {
    // min and max return b whenever their comparison fails. A NaN in the first argument is
    // therefore dropped, and one in the second is passed on.
    EXPECT_EQ(PhysMath::min(kNaN, 2), 2);
    EXPECT_TRUE(std::isnan(PhysMath::min(2, kNaN)));
    EXPECT_EQ(PhysMath::max(kNaN, 2), 2);
    EXPECT_TRUE(std::isnan(PhysMath::max(2, kNaN)));
    EXPECT_TRUE(std::signbit(PhysMath::abs(0.0)));
    EXPECT_EQ(PhysMath::abs(-3), 3);

    struct Case { double x, expected; };
    // Clamping to [0,1]: 5 gives 1 and -5 gives 0, while inside values and both bounds come back
    // unchanged. NaN passes through because neither bound test holds.
    const Case clamps[] = {{5, 1}, {-5, 0}, {0.5, 0.5}, {0, 0}, {1, 1}};
    for (const Case& c : clamps) EXPECT_EQ(PhysMath::clamp(c.x, 0, 1), c.expected) << c.x;
    EXPECT_TRUE(std::isnan(PhysMath::clamp(kNaN, 0, 1)));
    // clampV clamps each component on its own, so (2,-2) in [(0,0),(1,1)] gives (1,0).
    EXPECT_EQ(PhysMath::clampV(PhysVec2(2, -2), PhysVec2(0, 0), PhysVec2(1, 1)), PhysVec2(1, 0));
    EXPECT_EQ(PhysMath::absV(PhysVec2(-1, 2)), PhysVec2(1, 2));
}

TEST(PhysMathFunctions, PowersOfTwo) {
    // nextPowerOfTwo gives the smallest power strictly above x, so 4 gives 8 and 1023 gives 1024.
    // Input 0 gives 1 and -1 gives 0, and isPowerOfTwo is false for 0 and negatives.
    struct Case { int x, next; bool isPower; };
    const Case cases[] = {{0, 1, false}, {1, 2, true}, {4, 8, true}, {5, 8, false}, {6, 8, false},
                          {1023, 1024, false}, {1 << 29, 1 << 30, true}, {-1, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PhysMath::nextPowerOfTwo(c.x), c.next) << c.x;
        EXPECT_EQ(PhysMath::isPowerOfTwo(c.x), c.isPower) << c.x;
    }
}

TEST(PhysMathFunctions, IsValid) {
    EXPECT_TRUE(PhysMath::isValid(PhysMath::MAX_VALUE));
    EXPECT_TRUE(PhysMath::isValid(0));
    EXPECT_FALSE(PhysMath::isValid(kNaN));
    EXPECT_FALSE(PhysMath::isValid(kInf));
    EXPECT_FALSE(PhysMath::isValid(-kInf));
}

TEST(PhysMathFunctions, TransformProductsAndTheirInverses) {
    PhysTransform xf = placed(2, -1, 0.7);
    PhysVec2 v(1.5, -0.25);
    PhysVec2 world = PhysMath::mulX(xf, v);
    // All three ways of applying the transform must agree exactly.
    EXPECT_EQ(world, PhysMath::mulX(xf, v, true));
    EXPECT_EQ(world, xf.multiply(v));
    // mulXT undoes mulX, and mulTMV undoes mulMV, because a rotation's transpose is its inverse;
    // mulTMM of R with itself is therefore the identity.
    expectVec(PhysMath::mulXT(xf, world), v.x, v.y);
    expectVec(PhysMath::mulTMV(xf.R, PhysMath::mulMV(xf.R, v)), v.x, v.y);

    PhysMat22 I = PhysMath::mulTMM(xf.R, xf.R);
    expectVec(I.col1, 1, 0);
    expectVec(I.col2, 0, 1);
    EXPECT_EQ(PhysMath::mulMM(PhysMath::physMat22_identity, xf.R), xf.R);

    EXPECT_EQ(PhysMath::crossVF(PhysVec2(2, 3), 2), PhysVec2(6, -4));
    EXPECT_EQ(PhysMath::crossFV(2, PhysVec2(2, 3)), PhysVec2(-6, 4));
    EXPECT_EQ(PhysMath::crossVV(PhysVec2(1, 0), PhysVec2(0, 1)), 1);
    // The points differ by (3,4), so the distance is 5 and its square 25.
    EXPECT_EQ(PhysMath::distance(PhysVec2(1, 1), PhysVec2(4, 5)), 5);
    EXPECT_EQ(PhysMath::distanceSquared(PhysVec2(1, 1), PhysVec2(4, 5)), 25);
    PhysMat22 sum = PhysMath::addMM(PhysMath::physMat22_identity, PhysMath::physMat22_identity);
    EXPECT_EQ(sum.col1, PhysVec2(2, 0));
}

TEST(PhysMathFunctions, RandomComesFromTheSharedGeneratorAndStaysInRange) {
    runtime::Random::seed(42);
    // PhysMath::random draws from the generator seeded by runtime::Random::seed. Its first value
    // equals doubleRange(-1,1) on a separate Random(42).
    double first = PhysMath::random();
    runtime::Random reference(42);
    EXPECT_EQ(first, reference.doubleRange(-1, 1)) << "the shared seed decides the physics' numbers";
    // Over 1000 draws, random stays in [-1,1) and randomRange(3,5) stays in [3,5).
    for (int i = 0; i < 1000; ++i) {
        double r = PhysMath::random();
        EXPECT_GE(r, -1);
        EXPECT_LT(r, 1);
        double q = PhysMath::randomRange(3, 5);
        EXPECT_GE(q, 3);
        EXPECT_LT(q, 5);
    }
    // Reseeding replays the same sequence, and resetStatics restores the shared generator for
    // later tests.
    runtime::Random::seed(42);
    EXPECT_EQ(PhysMath::random(), first);
    runtime::Random::resetStatics();
}

// ---- settings and colour -------------------------------------------------

TEST(PhysMathSettings, ConstantsAndMixingRules) {
    EXPECT_EQ(PhysSettings::phys_angularSlop, 0.03490658503988659);
    EXPECT_EQ(PhysSettings::phys_maxAngularCorrection, 0.13962634015954636);
    EXPECT_EQ(PhysSettings::phys_maxRotation, 1.5707963267948966);
    EXPECT_EQ(PhysSettings::phys_maxRotationSquared, 2.4674011002723395);
    EXPECT_EQ(PhysSettings::phys_linearSlop, 0.005);
    EXPECT_STREQ(PhysSettings::VERSION, "2.1alpha");

    // Friction mixes as the square root of the product: sqrt(0.2*0.8) = sqrt(0.16) = 0.4, and a
    // zero on either side gives 0. Restitution takes the larger value.
    EXPECT_NEAR(PhysSettings::physMixFriction(0.2, 0.8), 0.4, kTol);
    EXPECT_EQ(PhysSettings::physMixFriction(0, 0.8), 0);
    EXPECT_EQ(PhysSettings::physMixRestitution(0.3, 0.3), 0.3);
    EXPECT_EQ(PhysSettings::physMixRestitution(0, 1), 1);
}

TEST(PhysMathSettings, AssertThrowsTheTextError) {
    // physAssert returns on true and throws runtime::TextError carrying a fixed text on false.
    EXPECT_NO_THROW(PhysSettings::physAssert(true));
    try {
        PhysSettings::physAssert(false);
        FAIL() << "no throw";
    } catch (const runtime::TextError& e) {
        EXPECT_EQ(e.text(), "Assertion Failed");
    }
}

TEST(PhysMathSettings, ColourChannelsClampAndTruncate) {
    // Each channel is value*255 truncated to an int, so 0.5*255 = 127.5 gives 127. get_color packs
    // r*65536 + g*256 + b.
    PhysColor c(1, 0.5, 0);
    EXPECT_EQ(c._r, 255);
    EXPECT_EQ(c._g, 127);
    EXPECT_EQ(c._b, 0);
    EXPECT_EQ(c.get_color(), 255 * 65536 + 127 * 256);

    struct Case { double v; int channel; };
    // set_b clamps to [0,255] after scaling: 2 gives 255 and -1 gives 0. 0.999*255 = 254.745
    // truncates to 254, and NaN becomes 0. The return value equals the stored channel.
    const Case cases[] = {{2, 255}, {-1, 0}, {0.999, 254}, {kNaN, 0}};
    for (const Case& k : cases) {
        EXPECT_EQ(c.set_b(k.v), k.channel) << k.v;
        EXPECT_EQ(c._b, k.channel) << k.v;
    }
}

namespace {
// Copies the raw bit pattern so that -0.0 and +0.0, which == treats as equal, compare as
// different.
std::uint64_t bitsOf(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
}  // namespace

// The solver's lanes must give each lane the bits of the scalar code it
// stands for: a clamp or minimum that picks the other of two equal values
// (0 and -0) or tests its bounds in another order would part the results.
TEST(PhysMathLanes, EachLaneGivesTheScalarBits) {
    struct Case {
        double x, low, high;
    };
    // The cases cover inside and outside values, values on each bound, equal bounds, signed zeros
    // as value and bound, and a bound as small as 1e-300.
    const Case cases[] = {{0.5, -1, 1},  {-2, -1, 1},   {2, -1, 1}, {-0.0, -0.0, 0.0}, {0.0, -0.0, 0.0},
                          {-1, -1, 1},   {1, -1, 1},    {3, 0, 0},  {-3, -0.0, 0.0},   {1e-300, 0, 1e-300}};
    for (const Case& c : cases) {
        // The case in lane 1, a neighbour in lane 0 that must not disturb it.
        PhysLanes x(7.0), low(-1.0), high(1.0);
        x.set(1, c.x);
        low.set(1, c.low);
        high.set(1, c.high);
        SCOPED_TRACE(testing::Message() << c.x << " in [" << c.low << ", " << c.high << "]");
        // Each lane operation is compared bit for bit with the scalar PhysMath call or plain C++
        // expression on the same inputs; has(1) reads lane 1 of a comparison mask.
        EXPECT_EQ(bitsOf(clamp(x, low, high).get(1)), bitsOf(PhysMath::clamp(c.x, c.low, c.high)));
        EXPECT_EQ(bitsOf(clamp(x, low, high).get(0)), bitsOf(1.0));
        EXPECT_EQ(bitsOf(lessOf(x, low).get(1)), bitsOf(PhysMath::min(c.x, c.low)));
        EXPECT_EQ(bitsOf(greaterOf(x, high).get(1)), bitsOf(PhysMath::max(c.x, c.high)));
        EXPECT_EQ(bitsOf((-x).get(1)), bitsOf(-c.x));
        EXPECT_EQ((x >= low).has(1), c.x >= c.low);
        EXPECT_EQ((x != high).has(1), c.x != c.high);
        EXPECT_EQ(bitsOf(select(x <= high, x, low).get(1)), bitsOf(c.x <= c.high ? c.x : c.low));
    }
    // Gathering and scattering keep each record's fields in their lanes.
    alignas(16) double first[2] = {1, 2}, second[2] = {3, 4};
    PhysLanes a, b;
    // gather2 reads two records of two doubles each: a receives field 0 of both records and b
    // receives field 1.
    PhysLanes::gather2(first, second, a, b);
    EXPECT_EQ(a.get(0), 1);
    EXPECT_EQ(a.get(1), 3);
    EXPECT_EQ(b.get(0), 2);
    EXPECT_EQ(b.get(1), 4);
    // scatter2 writes lane 0 of its third and fourth arguments into the first record and lane 1
    // into the second; passing b before a swaps each record's two fields.
    PhysLanes::scatter2(first, second, b, a);
    EXPECT_EQ(first[0], 2);
    EXPECT_EQ(first[1], 1);
    EXPECT_EQ(second[0], 4);
    EXPECT_EQ(second[1], 3);
}
