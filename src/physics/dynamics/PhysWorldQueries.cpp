/*
 * These world queries run over the broad phase, and each one wraps the caller's callback in a
 * lambda that turns a proxy into its fixture through the proxy's user data. queryAABB passes on
 * every candidate whose broad-phase box overlaps. queryShape and queryPoint first filter
 * candidates with an exact overlap or point test. rayCast lets the callback's returned fraction
 * clip the rest of the ray, and rayCastOne and rayCastAll are two fixed clipping policies built on
 * it.
 */
#include "physics/collision/PhysRayCastInput.h"
#include "physics/collision/PhysRayCastOutput.h"
#include "physics/common/PhysSettings.h"
#include "physics/dynamics/PhysWorld.h"

namespace physics::dynamics {

using collision::IBroadPhase;
using collision::PhysAABB;
using collision::PhysRayCastInput;
using collision::PhysRayCastOutput;
using common::math::PhysTransform;
using common::math::PhysVec2;

void PhysWorld::queryAABB(QueryCallback callback, const PhysAABB& aabb) {
    IBroadPhase& broadPhase = *m_contactManager.m_broadPhase;
    // The callback's bool goes back to the broad phase unchanged, so whatever stopping rule query
    // applies comes from the caller.
    auto wrapper = [&](IBroadPhase::Proxy* proxy) {
        return callback(static_cast<PhysFixture*>(broadPhase.getUserData(proxy)));
    };
    broadPhase.query(wrapper, aabb);
}

void PhysWorld::queryShape(QueryCallback callback, const collision::shapes::PhysShape& shape,
                           const PhysTransform* transform) {
    // With no transform given, the shape is taken as already in world coordinates.
    PhysTransform identity;
    identity.setIdentity();
    const PhysTransform& xf = transform ? *transform : identity;
    PhysAABB box;
    shape.computeAABB(box, xf);
    IBroadPhase& broadPhase = *m_contactManager.m_broadPhase;
    auto wrapper = [&](IBroadPhase::Proxy* proxy) {
        auto* fixture = static_cast<PhysFixture*>(broadPhase.getUserData(proxy));
        if (!collision::shapes::PhysShape::testOverlap(shape, xf, *fixture->getShape(),
                                                        fixture->getBody()->getTransform())) {
            // A candidate whose shape does not truly overlap is skipped, and returning true keeps
            // the search going.
            return true;
        }
        return callback(fixture);
    };
    broadPhase.query(wrapper, box);
}

void PhysWorld::queryPoint(QueryCallback callback, const PhysVec2& p) {
    // The point is widened to a square of half-side phys_linearSlop. For p = (2, 3) the box runs
    // from (2 − slop, 3 − slop) to (2 + slop, 3 + slop).
    const double slop = common::PhysSettings::phys_linearSlop;
    PhysAABB box;
    box.lowerBound.set(p.x - slop, p.y - slop);
    box.upperBound.set(p.x + slop, p.y + slop);
    IBroadPhase& broadPhase = *m_contactManager.m_broadPhase;
    auto wrapper = [&](IBroadPhase::Proxy* proxy) {
        auto* fixture = static_cast<PhysFixture*>(broadPhase.getUserData(proxy));
        return fixture->testPoint(p) ? callback(fixture) : true;
    };
    broadPhase.query(wrapper, box);
}

void PhysWorld::rayCast(RayCallback callback, const PhysVec2& point1, const PhysVec2& point2) {
    IBroadPhase& broadPhase = *m_contactManager.m_broadPhase;
    PhysRayCastOutput output;
    // A max fraction of 1 means the whole segment from point1 to point2 is searched.
    const PhysRayCastInput input(point1, point2, 1);
    auto wrapper = [&](const PhysRayCastInput& sub, IBroadPhase::Proxy* proxy) {
        auto* fixture = static_cast<PhysFixture*>(broadPhase.getUserData(proxy));
        // On a miss the current clip is returned, so the remaining ray stays as it was.
        if (!fixture->rayCast(output, sub)) return sub.maxFraction;
        const double f = output.fraction;
        // The hit point is interpolated along the original segment. With point1 (0, 0), point2 (8,
        // 4) and f = 0.25 it is (2, 1).
        const PhysVec2 point((1 - f) * point1.x + f * point2.x, (1 - f) * point1.y + f * point2.y);
        return callback(fixture, point, output.normal, f);
    };
    broadPhase.rayCast(wrapper, input);
}

PhysFixture* PhysWorld::rayCastOne(const PhysVec2& point1, const PhysVec2& point2) {
    PhysFixture* result = nullptr;
    // Returning the hit's fraction clips the ray there, so any later hit is nearer and the last
    // fixture recorded is the nearest one. The result stays null when nothing is hit.
    auto nearest = [&](PhysFixture* fixture, const PhysVec2&, const PhysVec2&, double fraction) {
        result = fixture;
        return fraction;
    };
    rayCast(nearest, point1, point2);
    return result;
}

std::vector<PhysFixture*> PhysWorld::rayCastAll(const PhysVec2& point1, const PhysVec2& point2) {
    std::vector<PhysFixture*> result;
    auto every = [&](PhysFixture* fixture, const PhysVec2&, const PhysVec2&, double) {
        result.push_back(fixture);
        // Returning 1 never shortens the ray, so every fixture the ray hits is collected, in the
        // order the broad phase reports them.
        return 1.0;
    };
    rayCast(every, point1, point2);
    return result;
}

}  // namespace physics::dynamics
