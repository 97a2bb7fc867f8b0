// The physics world, the engine's joint table, its joint makers and the world's sleeping switches.
// Joints need the physics world: without one (the simple collision mode) the
// makers trace and make nothing.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "physics/collision/PhysAABB.h"
#include "physics/common/PhysDebugDraw.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysContactFilter.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/joints/PhysDistanceJoint.h"
#include "physics/dynamics/joints/PhysLineJoint.h"
#include "physics/dynamics/joints/PhysRevoluteJoint.h"
#include "runtime/Trace.h"

namespace tessark {

using models::Actor;

using models::GameModel;

using physics::common::math::PhysVec2;
using runtime::trace;
using physics::dynamics::PhysBody;
using physics::dynamics::joints::PhysJoint;
using physics::dynamics::joints::PhysJointDef;

int Engine::nextJointID() { return nextIDOf(joints); }

void Engine::addJoint(const std::shared_ptr<PhysJoint>& joint) {
    // A null joint is ignored and takes no id.
    if (!joint) return;
    // The id is written into the joint before it is stored, so the table key and joint->ID agree.
    int id = nextJointID();
    joint->ID = id;
    joints.set(id, joint);
}

void Engine::putJoint(int ID, const std::shared_ptr<PhysJoint>& joint) {
    // A different joint already under this ID is destroyed first, in both the table and the world.
    // Putting the same pointer again keeps it. Putting null destroys the earlier joint and leaves
    // the ID empty.
    if (auto* earlier = joints.find(ID); earlier && *earlier && *earlier != joint) destroyJoint(earlier->get());
    if (!joint) return;
    joint->ID = ID;
    joints.set(ID, joint);
}

PhysJoint* Engine::getJoint(int ID) {
    auto* j = joints.find(ID);
    return j ? j->get() : nullptr;
}

void Engine::destroyJoint(PhysJoint* joint) {
    if (!joint) return;
    // Kept alive until the world has unlinked it.
    auto keep = joints.get(joint->ID);
    // The entry is dropped only when the table's joint under that ID is this very joint, so a
    // joint with a stale ID cannot evict another.
    if (keep.get() == joint) joints.remove(joint->ID);
    // Without a world, only the table entry goes.
    if (world) world->destroyJoint(joint);
}

namespace {

PhysJoint* noPhysics() {
    trace("Full physics is not available: no joint made");
    return nullptr;
}

// Where a stick or sliding joint holds a body: its centre, or for a static
// actor's body the middle of the actor's box.
PhysVec2 anchorOf(PhysBody* body, bool worldCenter) {
    // A static body that carries an actor is anchored at half the actor's physics width and height
    // in body coordinates; for width 2 and height 4 the local point is (1, 2), then turned into a
    // world point.
    if (body->getType() == PhysBody::phys_staticBody) {
        if (auto* actor = dynamic_cast<models::Actor*>(body->getUserData())) {
            return body->getWorldPoint(PhysVec2(actor->getPhysicsWidth() / 2, actor->getPhysicsHeight() / 2));
        }
    }
    // Any other body, or a static body with no actor, uses its centre, taken directly or by
    // converting the local centre.
    return worldCenter ? body->getWorldCenter() : body->getWorldPoint(body->getLocalCenter());
}

}  // namespace

// Callers have already checked that the world exists. An id of -1 draws a fresh id; any other id
// replaces whatever joint held it. The table keeps ownership, and the returned pointer is only a
// view.
PhysJoint* Engine::registerJoint(const PhysJointDef& def, int jointID) {
    std::shared_ptr<PhysJoint> joint = world->createJoint(def);
    if (!joint) return nullptr;
    if (jointID == -1) {
        addJoint(joint);
    } else {
        putJoint(jointID, joint);
    }
    return joint.get();
}

PhysJoint* Engine::createStickJoint(PhysBody* one, PhysBody* two, int jointID, bool collide, double damping,
                                    double frequency) {
    // Both bodies are required here, unlike the hinge and sliding makers, which fall back to the
    // ground body.
    if (!world || !one || !two) return noPhysics();
    physics::dynamics::joints::PhysDistanceJointDef def;
    // Each end is anchored at its body's anchor point from anchorOf, with false so a non-static
    // body uses its converted local centre.
    def.initialize(one, two, anchorOf(one, false), anchorOf(two, false));
    def.collideConnected = collide;
    def.dampingRatio = damping;
    def.frequencyHz = frequency;
    return registerJoint(def, jointID);
}

PhysJoint* Engine::createCustomStickJoint(PhysBody* one, double x1, double y1, PhysBody* two, double x2,
                                          double y2) {
    if (!world || !one || !two) return noPhysics();
    physics::dynamics::joints::PhysDistanceJointDef def;
    // The offsets are divided by physicsScale into body-local units and then into world points;
    // with physicsScale 10, an offset of 20 becomes 2. This maker always draws a fresh id and
    // keeps the def's other defaults.
    def.initialize(one, two, one->getWorldPoint(PhysVec2(x1 / physicsScale, y1 / physicsScale)),
                   two->getWorldPoint(PhysVec2(x2 / physicsScale, y2 / physicsScale)));
    return registerJoint(def, -1);
}

PhysJoint* Engine::createHingeJoint(PhysBody* one, PhysBody* two, PhysVec2* pt, int jointID, bool collide,
                                    bool limit, bool motor, double lower, double upper, double torque, double speed) {
    if (!world || !one) return noPhysics();
    // With no second body, the hinge pins the first body to the ground body.
    if (!two) two = world->getGroundBody();
    PhysVec2 localAnchor = one->getLocalCenter();
    if (pt) {
        // The caller's point is changed in place and stays in physics units after the call; with
        // physicsScale 10, (50, 30) becomes (5, 3).
        pt->x /= physicsScale;
        pt->y /= physicsScale;
        localAnchor = *pt;
    }
    physics::dynamics::joints::PhysRevoluteJointDef def;
    def.bodyA = one;
    def.bodyB = two;
    def.localAnchorA = localAnchor;
    // Body two's anchor is the same world point seen from body two, so the hinge starts with both
    // anchors on one spot.
    def.localAnchorB = two->getLocalPoint(one->getWorldPoint(localAnchor));
    def.collideConnected = collide;
    def.enableLimit = limit;
    def.enableMotor = motor;
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.maxMotorTorque = torque;
    def.motorSpeed = speed;
    return registerJoint(def, jointID);
}

PhysJoint* Engine::createSlidingJoint(PhysBody* one, PhysBody* two, PhysVec2* dir, int jointID, bool collide,
                                      bool limit, bool motor, double lower, double upper, double force,
                                      double speed) {
    if (!world || !one) return noPhysics();
    if (!two) two = world->getGroundBody();
    PhysVec2 defaultAxis(1, 0);
    // The axis is a reference, so normalize also rewrites a caller's dir.
    PhysVec2& axis = dir ? *dir : defaultAxis;
    axis.normalize();
    physics::dynamics::joints::PhysLineJointDef def;
    def.initialize(one, two, anchorOf(one, true), axis);
    def.collideConnected = collide;
    def.enableLimit = limit;
    def.enableMotor = motor;
    // Translations and motor speed are divided by physicsScale; force, like the hinge's angles and
    // torque, is passed on unchanged.
    def.lowerTranslation = lower / physicsScale;
    def.upperTranslation = upper / physicsScale;
    def.maxMotorForce = force;
    def.motorSpeed = speed / physicsScale;
    return registerJoint(def, jointID);
}

void Engine::disableGlobalSleeping() {
    // Without a world, both sleeping switches do nothing.
    if (world) world->m_allowSleep = false;
}

void Engine::enableGlobalSleeping() {
    if (world) world->m_allowSleep = true;
}

void Engine::loadJoints() {
    // Scene joints load only when a world, a scene and its joint list all exist.
    if (!world || !scene || !scene->joints) return;
    using Kind = models::scene::JointDef::Kind;
    auto bodyOf = [this](int actorID) -> PhysBody* {
        models::Actor* a = getActor(actorID);
        return a ? a->getBody() : nullptr;
    };
    for (const auto& e : *scene->joints) {
        const auto& j = e.value;
        if (!j) continue;
        PhysBody* one = bodyOf(j->actor1);
        // An actor2 of -1 means the ground body for hinge and line joints; a distance joint looks
        // up actor -1 like any other id and is skipped when that gives no body.
        PhysBody* two = j->actor2 == -1 && j->kind != Kind::Distance ? world->getGroundBody() : bodyOf(j->actor2);
        if (!one || !two) {
            trace("Joint " + std::to_string(j->ID) + ": an actor has no body; joint skipped");
            continue;
        }
        switch (j->kind) {
            case Kind::Distance:
                // The scene's spring settings go with the joint.
                createStickJoint(one, two, j->ID, j->collideConnected, j->dampingRatio, j->frequencyHz);
                break;
            case Kind::Revolute: {
                // The local centre is scaled up by physicsScale because createHingeJoint divides
                // by it again. A centre of (0.5, 0.2) at scale 10 goes to (5, 2) and back to (0.5,
                // 0.2).
                PhysVec2 pt(one->getLocalCenter().x * physicsScale, one->getLocalCenter().y * physicsScale);
                createHingeJoint(one, two, &pt, j->ID, j->collideConnected, j->enableLimit, j->enableMotor,
                                 j->lowerAngle, j->upperAngle, j->maxMotorTorque, -j->motorSpeed);
                break;
            }
            case Kind::Line: {
                PhysVec2 axis(j->localAxisAX, j->localAxisAY);
                // The scene's translations and speed are passed unscaled because
                // createSlidingJoint divides them by physicsScale; the axis gets normalized there.
                createSlidingJoint(one, two, &axis, j->ID, j->collideConnected, j->enableLimit, j->enableMotor,
                                   j->lowerTranslation, j->upperTranslation, j->maxMotorForce, j->motorSpeed);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The physics world (full physics only)

void Engine::initPhysics() {
    // Gravity comes from the scene, so a scene must be loaded before this runs.
    world = std::make_shared<physics::dynamics::PhysWorld>(PhysVec2(scene->gravityX, scene->gravityY), false);
    // These two switches are static, so they hold for every PhysWorld, not just this one.
    physics::dynamics::PhysWorld::m_continuousPhysics = false;
    physics::dynamics::PhysWorld::m_warmStarting = true;
    // Fixtures collide by the game's group table.
    physics::dynamics::PhysContactFilter::collisionMap = &GameModel::collisionMap;
    // The bounds box is made once and reused across worlds; each init resets it to the screen at
    // the origin.
    if (!screenBounds_) screenBounds_ = std::make_shared<physics::collision::PhysAABB>();
    screenBounds_->lowerBound.set(0, 0);
    // The bounds are in physics units: a 640 by 480 screen at physicsScale 10 gives (64, 48).
    screenBounds_->upperBound.set(screenWidth / physicsScale, screenHeight / physicsScale);
    world->setScreenBounds(screenBounds_.get());
    debugDrawer = std::make_shared<physics::common::PhysDebugDraw>();
    debugDrawer->setSprite(debugLayer);
    debugDrawer->setLineThickness(3.0);
    debugDrawer->setDrawScale(SCALE * 10.0);
    debugDrawer->setFillAlpha(0);
    debugDrawer->setFlags(physics::common::PhysDebugDraw::e_jointBit | physics::common::PhysDebugDraw::e_shapeBit);
    world->setDebugDraw(debugDrawer.get());
}

void Engine::updateScreenBounds() {
    // The camera offset divided by SCALE gives a screen position, and fabs turns clampCamera's
    // non-positive offset into a distance. For a camera 200 screen units in with paddingLeft 50,
    // left is 150 / physicsScale. This needs screenBounds_, which initPhysics creates.
    const double left = (std::fabs(cameraX / SCALE) - paddingLeft) / physicsScale;
    const double top = (std::fabs(cameraY / SCALE) - paddingTop) / physicsScale;
    screenBounds_->lowerBound.set(left, top);
    screenBounds_->upperBound.set(left + (screenWidth + paddingRight + paddingLeft) / physicsScale,
                                  top + (screenHeight + paddingBottom + paddingTop) / physicsScale);
}

void Engine::destroyBody(physics::dynamics::PhysBody* body) {
    if (!body || !world) return;
    // The world takes the body's joints with it; the table lets go of them too.
    for (auto* edge = body->getJointList(); edge; edge = edge->next) {
        auto* held = joints.find(edge->joint->ID);
        // Only the table's own joint under that ID is dropped.
        if (held && held->get() == edge->joint) joints.remove(edge->joint->ID);
    }
    world->destroyBody(body);
}

void Engine::tearDownWorld() {
    // Without a world there is nothing to tear down, and the actors' body pointers stay as they
    // are.
    if (!world) return;
    while (auto* j = world->getJointList()) world->destroyJoint(j);
    while (auto* b = world->getBodyList()) world->destroyBody(b);
    // Bodies are gone (or go with the world): no actor may reach one again.
    auto detach = [](Actor* a) {
        if (a) a->body = nullptr;
    };
    // Every actor store is cleared, including recycled, removed and terrain actors, regions and
    // the camera.
    for (std::size_t i = 0; i < allActors.slotCount(); ++i) detach(allActors.slot(i).get());
    for (auto& e : recycledActorsOfType)
        for (auto& a : e.value) detach(a.get());
    for (auto& e : regions) detach(e.value.get());
    for (auto& e : terrainRegions) detach(e.value.get());
    for (auto& a : terrainActors_) detach(a.get());
    for (auto& e : dynamicTiles) detach(e.value.get());
    for (auto& a : removedActors_) detach(a.get());
    if (camera) detach(camera.get());
}

}  // namespace tessark
