#pragma once
#include <memory>

#include "physics/collision/IBroadPhase.h"
#include "physics/collision/PhysAABB.h"
#include "physics/collision/PhysRayCastInput.h"
#include "physics/collision/PhysRayCastOutput.h"
#include "physics/collision/shapes/PhysMassData.h"
#include "physics/collision/shapes/PhysShape.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/dynamics/PhysFilterData.h"
#include "physics/dynamics/PhysFixtureDef.h"

namespace runtime {
class Object;
}

namespace physics::dynamics {

class PhysBody;

// A shape attached to a body with its material, sensor flag, filter data,
// collision group and broad-phase proxy. Made and owned through its body's
// world.
class PhysFixture {
public:
    collision::PhysAABB m_aabb;
    double m_density = 0;
    PhysFixture* m_next = nullptr;
    PhysBody* m_body = nullptr;
    std::unique_ptr<collision::shapes::PhysShape> m_shape;
    double m_friction = 0;
    double m_restitution = 0;
    collision::IBroadPhase::Proxy* m_proxy = nullptr;
    PhysFilterData m_filter;
    bool m_isSensor = false;
    runtime::Object* m_userData = nullptr;
    // Collision group; -1000 takes the body's group.
    int groupID = 3;
    // Slot in the world's store.
    int m_storeIndex = -1;

    // def.shape must be set.
    void create(PhysBody* body, const common::math::PhysTransform& xf, const PhysFixtureDef& def);
    // Drops the shape; the proxy must be gone already.
    void destroy() { m_shape.reset(); }
    void createProxy(collision::IBroadPhase& broadPhase, const common::math::PhysTransform& xf);
    void destroyProxy(collision::IBroadPhase& broadPhase);
    // Moves the proxy to cover the shape at both transforms.
    void synchronize(collision::IBroadPhase& broadPhase, const common::math::PhysTransform& transform1,
                     const common::math::PhysTransform& transform2);

    collision::PhysAABB& getAABB() { return m_aabb; }
    void setRestitution(double r) { m_restitution = r; }
    double getRestitution() const { return m_restitution; }
    void setFriction(double f) { m_friction = f; }
    double getFriction() const { return m_friction; }
    double getDensity() const { return m_density; }
    void setDensity(double d) { m_density = d; }
    collision::shapes::PhysMassData getMassData() const;
    bool rayCast(collision::PhysRayCastOutput& output, const collision::PhysRayCastInput& input) const;
    bool testPoint(const common::math::PhysVec2& p) const;
    void SetUserData(runtime::Object* data) { m_userData = data; }
    runtime::Object* getUserData() const { return m_userData; }
    PhysFixture* getNext() const { return m_next; }
    PhysBody* getBody() const { return m_body; }
    PhysFilterData getFilterData() const { return m_filter; }
    void setFilterData(const PhysFilterData& filter);
    bool isSensor() const { return m_isSensor; }
    void setSensor(bool flag);
    collision::shapes::PhysShape* getShape() const { return m_shape.get(); }
    int getType() const { return m_shape->getType(); }
};

}  // namespace physics::dynamics
