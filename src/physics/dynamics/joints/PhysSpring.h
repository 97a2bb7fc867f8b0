#pragma once
#include "physics/common/PhysSettings.h"

namespace physics::dynamics::joints {

// The spring settings of a soft joint (distance, mouse): its frequency and
// damping ratio, and the softness m_gamma they give the current step.
class PhysSpring {
public:
    double m_gamma = 0;
    double m_dampingRatio = 0;
    double m_frequencyHz = 0;

    PhysSpring(double frequencyHz, double dampingRatio) : m_dampingRatio(dampingRatio), m_frequencyHz(frequencyHz) {}

    void setDampingRatio(double ratio) { m_dampingRatio = ratio; }
    double getDampingRatio() const { return m_dampingRatio; }
    void setFrequency(double hz) { m_frequencyHz = hz; }
    double getFrequency() const { return m_frequencyHz; }

protected:
    // For the effective mass over a step of dt: sets m_gamma (0 instead of an
    // infinite one) and returns the spring's stiffness.
    double soften(double mass, double dt) {
        const double omega = 2 * common::PhysSettings::phys_pi * m_frequencyHz;
        const double d = 2 * mass * m_dampingRatio * omega;
        const double k = mass * omega * omega;
        m_gamma = dt * (d + dt * k);
        m_gamma = m_gamma != 0 ? 1.0 / m_gamma : 0;
        return k;
    }
};

}  // namespace physics::dynamics::joints
