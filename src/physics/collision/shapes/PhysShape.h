#pragma once
#include <memory>

#include "physics/collision/PhysAABB.h"
#include "physics/collision/PhysRayCastInput.h"
#include "physics/collision/PhysRayCastOutput.h"
#include "physics/collision/shapes/PhysMassData.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision::shapes {

// Collision geometry in a body's local frame. The base answers harmless
// defaults (no mass, no box, no hits, no copy). Hot paths may switch on
// m_type instead of calling through the virtuals.
class PhysShape {
public:
    static constexpr int e_unknownShape = -1;
    static constexpr int e_circleShape = 0;
    static constexpr int e_polygonShape = 1;
    static constexpr int e_edgeShape = 2;
    static constexpr int e_shapeTypeCount = 3;

    static constexpr int e_hitCollide = 1;
    static constexpr int e_missCollide = 0;
    static constexpr int e_startsInsideCollide = -1;

    int m_type = e_unknownShape;
    double m_radius;

    PhysShape();
    virtual ~PhysShape() = default;

    // Area on the side normal·x < offset and its world centroid (into c).
    virtual double computeSubmergedArea(const common::math::PhysVec2& normal, double offset,
                                        const common::math::PhysTransform& xf, common::math::PhysVec2& c) const;
    virtual void computeMass(PhysMassData& massData, double density) const;
    virtual void computeAABB(PhysAABB& aabb, const common::math::PhysTransform& xf) const;
    virtual bool rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input,
                         const common::math::PhysTransform& transform) const;
    virtual bool testPoint(const common::math::PhysTransform& xf, const common::math::PhysVec2& p) const;
    int getType() const { return m_type; }
    // True when the two placed shapes overlap (distance of the skins below
    // ten times the smallest normal double).
    static bool testOverlap(const PhysShape& shape1, const common::math::PhysTransform& transform1,
                            const PhysShape& shape2, const common::math::PhysTransform& transform2);
    virtual void set(const PhysShape& other);
    // A copy owning its own geometry; null for the bare base.
    virtual std::unique_ptr<PhysShape> copy() const;

protected:
    PhysShape(const PhysShape&) = default;
    PhysShape& operator=(const PhysShape&) = default;
};

}  // namespace physics::collision::shapes
