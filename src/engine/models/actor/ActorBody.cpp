// The full-physics body of an actor: the collision shapes of the animation it
// shows, and their size following the actor's scale.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/SpriteReader.h"
#include "engine/models/BodyParts.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/ActorHelpers.h"
#include "engine/utils/Utils.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysMassData.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysBodyDef.h"
#include "physics/dynamics/PhysContactListener.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/PhysFixtureDef.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/contacts/PhysContactEdge.h"
#include "platform/Point.h"
#include "runtime/TextError.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark::models {

using physics::collision::shapes::PhysCircleShape;
using physics::collision::shapes::PhysPolygonShape;
using physics::collision::shapes::PhysShape;
using physics::common::math::PhysVec2;
using physics::dynamics::PhysBody;
using physics::dynamics::PhysFixture;
using physics::dynamics::PhysFixtureDef;
using BodyShapes = actor::Animation::PhysicsShapes;
using utils::Utils;
using namespace actor_detail;

namespace {

// A polygon without area stops the mass computation, and numbers missing from
// the resource list (not-a-number) would spread through the whole world.
bool bodyCanTake(const PhysShape& shape) {
    // A circle passes when its radius is finite and not negative and its centre is valid. A zero
    // radius passes.
    if (shape.getType() == PhysShape::e_circleShape) {
        const auto& circle = static_cast<const PhysCircleShape&>(shape);
        return std::isfinite(circle.m_radius) && circle.m_radius >= 0 && circle.m_p.isValid();
    }
    // A polygon needs at least two vertices, all of them valid. A throwaway mass computation at
    // density 1 must also succeed, and a TextError from it marks an outline without area. Shapes
    // that are neither circles nor polygons pass unchecked.
    if (shape.getType() == PhysShape::e_polygonShape) {
        const auto& polygon = static_cast<const PhysPolygonShape&>(shape);
        if (polygon.getVertexCount() < 2) return false;
        for (int i = 0; i < polygon.getVertexCount(); ++i)
            if (!polygon.getVertices()[i].isValid()) return false;
        physics::collision::shapes::PhysMassData probe;
        try {
            polygon.computeMass(probe, 1);
        } catch (const runtime::TextError&) {
            return false;
        }
    }
    return true;
}

// The shape is translated in place. Circles move their centre, and polygons move every vertex and
// the centroid, so the mass centre follows. Other shape types are left as they are.
void moveShape(PhysShape& shape, const PhysVec2& by) {
    if (shape.getType() == PhysShape::e_circleShape) {
        static_cast<PhysCircleShape&>(shape).m_p.add(by);
    } else if (shape.getType() == PhysShape::e_polygonShape) {
        auto& polygon = static_cast<PhysPolygonShape&>(shape);
        for (int i = 0; i < polygon.getVertexCount(); ++i) polygon.getVertices()[i].add(by);
        polygon.m_centroid.add(by);
    }
}

// This is an exact comparison with no tolerance. For example, (1, 0) offset by (0.5, 0) equals (0,
// 0) offset by (1.5, 0), since both give x = 1.5.
bool samePoint(const PhysVec2& a, const PhysVec2& offsetA, const PhysVec2& b, const PhysVec2& offsetB) {
    return a.x + offsetA.x == b.x + offsetB.x && a.y + offsetA.y == b.y + offsetB.y;
}

// The same circle or polygon once each is placed on the body.
bool samePlacedGeometry(const PhysShape& a, const PhysVec2& offsetA, const PhysShape& b, const PhysVec2& offsetB) {
    if (a.getType() != b.getType()) return false;
    if (a.getType() == PhysShape::e_circleShape) {
        const auto& ca = static_cast<const PhysCircleShape&>(a);
        const auto& cb = static_cast<const PhysCircleShape&>(b);
        return ca.m_radius == cb.m_radius && samePoint(ca.m_p, offsetA, cb.m_p, offsetB);
    }
    if (a.getType() != PhysShape::e_polygonShape) return false;
    const auto& pa = static_cast<const PhysPolygonShape&>(a);
    const auto& pb = static_cast<const PhysPolygonShape&>(b);
    // Polygons must match vertex for vertex in the same order, so the same outline started at
    // another vertex counts as different.
    if (pa.getVertexCount() != pb.getVertexCount()) return false;
    for (int i = 0; i < pa.getVertexCount(); ++i)
        if (!samePoint(pa.getVertices()[i], offsetA, pb.getVertices()[i], offsetB)) return false;
    return true;
}

// Two animations whose one shape each is alike (kind, sensor flag, group and
// placed geometry) leave the body's fixture, and so its contacts, as they are.
bool sameSingleShape(const BodyShapes* a, const PhysVec2& offsetA, const BodyShapes* b, const PhysVec2& offsetB) {
    // Only animations with exactly one shape each can keep the fixture. Anything else (none,
    // several, or a missing map) forces a rebuild.
    if (!a || !b || a->size() != 1 || b->size() != 1) return false;
    const PhysFixtureDef* da = a->begin()->second.get();
    const PhysFixtureDef* db = b->begin()->second.get();
    if (!da || !db || !da->shape || !db->shape) return false;
    return da->isSensor == db->isSensor && da->groupID == db->groupID &&
           samePlacedGeometry(*da->shape, offsetA, *db->shape, offsetB);
}

// Shapes are read about the frame's centre and the body sits at the actor's
// origin point: the step from one to the other, in physics units (the same
// rounding as the actor's own placement of its frame).
PhysVec2 frameCentreFromOrigin(Actor& a, const std::string& name) {
    const platform::DisplayObjectPtr* anim = a.animationMap.find(name);
    const PhysVec2* origin = a.originMap.find(name);
    // A missing animation, display object or origin gives a zero offset.
    if (!anim || !*anim || !origin) return {};
    // For example, with w = 33 and origin x = 10: offsetX = trunc(10 - 16.5) = -6 and the
    // half-pixel fraction is 16.5 - 16 = 0.5, so x = (0.5 + 6) / physicsScale.
    const double w = (*anim)->width() / Engine::SCALE, h = (*anim)->height() / Engine::SCALE;
    const double offsetX = std::trunc(runtime::truncToInt(origin->x) - w * 0.5),
                 offsetY = std::trunc(runtime::truncToInt(origin->y) - h * 0.5);
    return PhysVec2((w / 2 - std::floor(w / 2) - offsetX) / Engine::physicsScale,
                    (h / 2 - std::floor(h / 2) - offsetY) / Engine::physicsScale);
}

bool bodiesOverlap(const PhysBody& a, const PhysBody& b) {
    // Every pair of fixtures is tested at the bodies' current transforms, stopping at the first
    // overlap. A body with no fixtures overlaps nothing.
    for (const PhysFixture* fa = a.getFixtureList(); fa; fa = fa->getNext())
        for (const PhysFixture* fb = b.getFixtureList(); fb; fb = fb->getNext())
            if (PhysShape::testOverlap(*fa->getShape(), a.getTransform(), *fb->getShape(), b.getTransform()))
                return true;
    return false;
}

// The regions the body is inside now, by its touching contacts.
std::vector<Region*> regionsHolding(Actor& a) {
    std::vector<Region*> regions;
    // Only touching contacts count. The other fixture is whichever side is not this actor's body,
    // and a region touched through several fixtures is listed once.
    for (const auto& [key, contact] : a.regionContacts) {
        if (!contact || !contact->isTouching()) continue;
        PhysFixture* other =
            contact->getFixtureA()->getBody() == a.body ? contact->getFixtureB() : contact->getFixtureA();
        auto* region = dynamic_cast<Region*>(other->getUserData());
        if (region && std::find(regions.begin(), regions.end(), region) == regions.end()) regions.push_back(region);
    }
    return regions;
}

// The scale the body's shapes were last given (1 until scaled).
PhysVec2 bodyScaleOf(const Actor& a) { return a.bodyScale ? PhysVec2(a.bodyScale->x, a.bodyScale->y) : PhysVec2(1, 1); }

void setBodyScale(Actor& a, double x, double y) {
    // An existing point is reused, so holders of bodyScale see the new values.
    if (a.bodyScale)
        a.bodyScale->setTo(x, y);
    else
        a.bodyScale = std::make_shared<platform::Point>(x, y);
}

PhysFixtureDef fixtureFor(Actor& a, const PhysFixtureDef& def, const std::shared_ptr<PhysShape>& placed) {
    PhysFixtureDef fixture;
    fixture.shape = placed;
    // A non-finite density becomes 0 instead of spreading through the mass computation.
    fixture.density = std::isfinite(def.density) ? def.density : 0;
    fixture.isSensor = def.isSensor;
    fixture.groupID = def.groupID;
    fixture.userData = &a;
    // The actor type's material, when it sets one, holds for every shape.
    if (a.bodyDef && a.bodyDef->friction < utils::Utils::NUMBER_MAX_VALUE) {
        fixture.friction = a.bodyDef->friction;
        fixture.restitution = a.bodyDef->bounciness;
    }
    return fixture;
}

// One fixture per shape, in place of every fixture the body had; the records and
// contacts of the old ones end with them.
void rebuildFixtures(Actor& a, const BodyShapes* shapes, const PhysVec2& offset) {
    PhysBody* body = a.body;
    // The regions are collected before the contacts end, because the region tables are cleared
    // just after.
    const std::vector<Region*> regions = regionsHolding(a);
    // Exits are reported while the old fixtures still exist. Then the fixtures are destroyed, and
    // only then are the collision records and tables reset.
    a.endBodyContacts();
    while (PhysFixture* f = body->getFixtureList()) body->DestroyFixture(f);
    a.releaseCollisions();
    a.contacts = {};
    a.regionContacts = {};
    a.contactCount = 0;

    // A null shape set leaves the body with no fixtures.
    if (shapes) {
        for (const auto& [id, def] : *shapes) {
            if (!def || !def->shape) continue;
            // The shape is copied so the sprite's definition, shared by other actors, is not
            // moved.
            std::shared_ptr<PhysShape> placed = def->shape->copy();
            if (!placed) continue;
            moveShape(*placed, offset);
            if (!bodyCanTake(*placed)) {
                runtime::trace("Collision shape " + std::to_string(id) + " of animation " + a.currAnimationName +
                               " has no area: skipped");
                continue;
            }
            body->createFixture(fixtureFor(a, *def, placed));
        }
    }
    // Mass comes from the new fixtures, unless md holds the type's mass.
    body->resetMassData();
    if (a.md) body->setMassData(*a.md);
    // The fresh copies are unscaled, so the recorded scale is 1 again.
    setBodyScale(a, 1, 1);

    // A region the new shapes still overlap keeps the actor: a switch is no exit and entry.
    for (Region* region : regions)
        if (region->getBody() && bodiesOverlap(*body, *region->getBody())) region->addActor(&a);
}

}  // namespace

void Actor::switchBodyShapes(const std::string& previous) {
    // Nothing changes while the world is locked (inside a physics step), because fixtures cannot
    // be destroyed or created then; the caller's switch still happens, and the body keeps the
    // previous animation's shapes.
    if (!hasBody()) return;
    if (body->getWorld() && body->getWorld()->isLocked()) return;
    const double s = Engine::physicsScale;
    const PhysVec2* origin = originMap.find(currAnimationName);
    // The body's origin is the animation's origin point, negated and in physics units. The origin
    // and the size are updated even when the shapes themselves are kept below.
    body->origin.set(origin ? -origin->x / s : 0, origin ? -origin->y / s : 0);
    body->size.set(cacheWidth / s, cacheHeight / s);

    const BodyShapes* const* now = bodyShapeMap.find(currAnimationName);
    const BodyShapes* const* before = bodyShapeMap.find(previous);
    const PhysVec2 offset = frameCentreFromOrigin(*this, currAnimationName);
    // Each animation is compared at its own frame-centre offset. When both show one alike shape,
    // the fixture stays, and so do its contacts and its current scale, so autoScaleBody is not
    // needed.
    if (sameSingleShape(before ? *before : nullptr, frameCentreFromOrigin(*this, previous), now ? *now : nullptr,
                        offset))
        return;
    // The rebuilt fixtures come back at scale 1, so autoScaleBody then brings them to the actor's
    // current scale.
    rebuildFixtures(*this, now ? *now : nullptr, offset);
    autoScaleBody();
}

void Actor::autoScaleBody() {
    // Static bodies and actors without autoScale keep their shapes as built.
    if (!hasBody() || !autoScale || body->getType() == PhysBody::phys_staticBody) return;
    // A zero scale would give a zero factor, so it is skipped and the shapes keep their last size.
    if (realScaleX == 0 || realScaleY == 0) return;
    const PhysVec2 from = bodyScaleOf(*this);
    if (realScaleX == from.x && realScaleY == from.y) return;
    scaleBody(realScaleX, realScaleY);
}

// Polygons follow the picture per axis; a circle cannot turn into an ellipse,
// so it keeps the area of the drawn one (and with it the mass its density gives).
void Actor::scaleBody(double scaleX, double scaleY) {
    // Factors are relative to the scale the shapes already have. For example, at body scale (2,
    // 1), asking for (1, 1) gives factorX 0.5 and factorY 1.
    if (!hasBody()) return;
    if (body->getWorld() && body->getWorld()->isLocked()) return;
    const PhysVec2 from = bodyScaleOf(*this);
    const double factorX = scaleX / from.x, factorY = scaleY / from.y;
    // A zero or non-finite factor (for example a stored scale of 0) leaves the shapes and
    // bodyScale untouched.
    if (!std::isfinite(factorX) || !std::isfinite(factorY) || factorX == 0 || factorY == 0) return;
    for (PhysFixture* f = body->getFixtureList(); f; f = f->getNext())
        scaleShape(*f->getShape(), factorX, factorY);
    // Mass is recomputed from the rescaled fixtures, then the kept mass data overrides it, so a
    // type's fixed mass survives scaling.
    body->resetMassData();
    if (md) body->setMassData(*md);
    // This refreshes the fixtures' broad-phase boxes to the new extents without waiting for the
    // body to move.
    body->synchronizeFixtures();
    setBodyScale(*this, scaleX, scaleY);
}

void Actor::scaleShape(PhysShape& shape, double factorX, double factorY) {
    auto scaled = [&](const PhysVec2& v) { return PhysVec2(v.x * factorX, v.y * factorY); };
    if (shape.getType() == PhysShape::e_circleShape) {
        auto& circle = static_cast<PhysCircleShape&>(shape);
        circle.m_p = scaled(circle.m_p);
        // For example, factors 4 and 1 multiply the radius by 2 and the area by 4, the same area
        // factor the polygon would get. The centre is still scaled per axis.
        circle.m_radius *= std::sqrt(std::abs(factorX * factorY));
    } else if (shape.getType() == PhysShape::e_polygonShape) {
        auto& polygon = static_cast<PhysPolygonShape&>(shape);
        std::vector<PhysVec2>& vertices = polygon.getVertices();
        const int count = polygon.getVertexCount();
        for (int i = 0; i < count; ++i) vertices[i] = scaled(vertices[i]);
        // A mirrored outline runs the other way round: turn it back.
        if (factorX * factorY < 0) std::reverse(vertices.begin(), vertices.begin() + count);
        try {
            // setAsVector recomputes the polygon's derived data from the scaled vertices. If it
            // throws, the vertices are already scaled but the rest still describes the old
            // outline.
            polygon.setAsVector(vertices, count);
        } catch (const runtime::TextError&) {
            runtime::trace("Collision shape too small to scale: its outline may be stale");
        }
    }
}

// The fixture has a fixed material of density 0.1, friction 1 and no restitution, and its user
// data points back at the actor so contacts map to it. The caller must have checked owner.body.
PhysFixture* addBodyFixture(Actor& owner, const Actor::PhysShapeRef& shape, bool sensor, int group) {
    physics::dynamics::PhysFixtureDef def;
    def.shape = shape;
    def.density = 0.1;
    def.friction = 1.0;
    def.restitution = 0;
    def.isSensor = sensor;
    def.groupID = group;
    def.userData = &owner;
    return owner.body->createFixture(def);
}

// A circle's diameter is the width and the height is ignored. A box takes half extents, so 64 by
// 32 pixels become half sizes 32 and 16 over physicsScale.
Actor::PhysShapeRef areaShape(bool circle, double width, double height) {
    if (circle) return std::make_shared<physics::collision::shapes::PhysCircleShape>(width / 2 / Engine::physicsScale);
    auto box = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
    box->setAsBox(width / 2 / Engine::physicsScale, height / 2 / Engine::physicsScale);
    return box;
}

void clearBodyFixtures(Actor& owner) {
    while (PhysFixture* f = owner.body->getFixtureList()) owner.body->DestroyFixture(f);
}

// The piece is a hidden stationary actor of the terrain group, with the largest integer as ID and
// type -1. selfRef is set at once, because containers take actors by shared pointer.
std::shared_ptr<Actor> makeTerrainPiece(Engine* engine, double x, double y, int layerID, double width, double height,
                                        const Actor::PhysShapes& shapes, bool shapeList) {
    Actor::Args a;
    a.engine = engine;
    a.ID = Utils::INTEGER_MAX;
    a.groupID = GameModel::TERRAIN_ID;
    a.x = x;
    a.y = y;
    a.layerID = layerID;
    a.width = width;
    a.height = height;
    a.isStationary = true;
    a.physShapes = shapes;
    a.physShapeList = shapeList;
    a.typeID = -1;
    auto piece = std::make_shared<Actor>(a);
    piece->selfRef = piece;
    piece->name = "Terrain";
    piece->isTerrain = true;
    piece->visible = false;
    return piece;
}

// The body: from the type's definition (a unit box with the definition's mass),
// else from the shapes given, else a box of the actor's size. No world, no body.
void Actor::makeBody(const Args& a) {
    // Without an engine world no body is made and body stays null, so every hasBody() test fails.
    if (!engine || !engine->world) return;
    if (a.bodyDef) {
        // This sets a static flag for the whole world, and nothing here turns it back off.
        if (a.bodyDef->bullet) physics::dynamics::PhysWorld::m_continuousPhysics = true;
        // The definition is shared with its source, so these writes (the group and the zeroed
        // numbers) change it for every later actor made from it.
        a.bodyDef->groupID = a.groupID;
        // A type file without a body number reads it as not-a-number, which would
        // spread through the whole world: such a number counts as 0.
        for (double* v : {&a.bodyDef->linearDamping, &a.bodyDef->angularDamping, &a.bodyDef->friction,
                          &a.bodyDef->bounciness, &a.bodyDef->mass, &a.bodyDef->aMass})
            if (!std::isfinite(*v)) *v = 0;
        initFromBody(a.bodyDef);
        // initFromBody can leave body null when the world makes no body.
        if (!body) return;
        auto box = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
        // The half extents are 1, so the box is 2 by 2 physics units whatever the actor's size.
        // The mass comes from md, not from this box's density.
        box->setAsBox(1, 1);
        physics::dynamics::PhysFixtureDef def;
        def.shape = box;
        def.density = 0.1;
        def.userData = this;
        def.groupID = GameModel::INHERIT_ID;
        body->createFixture(def);
        // Keeping md means every later resetMassData (rebuild, scaling) restores the definition's
        // mass and inertia.
        md = std::make_shared<physics::collision::shapes::PhysMassData>();
        md->mass = a.bodyDef->mass;
        md->I = a.bodyDef->aMass;
        md->center.setZero();
        body->setMassData(*md);
        bodyScale = std::make_shared<platform::Point>(1, 1);
        return;
    }
    PhysShapes shapes = a.physShapes;
    // With bareBody and no shapes, the body gets no fixtures at all. Otherwise, missing shapes
    // become one box of the actor's width and height.
    if (shapes.empty() && !a.bareBody) {
        auto box = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
        box->setAsBox(a.width / 2 / Engine::physicsScale, a.height / 2 / Engine::physicsScale);
        shapes.push_back(box);
    }
    initBody(a.groupID, a.isSensor, a.isStationary, a.isKinematic, a.canRotate, shapes, a.physShapeList);
}

void Actor::initBody(int group, bool isSensor, bool isStationary, bool isKinematic, bool canRotate,
                     const PhysShapes& shapes, bool shapeList) {
    if (!engine || !engine->world) return;
    auto def = std::make_shared<physics::dynamics::PhysBodyDef>();
    def->groupID = group;
    // The body is placed at the actor's x and y as they stand when this runs.
    def->position.set(x, y);
    def->angle = 0;
    def->fixedRotation = !canRotate;
    // Rotation is locked unless canRotate is set, and the body never sleeps.
    def->allowSleep = false;
    // isStationary wins over isKinematic when both are set.
    def->type = isStationary  ? PhysBody::phys_staticBody
                : isKinematic ? PhysBody::phys_kinematicBody
                              : PhysBody::phys_dynamicBody;
    def->userData = this;
    body = engine->world->createBody(*def);
    // bodyDef is kept even when createBody returns null, so later reads of it still work.
    bodyDef = def;
    if (!body) return;
    for (const PhysShapeRef& shape : shapes) {
        if (!shape) continue;
        // A shape list makes solid terrain fixtures and ignores isSensor. A single shape inherits
        // the actor's group.
        if (shapeList)
            addBodyFixture(*this, shape, false, GameModel::TERRAIN_ID);
        else
            addBodyFixture(*this, shape, isSensor, GameModel::INHERIT_ID);
    }
}

void Actor::initFromBody(const std::shared_ptr<physics::dynamics::PhysBodyDef>& def) {
    if (!def || !engine || !engine->world) return;
    // The caller's definition is changed in place before the body is made from it.
    def->allowSleep = false;
    def->userData = this;
    bodyDef = def;
    body = engine->world->createBody(*def);
}

void Actor::syncFromBody() {
    // Positions are converted from physics units to pixels with physicsScale, and the angle is
    // converted from radians with DEG.
    realX = body->getPosition().x * Engine::physicsScale;
    realY = body->getPosition().y * Engine::physicsScale;
    resetReal(realX, realY);
    realAngle = body->getAngle() * DEG;
}

void Actor::endBodyContacts() {
    // Without a world or a contact listener there is nothing to report, and the call does nothing.
    if (!body || !body->getWorld()) return;
    physics::dynamics::PhysContactListener* listener = body->getWorld()->m_contactManager.m_contactListener;
    if (!listener) return;
    // Only touching contacts began; ending one that never did would report a region
    // exit for an actor that never entered.
    for (auto* edge = body->getContactList(); edge; edge = edge->next)
        if (edge->contact->isTouching()) listener->endContact(edge->contact);
}

// Shape operations of full physics: a fixture more on the body (nothing without
// one). Positions are pixels from the frame's top-left corner.
void Actor::addPolygonalShape(const std::vector<physics::common::math::PhysVec2>& vertices) {
    // Outlines of fewer than 3 points are ignored. The shape is a sensor when the actor is not
    // solid.
    if (!hasBody() || vertices.size() < 3) return;
    std::vector<PhysVec2> outline(vertices);
    // The vertex order is fixed on a copy, so the caller's vector keeps its order.
    io::SpriteReader::EnsureCorrectVertexDirection(outline);
    auto polygon = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
    polygon->setAsArray(outline, double(outline.size()));
    addBodyFixture(*this, polygon, !solid, GameModel::INHERIT_ID);
}
void Actor::addCircularShape(double radius, double x_, double y_) {
    if (!hasBody()) return;
    // The radius is given in pixels. The centre's pixels are taken relative to the collision box,
    // then converted to physics units.
    auto circle = std::make_shared<physics::collision::shapes::PhysCircleShape>(radius / Engine::physicsScale);
    circle->m_p.set(Engine::toPhysicalUnits(boxLeftAt(x_)), Engine::toPhysicalUnits(boxTopAt(y_)));
    addBodyFixture(*this, circle, !solid, GameModel::INHERIT_ID);
}
void Actor::addRectangularShape(double x_, double y_, double w, double h) {
    if (!hasBody()) return;
    // The corners go through addVertex for the pixel conversion. addPolygonalShape then fixes
    // their winding.
    std::vector<PhysVec2> corners;
    addVertex(corners, x_, y_);
    addVertex(corners, x_ + w, y_);
    addVertex(corners, x_ + w, y_ + h);
    addVertex(corners, x_, y_ + h);
    addPolygonalShape(corners);
}
void Actor::addVertex(std::vector<physics::common::math::PhysVec2>& vertices, double x_, double y_) {
    vertices.push_back(
        physics::common::math::PhysVec2(Engine::toPhysicalUnits(boxLeftAt(x_)), Engine::toPhysicalUnits(boxTopAt(y_))));
}

// Physical properties live on a body; without one they read 0 and change nothing.
void Actor::setAngularDamping(double v) {
    if (hasBody()) body->setAngularDamping(v);
}
void Actor::setLinearDamping(double v) {
    if (hasBody()) body->setLinearDamping(v);
}
// The mass data the setters change: the type's, or else the body's own.
static physics::collision::shapes::PhysMassData& massDataOf(Actor& a) {
    // On first use, md is filled from the body's current mass data, so setting one value keeps the
    // others. From then on, md is reapplied after every mass recomputation.
    if (!a.md) {
        a.md = std::make_shared<physics::collision::shapes::PhysMassData>();
        a.body->getMassData(*a.md);
    }
    return *a.md;
}
void Actor::setAngularMass(double v) {
    if (!hasBody()) return;
    massDataOf(*this).I = v;
    body->setMassData(*md);
}
void Actor::setMass(double v) {
    if (!hasBody()) return;
    massDataOf(*this).mass = v;
    body->setMassData(*md);
}
void Actor::setBounciness(double v) {
    if (hasBody()) body->setBounciness(v);
}
void Actor::setFriction(double v) {
    if (hasBody()) body->setFriction(v);
}
double Actor::getAngularDamping() { return hasBody() ? body->getAngularDamping() : 0; }
double Actor::getLinearDamping() { return hasBody() ? body->getLinearDamping() : 0; }
// These getters read only md. A body whose mass was never set and had no type definition reads 0
// even though its fixtures give it mass.
double Actor::getAngularMass() { return hasBody() && md ? md->I : 0; }
double Actor::getMass() { return hasBody() && md ? md->mass : 0; }
double Actor::getBounciness() {
    // The first fixture stands for the whole body. A body without fixtures reads 0.
    return hasBody() && body->getFixtureList() ? body->getFixtureList()->getRestitution() : 0;
}
double Actor::getFriction() {
    return hasBody() && body->getFixtureList() ? body->getFixtureList()->getFriction() : 0;
}
// Without a body, the stored flag answers. With a body, the body's own flag answers.
bool Actor::ignoresGravity() { return hasBody() ? body->isIgnoringGravity() : ignoreGravity; }
void Actor::setIgnoreGravity(bool state) {
    // The flag is stored in either case, so it still holds if the actor has no body.
    ignoreGravity = state;
    if (hasBody()) body->setIgnoreGravity(state);
}
void Actor::disableRotation() {
    // Without a body, the flag is only stored on the actor.
    if (hasBody())
        body->setFixedRotation(true);
    else
        fixedRotation = true;
}
void Actor::enableRotation() {
    if (hasBody())
        body->setFixedRotation(false);
    else
        fixedRotation = false;
}
// In any other physics mode this returns null, even if a body was made.
physics::dynamics::PhysBody* Actor::getBody() { return physicsMode == 0 ? body : nullptr; }
// Width and height are the cached pixel box. The physics versions divide by physicsScale, so 64
// pixels at a scale of 10 read 6.4.
double Actor::getPhysicsHeight() { return cacheHeight / Engine::physicsScale; }
double Actor::getPhysicsWidth() { return cacheWidth / Engine::physicsScale; }
double Actor::getHeight() { return cacheHeight; }
double Actor::getWidth() { return cacheWidth; }

}  // namespace tessark::models
