#pragma once
#include <memory>

#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/PhysTimeStep.h"
#include "physics/dynamics/joints/PhysJointDef.h"
#include "physics/dynamics/joints/PhysJointEdge.h"

namespace physics::dynamics::joints {

// The constraint between two bodies as the world and the island see it. The
// joint kinds derive from it and register a maker for their type.
class PhysJoint {
public:
    static constexpr int e_unknownJoint = 0;
    static constexpr int e_revoluteJoint = 1;
    static constexpr int e_prismaticJoint = 2;
    static constexpr int e_distanceJoint = 3;
    static constexpr int e_pulleyJoint = 4;
    static constexpr int e_mouseJoint = 5;
    static constexpr int e_gearJoint = 6;
    static constexpr int e_lineJoint = 7;
    static constexpr int e_weldJoint = 8;
    static constexpr int e_frictionJoint = 9;
    static constexpr int e_typeCount = 10;

    static constexpr int e_inactiveLimit = 0;
    static constexpr int e_atLowerLimit = 1;
    static constexpr int e_atUpperLimit = 2;
    static constexpr int e_equalLimits = 3;

    using Maker = std::shared_ptr<PhysJoint> (*)(const PhysJointDef& def);

    int ID = 0;
    double m_invIB = 0;
    double m_invIA = 0;
    double m_invMassB = 0;
    double m_invMassA = 0;
    common::math::PhysVec2 m_localCenterB;
    common::math::PhysVec2 m_localCenterA;
    runtime::Object* m_userData = nullptr;
    bool m_collideConnected = false;
    bool m_islandFlag = false;
    PhysBody* m_bodyB = nullptr;
    PhysBody* m_bodyA = nullptr;
    PhysJointEdge m_edgeB;
    PhysJointEdge m_edgeA;
    PhysJoint* m_next = nullptr;
    PhysJoint* m_prev = nullptr;
    int m_type = e_unknownJoint;

    explicit PhysJoint(const PhysJointDef& def);
    virtual ~PhysJoint() = default;
    PhysJoint(const PhysJoint&) = delete;
    PhysJoint& operator=(const PhysJoint&) = delete;

    // The joint of the kind def.type names; null for a kind without a maker
    // or a definition without both bodies. A definition of another class than
    // its type names raises "Invalid Cast"; the same body twice raises
    // "Assertion Failed".
    static std::shared_ptr<PhysJoint> create(const PhysJointDef& def);
    // Registers the maker of one kind; a type outside the table is ignored.
    static void registerKind(int type, Maker maker);

    virtual void initVelocityConstraints(const PhysTimeStep& step) {}
    virtual void solveVelocityConstraints(const PhysTimeStep& step) {}
    virtual void finalizeVelocityConstraints() {}
    virtual bool solvePositionConstraints(double baumgarte) { return false; }
    // World anchors and the last step's reaction; a kind without them gives zero.
    virtual common::math::PhysVec2 getAnchorA() const { return {}; }
    virtual common::math::PhysVec2 getAnchorB() const { return {}; }
    virtual common::math::PhysVec2 getReactionForce(double inv_dt) const { return {}; }
    virtual double getReactionTorque(double inv_dt) const { return 0; }

    bool isActive() const;
    int getType() const { return m_type; }
    PhysBody* getBodyA() const { return m_bodyA; }
    PhysBody* getBodyB() const { return m_bodyB; }
    PhysJoint* getNext() const { return m_next; }
    runtime::Object* getUserData() const { return m_userData; }
    void setUserData(runtime::Object* data) { m_userData = data; }
};

}  // namespace physics::dynamics::joints
