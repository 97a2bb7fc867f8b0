#pragma once
#include "physics/collision/shapes/PhysShape.h"

namespace physics::collision::shapes {

// A solid circle of radius m_radius centred at m_p in the local frame.
class PhysCircleShape : public PhysShape {
public:
    common::math::PhysVec2 m_p;

    explicit PhysCircleShape(double radius = 0);

    double computeSubmergedArea(const common::math::PhysVec2& normal, double offset,
                                const common::math::PhysTransform& xf, common::math::PhysVec2& c) const override;
    void computeMass(PhysMassData& massData, double density) const override;
    // The bare circle's box; the broad phase adds its own margin.
    void computeAABB(PhysAABB& aabb, const common::math::PhysTransform& xf) const override;
    // A ray starting inside the circle reports no hit.
    bool rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input,
                 const common::math::PhysTransform& transform) const override;
    // Points on the circle count as inside.
    bool testPoint(const common::math::PhysTransform& xf, const common::math::PhysVec2& p) const override;
    void set(const PhysShape& other) override;
    std::unique_ptr<PhysShape> copy() const override;

    void setRadius(double radius) { m_radius = radius; }
    double getRadius() const { return m_radius; }
    void setLocalPosition(const common::math::PhysVec2& position) { m_p.setV(position); }
    // The live centre: changing it moves the circle.
    common::math::PhysVec2& getLocalPosition() { return m_p; }
    const common::math::PhysVec2& getLocalPosition() const { return m_p; }
};

}  // namespace physics::collision::shapes
