#pragma once
#include "physics/common/math/PhysMat22.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/PhysBody.h"

// Small value helpers the joint solvers share. They work on plain values and
// allocate nothing.
namespace physics::dynamics::joints {

using common::math::PhysMat22;
using common::math::PhysVec2;

inline PhysVec2 operator+(const PhysVec2& a, const PhysVec2& b) { return PhysVec2(a.x + b.x, a.y + b.y); }
inline PhysVec2 operator-(const PhysVec2& a, const PhysVec2& b) { return PhysVec2(a.x - b.x, a.y - b.y); }
inline PhysVec2 operator*(double s, const PhysVec2& a) { return PhysVec2(s * a.x, s * a.y); }
inline double dot(const PhysVec2& a, const PhysVec2& b) { return a.x * b.x + a.y * b.y; }
inline double cross(const PhysVec2& a, const PhysVec2& b) { return a.x * b.y - a.y * b.x; }
// The velocity of a point at arm r of a body turning at w.
inline PhysVec2 cross(double w, const PhysVec2& r) { return PhysVec2(-w * r.y, w * r.x); }
inline PhysVec2 rotate(const PhysMat22& R, const PhysVec2& v) {
    return PhysVec2(R.col1.x * v.x + R.col2.x * v.y, R.col1.y * v.x + R.col2.y * v.y);
}
inline PhysVec2 multiply(const PhysMat22& M, const PhysVec2& v) { return rotate(M, v); }
// The arm from a body's centre of mass to one of its local points, in world axes.
inline PhysVec2 anchorArm(const PhysBody* b, const PhysVec2& localAnchor) {
    return rotate(b->m_xf.R, localAnchor - b->m_sweep.localCenter);
}
inline double clampTo(double x, double low, double high) { return x < low ? low : (x > high ? high : x); }

// Applies an impulse P at arms rA/rB with angular parts LA/LB: bodyA takes it negatively.
inline void applyPair(PhysBody* a, PhysBody* b, const PhysVec2& P, double LA, double LB) {
    a->m_linearVelocity.x -= a->m_invMass * P.x;
    a->m_linearVelocity.y -= a->m_invMass * P.y;
    a->m_angularVelocity -= a->m_invI * LA;
    b->m_linearVelocity.x += b->m_invMass * P.x;
    b->m_linearVelocity.y += b->m_invMass * P.y;
    b->m_angularVelocity += b->m_invI * LB;
}
// The same on the bodies' sweeps (position correction), then the transforms follow.
inline void applyPairPosition(PhysBody* a, PhysBody* b, const PhysVec2& P, double LA, double LB) {
    a->m_sweep.c.x -= a->m_invMass * P.x;
    a->m_sweep.c.y -= a->m_invMass * P.y;
    a->m_sweep.a -= a->m_invI * LA;
    b->m_sweep.c.x += b->m_invMass * P.x;
    b->m_sweep.c.y += b->m_invMass * P.y;
    b->m_sweep.a += b->m_invI * LB;
    a->synchronizeTransform();
    b->synchronizeTransform();
}

}  // namespace physics::dynamics::joints
