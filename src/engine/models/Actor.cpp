/*
 * Implements the scene actor: a display sprite, a collision participant and, in physics mode 0,
 * the owner of a physics body. Mode 1 actors move by probing their box pixel by pixel through the
 * broad phase, collecting pooled Collision records in simpleCollisions that innerUpdate delivers
 * after the move. Mode 0 actors mirror their body and turn listener-kept contacts into records
 * before the move. realX/realY is the reference point in pixels; colX/colY is the box's top-left,
 * derived from it by probeAt. The file-scope swept cache, probe buffer and manifold are shared by
 * all actors and assume one move at a time.
 */
#include "engine/models/Actor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Data.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/graphics/BitmapAnimation.h"
#include "engine/graphics/BitmapWrapper.h"
#include "engine/graphics/BlendModes.h"
#include "engine/graphics/G.h"
#include "engine/graphics/SheetAnimation.h"
#include "engine/graphics/fonts/Label.h"
#include "engine/io/SpriteReader.h"
#include "engine/models/BodyParts.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/AngleHolder.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "engine/models/actor/Sprite.h"
#include "engine/models/collision/BroadPhase.h"
#include "engine/models/collision/Hitbox.h"
#include "engine/models/collision/Mask.h"
#include "engine/models/collision/Masklist.h"
#include "engine/utils/Utils.h"
#include "physics/collision/PhysWorldManifold.h"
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
#include "platform/BitmapData.h"
#include "platform/Tilesheet.h"
#include "platform/Tween.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"

namespace tessark::models {

using actor::Collision;
using physics::common::math::PhysVec2;
using physics::dynamics::PhysBody;
using physics::dynamics::PhysFixture;
using utils::Utils;

namespace {
constexpr double DEG = Utils::DEGREES_PER_RADIAN;
constexpr double RAD = Utils::RADIANS_PER_DEGREE;

// floor as an int, without a library call on the hot path (v within int range).
inline int ifloor(double v) {
    // int() truncates toward zero, so a negative value with a fraction comes out one too high and
    // is lowered: -2.5 truncates to -2, giving -3, while 2.5 gives 2.
    int i = int(v);
    return double(i) > v ? i - 1 : i;
}
// Halves round up: 2.5 gives 3 and -2.5 gives -2.
inline double nearest(double v) { return std::floor(v + 0.5); }
}  // namespace

// Left edge of the box when the reference point stands at x: half the cached width, floored, then
// the origin offset. Example: width 15, offset 0, x 100 gives 93.
double Actor::boxLeftAt(double x) const { return x - ifloor(cacheWidth / 2) - currOffset.x; }
double Actor::boxTopAt(double y) const { return y - ifloor(cacheHeight / 2) - currOffset.y; }

namespace {

// Tween property ids per target.
enum : int { P_X = 1, P_Y = 2, P_ANGLE = 1, P_ALPHA = 1, P_SCALE_X = 2, P_SCALE_Y = 3 };

// Contact points of the contact being turned into a record (one for every actor).
physics::collision::PhysWorldManifold manifold;

using Member = collision::BroadPhase::Member;

// The broad phase's candidates for the probes of the move being made. Every probe
// of a move lies in the box the move sweeps, from where the actor stands to its
// destination, and nothing indexed changes while the move runs (its collision
// tests run no scripts). So one query per group over that box serves every probe:
// each probe keeps the members whose indexed boxes touch its own box, which is
// exactly what a query of the probe's box would have answered, in the same order.
// One move at a time holds it; a probe outside the box asks the broad phase itself.
struct SweptCandidates {
    // The actor whose move owns the cache, or null when none does; SweptMove takes it only when it
    // is null.
    const Actor* mover = nullptr;
    double left = 0, top = 0, right = 0, bottom = 0;
    struct Group {
        actor::Group* group = nullptr;
        std::vector<Member> members;
    };
    // Entries past used are left from earlier moves and refilled in place, so their member vectors
    // keep their storage.
    std::vector<Group> groups;  // the first `used` belong to the current move
    std::size_t used = 0;
};
SweptCandidates swept;
// The answer of a query for a single probe (reused).
std::vector<Member> probeMembers;

// The members of g that touch the box of the move being made (queried once per move).
const std::vector<Member>& sweptMembers(collision::BroadPhase& index, actor::Group* g) {
    // A linear search over the groups asked about so far in this move. The first ask for a group
    // queries the index once, and later probes of the same move reuse that answer.
    for (std::size_t i = 0; i < swept.used; ++i)
        if (swept.groups[i].group == g) return swept.groups[i].members;
    if (swept.used == swept.groups.size()) swept.groups.emplace_back();
    SweptCandidates::Group& sg = swept.groups[swept.used++];
    sg.group = g;
    index.query(g, swept.left, swept.top, swept.right, swept.bottom, sg.members);
    return sg.members;
}

// Whether nothing of the groups but the mover itself touches the box of the move
// being made: then no probe of the move can meet anything.
bool sweptBoxIsClear(const Actor& mover, const std::vector<int>& groups) {
    // Without an index, or when this actor does not hold the cache, nothing is known, so the
    // answer is false and the move takes the probing path.
    collision::BroadPhase* index = mover.engine ? mover.engine->broadPhase.get() : nullptr;
    if (!index || swept.mover != &mover) return false;
    for (int id : groups) {
        // Regions are left out: the free path tells them of the mover through tellRegionsAt
        // instead.
        actor::Group* g = id == GameModel::REGION_ID ? nullptr : mover.engine->groups.group(id);
        if (!g) continue;
        // Any member other than the mover counts, even one whose mask would not be hit; the
        // probing path then decides exactly.
        for (const Member& m : sweptMembers(*index, g))
            if (m.actor != &mover) return false;
    }
    return true;
}

// Holds the swept candidates for one move of the actor; a move made meanwhile
// (there is none without scripts) goes without.
class SweptMove {
public:
    // Takes the cache only when no other move holds it. The box computed here covers this move
    // alone, so a move started from inside another gets no cache and its probes query the broad
    // phase.
    SweptMove(const Actor& a, double dx, double dy) : active_(!swept.mover) {
        if (!active_) return;
        swept.mover = &a;
        swept.used = 0;
        // The far end is rounded outward, as each probe rounds its target: from realX 10 with dx
        // 2.3 it is ceil(12.3) = 13, and leftward it would be floored.
        const double x1 = dx > 0 ? std::ceil(a.realX + dx) : std::floor(a.realX + dx);
        const double y1 = dy > 0 ? std::ceil(a.realY + dy) : std::floor(a.realY + dy);
        // Probes place the box as probeAt does, which keeps the order of places.
        swept.left = a.boxLeftAt(std::min(a.realX, x1));
        // The box runs from the near reference point's left edge to the far one's right edge, so
        // every probe place along the move lies inside it.
        swept.right = a.boxLeftAt(std::max(a.realX, x1)) + a.cacheWidth;
        swept.top = a.boxTopAt(std::min(a.realY, y1));
        swept.bottom = a.boxTopAt(std::max(a.realY, y1)) + a.cacheHeight;
    }
    ~SweptMove() {
        // Only the SweptMove that took the cache gives it back.
        if (active_) swept.mover = nullptr;
    }
    bool active() const { return active_; }
    SweptMove(const SweptMove&) = delete;
    SweptMove& operator=(const SweptMove&) = delete;

private:
    bool active_;
};

// Hands one record of the table to the actor's listeners, then to the engine's
// unless the listeners replaced it; false once the actor is destroyed.
template <class Table>
bool deliverCollision(Actor& a, Table& table, int key, Collision* c) {
    // Set before the listeners run, so a listener calling getLastCollidedActor sees this record's
    // other actor.
    a.lastCollided = c->otherActor;
    a.collisionListeners.invoke(c);
    // destroy recycles the records, so c must not be read once the actor is destroyed.
    if (a.destroyed) return false;
    // Replaced by the listeners: the record handed to them went back to the pool.
    Collision** found = table.find(key);
    if (!found || *found != c) return true;
    if (a.engine) a.engine->handleCollision(&a, c);
    // The engine's handler may destroy the actor too; the caller stops walking its table then.
    return !a.destroyed;
}

}  // namespace

// Every fixture added this way has density 0.1, friction 1 and no restitution, and points back to
// its actor through userData, which handleCollisions uses to tell its own fixture from the
// other's.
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

// A circle takes width as its diameter and ignores height. The box takes half-extents. Both are
// converted to physics units, so width 64 gives a radius of 32 / physicsScale.
Actor::PhysShapeRef areaShape(bool circle, double width, double height) {
    if (circle) return std::make_shared<physics::collision::shapes::PhysCircleShape>(width / 2 / Engine::physicsScale);
    auto box = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
    box->setAsBox(width / 2 / Engine::physicsScale, height / 2 / Engine::physicsScale);
    return box;
}

// Rereads the list head each time, so no pointer to a destroyed fixture is followed.
void clearBodyFixtures(Actor& owner) {
    while (PhysFixture* f = owner.body->getFixtureList()) owner.body->DestroyFixture(f);
}

// Terrain pieces all take Utils::INTEGER_MAX as their ID, which fillCollisionInfo reads as a tile
// hit. They are stationary and invisible. With shapeList set, initBody puts every fixture in the
// terrain group.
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

void Actor::resetStatics() { lastCollided = nullptr; }

Actor::Actor(const Args& a) {
    int mode = a.physicsMode;
    // With NO_PHYSICS on, a full-physics request becomes mode 1, so no body is made.
    if (Engine::NO_PHYSICS && mode == 0) mode = 1;
    _point = &Utils::point;

    // A fresh empty mask becomes the shape at once, so testMask and masksHit have a mask before
    // any animation supplies one.
    HITBOX = std::make_shared<Mask>();
    set_shape(HITBOX);

    x = y = 0;
    rotation = 0;
    realX = realY = realAngle = 0;
    realScaleX = realScaleY = 1;
    solid = !a.isSensor;
    collidable = true;
    updateMatrix = true;
    originX = originY = 0;

    // x and y here are the display position: raw in mode 0, scaled by physicsScale otherwise.
    // realX/realY and colX/colY always take the given values unscaled.
    if (mode == 0) {
        x = a.x;
        y = a.y;
    } else {
        x = a.x * Engine::physicsScale;
        y = a.y * Engine::physicsScale;
    }
    colX = realX = a.x;
    colY = realY = a.y;

    tweenAngle = std::make_shared<actor::AngleHolder>();
    physicsMode = mode;
    autoScale = a.autoScale;
    ignoreGravity = a.ignoreGravity;
    name = "Unknown";
    ID = a.ID;
    layerID = a.layerID;
    groupID = a.groupID;
    typeID = a.typeID;
    engine = a.engine;

    // Without a GameModel the actor keeps whatever groupsToCollideWith already holds.
    if (GameModel::instance) groupsToCollideWith = GameModel::instance->collidesWith(a.groupID);
    behaviors = std::make_shared<behavior::BehaviorManager>();
    currAnimationName = "";
    sprite = a.sprite;

    if (a.sprite) {
        actor::ActorType* t = a.actorType;
        if (!t && Data::instance) {
            // The type's resource, when the caller gave only its ID.
            auto* r = Data::instance->getResource(a.typeID);
            t = dynamic_cast<actor::ActorType*>(r);
        }
        type = t;
        for (auto& [animID, anim] : a.sprite->animations) {
            if (!anim) continue;
            // Only full-physics actors keep the animation's physics shapes. These are pointers
            // into the sprite's animations, which stay alive while the actor holds sprite; destroy
            // clears the map before dropping sprite.
            if (mode == 0) bodyShapeMap[anim->animName] = &anim->physicsShapes;
            // Grid counts are at least 1, so the frame size never divides by zero.
            int across = std::max(1, anim->framesAcross);
            int down = std::max(1, anim->framesDown);
            addAnim(anim->animID, anim->animName, anim->imgData, anim->frameCount, anim->imgWidth / across,
                    anim->imgHeight / down, across, down, anim->originX, anim->originY, anim->durations,
                    anim->looping, &anim->simpleShapes);
        }
    } else {
        type = a.actorType;
    }
    // Every actor gets this fallback with no image and one frame of 1000, so addAnim builds its
    // placeholder animation.
    addAnim(-1, "recyclingDefault", nullptr, 1, 0, 0, 1, 1, 0, 0,
            std::make_shared<std::vector<int>>(std::vector<int>{1000}), true, nullptr);

    // continuousCollision decides whether setX/setY in mode 1 walk with collision tests.
    if (a.bodyDef) continuousCollision = a.bodyDef->bullet;
    // A given mask makes a terrain actor, and no body is made even in mode 0.
    if (a.shape) {
        set_shape(a.shape);
        isTerrain = true;
    } else if (mode == 0) {
        makeBody(a);
    }

    // The default animation is set before placing, so cacheWidth, cacheHeight and the origin
    // offset are known when the box is placed.
    switchToDefaultAnimation();

    // With a sprite the place goes through setLocation in scaled units. A body without a sprite is
    // placed in physics units and read back. A mask-only actor gets a bitmap child at (width,
    // height) and its cached size straight from the arguments.
    if (a.sprite) {
        setLocation(a.x * Engine::physicsScale, a.y * Engine::physicsScale);
    } else if (body) {
        body->setPosition(PhysVec2(a.x, a.y));
        syncFromBody();
    } else if (a.shape) {
        auto px = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(1, 1, true, 0));
        px->x = a.width;
        px->y = a.height;
        addChild(px);
        cacheWidth = a.width;
        cacheHeight = a.height;
    }

    // Behaviours are attached by whoever made the actor, once it can be named as their
    // owner (the engine does it right after construction).
}

// The body: from the type's definition (a unit box with the definition's mass),
// else from the shapes given, else a box of the actor's size. No world, no body.
void Actor::makeBody(const Args& a) {
    // With no engine or world, the actor stays without a body, and hasBody-guarded calls do
    // nothing.
    if (!engine || !engine->world) return;
    if (a.bodyDef) {
        // A bullet body turns on the world-wide continuous-physics flag.
        if (a.bodyDef->bullet) physics::dynamics::PhysWorld::m_continuousPhysics = true;
        // a.bodyDef is a shared definition written in place, so anyone holding it sees this group
        // and the cleaned numbers.
        a.bodyDef->groupID = a.groupID;
        // A type file without a body number reads it as not-a-number, which would
        // spread through the whole world: such a number counts as 0.
        for (double* v : {&a.bodyDef->linearDamping, &a.bodyDef->angularDamping, &a.bodyDef->friction,
                          &a.bodyDef->bounciness, &a.bodyDef->mass, &a.bodyDef->aMass})
            if (!std::isfinite(*v)) *v = 0;
        initFromBody(a.bodyDef);
        if (!body) return;
        // The fixture is a box of half-extent 1 in physics units, whatever the actor's size. Mass
        // and inertia then come from the definition through setMassData, not from this shape's
        // density.
        auto box = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
        box->setAsBox(1, 1);
        physics::dynamics::PhysFixtureDef def;
        def.shape = box;
        def.density = 0.1;
        def.userData = this;
        def.groupID = GameModel::INHERIT_ID;
        body->createFixture(def);
        // md is kept so that setMass and setAngularMass later edit these same values.
        md = std::make_shared<physics::collision::shapes::PhysMassData>();
        md->mass = a.bodyDef->mass;
        md->I = a.bodyDef->aMass;
        md->center.setZero();
        body->setMassData(*md);
        bodyScale = std::make_shared<platform::Point>(1, 1);
        return;
    }
    PhysShapes shapes = a.physShapes;
    // bareBody asks for a body with no fixtures. Otherwise an empty list gets a box of the actor's
    // size: 32 by 16 gives half-extents 16 and 8 over physicsScale.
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
    // Placed at the display coordinates, which in mode 0 are the raw values given.
    def->position.set(x, y);
    def->angle = 0;
    def->fixedRotation = !canRotate;
    def->allowSleep = false;
    // Stationary takes precedence over kinematic when both are set.
    def->type = isStationary  ? PhysBody::phys_staticBody
                : isKinematic ? PhysBody::phys_kinematicBody
                              : PhysBody::phys_dynamicBody;
    def->userData = this;
    body = engine->world->createBody(*def);
    bodyDef = def;
    if (!body) return;
    for (const PhysShapeRef& shape : shapes) {
        if (!shape) continue;
        // In a terrain shape list every fixture joins TERRAIN_ID and is never a sensor. Other
        // shapes inherit the body's group and follow isSensor.
        if (shapeList)
            addBodyFixture(*this, shape, false, GameModel::TERRAIN_ID);
        else
            addBodyFixture(*this, shape, isSensor, GameModel::INHERIT_ID);
    }
}

void Actor::initFromBody(const std::shared_ptr<physics::dynamics::PhysBodyDef>& def) {
    if (!def || !engine || !engine->world) return;
    // Sleep is turned off on the given definition itself, as in initBody.
    def->allowSleep = false;
    def->userData = this;
    bodyDef = def;
    body = engine->world->createBody(*def);
}

void Actor::syncFromBody() {
    // Reads body without checking, so callers reach it only with a body. resetReal moves the box
    // and tells the broad phase; the angle is kept in degrees.
    realX = body->getPosition().x * Engine::physicsScale;
    realY = body->getPosition().y * Engine::physicsScale;
    resetReal(realX, realY);
    realAngle = body->getAngle() * DEG;
}

void Actor::endBodyContacts() {
    if (!body || !body->getWorld()) return;
    physics::dynamics::PhysContactListener* listener = body->getWorld()->m_contactManager.m_contactListener;
    // Nothing is reported without a world or a contact listener.
    if (!listener) return;
    // Only touching contacts began; ending one that never did would report a region
    // exit for an actor that never entered.
    for (auto* edge = body->getContactList(); edge; edge = edge->next)
        if (edge->contact->isTouching()) listener->endContact(edge->contact);
}

Actor::~Actor() {
    // Leaves the broad phase first, so no index keeps a pointer to this actor.
    leaveBroadPhase();
    // An actor dropped without destroy() (a scene torn down whole) still returns its records.
    releaseCollisions();
}

void Actor::releaseCollisions() {
    for (auto& [key, c] : simpleCollisions) {
        if (!c) continue;
        // The mirror on the other actor is unlinked before this record returns to the pool, so
        // that actor never follows a link to a recycled record.
        if (c->linkedCollision) c->linkedCollision->linkedCollision = nullptr;
        Collision::recycle(c);
    }
    simpleCollisions.clear();
    // Full-physics records are the actor's own (never linked).
    for (auto& [key, c] : collisions)
        if (c) Collision::recycle(c);
    collisions.clear();
    // collisionsCount is both the next key for simpleCollisions and the tally of physics records;
    // it starts again at 0 with both tables empty.
    collisionsCount = 0;
}

std::string Actor::toString() const {
    if (name.empty()) return "Unknown Actor " + std::to_string(ID);
    return "[Actor " + std::to_string(ID) + "," + name + "]";
}

// ---------------------------------------------------------------------------
// Masks

Actor::Mask* Actor::set_shape(const MaskRef& mask) {
    // Setting the same mask again does nothing. Otherwise the old mask is detached before the new
    // one is attached to this actor.
    if (mask == _mask) return _mask.get();
    if (_mask) _mask->assignTo(nullptr);
    _mask = mask;
    if (_mask) _mask->assignTo(this);
    return _mask.get();
}

Actor::Mask* Actor::get_shape() { return _mask.get(); }

// Falls back to HITBOX when the actor has no mask of its own.
Actor::Mask* Actor::testMask() { return _mask ? _mask.get() : HITBOX.get(); }

// ---------------------------------------------------------------------------
// Placement and the simple mover

void Actor::resetReal(double x_, double y_) {
    // The comparison is against the box the broad phase last recorded, not the last probe.
    probeAt(x_, y_);
    // The broad phase hears only of a box that changed (a step often ends where it began
    // its probes, and a restore after a probe puts back the box it already holds).
    if (broadPhase && !(colX == broadPhaseBox.left && colY == broadPhaseBox.top && cacheWidth == broadPhaseBox.width &&
                        cacheHeight == broadPhaseBox.height))
        broadPhase->moved(this);
}

// A collision test at (x, y) only moves the box: queries made meanwhile skip this
// actor anyway, and the broad phase hears of the real place when it is restored.
void Actor::probeAt(double x_, double y_) {
    realX = x_;
    realY = y_;
    // Only realX/realY and the box corner change; the broad phase is not told.
    colX = boxLeftAt(realX);
    colY = boxTopAt(realY);
}

// Outside a move this is resetReal. Inside one, telling the broad phase after each probe would
// repeat work the move's final resetReal does once.
void Actor::restoreAfterProbe(double x_, double y_) {
    // Within a move the broad phase hears of where the move ends, once.
    if (swept.mover == this)
        probeAt(x_, y_);
    else
        resetReal(x_, y_);
}

void Actor::setLocation(double x_, double y_) {
    // These are replaced by what setX/setY compute. Those read the value as the box's left and top
    // edges and pass noCollision, so no collision path runs.
    realX = x_;
    realY = y_;
    setX(x_, false, true);
    setY(y_, false, true);
}

void Actor::moveActorTo(double x_, double y_, const std::vector<int>* groups, bool sweep) {
    // The destination is a reference point, unlike setX, which takes a box edge.
    moveActorBy(x_ - realX, y_ - realY, groups, sweep);
}

void Actor::moveActorTowards(double x_, double y_, double distance, const std::vector<int>* groups, bool sweep) {
    // Uses the shared scratch point. The step is scaled to distance along the line to the target:
    // a target 30 by 40 away with distance 10 gives (6, 8). A target at the actor gives a zero
    // step, and moveActorBy returns at once.
    _point->x = x_ - realX;
    _point->y = y_ - realY;
    double len = std::sqrt(_point->x * _point->x + _point->y * _point->y);
    if (len > 0) {
        _point->x *= distance / len;
        _point->y *= distance / len;
    }
    moveActorBy(_point->x, _point->y, groups, sweep);
}

void Actor::tellRegionsAt(double x_, double y_) {
    if (!engine) return;
    actor::Group* g = engine->groups.group(GameModel::REGION_ID);
    // A cheap exit when the scene has no regions. Otherwise every region overlapping the box at
    // (x, y) is told, through a reused scratch list.
    if (!g || g->list.empty()) return;
    regionScratch.clear();
    collideInto(GameModel::REGION_ID, x_, y_, regionScratch);
    for (Actor* r : regionScratch)
        if (r->isRegion) static_cast<Region*>(r)->addActor(this);
}

void Actor::moveActorBy(double dx, double dy, const std::vector<int>* groups, bool sweep) {
    // A zero move changes nothing, not even the stale marks on records.
    if (dx == 0 && dy == 0) return;
    // Each move first marks the previous records stale and forgets what was hit, so the records
    // left unmarked are those this move confirmed.
    clearCollisionInfoList();
    clearCollidedList();

    // With no groups, the move jumps with no tests and tells no region; follow and setX without
    // collision use this.
    if (!groups) {
        realX += dx;
        realY += dy;
    } else {
        SweptMove move(*this, dx, dy);
        // sweep set forces the probing path even when the swept box is clear.
        if (!collidable || (!sweep && sweptBoxIsClear(*this, *groups))) {
            // The usual move: free on both axes, each still telling the regions it lands in.
            if (dx != 0) {
                realX += dx;
                tellRegionsAt(realX, realY);
            }
            if (dy != 0) {
                realY += dy;
                tellRegionsAt(realX, realY);
            }
            // The broad phase hears of the end once; the swept cache is released as move goes out
            // of scope.
            resetReal(realX, realY);
            return;
        }
        if (dx != 0) {
            double target = dx > 0 ? std::ceil(realX + dx) : std::floor(realX + dx);
            // One test at the rounded destination first; only a hit there starts the pixel walk.
            if (!collidable || (!sweep && collideTypes(groups, target, realY) == nullptr)) {
                realX += dx;
                // A free jump still tells the regions it lands in.
                tellRegionsAt(realX, realY);
            } else {
                // The destination test filled collidedList; the walk starts from an empty one.
                clearCollidedList();
                double r = dx;
                while (r != 0) {
                    // Steps are one pixel, the last one the fraction left over: dx 2.5 walks 1, 1,
                    // 0.5. Each probe is rounded outward like the destination.
                    double s = std::fabs(r) < 1 ? r : (r > 0 ? 1 : -1);
                    double probe = s > 0 ? std::ceil(realX + s) : std::floor(realX + s);
                    if (Actor* reg = collide(GameModel::REGION_ID, probe, realY); reg && reg->isRegion)
                        static_cast<Region*>(reg)->addActor(this);
                    if (collideTypes(groups, probe, realY)) {
                        // Every new hit gets a record, but only a solid one returns non-null and
                        // stops the walk, so sensors are passed through and still reported.
                        Collision* c = getAllCollisionInfo(s, 0);
                        if (c) {
                            xSpeed = 0;
                            // With the hit mask's bounds known, the actor is placed flush against
                            // them. Moving right with bounds.x 100 and width 15, the reference
                            // point goes to 100 - ceil(7.5) = 92.
                            if (c->useBounds) {
                                if (s > 0)
                                    realX = c->bounds.x - std::ceil(cacheWidth * 0.5);
                                else
                                    realX = c->bounds.x + c->bounds.width + std::floor(cacheWidth * 0.5);
                            }
                            break;
                        }
                    }
                    // The actor advances only when the probe met nothing solid.
                    realX += s;
                    r -= s;
                }
            }
        }
        // The vertical pass runs after the horizontal one, so its probes use the new realX.
        if (dy != 0) {
            clearCollidedList();
            double target = dy > 0 ? std::ceil(realY + dy) : std::floor(realY + dy);
            if (!collidable || (!sweep && collideTypes(groups, realX, target) == nullptr)) {
                realY += dy;
                tellRegionsAt(realX, realY);
            } else {
                clearCollidedList();
                double r = dy;
                while (r != 0) {
                    double s = std::fabs(r) < 1 ? r : (r > 0 ? 1 : -1);
                    double probe = s > 0 ? std::ceil(realY + s) : std::floor(realY + s);
                    if (Actor* reg = collide(GameModel::REGION_ID, realX, probe); reg && reg->isRegion)
                        static_cast<Region*>(reg)->addActor(this);
                    if (collideTypes(groups, realX, probe)) {
                        Collision* c = getAllCollisionInfo(0, s);
                        if (c) {
                            ySpeed = 0;
                            if (c->useBounds) {
                                if (s > 0)
                                    realY = c->bounds.y - std::ceil(cacheHeight * 0.5);
                                else
                                    realY = c->bounds.y + c->bounds.height + std::floor(cacheHeight * 0.5);
                            }
                            break;
                        }
                    }
                    realY += s;
                    r -= s;
                }
            }
        }
    }
    // The box and the broad phase get the final place once.
    resetReal(realX, realY);
}

void Actor::moveCollideX(Actor*) {}
void Actor::moveCollideY(Actor*) {}

void Actor::clearCollidedList() {
    while (!collidedList.empty()) collidedList.pop_back();
    // getAllCollisionInfo resumes from listChecked, so it has to start over with the list.
    listChecked = 0;
}

// Calls visit(m) for each member of the group whose box may overlap this actor's
// current box, in the group's order, until it returns false. Dead, dying, destroyed
// and pooled actors never take part.
template <class F>
void Actor::forEachCandidate(actor::Group* g, F&& visit) {
    if (!g) return;
    // The tests below use >=, so boxes that only share an edge still count as overlapping.
    const double l = colX, t = colY, r = colX + cacheWidth, b = colY + cacheHeight;
    auto usable = [&](const Actor* m) {
        return m != this && !m->recycled && !m->dead && !m->dying && !m->destroyed && m->collidable && r >= m->colX &&
               b >= m->colY && m->colX + m->cacheWidth >= l && m->colY + m->cacheHeight >= t;
    };
    collision::BroadPhase* index = engine ? engine->broadPhase.get() : nullptr;
    // Without a broad phase every member of the group is scanned in list order.
    if (!index) {
        for (Actor* m : g->list)
            if (usable(m) && !visit(m)) return;
        return;
    }
    const std::vector<Member>* members = nullptr;
    // The swept answer serves only the mover, and only for a probe box wholly inside the swept
    // box. Anything else queries the index into a buffer shared by all actors.
    if (swept.mover == this && l >= swept.left && t >= swept.top && r <= swept.right && b <= swept.bottom) {
        members = &sweptMembers(*index, g);
    } else {
        index->query(g, l, t, r, b, probeMembers);
        members = &probeMembers;
    }
    for (const Member& m : *members)
        if (m.touches(l, t, r, b) && usable(m.actor) && !visit(m.actor)) return;
}

bool Actor::masksHit(Actor* m) {
    // With its own mask the actor tests it against the other's mask or hitbox. Without one, an
    // other without a mask is a hit on boxes alone; otherwise the other's mask is tested against
    // this HITBOX.
    if (_mask) return _mask->collide(m->testMask());
    if (!m->_mask) return true;
    return m->_mask->collide(HITBOX.get());
}

// Stands the actor's box at (x, y) for forEachCandidate over the group, then puts it back.
template <class F>
void Actor::forEachCandidateAt(int group, double x_, double y_, F&& visit) {
    const double homeX = realX, homeY = realY;
    probeAt(x_, y_);
    // Reads engine without checking; collide and collideInto return early when it is null.
    forEachCandidate(engine->groups.group(group), visit);
    restoreAfterProbe(homeX, homeY);
}

Actor* Actor::collide(int group, double x_, double y_) {
    if (!engine) return nullptr;
    Actor* hit = nullptr;
    forEachCandidateAt(group, x_, y_, [&](Actor* m) {
        if (!masksHit(m)) return true;
        // colMask is left on the actor for fillCollisionInfo to read.
        colMask = m->testMask();
        hit = m;
        return false;
    });
    return hit;
}

void Actor::collideInto(int group, double x_, double y_, std::vector<Actor*>& list) {
    if (!engine) return;
    forEachCandidateAt(group, x_, y_, [&](Actor* m) {
        // Hits already listed are skipped, so an actor in several groups is listed once.
        if (std::find(list.begin(), list.end(), m) == list.end() && masksHit(m)) list.push_back(m);
        return true;
    });
}

Actor* Actor::collideTypes(const std::vector<int>* groups, double x_, double y_) {
    std::size_t before = collidedList.size();
    if (groups)
        for (int g : *groups)
            if (g != GameModel::REGION_ID) collideInto(g, x_, y_, collidedList);
    // Returns the last actor added by this call, or null when this call added none; entries from
    // earlier calls do not count.
    if (collidedList.size() == before) return nullptr;
    return collidedList.back();
}

Actor* Actor::collideWith(Actor* other, double x_, double y_) {
    if (!other) return nullptr;
    const double homeX = realX, homeY = realY;
    probeAt(x_, y_);
    // The same overlap test as forEachCandidate, both ways and edges included, then the masks as
    // in masksHit.
    bool hit = colX + cacheWidth >= other->colX && colY + cacheHeight >= other->colY &&
               other->colX + other->cacheWidth >= colX && other->colY + other->cacheHeight >= colY &&
               collidable && other->collidable;
    if (hit) {
        if (_mask)
            hit = _mask->collide(other->testMask());
        else
            hit = !(other->_mask && !other->_mask->collide(HITBOX.get()));
    }
    restoreAfterProbe(homeX, homeY);
    return hit ? other : nullptr;
}

// ---------------------------------------------------------------------------
// Collision records

Collision* Actor::fillCollisionInfo(Collision* info, Actor* a, double dx, double dy) {
    if (a->isRegion) {
        // A region gets no record; it is told of the actor, and the record goes back untouched.
        static_cast<Region*>(a)->addActor(this);
        return info;
    }
    bool tile = a->ID == Utils::INTEGER_MAX;
    info->thisActor = info->actorA = this;
    info->otherActor = info->actorB = a;
    info->maskA = _mask.get();
    info->maskB = colMask;
    // A missing mask counts as solid; the pair is solid only when both sides are.
    bool solidA = info->maskA ? info->maskA->solid : true;
    bool solidB = info->maskB ? info->maskB->solid : true;
    info->solidCollision = solidA && solidB;
    if (colMask) {
        info->useBounds = true;
        // colMask must be set by the caller just before this, since its last bounds give the place
        // to stop at.
        info->bounds = colMask->lastBounds;
    }
    if (dx != 0) {
        // Tiles are judged by the move's direction, actors by comparing box corners. Example:
        // moving right (dx 1) into a tile sets thisFromRight. If dy were also non-zero, the
        // vertical block would win and clear these flags; callers pass one axis at a time.
        info->thisFromLeft = tile ? dx < 0 : colX > a->colX;
        info->thisFromRight = tile ? dx > 0 : colX < a->colX;
        info->otherFromLeft = !info->thisFromLeft;
        info->otherFromRight = !info->thisFromRight;
        info->thisFromTop = info->thisFromBottom = info->otherFromTop = info->otherFromBottom = false;
    }
    if (dy != 0) {
        info->thisFromTop = tile ? dy < 0 : colY > a->colY;
        info->thisFromBottom = tile ? dy > 0 : colY < a->colY;
        info->otherFromTop = !info->thisFromTop;
        info->otherFromBottom = !info->thisFromBottom;
        info->thisFromLeft = info->thisFromRight = info->otherFromLeft = info->otherFromRight = false;
    }
    info->thisCollidedWithActor = true;
    info->thisCollidedWithTile = tile;
    // This side met a sensor when the other mask is not solid, and the reverse for the other side.
    info->thisCollidedWithSensor = !solidB;
    info->thisCollidedWithTerrain = false;
    info->otherCollidedWithActor = true;
    info->otherCollidedWithTile = tile;
    info->otherCollidedWithSensor = !solidA;
    info->otherCollidedWithTerrain = false;
    return info;
}

Collision* Actor::getAllCollisionInfo(double dx, double dy) {
    Collision* result = nullptr;
    // Starts at listChecked, so hits recorded earlier in this move are not recorded twice.
    while (listChecked < int(collidedList.size())) {
        Actor* other = collidedList[std::size_t(listChecked)];
        if (other->isRegion) {
            // Regions get no record: they are told of the actor instead.
            static_cast<Region*>(other)->addActor(this);
            listChecked += 1;
            continue;
        }
        Collision* info = Collision::get();
        colMask = other->testMask();
        fillCollisionInfo(info, other, dx, dy);
        addCollision(info);
        // When addCollision replaced an existing pair, the new record is already linked to the old
        // mirror; only a fresh pair gets a new mirror on the other actor.
        if (!info->linkedCollision) {
            Collision* mirror = info->switchData(Collision::get());
            other->addCollision(mirror);
        }
        // The last solid record wins; sensor records are kept but not returned.
        if (info->solidCollision) result = info;
        listChecked += 1;
    }
    return result;
}

int Actor::alreadyCollided(Mask* maskA, Mask* maskB) {
    // The pair matches in either order. The search is linear in the table's size and gives -1 when
    // the pair is absent.
    for (auto& [key, c] : simpleCollisions)
        if (c && ((c->maskA == maskA && c->maskB == maskB) || (c->maskA == maskB && c->maskB == maskA))) return key;
    return -1;
}

Collision* Actor::addCollision(Collision* info) {
    int key = alreadyCollided(info->maskA, info->maskB);
    if (key == -1) {
        // A new pair takes the key collisionsCount; any record still under that key is removed
        // first so the new one takes its place.
        if (Collision** old = simpleCollisions.find(collisionsCount)) {
            (void)old;
            simpleCollisions.remove(collisionsCount);
        }
        simpleCollisions[collisionsCount] = info;
        collisionsCount += 1;
    } else {
        // A repeated pair keeps its key, so its delivery order holds. The old mirror is refilled
        // from the new record, both are cleared for removal, and the old record goes to the pool.
        Collision* old = simpleCollisions[key];
        if (old->linkedCollision) info->switchData(old->linkedCollision);
        info->remove = false;
        if (info->linkedCollision) info->linkedCollision->remove = false;
        Collision::recycle(old);
        simpleCollisions[key] = info;
    }
    return info;
}

void Actor::clearCollisionInfoList() {
    if (collisionsCount <= 0) return;
    // Pairs already stale since the last move of either side are dropped from both
    // tables, so the tables hold the pairs in touch rather than every pair ever met.
    if (!delivering_) {
        simpleCollisions.eraseIf([this](const actor::CollisionTable::Entry& e) {
            Collision* c = e.value;
            if (!c || !c->remove) return false;
            if (Collision* l = c->linkedCollision) {
                Actor* other = l->thisActor;
                // The mirror leaves the other actor's table only if that table still holds exactly
                // this mirror; otherwise it is just unlinked.
                int k = other && other != this && other->simpleCollisions.size() ? other->alreadyCollided(l->maskA, l->maskB) : -1;
                if (k != -1 && *other->simpleCollisions.find(k) == l) {
                    other->simpleCollisions.remove(k);
                    Collision::recycle(l);
                } else {
                    l->linkedCollision = nullptr;
                }
            }
            Collision::recycle(c);
            return true;
        });
    }
    // Whatever remains is marked stale. Example: a pair met in one move is marked here when the
    // next move starts; if that move meets it again, addCollision clears the mark, and if not, the
    // clear at the start of the move after erases it.
    for (auto& [key, c] : simpleCollisions) {
        if (!c) continue;
        c->remove = true;
        if (c->linkedCollision) c->linkedCollision->remove = true;
    }
}

bool Actor::listensToCollisions() {
    if (collisionListenerCount > 0) return true;
    if (!engine) return false;
    // Type listeners are keyed by typeID and group listeners by groupID + GROUP_OFFSET in the same
    // engine tables.
    return engine->hasCollisionListeners(typeID) || engine->hasCollisionListeners(groupID + GROUP_OFFSET);
}

void Actor::handleCollisionsSimple() {
    if (collisionsCount <= 0 || delivering_) return;
    // A listener that moves an actor adds records to this table and replaces or
    // drops others: walk the keys held at the start and read each record afresh.
    deliveryKeys_.clear();
    for (auto& [key, c] : simpleCollisions) deliveryKeys_.push_back(key);
    // The scope guard resets the flag on every way out, a listener's exception included.
    delivering_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{delivering_};
    for (int key : deliveryKeys_) {
        Collision** found = simpleCollisions.find(key);
        Collision* c = found ? *found : nullptr;
        // Records gone or gone stale since the keys were taken are skipped.
        if (!c || c->remove) continue;
        // Stops once the actor is destroyed; its tables were cleared by destroy.
        if (!deliverCollision(*this, simpleCollisions, key, c)) break;
    }
}

// Full-physics contacts. The contact listener keeps the tables; these are the
// same operations for callers that hold a contact key.
void Actor::addContact(int key) {
    // Registered with no contact; handleCollisions skips entries whose contact is null.
    contacts.put(key, nullptr);
    contactCount += 1;
}
void Actor::removeContact(int key) {
    physRemoveCollision(key);
    // The count drops only when the key was present.
    if (contacts.remove(key)) contactCount -= 1;
}
void Actor::addRegionContact(int key) { regionContacts.put(key, nullptr); }
void Actor::removeRegionContact(int key) { regionContacts.remove(key); }

bool Actor::physRemoveCollision(int key) {
    Collision** found = collisions.find(key);
    if (!found) return false;
    Collision* c = *found;
    collisions.remove(key);
    collisionsCount -= 1;
    if (c) Collision::recycle(c);
    return true;
}

void Actor::handleCollisions() {
    if (destroyed) return;
    // Refreshed from the table, which the contact listener may have changed since the last step.
    contactCount = contacts.size();
    for (const auto& [key, contact] : contacts) {
        // A key that already has a record is skipped, so each contact gives one record for as long
        // as it lasts.
        if (!contact || collisions.contains(key)) continue;
        PhysFixture* fa = contact->getFixtureA();
        PhysFixture* fb = contact->getFixtureB();
        // This actor's fixture is the one whose userData points at it. A contact whose other
        // fixture does not belong to an Actor is skipped.
        const bool thisIsA = fa->getUserData() == static_cast<runtime::Object*>(this);
        PhysFixture* mine = thisIsA ? fa : fb;
        PhysFixture* theirs = thisIsA ? fb : fa;
        auto* other = dynamic_cast<Actor*>(theirs->getUserData());
        if (!other) continue;
        Collision* c = Collision::get();
        c->thisActor = c->actorA = this;
        c->otherActor = c->actorB = other;
        c->thisShape = mine;
        c->otherShape = theirs;
        const bool otherTerrain = other->isTerrainRegion || other->isTerrain;
        const bool thisTerrain = isTerrainRegion || isTerrain;
        c->thisCollidedWithTerrain = otherTerrain;
        c->thisCollidedWithActor = !otherTerrain;
        c->thisCollidedWithSensor = theirs->isSensor();
        c->otherCollidedWithTerrain = thisTerrain;
        c->otherCollidedWithActor = !thisTerrain;
        c->otherCollidedWithSensor = mine->isSensor();
        c->solidCollision = !mine->isSensor() && !theirs->isSensor();
        // The normal points from fixture A to fixture B; seen from this actor it
        // points toward the other one.
        contact->getWorldManifold(manifold);
        PhysVec2 n = manifold.m_normal;
        if (!thisIsA) n = PhysVec2(-n.x, -n.y);
        // Example: a normal with positive y, seen from this actor, sets thisFromBottom and
        // otherFromTop. A zero component sets neither flag of its axis.
        c->thisFromBottom = c->otherFromTop = n.y > 0;
        c->thisFromTop = c->otherFromBottom = n.y < 0;
        c->thisFromRight = c->otherFromLeft = n.x > 0;
        c->thisFromLeft = c->otherFromRight = n.x < 0;
        for (int i = 0; i < manifold.m_pointCount; ++i)
            c->points->emplace_back(manifold.m_points[i].x, manifold.m_points[i].y, n.x, n.y);
        collisions.set(key, c);
        collisionsCount += 1;
    }
}

void Actor::deliverCollisions() {
    if (collisionsCount <= 0) return;
    // Listeners may end contacts (and so drop records): walk a copy of the keys
    // and look each record up again.
    deliveryKeys_.clear();
    for (const auto& [key, c] : collisions) deliveryKeys_.push_back(key);
    for (int key : deliveryKeys_) {
        Collision** found = collisions.find(key);
        if (!found || !*found) continue;
        Collision* c = *found;
        // handlesCollisions is set by initScripts and stays false for mode 2, so records involving
        // such an actor are skipped here.
        if (!c->otherActor || !handlesCollisions || !c->otherActor->handlesCollisions) continue;
        if (!deliverCollision(*this, collisions, key, c)) return;
    }
}

Actor* Actor::getLastCollidedActor() { return lastCollided; }

// Shape operations of full physics: a fixture more on the body (nothing without
// one). Positions are pixels from the frame's top-left corner.
void Actor::addPolygonalShape(const std::vector<physics::common::math::PhysVec2>& vertices) {
    // Fewer than three points make no polygon. The copy leaves the caller's order alone before the
    // winding is fixed, and the fixture is a sensor when the actor is not solid.
    if (!hasBody() || vertices.size() < 3) return;
    std::vector<PhysVec2> outline(vertices);
    io::SpriteReader::EnsureCorrectVertexDirection(outline);
    auto polygon = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
    polygon->setAsArray(outline, double(outline.size()));
    addBodyFixture(*this, polygon, !solid, GameModel::INHERIT_ID);
}
void Actor::addCircularShape(double radius, double x_, double y_) {
    if (!hasBody()) return;
    auto circle = std::make_shared<physics::collision::shapes::PhysCircleShape>(radius / Engine::physicsScale);
    // The centre is a pixel position from the frame's top-left, made relative to the reference
    // point by boxLeftAt/boxTopAt.
    circle->m_p.set(Engine::toPhysicalUnits(boxLeftAt(x_)), Engine::toPhysicalUnits(boxTopAt(y_)));
    addBodyFixture(*this, circle, !solid, GameModel::INHERIT_ID);
}
void Actor::addRectangularShape(double x_, double y_, double w, double h) {
    if (!hasBody()) return;
    std::vector<PhysVec2> corners;
    // Corners go around the rectangle in order, so addPolygonalShape gets an outline it only needs
    // to reverse or keep.
    addVertex(corners, x_, y_);
    addVertex(corners, x_ + w, y_);
    addVertex(corners, x_ + w, y_ + h);
    addVertex(corners, x_, y_ + h);
    addPolygonalShape(corners);
}
void Actor::addVertex(std::vector<physics::common::math::PhysVec2>& vertices, double x_, double y_) {
    // boxLeftAt turns a position from the frame's top-left into an offset from the reference
    // point: width 32, offset 0 and x 0 give -16, then physics units.
    vertices.push_back(
        physics::common::math::PhysVec2(Engine::toPhysicalUnits(boxLeftAt(x_)), Engine::toPhysicalUnits(boxTopAt(y_))));
}

// ---------------------------------------------------------------------------
// Per-step update

void Actor::update(double elapsed) { innerUpdate(elapsed, true); }

void Actor::innerUpdate(double elapsed, bool hudCheck) {
    if (paused || isCamera || dying || dead || destroyed) return;
    // update passes hudCheck, so HUD and always-simulated actors are passed over on that path.
    if (hudCheck && (isHUD || alwaysSimulate)) return;

    if (!mouseOverListeners.empty()) {
        bool over = isMouseOver();
        // A state machine run only when mouse-over listeners exist. Entering sets 1; staying over
        // sets 2, or 3 when the mouse is pressed, or 4 while it is down, with 5 on release taking
        // precedence; leaving sets -1, then 0. Example: enter (1), press while over (3), move off
        // (-1), stay off (0).
        if (mouseState <= 0 && over) {
            mouseState = 1;
        } else if (mouseState >= 1 && over) {
            mouseState = 2;
            if (Input::mousePressed)
                mouseState = 3;
            else if (Input::mouseDown)
                mouseState = 4;
            if (Input::mouseReleased) mouseState = 5;
        } else if (mouseState >= 1 && !over) {
            mouseState = -1;
        } else if (mouseState == -1 && !over) {
            mouseState = 0;
        }
        mouseOverListeners.invoke(mouseState);
    }

    bool listens = listensToCollisions();
    // Physics records are built and delivered before the step's own move; simple records after it,
    // since the move in internalUpdate is what makes them.
    if (physicsMode == 0 && body && listens) {
        handleCollisions();
        deliverCollisions();
        // After each stage that can run scripts, a destroyed actor stops here; destroy has already
        // cleared its state.
        if (destroyed) return;
    }
    internalUpdate(elapsed, true);
    if (destroyed) return;
    if (physicsMode == 1 && listens) handleCollisionsSimple();
    if (destroyed) return;
    // Mode 2 actors get no updated listeners.
    if (physicsMode < 2) whenUpdatedListeners.invoke(elapsed);
    if (destroyed) return;

    bool positionListened = positionListenerCount > 0 ||
                            (engine && (engine->hasPositionListeners(typeID) ||
                                        engine->hasPositionListeners(groupID + GROUP_OFFSET)));
    // Screen checks run only when someone listens for them, at the actor, its group or its type.
    if (positionListened) checkScreenState();
    if (label) label->setAlpha(alpha);
}

void Actor::internalUpdate(double elapsed, bool updateAnimation) {
    if (paused) return;
    if (physicsMode != 0) {
        if (physicsMode == 1 && !ignoreGravity && !isHUD && engine) {
            // Speeds grow by gravity times elapsed times 0.001, and the move uses elapsed times
            // speed times 0.01: elapsed 10 with xSpeed 3 steps 0.3 pixels.
            xSpeed += elapsed * engine->gravityX * 0.001;
            ySpeed += elapsed * engine->gravityY * 0.001;
        }
        if (xSpeed != 0 || ySpeed != 0) {
            // Brings the box and the broad phase up to date with realX/realY, which scripts may
            // have set directly, before the move starts from them.
            resetReal(realX, realY);
            moveActorBy(elapsed * xSpeed * 0.01, elapsed * ySpeed * 0.01, groupsToCollideWith.get());
        }
        if (rSpeed != 0) realAngle += elapsed * rSpeed * 0.001;
        if (fixedRotation) {
            realAngle = 0;
            rSpeed = 0;
        }
    } else if (body) {
        syncFromBody();
    }
    // The drawing matrix is rebuilt only when place, angle or scale changed since the last step.
    if (realX != lastX || realY != lastY || realAngle != lastAngle || realScaleX != lastScale.x ||
        realScaleY != lastScale.y)
        updateMatrix = true;
    lastX = realX;
    lastY = realY;
    lastAngle = realAngle;
    lastScale.x = realScaleX;
    lastScale.y = realScaleY;

    if (updateAnimation && currAnimationAsAnim) currAnimationAsAnim->update(elapsed);
    updateTweenProperties();
}

void Actor::updateTweenProperties() {
    // With a body, the body's scale is kept in step with the actor's every step.
    if (hasBody()) autoScaleBody();
    // The angle is applied on its own only without a position tween; with one, it follows the
    // move.
    if (activeAngleTweens > 0 && activePositionTweens <= 0) setAngle(tweenAngle->angle, false);
    if (activePositionTweens > 0) {
        if (physicsMode != 0) {
            // Mode 1 and 2 actors reach the tween's place through moveActorBy, so they collide on
            // the way. tweenLoc holds box edges, like getX(false).
            moveActorBy(tweenLoc.x - getX(false), tweenLoc.y - getY(false), groupsToCollideWith.get());
            if (activeAngleTweens > 0) setAngle(tweenAngle->angle, false);
        } else {
            setX(tweenLoc.x);
            setY(tweenLoc.y);
            if (activeAngleTweens > 0) setAngle(tweenAngle->angle, false);
        }
        updateMatrix = true;
    }
}

void Actor::checkScreenState() {
    bool onScreen = isOnScreen();
    // Being on screen counts as being in the scene. Edges are found against last step's states,
    // and every listener gets all four flags each step, even when none is set.
    bool inScene = onScreen || isInScene();
    bool enteredScreen = onScreen && !lastScreenState;
    bool exitedScreen = lastScreenState && !onScreen;
    bool enteredScene = inScene && !lastSceneState;
    bool exitedScene = lastSceneState && !inScene;
    positionListeners.invoke(enteredScreen, exitedScreen, enteredScene, exitedScene);
    if (engine) {
        engine->invokePositionListeners(groupID + GROUP_OFFSET, this, enteredScreen, exitedScreen, enteredScene,
                                        exitedScene);
        engine->invokePositionListeners(typeID, this, enteredScreen, exitedScreen, enteredScene, exitedScene);
    }
    lastScreenState = onScreen;
    lastSceneState = inScene;
}

bool Actor::isOnScreen() {
    if (hasBody() && !body->isActive()) return false;
    double x_ = getX(true);
    double y_ = getY(true);
    double cx = Engine::cameraX / Engine::SCALE;
    double cy = Engine::cameraY / Engine::SCALE;
    // The visible area starts at minus the camera offset over SCALE and is widened by the padding
    // on each side. The test uses the rounded box corner, not the centre.
    return x_ >= -cx - Engine::paddingLeft && y_ >= -cy - Engine::paddingTop &&
           x_ < Engine::screenWidth - cx + Engine::paddingRight && y_ < Engine::screenHeight - cy + Engine::paddingBottom;
}

bool Actor::isInScene() {
    if (hasBody() && !body->isActive()) return false;
    double x_ = getX(true);
    double y_ = getY(true);
    // Uses the rounded box corner, so an actor hanging off the left or top edge counts as outside
    // the scene.
    return x_ >= 0 && y_ >= 0 && x_ < Engine::sceneWidth && y_ < Engine::sceneHeight;
}

void Actor::updateDrawingMatrix(bool) {
    if (paused) return;
    if (smoothMove) {
        // The first smoothed call snaps the drawn place to the real one.
        if (!firstMove) {
            drawX = realX;
            drawY = realY;
            firstMove = true;
        }
        auto ease = [this](double real, double& drawn, double& dist) {
            double d = real - drawn;
            dist = d;
            double ad = std::fabs(d);
            // The drawn place jumps when the gap exceeds maxMove or is within minMove. Otherwise
            // it moves by moveMultiplier of the gap, but never less than minMove: gap 10 with
            // multiplier 0.5 steps 5.
            if (ad > maxMove || ad <= minMove) {
                drawn = real;
                return;
            }
            double step = d * moveMultiplier;
            if (std::fabs(step) <= minMove) step = d > 0 ? minMove : -minMove;
            drawn += step;
        };
        ease(realX, drawX, moveXDistance);
        ease(realY, drawY, moveYDistance);
    } else {
        drawX = realX;
        drawY = realY;
    }
    double S = Engine::SCALE;
    // The origin relative to the box centre, in scaled pixels.
    transformPoint.x = currOrigin.x - cacheWidth * S * 0.5;
    transformPoint.y = currOrigin.y - cacheHeight * S * 0.5;
    transformMatrix.identity();
    // The order matters: move the origin to zero, scale, rotate about it, then move to the drawn
    // place.
    transformMatrix.translate(-transformPoint.x * S, -transformPoint.y * S);
    transformMatrix.scale(realScaleX, realScaleY);
    if (realAngle != 0) transformMatrix.rotate(realAngle * RAD);
    double dx = drawX * S, dy = drawY * S;
    if (Engine::pixelsnap) {
        // Pixel snapping rounds only the final place, after rotation and scale.
        dx = nearest(dx);
        dy = nearest(dy);
    }
    transformMatrix.translate(dx, dy);
    // The display object's transform takes the matrix.
    x = transformMatrix.tx;
    y = transformMatrix.ty;
    scaleX = realScaleX;
    scaleY = realScaleY;
    rotation = realAngle;
    updateMatrix = false;
    resetOrigin = false;
}

// ---------------------------------------------------------------------------
// Screen state, life

void Actor::killSelfAfterLeavingScreen() { killLeaveScreen = true; }
bool Actor::isAlive() { return !(dead || dying || recycled); }
bool Actor::isDying() { return dying; }
bool Actor::alwaysSimulates() { return alwaysSimulate; }
bool Actor::isAnchoredToScreen() { return isHUD; }

void Actor::makeAlwaysSimulate(bool alterBody) {
    // alterBody decides whether the body is kept awake too; the engine's HUD actor list is changed
    // either way.
    if (alterBody && hasBody()) body->setAlwaysActive(true);
    alwaysSimulate = true;
    if (engine) engine->addHUDActor(this);
}

void Actor::makeSometimesSimulate(bool alterBody) {
    if (alterBody && hasBody()) body->setAlwaysActive(false);
    alwaysSimulate = false;
    if (engine) engine->removeHUDActor(this);
}

void Actor::anchorToScreen() {
    // A screen-anchored body is kept active. The actor leaves its scene layer for the HUD layer,
    // and layerID is kept so unanchorFromScreen can put it back.
    if (hasBody()) body->setAlwaysActive(true);
    isHUD = true;
    if (engine) {
        engine->removeActorFromLayer(this, layerID);
        engine->addHUDActor(this);
        engine->addToHUDLayer(this);
    }
    updateMatrix = true;
}

void Actor::unanchorFromScreen() {
    // Body activity goes back to whatever alwaysSimulate asks for.
    if (hasBody()) body->setAlwaysActive(alwaysSimulate);
    isHUD = false;
    if (engine) {
        engine->removeHUDActor(this);
        engine->removeFromHUDLayer(this);
        engine->moveActorToLayer(this, layerID);
    }
    updateMatrix = true;
}

void Actor::initScripts() {
    // Mode 2 actors never run behaviour scripts or creation listeners, and handlesCollisions false
    // keeps their records from delivery.
    if (physicsMode == 2) {
        handlesCollisions = false;
        return;
    }
    handlesCollisions = true;
    if (behaviors) behaviors->initScripts();
    // Behaviour scripts can destroy the actor before the creation listeners run.
    if (destroyed) return;
    whenCreatedListeners.invoke();
}

void Actor::callDeathListeners() {
    if (!engine) {
        whenKilledListeners.invoke();
        return;
    }
    // The type and group lists are looked up before the actor's own listeners run, so a listener
    // that changes the engine's tables does not change who is told.
    auto typeList = engine->findDiesListeners(getType());
    auto groupList = engine->findDiesListeners(getGroup());
    whenKilledListeners.invoke();
    if (typeList) typeList->invoke(this);
    if (groupList) groupList->invoke(this);
}

void Actor::die() {
    if (destroyed) return;
    // The actor stays in the scene, marked dying, with its listeners removed; destroy is what
    // frees its state.
    dying = true;
    callDeathListeners();
    removeAllListeners();
}

void Actor::destroy() {
    if (destroyed) return;
    // Set first, so a second destroy, or code reached while destroying, returns early.
    destroyed = true;
    for (auto& [n, anim] : animationMap)
        if (anim) anim->visible = false;
    Utils::removeAllChildren(this);
    cancelTweens();
    lastCollided = nullptr;
    // Leaves the broad phase before records go, so no query made meanwhile finds this actor.
    leaveBroadPhase();

    releaseCollisions();
    if (body) {
        // body is cleared before the engine destroys it, so anything reached during that sees no
        // body.
        PhysBody* b = body;
        body = nullptr;
        if (engine) engine->destroyBody(b);
    }
    contacts = {};
    regionContacts = {};
    shapeMap.clear();
    bodyShapeMap.clear();
    originMap.clear();
    defaultAnim.clear();
    animationMap.clear();
    backupAnimationMap.reset();
    currAnimationAsAnim = nullptr;
    currAnimation.reset();
    sprite = nullptr;
    collisionListeners.clear();
    positionListeners.clear();
    mouseOverListeners.clear();
    whenKilledListeners.clear();
    whenDrawingListeners.clear();
    whenUpdatedListeners.clear();
    whenCreatedListeners.clear();
    allListeners.clear();
    allListenerReferences.clear();
    registry.clear();
    // Counters are zeroed so every count-guarded path in innerUpdate sees nothing to do.
    contactCount = collisionsCount = positionListenerCount = collisionListenerCount = 0;
    bodyDef.reset();
    if (behaviors) behaviors->destroy();
}

// ---------------------------------------------------------------------------
// Listeners, behaviours, actor values

void Actor::registerListenerRecord(ListenerRecord record) {
    int index = -1;
    // Records are grouped by the list they came from: allListenerReferences gives each list an
    // index, and allListeners holds that index's records.
    for (std::size_t i = 0; i < allListenerReferences.size(); ++i)
        if (allListenerReferences[i] == record.list) {
            index = int(i);
            break;
        }
    if (index == -1) {
        allListenerReferences.push_back(record.list);
        index = int(allListenerReferences.size()) - 1;
        // A list seen for the first time starts with an empty record vector.
        allListeners[index] = {};
    }
    allListeners[index].push_back(std::move(record));
}

void Actor::removeAllListeners() {
    for (std::size_t i = 0; i < allListenerReferences.size(); ++i) {
        if (!allListenerReferences[i]) continue;
        auto* recorded = allListeners.find(int(i));
        if (!recorded) continue;
        // Each record's remove callback undoes its registration; records without one are skipped.
        for (auto& rec : *recorded)
            if (rec.remove) rec.remove();
    }
    allListenerReferences.clear();
}

void Actor::resetListeners() {
    // Drops everything without calling any remove callback, unlike removeAllListeners.
    allListeners.clear();
    allListenerReferences.clear();
    whenUpdatedListeners.clear();
    whenDrawingListeners.clear();
    whenKilledListeners.clear();
    mouseOverListeners.clear();
    positionListeners.clear();
    collisionListeners.clear();
    positionListenerCount = 0;
    collisionListenerCount = 0;
}

bool Actor::hasActorValue(const std::string& n) {
    const runtime::Value* v = registry.find(n);
    // A stored null counts as absent.
    return v && !v->isNull();
}

runtime::Value Actor::getActorValue(const std::string& n) {
    const runtime::Value* v = registry.find(n);
    // A missing name reads as a default Value.
    return v ? *v : runtime::Value();
}

void Actor::setActorValue(const std::string& n, const runtime::Value& v) { registry[n] = v; }

runtime::Value Actor::say(const std::string& b, const std::string& msg, const runtime::ArrayRef& args) {
    // Messages and attributes go to the behaviour manager; without one, reads give a default Value
    // and writes do nothing.
    return behaviors ? behaviors->call2(b, msg, args) : runtime::Value();
}
runtime::Value Actor::shout(const std::string& msg, const runtime::ArrayRef& args) {
    return behaviors ? behaviors->call(msg, args) : runtime::Value();
}
void Actor::setValue(const std::string& b, const std::string& attr, const runtime::Value& v) {
    if (behaviors) behaviors->setAttribute(b, attr, v);
}
runtime::Value Actor::getValue(const std::string& b, const std::string& attr) {
    return behaviors ? behaviors->getAttribute(b, attr) : runtime::Value();
}
void Actor::enableAllBehaviors() {
    if (!behaviors || !behaviors->behaviors) return;
    // Sets each behaviour's flag directly, without going through enableBehavior.
    for (auto& b : *behaviors->behaviors)
        if (b) b->enabled = true;
}
bool Actor::isBehaviorEnabled(const std::string& n) { return behaviors && behaviors->isBehaviorEnabled(n); }
void Actor::disableBehavior(const std::string& n) {
    if (behaviors) behaviors->disableBehavior(n);
}
void Actor::enableBehavior(const std::string& n) {
    if (behaviors) behaviors->enableBehavior(n);
}
bool Actor::hasBehavior(const std::string& n) { return behaviors && behaviors->hasBehavior(n); }
void Actor::addBehavior(const std::shared_ptr<behavior::Behavior>& b) {
    if (behaviors) behaviors->add(b);
}

// ---------------------------------------------------------------------------
// Drawing, filters and blend modes

namespace {
template <class F>
void forEachSheet(runtime::OrderedMap<std::string, platform::DisplayObjectPtr>& map, F&& f) {
    // Only sheet animations are visited; placeholder bitmap animations are left alone.
    for (auto& [n, obj] : map)
        if (auto* a = dynamic_cast<graphics::SheetAnimation*>(obj.get())) f(n, *a);
}

inline double filterNumber(const runtime::ArrayRef& f, int i) {
    // A missing filter array reads as 0.
    return f ? f->get(i).asNumber() : 0;
}

inline uint8_t clampByte(double v) {
    // Values above 254 become 255 and below 1 become 0; the rest truncate. Example: 200.7 gives
    // 200, 254.5 gives 255, 0.9 gives 0.
    if (v > 254) return 255;
    if (v < 1) return 0;
    return uint8_t(int(v));
}
}  // namespace

void Actor::setBlendMode(const std::string& mode) {
    const std::string name = graphics::BlendModes::drawingName(mode);
    // Every sheet animation takes the translated blend name and is redrawn at once.
    forEachSheet(animationMap, [&](const std::string&, graphics::SheetAnimation& a) {
        a.blendName = name;
        a.updateBitmap();
    });
}

void Actor::setBlendMode(platform::BlendMode mode) { setBlendMode(graphics::BlendModes::drawingName(mode)); }

void Actor::resetBlendMode() { setBlendMode("NORMAL"); }

void Actor::setFilter(const runtime::ArrayRef& filters) {
    // Only the first filter of the list is used; its first entry is the filter's name.
    if (!filters || filters->empty()) return;
    runtime::ArrayRef f = filters->get(0).asArray();
    if (!f || f->empty()) return;
    std::string fname = f->get(0).text();

    // Before the first pixel filter, each sheet's image is saved and the animation moves to a new
    // tilesheet over a copy. Filters then change the copy, and clearFilters can restore it. Frame
    // i sits at column i % across, row i / across: across 4 puts frame 5 at column 1, row 1.
    if (fname != "TintFilter" && !animsBackedUp) {
        backupAnimationMap = std::make_unique<runtime::OrderedMap<std::string, std::shared_ptr<platform::BitmapData>>>();
        forEachSheet(animationMap, [&](const std::string& key, graphics::SheetAnimation& a) {
            auto bmp = a.tilesheet ? a.tilesheet->image() : nullptr;
            if (!bmp) return;
            (*backupAnimationMap)[key] = bmp->clone();
            auto sheet = std::make_shared<platform::Tilesheet>(bmp->clone());
            int across = std::max(1, a.framesAcross);
            for (int i = 0; i < a.numFrames; ++i)
                sheet->addTileRect(platform::Rectangle(double((i % across) * a.frameWidth),
                                                       double((i / across) * a.frameHeight), double(a.frameWidth),
                                                       double(a.frameHeight)));
            a.tilesheet = sheet;
            a.updateBitmap();
        });
        animsBackedUp = true;
    }

    if (fname == "TintFilter") {
        tint = true;
        double r = filterNumber(f, 1), g = filterNumber(f, 2), b = filterNumber(f, 3), amount = filterNumber(f, 4);
        forEachSheet(animationMap, [&](const std::string&, graphics::SheetAnimation& a) {
            a.tint = true;
            // Each channel is its colour plus the untinted share, capped at 1: r 0.2 with amount
            // 0.5 gives 0.7.
            a.redValue = std::min(1.0, r + (1 - amount));
            a.greenValue = std::min(1.0, g + (1 - amount));
            a.blueValue = std::min(1.0, b + (1 - amount));
            a.updateBitmap();
        });
        return;
    }

    double m[12];
    // Twelve numbers are read from the positions listed in idx and used as three rows, each of
    // three channel factors and an offset.
    static constexpr int idx[12] = {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 15};
    for (int i = 0; i < 12; ++i) m[i] = filterNumber(f, idx[i]);
    // Any name other than these two takes the matrix path.
    int kind = fname == "NegativeFilter" ? 0 : fname == "GrayscaleFilter" ? 1 : 2;

    forEachSheet(animationMap, [&](const std::string&, graphics::SheetAnimation& a) {
        auto bmp = a.tilesheet ? a.tilesheet->image() : nullptr;
        if (!bmp) return;
        uint32_t* px = bmp->pixels();
        if (!px) return;
        std::size_t n = std::size_t(bmp->width()) * std::size_t(bmp->height());
        for (std::size_t i = 0; i < n; ++i) {
            uint32_t p = px[i];
            uint32_t al = p >> 24;
            // Fully transparent pixels are skipped, and alpha is kept as it was.
            if (al == 0) continue;
            int R = (p >> 16) & 0xFF, G = (p >> 8) & 0xFF, B = p & 0xFF;
            int r, g, b;
            if (kind == 0) {
                r = 255 - R;
                g = 255 - G;
                b = 255 - B;
            } else if (kind == 1) {
                // Half of each channel, summed and clamped: (100, 100, 100) gives 150 and (200,
                // 200, 200) gives 255.
                int grey = int(R * 0.5 + G * 0.5 + B * 0.5);
                grey = std::clamp(grey, 0, 255);
                r = g = b = grey;
            } else {
                r = clampByte(m[0] * R + m[1] * G + m[2] * B + m[3]);
                g = clampByte(m[4] * R + m[5] * G + m[6] * B + m[7]);
                b = clampByte(m[8] * R + m[9] * G + m[10] * B + m[11]);
            }
            px[i] = (al << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
        }
        // The bitmap is marked changed before the animation redraws from it.
        bmp->markChanged();
        a.updateBitmap();
    });
}

void Actor::clearFilters() {
    // Saved images are copied back into the current sheets, which also ends the tint. The backup
    // and the flag stay, so a later filter works on the restored copy without saving again.
    if (animsBackedUp) {
        if (!backupAnimationMap) return;
        for (auto& [key, saved] : *backupAnimationMap) {
            platform::DisplayObjectPtr* obj = animationMap.find(key);
            auto* a = obj ? dynamic_cast<graphics::SheetAnimation*>(obj->get()) : nullptr;
            if (!a || !saved || !a->tilesheet || !a->tilesheet->image()) continue;
            a->tilesheet->image()->copyPixels(*saved, saved->rect(), platform::Point(0, 0));
            a->tint = false;
            a->updateBitmap();
        }
    } else if (tint) {
        // Without a backup only the tint flags need clearing.
        forEachSheet(animationMap, [&](const std::string&, graphics::SheetAnimation& a) {
            a.tint = false;
            a.updateBitmap();
        });
    }
}

bool Actor::drawsImage() { return drawActor; }

void Actor::setAnimationsVisible(bool v) {
    if (currAnimation) currAnimation->visible = v;
    for (auto& [n, anim] : animationMap)
        if (anim) anim->visible = v;
}

void Actor::disableActorDrawing() {
    drawActor = false;
    setAnimationsVisible(false);
}

void Actor::enableActorDrawing() {
    drawActor = true;
    setAnimationsVisible(true);
}

std::shared_ptr<platform::BitmapData> Actor::getCurrentImage() {
    return currAnimationAsAnim ? currAnimationAsAnim->getCurrentImage() : nullptr;
}

void Actor::drawImage(graphics::G* g) {
    if (!g || !currAnimationAsAnim) return;
    double x_ = g->x, y_ = g->y;
    // Camera offsets are added when the graphics target asks for the actor's own placement.
    if (g->drawActor) {
        x_ += Engine::cameraX;
        y_ += Engine::cameraY;
    }
    // With a positive angle, the place is shifted by the difference between the display transform
    // and a rotation about the box's centre at the box corner.
    if (realAngle > 0) {
        double S = Engine::SCALE;
        drawMatrix.identity();
        transformPoint.x = -cacheWidth * S * 0.5;
        transformPoint.y = -cacheHeight * S * 0.5;
        drawMatrix.translate(-transformPoint.x * S, -transformPoint.y * S);
        drawMatrix.scale(realScaleX, realScaleY);
        drawMatrix.rotate(realAngle * RAD);
        drawMatrix.translate(colX * S, colY * S);
        x_ += transformMatrix.tx - drawMatrix.tx;
        y_ += transformMatrix.ty - drawMatrix.ty;
    }
    currAnimationAsAnim->draw(*g, x_, y_, realAngle * RAD, g->alpha);
}

// ---------------------------------------------------------------------------
// Tweens

void Actor::onTweenPositionComplete() {
    // The last tween value is applied before the count drops, so the final place is reached. The
    // count never goes below 0, and resetReal tells the broad phase where the actor ended.
    updateTweenProperties();
    activePositionTweens -= 1;
    if (activePositionTweens < 0) activePositionTweens = 0;
    resetReal(realX, realY);
}

void Actor::onTweenAngleComplete() {
    updateTweenProperties();
    activeAngleTweens -= 1;
    if (activeAngleTweens < 0) activeAngleTweens = 0;
}

void Actor::moveTo(double x_, double y_, double duration, const platform::Easing& easing) {
    tweenLoc.x = getX(false);
    tweenLoc.y = getY(false);
    // The tween runs from the current box edges to the target, in the same units setX takes.
    auto h = platform::Actuate::tween(&tweenLoc, duration, {{P_X, &tweenLoc.x, x_}, {P_Y, &tweenLoc.y, y_}});
    // Overwriting stopped any running position tween, so one is running now.
    activePositionTweens = 1;
    if (duration <= 0) {
        // Applied at once: land there now rather than stay held.
        onTweenPositionComplete();
        return;
    }
    h.ease(easing).onComplete([this] { onTweenPositionComplete(); });
}

void Actor::moveBy(double dx, double dy, double duration, const platform::Easing& easing) {
    moveTo(getX(false) + dx, getY(false) + dy, duration, easing);
}

void Actor::spinTo(double angle, double duration, const platform::Easing& easing) {
    // Starts from the current angle in degrees.
    tweenAngle->angle = realAngle;
    auto h = platform::Actuate::tween(tweenAngle.get(), duration, {{P_ANGLE, &tweenAngle->angle, angle}});
    activeAngleTweens = 1;
    if (duration <= 0) {
        onTweenAngleComplete();
        return;
    }
    h.ease(easing).onComplete([this] { onTweenAngleComplete(); });
}

void Actor::spinBy(double angle, double duration, const platform::Easing& easing) {
    spinTo(realAngle + angle, duration, easing);
}

void Actor::growTo(double sx, double sy, double duration, const platform::Easing& easing) {
    // Scale is tweened on the sprite itself; internalUpdate sees realScaleX/Y change and rebuilds
    // the matrix.
    platform::Actuate::tween(static_cast<platform::Sprite*>(this), duration,
                             {{P_SCALE_X, &realScaleX, sx}, {P_SCALE_Y, &realScaleY, sy}})
        .ease(easing);
}

void Actor::fadeTo(double value, double duration, const platform::Easing& easing) {
    platform::Actuate::tween(static_cast<platform::Sprite*>(this), duration, {{P_ALPHA, &alpha, value}})
        .ease(easing);
}

void Actor::cancelTweens() {
    void* self = static_cast<platform::Sprite*>(this);
    // Only alpha and scale are stopped on the sprite itself, along with all angle and position
    // tweens. The counters are zeroed here, and the targets are removed from the tween engine.
    platform::Actuate::stop(self, {P_ALPHA, P_SCALE_X, P_SCALE_Y});
    platform::Actuate::stop(tweenAngle.get());
    platform::Actuate::stop(&tweenLoc);
    activePositionTweens = 0;
    activeAngleTweens = 0;
    platform::Actuate::removeTarget(self);
    platform::Actuate::removeTarget(tweenAngle.get());
    platform::Actuate::removeTarget(&tweenLoc);
}

// ---------------------------------------------------------------------------
// Mouse, size and physical properties

bool Actor::isMouseOver() {
    double S = Engine::SCALE;
    double mx, my;
    if (isHUD) {
        // HUD actors ignore the camera.
        mx = Input::mouseX / S;
        my = Input::mouseY / S;
    } else {
        mx = (Input::mouseX - Engine::cameraX) / S;
        my = (Input::mouseY - Engine::cameraY) / S;
    }
    // The box grows by half its width times the extra scale on each side: width 20 at scale 2
    // gives offX 10, so a box 40 wide.
    double offX = ifloor(cacheWidth / 2) * (scaleX - 1);
    double offY = ifloor(cacheHeight / 2) * (scaleY - 1);
    double left = colX - offX, top = colY - offY;
    if (rotation != 0) {
        double a = rotation * RAD;
        // The mouse is rotated into the actor's frame about the origin point, so the test is
        // against the unrotated box.
        double px = currOrigin.x + left, py = currOrigin.y + top;
        double dx = mx - px, dy = my - py;
        mx = px + std::cos(a) * dx + std::sin(a) * dy;
        my = py - std::sin(a) * dx + std::cos(a) * dy;
    }
    return mx >= left && my >= top && mx < left + cacheWidth + 2 * offX && my < top + cacheHeight + 2 * offY;
}

bool Actor::isMouseHover() { return isMouseOver() && Input::mouseUp; }
bool Actor::isMouseDown() { return isMouseOver() && Input::mouseDown; }
bool Actor::isMousePressed() { return isMouseOver() && Input::mousePressed; }
bool Actor::isMouseReleased() { return isMouseOver() && Input::mouseReleased; }

// Physical properties live on a body; without one they read 0 and change nothing.
void Actor::setAngularDamping(double v) {
    if (hasBody()) body->setAngularDamping(v);
}
void Actor::setLinearDamping(double v) {
    if (hasBody()) body->setLinearDamping(v);
}
// The mass data the setters change: the type's, or else the body's own.
static physics::collision::shapes::PhysMassData& massDataOf(Actor& a) {
    // Copied from the body's current mass data the first time; after that, the stored copy is
    // edited and applied whole, so each setter keeps the other's value.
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
// Mass reads 0 until md exists, set by a type's body or by a setter, even when there is a body.
double Actor::getAngularMass() { return hasBody() && md ? md->I : 0; }
double Actor::getMass() { return hasBody() && md ? md->mass : 0; }
double Actor::getBounciness() {
    // Read from the first fixture only.
    return hasBody() && body->getFixtureList() ? body->getFixtureList()->getRestitution() : 0;
}
double Actor::getFriction() {
    return hasBody() && body->getFixtureList() ? body->getFixtureList()->getFriction() : 0;
}
bool Actor::ignoresGravity() { return hasBody() ? body->isIgnoringGravity() : ignoreGravity; }
void Actor::setIgnoreGravity(bool state) {
    ignoreGravity = state;
    if (hasBody()) body->setIgnoreGravity(state);
}
void Actor::disableRotation() {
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
// Only mode 0 actors hand out their body.
physics::dynamics::PhysBody* Actor::getBody() { return physicsMode == 0 ? body : nullptr; }
double Actor::getPhysicsHeight() { return cacheHeight / Engine::physicsScale; }
double Actor::getPhysicsWidth() { return cacheWidth / Engine::physicsScale; }
double Actor::getHeight() { return cacheHeight; }
double Actor::getWidth() { return cacheWidth; }

// ---------------------------------------------------------------------------
// Position, velocity, angle and forces

double Actor::getX(bool round) {
    double v = boxLeftAt(realX);
    if (hasBody() && !Engine::NO_PHYSICS) {
        const double px = body->getPosition().x * Engine::physicsScale;
        // Regions measure from the body's centre without the floor or the origin offset; other
        // actors get their box edge from the body's place.
        v = isRegion || isTerrainRegion ? px - cacheWidth / 2 : boxLeftAt(px);
    }
    return round ? nearest(v) : v;
}
double Actor::getY(bool round) {
    double v = boxTopAt(realY);
    if (hasBody() && !Engine::NO_PHYSICS) {
        const double py = body->getPosition().y * Engine::physicsScale;
        v = isRegion || isTerrainRegion ? py - cacheHeight / 2 : boxTopAt(py);
    }
    return round ? nearest(v) : v;
}
double Actor::getXCenter() {
    // With a body the centre is the world centre less the origin offset, rounded; without one it
    // is unrounded.
    if (hasBody()) return nearest(body->getWorldCenter().x * Engine::physicsScale - currOffset.x);
    return realX - currOffset.x;
}
double Actor::getYCenter() {
    if (hasBody()) return nearest(body->getWorldCenter().y * Engine::physicsScale - currOffset.y);
    return realY - currOffset.y;
}
double Actor::getScreenX() { return isHUD ? getX(true) : getX(true) + Engine::cameraX / Engine::SCALE; }
double Actor::getScreenY() { return isHUD ? getY(true) : getY(true) + Engine::cameraY / Engine::SCALE; }

void Actor::setX(double x_, bool resetSpeed, bool noCollision) {
    // x is the box's left edge and target the reference point: width 15, offset 0 and x 10 give
    // 17.
    double target = ifloor(cacheWidth / 2) + x_ + currOffset.x;
    if (hasBody()) {
        // A region takes x as its centre.
        dummy.x = (isRegion || isTerrainRegion ? x_ : target) / Engine::physicsScale;
        dummy.y = body->getPosition().y;
        body->setPosition(dummy);
        if (resetSpeed) body->setLinearVelocity(zero);
        syncFromBody();
    } else if (physicsMode == 2 || physicsMode == 0) {
        resetReal(target, realY);
    } else {
        // Mode 1 walks there, testing collisions only when continuousCollision is on and
        // noCollision off; otherwise it is a plain jump.
        moveActorBy(target - realX, 0, continuousCollision && !noCollision ? groupsToCollideWith.get() : nullptr);
    }
    updateMatrix = true;
    // snapOnSet skips smoothing for this change of place.
    if (snapOnSet) {
        drawX = realX;
        drawY = realY;
    }
}

void Actor::setY(double y_, bool resetSpeed, bool noCollision) {
    double target = ifloor(cacheHeight / 2) + y_ + currOffset.y;
    if (hasBody()) {
        dummy.x = body->getPosition().x;
        dummy.y = (isRegion || isTerrainRegion ? y_ : target) / Engine::physicsScale;
        body->setPosition(dummy);
        if (resetSpeed) body->setLinearVelocity(zero);
        syncFromBody();
    } else if (physicsMode == 2 || physicsMode == 0) {
        resetReal(realX, target);
    } else {
        moveActorBy(0, target - realY, continuousCollision && !noCollision ? groupsToCollideWith.get() : nullptr);
    }
    updateMatrix = true;
    if (snapOnSet) {
        drawX = realX;
        drawY = realY;
    }
}

void Actor::follow(Actor* a) {
    if (!a) return;
    if (hasBody() && a->hasBody()) {
        body->setPosition(a->body->getWorldCenter());
        syncFromBody();
        return;
    }
    // Moves the reference point to the other actor's centre with no collision tests.
    moveActorBy(a->getXCenter() - realX, a->getYCenter() - realY, nullptr);
}

void Actor::followWithOffset(Actor* a, int ox, int oy) {
    if (!a) return;
    if (hasBody() && a->hasBody()) {
        const PhysVec2& c = a->body->getWorldCenter();
        // The offsets are pixels, converted to physics units.
        body->setPosition(PhysVec2(c.x + ox / Engine::physicsScale, c.y + oy / Engine::physicsScale));
        syncFromBody();
        return;
    }
    moveActorBy(a->getXCenter() + ox - realX, a->getYCenter() + oy - realY, nullptr);
}

void Actor::setOriginPoint(int x_, int y_) {
    double ps = Engine::physicsScale;
    double posX = hasBody() ? body->getPosition().x : realX / ps;
    double posY = hasBody() ? body->getPosition().y : realY / ps;
    double oldX = currOffset.x, oldY = currOffset.y;
    int angleDeg = int(getAngle() * DEG);
    // The new offset is the origin's distance from the box centre, truncated: origin 10 on a
    // 32-wide box gives -6.
    double newOffX = std::trunc(x_ - cacheWidth * 0.5);
    double newOffY = std::trunc(y_ - cacheHeight * 0.5);
    // Only when the offset changes on an actor turned by at least a whole degree (0.5 truncates to
    // 0): the position moves by the difference between where the old and new offsets land after
    // turning by the current angle.
    if ((std::trunc(newOffX) != std::trunc(oldX) || std::trunc(newOffY) != std::trunc(oldY)) && angleDeg != 0) {
        double a = getAngle();
        double oldAng = std::atan2(-currOffset.y, -currOffset.x) + a;
        double newAng = std::atan2(-newOffY, -newOffX) + a;
        double oldDist = std::sqrt(currOffset.x * currOffset.x + currOffset.y * currOffset.y);
        double newDist = std::sqrt(newOffX * newOffX + newOffY * newOffY);
        double oldPx = nearest(std::cos(oldAng) * oldDist + currOrigin.x);
        double oldPy = nearest(std::sin(oldAng) * oldDist + currOrigin.y);
        double newPx = nearest(std::cos(newAng) * newDist + x_);
        double newPy = nearest(std::sin(newAng) * newDist + y_);
        posX += (oldPx - newPx) / ps;
        posY += (oldPy - newPy) / ps;
    }
    currOrigin.x = x_;
    currOrigin.y = y_;
    currOffset.x = newOffX;
    currOffset.y = newOffY;
    originX = newOffX;
    originY = newOffY;
    // The change of offset itself always moves the position.
    posX += (currOffset.x - oldX) / ps;
    posY += (currOffset.y - oldY) / ps;
    if (hasBody()) {
        body->setPosition(PhysVec2(posX, posY));
        syncFromBody();
    } else {
        realX = posX * ps;
        realY = posY * ps;
    }
    // Marks the origin as changed for the next drawing pass.
    resetOrigin = true;
}

void Actor::enableSmoothMotion() { smoothMove = true; }

void Actor::setXVelocity(double dx) {
    if (!hasBody()) {
        // Without a body the speed is stored for internalUpdate; with one, the body is woken so
        // the new velocity takes effect.
        xSpeed = dx;
        return;
    }
    body->setLinearVelocity(PhysVec2(dx, body->getLinearVelocity().y));
    body->setAwake(true);
}
void Actor::setYVelocity(double dy) {
    if (!hasBody()) {
        ySpeed = dy;
        return;
    }
    body->setLinearVelocity(PhysVec2(body->getLinearVelocity().x, dy));
    body->setAwake(true);
}
double Actor::getXVelocity() { return hasBody() ? body->getLinearVelocity().x : xSpeed; }
double Actor::getYVelocity() { return hasBody() ? body->getLinearVelocity().y : ySpeed; }
void Actor::accelerateX(double dx) { setXVelocity(getXVelocity() + dx); }
void Actor::accelerateY(double dy) { setYVelocity(getYVelocity() + dy); }
void Actor::setVelocity(double angle, double speed) {
    double a = angle * RAD;
    setXVelocity(std::cos(a) * speed);
    setYVelocity(std::sin(a) * speed);
}
void Actor::accelerate(double angle, double amount) {
    double a = angle * RAD;
    setXVelocity(std::cos(a) * amount + getXVelocity());
    setYVelocity(std::sin(a) * amount + getYVelocity());
}

void Actor::setAngle(double angle, bool inRadians) {
    if (hasBody()) {
        body->setAngle(inRadians ? angle : angle * RAD);
        // Read back from the body, so realAngle holds whatever angle the body took.
        realAngle = body->getAngle() * DEG;
    } else {
        realAngle = inRadians ? angle * DEG : angle;
    }
    updateMatrix = true;
}
void Actor::rotate(double angle, bool inRadians) {
    if (hasBody()) {
        body->setAngle(body->getAngle() + (inRadians ? angle : angle * RAD));
        realAngle = body->getAngle() * DEG;
        return;
    }
    // Only realAngle changes; internalUpdate notices and rebuilds the matrix.
    realAngle += inRadians ? angle * DEG : angle;
}
double Actor::getAngle() { return hasBody() ? body->getAngle() : realAngle * RAD; }
double Actor::getAngleInDegrees() { return hasBody() ? body->getAngle() * DEG : realAngle; }
void Actor::setAngularVelocity(double omega) {
    if (!hasBody()) {
        // Without a body rSpeed is kept in degrees, and internalUpdate applies it scaled by
        // elapsed times 0.001.
        rSpeed = omega * DEG;
        return;
    }
    body->setAngularVelocity(omega);
    body->setAwake(true);
}
void Actor::changeAngularVelocity(double dw) {
    if (!hasBody()) {
        rSpeed += dw * DEG;
        return;
    }
    body->setAngularVelocity(body->getAngularVelocity() + dw);
    body->setAwake(true);
}
double Actor::getAngularVelocity() { return hasBody() ? body->getAngularVelocity() : rSpeed * RAD; }

void Actor::applyImpulse(double dirX, double dirY, double strength) {
    if (hasBody()) {
        // A zero direction does nothing. A positive strength scales the unit direction; otherwise
        // the direction stays unit length.
        if (dirX == 0 && dirY == 0) return;
        dummy.set(dirX, dirY);
        dummy.normalize();
        if (strength > 0) dummy.multiply(strength);
        body->applyImpulse(dummy, body->getWorldCenter());
        return;
    }
    dummy.x = dirX;
    dummy.y = dirY;
    dummy.normalize();
    // Without a body, the unit direction times strength is added straight to the speeds.
    accelerateX(dummy.x * strength);
    accelerateY(dummy.y * strength);
}
void Actor::push(double dirX, double dirY, double strength) {
    if (hasBody()) {
        if (dirX == 0 && dirY == 0) return;
        dummy.set(dirX, dirY);
        dummy.normalize();
        if (strength > 0) dummy.multiply(strength);
        body->applyForce(dummy, body->getWorldCenter());
        return;
    }
    dummy.x = dirX;
    dummy.y = dirY;
    dummy.normalize();
    // push adds a hundredth of what applyImpulse would.
    accelerateX(dummy.x * strength * 0.01);
    accelerateY(dummy.y * strength * 0.01);
}
void Actor::applyImpulseInDirection(double angle, double strength) {
    double a = angle * RAD;
    applyImpulse(std::cos(a), std::sin(a), strength);
}
void Actor::pushInDirection(double angle, double strength) {
    double a = angle * RAD;
    push(std::cos(a), std::sin(a), strength);
}
void Actor::applyTorque(double torque) {
    if (hasBody()) {
        body->applyTorque(torque);
        body->setAwake(true);
        return;
    }
    // Without a body torque lowers rSpeed directly, unless rotation is fixed.
    if (!fixedRotation) rSpeed -= torque;
}

// ---------------------------------------------------------------------------
// Layering, identity and pause

void Actor::setZIndex(int index) {
    auto* c = parent();
    if (!c) return;
    int n = c->numChildren();
    // Clamped into the parent's child range: index 10 among 4 children goes to 3.
    c->setChildIndex(this, std::clamp(index, 0, std::max(0, n - 1)));
}
int Actor::getZIndex() {
    auto* c = parent();
    return c ? c->getChildIndex(this) : -1;
}
void Actor::moveUp() {
    auto* c = parent();
    if (!c) return;
    int i = c->getChildIndex(this);
    // Already on top: nothing changes.
    if (i < c->numChildren() - 1) c->setChildIndex(this, i + 1);
}
void Actor::moveDown() {
    auto* c = parent();
    if (!c) return;
    int i = c->getChildIndex(this);
    if (i > 0) c->setChildIndex(this, i - 1);
}
void Actor::moveToTop() {
    if (auto* c = parent()) c->setChildIndex(this, c->numChildren() - 1);
}
void Actor::moveToBottom() {
    if (auto* c = parent()) c->setChildIndex(this, 0);
}
void Actor::sendBackward() {
    // HUD actors are not on a scene layer, so the engine's layer moves skip them.
    if (!isHUD && engine) engine->sendBackward(this);
}
void Actor::sendToBack() {
    if (!isHUD && engine) engine->sendToBack(this);
}
void Actor::bringForward() {
    if (!isHUD && engine) engine->bringForward(this);
}
void Actor::bringToFront() {
    if (!isHUD && engine) engine->bringToFront(this);
}
void Actor::moveToLayer(int refType, const std::string& ref) {
    if (!isHUD && engine) engine->moveToLayer(this, refType, ref);
}
bool Actor::getIsTerrainRegion() { return isTerrainRegion; }
bool Actor::getIsRegion() { return isRegion; }
actor::Group* Actor::getGroup() { return engine ? engine->getGroup(getGroupID(), this) : nullptr; }
// Only types marked pausable can be paused; actors without a type never are.
bool Actor::isPausable() { return getType() && getType()->pausable; }
void Actor::pause() {
    if (!isPausable()) return;
    paused = true;
    if (hasBody()) body->setPaused(true);
}
void Actor::unpause() {
    if (!isPausable()) return;
    paused = false;
    if (hasBody()) body->setPaused(false);
}
bool Actor::isPaused() { return paused; }
actor::ActorType* Actor::getType() {
    // typeID -1 marks an actor with no type, such as terrain, whatever type holds.
    if (typeID == -1) return nullptr;
    return type;
}
int Actor::getLayerOrder() { return engine ? engine->getLayerOrder(layerID) : 0; }
int Actor::getLayerID() { return layerID; }
// With a body, the body's group counts, which makeBody set from the arguments.
int Actor::getGroupID() { return hasBody() ? body->groupID : groupID; }
std::string Actor::getName() { return name; }
int Actor::getID() { return ID; }

// ---------------------------------------------------------------------------
// Animations

void Actor::addAnim(int animationID, const std::string& animName, const std::shared_ptr<platform::BitmapData>& image,
                    int frameCount, int, int, int framesAcross, int framesDown, double ox, double oy,
                    const std::shared_ptr<std::vector<int>>& durations, bool looping,
                    const actor::Animation::SimpleShapes* shapes) {
    // Masks are built per animation only outside full physics. Mode 1 clones each hitbox and
    // assigns the clone to this actor; mode 2 gets an empty mask list.
    if (shapes && physicsMode != 0) {
        std::vector<MaskRef> list;
        if (physicsMode == 1) {
            for (auto& [k, hb] : *shapes) {
                if (!hb) continue;
                auto c = hb->clone();
                c->assignTo(this);
                list.push_back(c);
            }
        }
        shapeMap[animName] = std::make_shared<collision::Masklist>(list);
    }
    actor::Animation* model = nullptr;
    if (sprite) {
        auto it = sprite->animations.find(animationID);
        // Only animations marked sync hand their model to the player.
        if (it != sprite->animations.end() && it->second && it->second->sync) model = it->second.get();
    }
    platform::DisplayObjectPtr anim;
    if (image && image->width() > 0 && image->height() > 0) {
        int across = std::max(1, framesAcross), down = std::max(1, framesDown);
        // Frame size comes from the image's size and the grid, not from the size arguments, which
        // are ignored.
        int fw = int(image->width() / across), fh = int(image->height() / down);
        auto sheet = std::make_shared<platform::Tilesheet>(image);
        // Frames are laid out row by row: across 3 puts frame 4 at (fw, fh).
        for (int i = 0; i < frameCount; ++i)
            sheet->addTileRect(platform::Rectangle(double((i % across) * fw), double((i / across) * fh), double(fw),
                                                   double(fh)));
        auto sa = std::make_shared<graphics::SheetAnimation>(sheet, durations, fw, fh, looping, model);
        sa->framesAcross = across;
        anim = sa;
    } else {
        // A missing or empty image gets a placeholder with one frame of 1000000.
        auto placeholder = std::make_shared<platform::BitmapData>(16, 16);
        anim = std::make_shared<graphics::BitmapAnimation>(
            placeholder, 1, 1, 1, std::make_shared<std::vector<int>>(std::vector<int>{1000000}), looping, nullptr);
    }
    // An animation of the same name is replaced.
    animationMap[animName] = anim;
    originMap[animName] = physics::common::math::PhysVec2(ox, oy);
}

void Actor::addAnimation(const std::string& n, const platform::DisplayObjectPtr& anim) { animationMap[n] = anim; }

static graphics::FramePlayer* asPlayer(platform::DisplayObject* o) {
    if (auto* s = dynamic_cast<graphics::SheetAnimation*>(o)) return s;
    if (auto* b = dynamic_cast<graphics::BitmapAnimation*>(o)) return b;
    return nullptr;
}

void Actor::switchAnimation(const std::string& n) {
    // Switching to the current animation changes nothing, so it does not restart.
    if (n == currAnimationName) return;
    platform::DisplayObjectPtr* found = animationMap.find(n);
    if (!found || !*found) return;
    platform::DisplayObjectPtr anim = *found;
    if (currAnimation) removeChild(currAnimation.get());
    // The previous name is kept for switchBodyShapes.
    const std::string previous = std::exchange(currAnimationName, n);
    currAnimation = anim;
    currAnimationAsAnim = asPlayer(anim.get());
    addChild(anim);
    physics::common::math::PhysVec2 origin;
    if (auto* o = originMap.find(n)) origin = *o;
    if (physicsMode == 1) {
        // In mode 1 the animation's mask list becomes both the shape and HITBOX, so masksHit on
        // either side uses it.
        if (MaskRef* m = shapeMap.find(n); m && *m) {
            set_shape(*m);
            HITBOX = _mask;
        }
    }
    // The cached size comes from the animation's display size in unscaled pixels.
    cacheWidth = anim->width() / Engine::SCALE;
    cacheHeight = anim->height() / Engine::SCALE;
    // The origin is applied after the size, since the offset depends on it.
    setOriginPoint(int(origin.x), int(origin.y));
    if (hasBody()) switchBodyShapes(previous);
    updateMatrix = true;
    if (currAnimationAsAnim) currAnimationAsAnim->reset();
    // The broad phase hears of the new box size.
    if (broadPhase) broadPhase->moved(this);
}

void Actor::switchToDefaultAnimation() {
    if (!sprite || sprite->animations.empty()) return;
    auto it = sprite->animations.find(sprite->defaultAnimation);
    // Falls back to the first animation in map order when the default is missing.
    if (it == sprite->animations.end() || !it->second) it = sprite->animations.begin();
    if (!it->second) return;
    switchAnimation(it->second->animName);
    setCurrentFrame(0);
}

int Actor::getNumFrames() { return currAnimationAsAnim ? currAnimationAsAnim->getNumFrames() : 0; }
int Actor::getCurrentFrame() { return currAnimationAsAnim ? currAnimationAsAnim->getCurrentFrame() : 0; }
void Actor::setCurrentFrame(int frame) {
    if (currAnimationAsAnim) currAnimationAsAnim->setFrame(frame);
}
// With no player, the animation counts as playing.
bool Actor::isAnimationPlaying() { return currAnimationAsAnim ? !currAnimationAsAnim->isFinished() : true; }
void Actor::setAnimation(const std::string& n) { switchAnimation(n); }
std::string Actor::getAnimation() { return currAnimationName; }

void Actor::removeAttachedImages() {
    for (auto& img : attachedImages)
        if (img) removeChild(img.get());
    attachedImages.clear();
}

}  // namespace tessark::models

namespace tessark::models {
void Actor::leaveBroadPhase() {
    // Only when the actor was entered into a broad phase.
    if (broadPhase) broadPhase->remove(this);
}
}  // namespace tessark::models
