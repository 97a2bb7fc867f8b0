/*
 * Compile-time constants and two mixing rules used across the physics code. The assertion helper
 * keeps its check inline and sends every failure to one out-of-line throw.
 */
#pragma once
#include <cmath>

namespace physics::common {

// Tuning constants of the full-physics mode (physics units, seconds, radians),
// the contact mixing rules and the physics assertion.
class PhysSettings {
public:
    static constexpr const char* VERSION = "2.1alpha";
    static constexpr double phys_pi = 3.141592653589793;
    static constexpr int phys_maxManifoldPoints = 2;
    static constexpr double phys_aabbExtension = 0.1;
    static constexpr double phys_aabbMultiplier = 2.0;
    // Also the default skin radius given to every shape.
    static constexpr double phys_linearSlop = 0.005;
    static constexpr double phys_polygonRadius = 0.01;
    static constexpr double phys_angularSlop = phys_pi * 0.011111111111111112;
    static constexpr double phys_toiSlop = 0.04;
    static constexpr int phys_maxTOIContactsPerIsland = 32;
    static constexpr int phys_maxTOIJointsPerIsland = 32;
    static constexpr double phys_velocityThreshold = 1.0;
    static constexpr double phys_maxLinearCorrection = 0.2;
    static constexpr double phys_maxAngularCorrection = phys_pi * 0.044444444444444446;
    static constexpr double phys_maxTranslation = 2.0;
    // Written out by hand as phys_maxTranslation squared (2 × 2). Unlike phys_maxRotationSquared
    // it is not computed, so change both together.
    static constexpr double phys_maxTranslationSquared = 4.0;
    static constexpr double phys_maxRotation = phys_pi * 0.5;
    static constexpr double phys_maxRotationSquared = phys_maxRotation * phys_maxRotation;
    static constexpr double phys_contactBaumgarte = 0.2;
    static constexpr double phys_timeToSleep = 0.5;
    static constexpr double phys_linearSleepTolerance = 0.01;
    static constexpr double phys_angularSleepTolerance = phys_pi * 0.011111111111111112;

    // Geometric mean: 0.4 and 0.9 mix to sqrt(0.36) = 0.6, and a zero on either side gives zero.
    static double physMixFriction(double friction1, double friction2) { return std::sqrt(friction1 * friction2); }
    // The bouncier of the two wins: 0.2 and 0.7 give 0.7; equal values give that value.
    static double physMixRestitution(double restitution1, double restitution2) {
        return restitution1 > restitution2 ? restitution1 : restitution2;
    }
    // Throws runtime::TextError("Assertion Failed") when condition is false.
    // Inline: the solver checks in its hot loops.
    static void physAssert(bool condition) {
        if (!condition) [[unlikely]]
            assertionFailed();
    }

private:
    // Declared noreturn, so callers need no path after a failed check.
    [[noreturn]] static void assertionFailed();
};

}  // namespace physics::common
