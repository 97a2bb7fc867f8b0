/*
 * Finds the time of impact by conservative advancement. Each pass poses both sweeps at alpha and
 * runs the distance query, warm-started from the shared cache. It then builds a separation
 * function from the resulting simplex and searches [alpha, 1] for the fraction where that
 * separation falls to the target set on the first pass. All scratch lives at file scope and the
 * statistics counters are class statics, so calls must not overlap.
 */
#include "physics/collision/PhysTimeOfImpact.h"

#include "physics/collision/PhysDistance.h"
#include "physics/collision/PhysSeparationFunction.h"
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"

namespace physics::collision {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysTransform;

namespace {
PhysSimplexCache s_cache;
PhysDistanceInput s_distanceInput;
PhysDistanceOutput s_distanceOutput;
PhysTransform s_xfA;
PhysTransform s_xfB;
PhysSeparationFunction s_fcn;
}  // namespace

double PhysTimeOfImpact::timeOfImpact(const PhysTOIInput& input) {
    ++phys_toiCalls;
    const PhysDistanceProxy& proxyA = input.proxyA;
    const PhysDistanceProxy& proxyB = input.proxyB;
    const common::math::PhysSweep& sweepA = *input.sweepA;
    const common::math::PhysSweep& sweepB = *input.sweepB;
    PhysSettings::physAssert(sweepA.t0 == sweepB.t0);
    PhysSettings::physAssert(1.0 - sweepA.t0 > PhysMath::MIN_VALUE);

    const double radius = proxyA.m_radius + proxyB.m_radius;
    const double tolerance = input.tolerance;
    double alpha = 0;
    int iter = 0;
    double target = 0;

    // An empty cache makes the first query start from scratch; each later pass reuses the simplex
    // the previous one left.
    s_cache.count = 0;
    s_distanceInput.useRadii = false;
    s_distanceInput.proxyA = &proxyA;
    s_distanceInput.proxyB = &proxyB;
    s_distanceInput.transformA = &s_xfA;
    s_distanceInput.transformB = &s_xfB;

    for (;;) {
        sweepA.getTransform(s_xfA, alpha);
        sweepB.getTransform(s_xfB, alpha);
        PhysDistance::distance(s_distanceOutput, s_cache, s_distanceInput);
        // Touching or overlapping cores end the search with 1 on any pass, not only the first.
        if (s_distanceOutput.distance <= 0) {
            alpha = 1;
            break;
        }
        s_fcn.initialize(s_cache, proxyA, s_xfA, proxyB, s_xfB);
        double separation = s_fcn.evaluate(s_xfA, s_xfB);
        if (separation <= 0) {
            alpha = 1;
            break;
        }
        // With radius 0.1 and tolerance 0.01, a separation of 0.5 gives target max(0.09, 0.075) =
        // 0.09, and a separation of 0.05 gives max(0.04, 0.002) = 0.04.
        if (iter == 0) {
            // Leave room for the skins.
            target = separation > radius ? PhysMath::max(radius - tolerance, 0.75 * radius)
                                         : PhysMath::max(separation - tolerance, 0.02 * radius);
        }
        if (separation - target < 0.5 * tolerance) {
            if (iter == 0) alpha = 1;
            break;
        }

        // Root search on [alpha, 1], alternating bisection and the secant rule.
        double newAlpha = alpha;
        double x1 = alpha;
        double x2 = 1.0;
        double f1 = separation;
        sweepA.getTransform(s_xfA, x2);
        sweepB.getTransform(s_xfB, x2);
        double f2 = s_fcn.evaluate(s_xfA, s_xfB);
        if (f2 >= target) {
            alpha = 1;
            break;
        }
        int rootIterCount = 0;
        for (;;) {
            // Even rounds bisect and odd rounds take the secant. With a positive tolerance, f1
            // stays above the target and f2 at or below it, so the divisor f2 - f1 is never zero.
            double x = (rootIterCount & 1) ? x1 + (target - f1) * (x2 - x1) / (f2 - f1) : 0.5 * (x1 + x2);
            sweepA.getTransform(s_xfA, x);
            sweepB.getTransform(s_xfB, x);
            double f = s_fcn.evaluate(s_xfA, s_xfB);
            if (PhysMath::abs(f - target) < 0.025 * tolerance) {
                newAlpha = x;
                break;
            }
            if (f > target) {
                x1 = x;
                f1 = f;
            } else {
                x2 = x;
                f2 = f;
            }
            ++rootIterCount;
            ++phys_toiRootIters;
            // If no point is accepted within maxRootIterations, newAlpha keeps its starting value,
            // so the next outer pass starts from the same alpha.
            if (rootIterCount == maxRootIterations) break;
        }
        if (rootIterCount > phys_toiMaxRootIters) phys_toiMaxRootIters = rootIterCount;

        // Alpha never moves backwards; a smaller root stops the search at the current fraction.
        if (newAlpha < alpha) break;
        alpha = newAlpha;
        ++iter;
        ++phys_toiIters;
        if (iter == maxIterations) break;
    }

    if (iter > phys_toiMaxIters) phys_toiMaxIters = iter;
    return alpha;
}

}  // namespace physics::collision
