#pragma once
#include "physics/collision/PhysDistanceProxy.h"
#include "physics/collision/PhysSimplexCache.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// The separating axis of one advancement step, built from a distance query's
// cache, and the separation along it for any pair of transforms (positive
// while the cores are apart).
class PhysSeparationFunction {
public:
    static constexpr int e_points = 1;
    static constexpr int e_faceA = 2;
    static constexpr int e_faceB = 4;

    const PhysDistanceProxy* m_proxyA = nullptr;
    const PhysDistanceProxy* m_proxyB = nullptr;
    int m_type = 0;
    common::math::PhysVec2 m_localPoint;
    common::math::PhysVec2 m_axis;

    // Asserts 0 < cache.count < 3.
    void initialize(const PhysSimplexCache& cache, const PhysDistanceProxy& proxyA,
                    const common::math::PhysTransform& transformA, const PhysDistanceProxy& proxyB,
                    const common::math::PhysTransform& transformB);
    double evaluate(const common::math::PhysTransform& transformA, const common::math::PhysTransform& transformB) const;

private:
    // Separation of the other shape's deepest point from the face.
    double faceSeparation(const common::math::PhysTransform& faceTransform, const PhysDistanceProxy& other,
                          const common::math::PhysTransform& otherTransform) const;
    // Face axis of the face p1-p2 of one shape through localPoint, turned to
    // point at the other shape's point.
    void setFace(int type, const common::math::PhysVec2& p1, const common::math::PhysVec2& p2,
                 const common::math::PhysVec2& localPoint, const common::math::PhysTransform& faceTransform, const common::math::PhysVec2& otherLocal,
                 const common::math::PhysTransform& otherTransform);
};

}  // namespace physics::collision
