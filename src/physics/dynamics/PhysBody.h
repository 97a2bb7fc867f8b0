/*
 * Declares the rigid body record that the world, contact and filter code read and write directly:
 * its state is public fields, with inline accessors over the flag word, the transform and the
 * sweep. Boolean state lives as single bits in m_flags, tested and changed only through hasFlag
 * and setFlag. The body sits in several intrusive doubly linked lists at once: its own neighbours
 * through m_prev and m_next, plus list heads for fixtures, controller edges, joint edges and
 * contact edges that other classes push onto and unlink from. The contact manager pushes an edge
 * onto m_contactList when it creates a contact and unlinks it on destroy, and the contact filter
 * reads groupID for fixtures that take their body's group.
 */
#pragma once
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysMassData.h"
#include "physics/common/PhysCallback.h"
#include "physics/common/math/PhysSweep.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/PhysBodyDef.h"

namespace runtime {
class Object;
}

namespace physics::dynamics {

class PhysFixture;
class PhysFixtureDef;
class PhysWorld;
namespace contacts {
class PhysContactEdge;
}
namespace controllers {
class PhysControllerEdge;
}
namespace joints {
class PhysJointEdge;
}

// A rigid body: its transform, the sweep of its centre of mass over the
// step, velocities, accumulated force and torque, mass, and the heads of its
// fixture, controller, joint and contact lists. Made and owned by the world.
// The engine's screen box (origin, size), collision group and the always-
// active and paused flags ride along.
class PhysBody {
public:
    // Each flag is a distinct single bit, so several can be or'ed into one mask and tested
    // together with hasFlag.
    static constexpr int e_islandFlag = 0x1;
    static constexpr int e_awakeFlag = 0x2;
    static constexpr int e_allowSleepFlag = 0x4;
    static constexpr int e_bulletFlag = 0x8;
    static constexpr int e_fixedRotationFlag = 0x10;
    static constexpr int e_activeFlag = 0x20;
    static constexpr int e_ignoreGravityFlag = 0x80;
    static constexpr int e_alwaysActiveFlag = 0x100;
    static constexpr int e_pausedFlag = 0x200;

    // m_type holds one of these three values; a body starts static, matching PhysBodyDef's default
    // type of 0.
    static constexpr int phys_staticBody = 0;
    static constexpr int phys_kinematicBody = 1;
    static constexpr int phys_dynamicBody = 2;

    int m_flags = 0;
    int m_type = phys_staticBody;
    int m_islandIndex = 0;
    common::math::PhysTransform m_xf;
    common::math::PhysSweep m_sweep;
    common::math::PhysVec2 m_linearVelocity;
    double m_angularVelocity = 0;
    common::math::PhysVec2 m_force;
    double m_torque = 0;
    PhysWorld* m_world = nullptr;
    // Neighbours in a doubly linked list of bodies; getNext walks it forward and a null m_next
    // ends it.
    PhysBody* m_prev = nullptr;
    PhysBody* m_next = nullptr;
    PhysFixture* m_fixtureList = nullptr;
    int m_fixtureCount = 0;
    controllers::PhysControllerEdge* m_controllerList = nullptr;
    int m_controllerCount = 0;
    joints::PhysJointEdge* m_jointList = nullptr;
    // Head of the body's contact edges; the contact manager pushes each new contact's edge onto
    // the front and unlinks it when the contact is destroyed, and each edge's other field names
    // the partner body.
    contacts::PhysContactEdge* m_contactList = nullptr;
    // getMass and getInertia return m_mass and m_I directly; the inverse fields sit beside them.
    double m_mass = 0;
    double m_invMass = 0;
    double m_I = 0;
    double m_invI = 0;
    // Defaults to 1, matching PhysBodyDef::inertiaScale.
    double m_inertiaScale = 1;
    double m_linearDamping = 0;
    double m_angularDamping = 0;
    double m_sleepTime = 0;
    runtime::Object* m_userData = nullptr;
    // Default group 3, the same as PhysBodyDef; PhysContactFilter::groupOf uses it for any fixture
    // whose own group is -1000.
    int groupID = 3;
    common::math::PhysVec2 origin;
    common::math::PhysVec2 size;
    // Slot in the world's store.
    int m_storeIndex = -1;

    // Copying is disabled because the world's lists and every contact edge point at the body by
    // address, so a copy would share list heads it does not own.
    PhysBody(const PhysBodyDef& def, PhysWorld* world);
    PhysBody(const PhysBody&) = delete;
    PhysBody& operator=(const PhysBody&) = delete;

    // ---- Structure, flags and lifecycle ----
    bool hasFlag(int flag) const { return (m_flags & flag) == flag; }
    // Sets or clears every bit in flag at once; combined with hasFlag, which needs all bits of its
    // argument set, a mask of two flags reads true only when both are on.
    void setFlag(int flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    bool isAlwaysActive() const { return hasFlag(e_alwaysActiveFlag); }
    void setAlwaysActive(bool flag) { setFlag(e_alwaysActiveFlag, flag); }
    bool isIgnoringGravity() const { return hasFlag(e_ignoreGravityFlag); }
    void setIgnoreGravity(bool flag) { setFlag(e_ignoreGravityFlag, flag); }
    bool isPaused() const { return hasFlag(e_pausedFlag); }
    void setPaused(bool flag) { setFlag(e_pausedFlag, flag); }
    bool isSleepingAllowed() const { return hasFlag(e_allowSleepFlag); }
    void setSleepingAllowed(bool flag);
    bool isActive() const { return hasFlag(e_activeFlag); }
    void setActive(bool flag);
    bool isFixedRotation() const { return hasFlag(e_fixedRotationFlag); }
    void setFixedRotation(bool flag);
    bool isAwake() const { return hasFlag(e_awakeFlag); }
    void setAwake(bool flag);
    bool isBullet() const { return hasFlag(e_bulletFlag); }
    void setBullet(bool flag) { setFlag(e_bulletFlag, flag); }
    int getType() const { return m_type; }
    void setType(int type);
    void setBounciness(double value);
    void setFriction(double value);
    PhysWorld* getWorld() const { return m_world; }
    runtime::Object* getUserData() const { return m_userData; }
    void setUserData(runtime::Object* data) { m_userData = data; }
    PhysBody* getNext() const { return m_next; }
    contacts::PhysContactEdge* getContactList() const { return m_contactList; }
    controllers::PhysControllerEdge* getControllerList() const { return m_controllerList; }
    joints::PhysJointEdge* getJointList() const { return m_jointList; }
    PhysFixture* getFixtureList() const { return m_fixtureList; }
    void setAngularDamping(double v) { m_angularDamping = v; }
    double getAngularDamping() const { return m_angularDamping; }
    void setLinearDamping(double v) { m_linearDamping = v; }
    double getLinearDamping() const { return m_linearDamping; }
    // A definition that reproduces the body's type, placement, motion and
    // sleep, bullet and rotation state.
    PhysBodyDef getDefinition() const;

    // ---- Fixtures and mass ----
    // Null while the world is locked.
    PhysFixture* createFixture(const PhysFixtureDef& def);
    PhysFixture* createFixture2(const collision::shapes::PhysShape& shape, double density = 0);
    // Nothing while the world is locked or for a fixture of another body.
    void DestroyFixture(PhysFixture* fixture);
    void resetMassData();
    // Asserts that the world is not locked.
    void setMassData(const collision::shapes::PhysMassData& massData);
    void getMassData(collision::shapes::PhysMassData& massData) const;
    double getMass() const { return m_mass; }
    double getInertia() const { return m_I; }
    void merge(PhysBody* other);
    // Moves the fixtures the callback picks into a new body.
    PhysBody* split(common::PhysCallback<bool(PhysFixture*)> callback);
    static double connectEdges(collision::shapes::PhysEdgeShape& s1, collision::shapes::PhysEdgeShape& s2,
                               double angle1);

    // ---- Motion, forces and transforms ----
    const common::math::PhysVec2& getPosition() const { return m_xf.position; }
    // The angle comes from the sweep while getPosition comes from the transform; the position is
    // the body origin, and getWorldCenter, the sweep centre, differs from it whenever the local
    // centre is not zero.
    double getAngle() const { return m_sweep.a; }
    const common::math::PhysTransform& getTransform() const { return m_xf; }
    const common::math::PhysVec2& getWorldCenter() const { return m_sweep.c; }
    const common::math::PhysVec2& getLocalCenter() const { return m_sweep.localCenter; }
    const common::math::PhysVec2& getLinearVelocity() const { return m_linearVelocity; }
    void setLinearVelocity(const common::math::PhysVec2& v);
    double getAngularVelocity() const { return m_angularVelocity; }
    void setAngularVelocity(double w);
    // Each does nothing while the world is locked.
    void setPositionAndAngle(const common::math::PhysVec2& position, double angle);
    // These three route through setPositionAndAngle, so they share its locked-world behaviour;
    // setPosition keeps the sweep angle and setAngle keeps the transform position.
    void setPosition(const common::math::PhysVec2& position) { setPositionAndAngle(position, getAngle()); }
    void setAngle(double angle) { setPositionAndAngle(m_xf.position, angle); }
    // Only the transform's position and its angle, through getAngle, are passed on.
    void setTransform(const common::math::PhysTransform& xf) { setPositionAndAngle(xf.position, xf.getAngle()); }
    void setPositionFast(const common::math::PhysVec2& position);
    void applyForce(const common::math::PhysVec2& force, const common::math::PhysVec2& point);
    void applyTorque(double torque);
    void applyImpulse(const common::math::PhysVec2& impulse, const common::math::PhysVec2& point);
    common::math::PhysVec2 getWorldPoint(const common::math::PhysVec2& localPoint) const;
    common::math::PhysVec2 getWorldVector(const common::math::PhysVec2& localVector) const;
    common::math::PhysVec2 getLocalPoint(const common::math::PhysVec2& worldPoint) const;
    common::math::PhysVec2 getLocalVector(const common::math::PhysVec2& worldVector) const;
    common::math::PhysVec2 getLinearVelocityFromWorldPoint(const common::math::PhysVec2& worldPoint) const;
    common::math::PhysVec2 getLinearVelocityFromLocalPoint(const common::math::PhysVec2& localPoint) const;
    void synchronizeTransform();
    void synchronizeFixtures();
    void advance(double t);
    // The contact manager calls this on fixture B's body with fixture A's body, before the fixture
    // filter, both when a pair first overlaps and when a contact is flagged for filtering; false
    // prevents or destroys the contact.
    bool shouldCollide(const PhysBody* other) const;

private:
    bool worldLocked() const;
    // Keeps the origin's velocity when the centre of mass moves to center.
    void moveCenter(const common::math::PhysVec2& center);
};

}  // namespace physics::dynamics
