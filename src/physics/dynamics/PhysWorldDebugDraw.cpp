// The world's debug picture: shapes by body state, joints, contact pairs,
// broad-phase boxes and centres of mass, each switched by a flag bit.
#include <vector>

#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/PhysDebugDraw.h"
#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/controllers/PhysController.h"
#include "physics/dynamics/joints/PhysPulleyJoint.h"

namespace physics::dynamics {

using common::PhysColor;
using common::PhysDebugDraw;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;
using joints::PhysJoint;

// Each flag bit switches one independent layer, drawn in this order: shapes, joints, controllers,
// contact pairs, broad-phase boxes, centres of mass.
void PhysWorld::drawDebugData() {
    PhysDebugDraw* draw = m_debugDraw;
    if (!draw) return;
    draw->clear();
    const unsigned flags = draw->getFlags();
    // One colour object serves every layer, so with only the box bit set the boxes come out black
    // (0, 0, 0).
    PhysColor color(0, 0, 0);

    if (flags & PhysDebugDraw::e_shapeBit) {
        for (PhysBody* b = m_bodyList; b; b = b->getNext()) {
            for (PhysFixture* f = b->getFixtureList(); f; f = f->getNext()) {
                // The colour is picked per fixture, and the tests run in order: an inactive static
                // body gets (0.5, 0.5, 0.3), not the static green, and the asleep grey applies
                // only to active dynamic bodies.
                if (!b->isActive()) {
                    color.set(0.5, 0.5, 0.3);
                } else if (b->getType() == PhysBody::phys_staticBody) {
                    color.set(0.5, 0.9, 0.5);
                } else if (b->getType() == PhysBody::phys_kinematicBody) {
                    color.set(0.5, 0.5, 0.9);
                } else if (!b->isAwake()) {
                    color.set(0.6, 0.6, 0.6);
                } else {
                    color.set(0.9, 0.7, 0.7);
                }
                // The body's transform carries the fixture's local shape into world coordinates.
                drawShape(*f->getShape(), b->m_xf, color);
            }
        }
    }
    if (flags & PhysDebugDraw::e_jointBit) {
        for (PhysJoint* j = m_jointList; j; j = j->getNext()) drawJoint(*j);
    }
    if (flags & PhysDebugDraw::e_controllerBit) {
        for (controllers::PhysController* c = m_controllerList; c; c = c->m_next) c->draw(draw);
    }
    if (flags & PhysDebugDraw::e_pairBit) {
        color.set(0.3, 0.9, 0.9);
        for (contacts::PhysContact* c = m_contactList; c; c = c->getNext()) {
            // A contact pair is drawn as a segment between the centres of the two fixtures' boxes,
            // not between contact points.
            draw->drawSegment(c->getFixtureA()->getAABB().getCenter(), c->getFixtureB()->getAABB().getCenter(),
                              color);
        }
    }
    if (flags & PhysDebugDraw::e_aabbBit) {
        // The boxes take whatever colour the walk left.
        PhysVec2 vs[4];
        for (PhysBody* b = m_bodyList; b; b = b->getNext()) {
            // Inactive bodies are skipped here, while the shape layer still draws them.
            if (!b->isActive()) continue;
            for (PhysFixture* f = b->getFixtureList(); f; f = f->getNext()) {
                // A fixture with no broad-phase proxy has no stored box to draw.
                if (!f->m_proxy) continue;
                // The box the broad phase holds for the proxy, which can be larger than the
                // fixture's own box.
                const collision::PhysAABB& box = m_contactManager.m_broadPhase->getFatAABB(f->m_proxy);
                // Corners go lower-left, lower-right, upper-right, upper-left, so the four points
                // close one rectangle outline.
                vs[0].set(box.lowerBound.x, box.lowerBound.y);
                vs[1].set(box.upperBound.x, box.lowerBound.y);
                vs[2].set(box.upperBound.x, box.upperBound.y);
                vs[3].set(box.lowerBound.x, box.upperBound.y);
                draw->drawPolygon(vs, 4, color);
            }
        }
    }
    if (flags & PhysDebugDraw::e_centerOfMassBit) {
        for (PhysBody* b = m_bodyList; b; b = b->getNext()) {
            // The s_xf scratch transform keeps the body's rotation but sits at the world centre of
            // mass. A body whose mass centre is off its origin shows the mark away from that
            // origin.
            s_xf.R.setM(b->m_xf.R);
            s_xf.position.setV(b->getWorldCenter());
            draw->drawTransform(s_xf);
        }
    }
}

// This needs m_debugDraw to be set. drawDebugData checks for the drawer before calling, and shape
// types not handled below draw nothing.
void PhysWorld::drawShape(const collision::shapes::PhysShape& shape, const PhysTransform& xf,
                          const PhysColor& color) {
    using namespace collision::shapes;
    switch (shape.getType()) {
        case PhysShape::e_circleShape: {
            const auto& circle = static_cast<const PhysCircleShape&>(shape);
            // The centre goes into world space, and the first rotation column is passed as the
            // axis so the drawer can show the circle's spin.
            m_debugDraw->drawSolidCircle(PhysMath::mulX(xf, circle.m_p), circle.m_radius, xf.R.col1, color);
            break;
        }
        case PhysShape::e_polygonShape: {
            const auto& poly = static_cast<const PhysPolygonShape&>(shape);
            const int count = poly.getVertexCount();
            // World-space vertices go into a temporary buffer sized to the polygon's vertex count.
            std::vector<PhysVec2> vertices(count);
            for (int i = 0; i < count; ++i) vertices[i] = PhysMath::mulX(xf, poly.getVertices()[i]);
            m_debugDraw->drawSolidPolygon(vertices.data(), count, color);
            break;
        }
        case PhysShape::e_edgeShape: {
            const auto& edge = static_cast<const PhysEdgeShape&>(shape);
            m_debugDraw->drawSegment(PhysMath::mulX(xf, edge.getVertex1()), PhysMath::mulX(xf, edge.getVertex2()),
                                     color);
            break;
        }
        default:
            break;
    }
}

void PhysWorld::drawJoint(const PhysJoint& joint) {
    // Built once and shared by every call.
    static const PhysColor s_jointColor(0.5, 0.8, 0.8);
    const PhysBody* bodyA = joint.getBodyA();
    const PhysBody* bodyB = joint.getBodyB();
    const PhysVec2 p1 = joint.getAnchorA();
    const PhysVec2 p2 = joint.getAnchorB();
    switch (joint.getType()) {
        // Distance and mouse joints are a single line between their two anchors.
        case PhysJoint::e_distanceJoint:
        case PhysJoint::e_mouseJoint:
            m_debugDraw->drawSegment(p1, p2, s_jointColor);
            break;
        case PhysJoint::e_pulleyJoint: {
            const auto& pulley = static_cast<const joints::PhysPulleyJoint&>(joint);
            const PhysVec2 s1 = pulley.getGroundAnchorA();
            const PhysVec2 s2 = pulley.getGroundAnchorB();
            // A pulley is drawn as each rope from its ground anchor to its body anchor, plus the
            // line joining the two ground anchors.
            m_debugDraw->drawSegment(s1, p1, s_jointColor);
            m_debugDraw->drawSegment(s2, p2, s_jointColor);
            m_debugDraw->drawSegment(s1, s2, s_jointColor);
            break;
        }
        default:
            // The default joint drawing runs from each body's origin to its anchor and then from
            // anchor to anchor. The ground body's arm is left out.
            if (bodyA != m_groundBody) m_debugDraw->drawSegment(bodyA->m_xf.position, p1, s_jointColor);
            m_debugDraw->drawSegment(p1, p2, s_jointColor);
            if (bodyB != m_groundBody) m_debugDraw->drawSegment(bodyB->m_xf.position, p2, s_jointColor);
            break;
    }
}

}  // namespace physics::dynamics
