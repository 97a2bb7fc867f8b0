#pragma once
#include <memory>
#include <vector>

#include "physics/collision/PhysAABB.h"
#include "physics/collision/shapes/PhysShape.h"
#include "physics/common/PhysCallback.h"
#include "physics/common/math/PhysSweep.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysContactManager.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/PhysIsland.h"
#include "physics/dynamics/PhysObjectStore.h"
#include "physics/dynamics/PhysTimeStep.h"
#include "physics/dynamics/contacts/PhysContactSolver.h"
#include "physics/dynamics/joints/PhysJoint.h"

namespace physics::common {
class PhysColor;
class PhysDebugDraw;
}  // namespace physics::common

namespace physics::dynamics {

class PhysDestructionListener;
namespace controllers {
class PhysController;
}

// The physics world: bodies, joints, contacts and controllers, the contact
// manager with its broad phase, and the island and contact solver every step
// reuses. Bodies and fixtures are owned here and recycled; an object that was
// destroyed stays readable (its m_next too) until the next step begins.
class PhysWorld {
public:
    static constexpr int e_newFixture = 1;
    static constexpr int e_locked = 2;
    // Time-of-impact cycles one step may run before the rest of the step
    // keeps its discrete result.
    static constexpr int maxTOICyclesPerContact = 4;
    static constexpr int minTOICycles = 32;

    static inline bool m_warmStarting = true;
    static inline bool m_continuousPhysics = false;

    double m_inv_dt0 = 0;
    PhysDestructionListener* m_destructionListener = nullptr;
    // Not owned.
    common::PhysDebugDraw* m_debugDraw = nullptr;
    PhysBody* m_groundBody = nullptr;
    bool m_allowSleep;
    common::math::PhysVec2 m_gravity;
    int m_controllerCount = 0;
    controllers::PhysController* m_controllerList = nullptr;
    int m_jointCount = 0;
    int m_contactCount = 0;
    int m_bodyCount = 0;
    contacts::PhysContact* m_contactList = nullptr;
    joints::PhysJoint* m_jointList = nullptr;
    PhysBody* m_bodyList = nullptr;
    PhysIsland m_island;
    contacts::PhysContactSolver m_contactSolver;
    PhysContactManager m_contactManager;
    int m_flags = 0;
    // Screen bounds in physics units; not owned. Without bounds no body is culled.
    collision::PhysAABB* m_aabb = nullptr;

    PhysWorld(const common::math::PhysVec2& gravity, bool allowSleep);
    ~PhysWorld();
    PhysWorld(const PhysWorld&) = delete;
    PhysWorld& operator=(const PhysWorld&) = delete;

    // ---- Objects ----
    // Null while the world is locked.
    PhysBody* createBody(const PhysBodyDef& def);
    // Nothing while the world is locked.
    void destroyBody(PhysBody* body);
    // Null for a kind without a maker.
    std::shared_ptr<joints::PhysJoint> createJoint(const joints::PhysJointDef& def);
    // Gears that couple the joint are destroyed first; a joint no longer in the world is ignored.
    void destroyJoint(joints::PhysJoint* joint);
    controllers::PhysController* addController(controllers::PhysController* c);
    // Refuses (TextError) a controller that already belongs to a world.
    controllers::PhysController* createController(controllers::PhysController* c);
    void removeController(controllers::PhysController* c);
    void destroyController(controllers::PhysController* c);

    // ---- Settings ----
    void setGravity(const common::math::PhysVec2& gravity) { m_gravity = gravity; }
    const common::math::PhysVec2& getGravity() const { return m_gravity; }
    void setScreenBounds(collision::PhysAABB* aabb) { m_aabb = aabb; }
    collision::PhysAABB* getScreenBounds() const { return m_aabb; }
    void setDestructionListener(PhysDestructionListener* listener) { m_destructionListener = listener; }
    void setContactListener(PhysContactListener* listener);
    void setContactFilter(PhysContactFilter* filter);
    void setWarmStarting(bool flag) { m_warmStarting = flag; }
    void setContinuousPhysics(bool flag) { m_continuousPhysics = flag; }
    PhysBody* getGroundBody() const { return m_groundBody; }
    PhysBody* getBodyList() const { return m_bodyList; }
    joints::PhysJoint* getJointList() const { return m_jointList; }
    contacts::PhysContact* getContactList() const { return m_contactList; }
    int getBodyCount() const { return m_bodyCount; }
    int getJointCount() const { return m_jointCount; }
    int getContactCount() const { return m_contactCount; }
    bool isLocked() const { return (m_flags & e_locked) != 0; }
    int getProxyCount() const { return m_contactManager.m_broadPhase->getProxyCount(); }
    void validate() { m_contactManager.m_broadPhase->validate(); }
    void setBroadPhase(std::unique_ptr<collision::IBroadPhase> broadPhase);

    // ---- Step ----
    void step(double dt, int velocityIterations, int positionIterations);
    void clearForces();
    void solve(const PhysTimeStep& step);
    void solveTOI(const PhysTimeStep& step);

    // ---- Debug drawing ----
    void setDebugDraw(common::PhysDebugDraw* debugDraw) { m_debugDraw = debugDraw; }
    // Clears the drawer's sprite and draws what its flags ask for; nothing without a drawer.
    void drawDebugData();
    void drawShape(const collision::shapes::PhysShape& shape, const common::math::PhysTransform& xf,
                   const common::PhysColor& color);
    void drawJoint(const joints::PhysJoint& joint);

    // ---- Queries ----
    using QueryCallback = common::PhysCallback<bool(PhysFixture*)>;
    // (fixture, point, normal, fraction) → the fraction of the ray still to search; 0 ends the cast.
    using RayCallback = common::PhysCallback<double(PhysFixture*, const common::math::PhysVec2&,
                                                    const common::math::PhysVec2&, double)>;
    void queryAABB(QueryCallback callback, const collision::PhysAABB& aabb);
    void queryShape(QueryCallback callback, const collision::shapes::PhysShape& shape,
                    const common::math::PhysTransform* transform = nullptr);
    void queryPoint(QueryCallback callback, const common::math::PhysVec2& p);
    void rayCast(RayCallback callback, const common::math::PhysVec2& point1, const common::math::PhysVec2& point2);
    PhysFixture* rayCastOne(const common::math::PhysVec2& point1, const common::math::PhysVec2& point2);
    std::vector<PhysFixture*> rayCastAll(const common::math::PhysVec2& point1, const common::math::PhysVec2& point2);

    // ---- Storage (bodies and fixtures use these) ----
    PhysFixture* allocateFixture();
    void releaseFixture(PhysFixture* fixture);

private:
    PhysObjectStore<PhysBody> m_bodies;
    PhysObjectStore<PhysFixture> m_fixtures;
    // Joints are shared with the engine's joint table.
    std::vector<std::shared_ptr<joints::PhysJoint>> m_joints;
    std::vector<std::shared_ptr<joints::PhysJoint>> m_releasedJoints;
    // Island search stack and time-of-impact queue, reused every step.
    std::vector<PhysBody*> s_stack;
    std::vector<PhysBody*> s_queue;
    PhysTimeStep s_timestep2;
    PhysTimeStep s_timestep;
    common::math::PhysSweep s_backupA;
    common::math::PhysSweep s_backupB;
    common::math::PhysTransform s_xf;

    void flushReleased();
    bool isLinked(const joints::PhysJoint* j) const;
    void destroyGearsUsing(const joints::PhysJoint* j);
    void buildIsland(PhysBody* seed);
    bool outsideBounds(const PhysBody* b) const;
    contacts::PhysContact* findMinTOIContact(double& minTOI);
    void buildTOIIsland(PhysBody* seed, double minTOI);
};

}  // namespace physics::dynamics
