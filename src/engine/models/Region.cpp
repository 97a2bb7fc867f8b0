/*
 * Implements a region, a sensor actor in the region group that tracks which actors are inside it.
 * Once per update it reports entries, exits and mouse hover to its listeners. In full-physics mode
 * the region has a sleeping, gravity-free body with one sensor fixture per shape, and the contact
 * callbacks feed addActor and removeActor. In simple mode it uses a hitbox of the given bounds,
 * and innerUpdate checks overlap to find exits. Entries and exits are queued in justAdded and
 * justRemoved; an exit followed by a re-entry before the next update cancels out.
 */
#include "engine/models/Region.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/models/BodyParts.h"
#include "engine/models/GameModel.h"
#include "engine/models/collision/Hitbox.h"
#include "physics/collision/PhysAABB.h"
#include "physics/collision/shapes/PhysShape.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/dynamics/PhysBody.h"
#include "runtime/ToInt.h"

namespace tessark::models {

namespace {
Actor::Args regionArgs(Engine* engine, double x, double y, const platform::Rectangle& b) {
    Actor::Args a;
    a.engine = engine;
    a.ID = 0;
    a.groupID = GameModel::REGION_ID;
    a.x = x;
    a.y = y;
    // With a body the actor is 1x1, since the fixtures added later give the real outline.
    a.width = Engine::NO_PHYSICS ? b.width : 1;
    a.height = Engine::NO_PHYSICS ? b.height : 1;
    a.isSensor = true;
    a.physicsMode = 0;
    // The region adds a sensor fixture per shape itself.
    a.bareBody = true;
    return a;
}
}  // namespace

// Sets width and height in pixels and leaves them untouched when it returns None. Only the first
// shape decides the kind. A circle of radius 1.5 with physicsScale 10 gives 30. Polygons give the
// box around all shapes, rounded to the nearest pixel, so a span of 2.46 units gives 25.
Region::Outline Region::measure(const scene::ShapeList& shapes, double& width, double& height) {
    if (shapes.empty() || !shapes.front()) return Outline::None;
    const int kind = shapes.front()->getType();
    if (kind == physics::collision::shapes::PhysShape::e_circleShape) {
        width = height = shapes.front()->m_radius * 2 * Engine::physicsScale;
        return Outline::Circle;
    }
    if (kind != physics::collision::shapes::PhysShape::e_polygonShape) return Outline::None;
    physics::common::math::PhysTransform at;
    // An identity transform measures each shape in its own coordinates.
    at.setIdentity();
    physics::collision::PhysAABB all, one;
    // The box starts from the first non-null shape rather than an empty box; the front shape is
    // known to be non-null, so at least one is used.
    bool first = true;
    for (const auto& s : shapes) {
        if (!s) continue;
        s->computeAABB(one, at);
        if (first)
            all = one;
        else
            all.combine(all, one);
        first = false;
    }
    width = std::floor((all.upperBound.x - all.lowerBound.x) * Engine::physicsScale + 0.5);
    height = std::floor((all.upperBound.y - all.lowerBound.y) * Engine::physicsScale + 0.5);
    return Outline::Polygons;
}

Region::Region(Engine* engine, double x, double y, const scene::ShapeList& shapes,
               const platform::Rectangle& bounds)
    : Actor(regionArgs(engine, x, y, bounds)), simpleBounds(bounds) {
    alwaysSimulate = true;
    isRegion = true;
    isTerrainRegion = false;
    solid = false;
    name = "Region";
    if (!shapes.empty()) copy = shapes.front();
    if (Engine::NO_PHYSICS) {
        HITBOX =
            std::make_shared<collision::Hitbox>(runtime::truncToInt(bounds.width), runtime::truncToInt(bounds.height));
        set_shape(HITBOX);
        HITBOX->assignTo(this);
        // Sizes are absolute and rounded to the nearest pixel, while the hitbox above takes
        // truncated bounds: a width of 40.6 gives a hitbox of 40 and a size of 41. The offset
        // centres the outline, so 40x20 gives (-20, -10).
        regionWidth = originalWidth = cacheWidth = std::floor(std::fabs(bounds.width) + 0.5);
        regionHeight = originalHeight = cacheHeight = std::floor(std::fabs(bounds.height) + 0.5);
        currOffset = platform::Point(-cacheWidth / 2, -cacheHeight / 2);
        resetReal(x * 10, y * 10);
    } else if (body) {
        body->setSleepingAllowed(true);
        body->setAwake(false);
        body->setIgnoreGravity(true);
        double w = 0, h = 0;
        const Outline outline = measure(shapes, w, h);
        isCircle = outline == Outline::Circle;
        for (const auto& s : shapes)
            if (s) addBodyFixture(*this, s, true, GameModel::INHERIT_ID);
        if (outline != Outline::None) {
            regionWidth = originalWidth = cacheWidth = w;
            regionHeight = originalHeight = cacheHeight = h;
        }
    }
}

// A contact owner that is not an actor casts to null, which addActor ignores.
void Region::physRegionEnter(physics::dynamics::PhysContactOwner* actor) { addActor(dynamic_cast<Actor*>(actor)); }

// Only an actor that entered can leave: a contact that ends without having been
// reported as an entry (or after the actor left) says nothing.
void Region::physRegionExit(physics::dynamics::PhysContactOwner* actor) {
    auto* a = dynamic_cast<Actor*>(actor);
    if (containsActor(a)) removeActor(a);
}

void Region::addActor(Actor* a) {
    // Actors with ID -1, and actors already inside, are ignored.
    if (!a || a->ID == -1 || containedActors.contains(a->ID)) return;
    containedActors.set(a->ID, a->ID);
    auto it = std::find(justRemoved.begin(), justRemoved.end(), a);
    // An actor leaving and re-entering before the next update reports neither event.
    if (it != justRemoved.end()) {
        justRemoved.erase(it);
        return;
    }
    justAdded.push_back(a);
}

void Region::removeActor(Actor* a) {
    if (!a || a->ID == -1) return;
    // An exit that is already queued is not queued twice.
    if (std::find(justRemoved.begin(), justRemoved.end(), a) != justRemoved.end()) return;
    containedActors.remove(a->ID);
    justRemoved.push_back(a);
}

bool Region::containsActor(Actor* a) { return a && containedActors.contains(a->ID); }

// Takes the top-left corner and places the centre: x 100 with width 40 calls setX(120).
void Region::setLocation(double x, double y) {
    setX(x + regionWidth / 2);
    setY(y + regionHeight / 2);
}

// Centres the region on the actor's box, taken as its top-left corner plus half its size.
void Region::follow(Actor* a) {
    if (!a) return;
    setX(a->realX + a->cacheWidth / 2);
    setY(a->realY + a->cacheHeight / 2);
}

bool Region::isMouseOver() {
    // Screen coordinates become scene coordinates by removing the camera offset and then the
    // scale. The box test below includes its top and left edges and excludes its right and bottom
    // edges.
    const double mx = (Input::mouseX - Engine::cameraX) / Engine::SCALE;
    const double my = (Input::mouseY - Engine::cameraY) / Engine::SCALE;
    const double x = getX(true), y = getY(true);
    return x <= mx && mx < x + regionWidth && y <= my && my < y + regionHeight;
}

void Region::innerUpdate(double elapsedTime, bool hudCheck) {
    clearCollisionInfoList();
    if (Engine::NO_PHYSICS && !containedActors.empty()) {
        // IDs are copied first because removeActor changes containedActors during the loop.
        exitScratch_.clear();
        for (const auto& e : containedActors) exitScratch_.push_back(e.key);
        for (int id : exitScratch_) {
            Actor* a = engine ? engine->getActor(id) : nullptr;
            if (!a) {
                // The actor left the scene without leaving the region: there is
                // nothing to report it with, so the ID is dropped.
                containedActors.remove(id);
                continue;
            }
            // A released or detached default mask cannot overlap anything.
            const bool inside = HITBOX && HITBOX->parent && a->HITBOX && a->HITBOX->parent && !a->destroyed &&
                                HITBOX->collide(a->HITBOX.get());
            if (!inside) removeActor(a);
        }
    }
    // Queues are drained from the back, so listeners see the newest event first. All entries are
    // reported before any exit.
    while (!justAdded.empty()) {
        Actor* a = justAdded.back();
        justAdded.pop_back();
        whenActorEntersListeners.invoke(a);
    }
    while (!justRemoved.empty()) {
        Actor* a = justRemoved.back();
        justRemoved.pop_back();
        whenActorExitsListeners.invoke(a);
    }
    // The state is only advanced while listeners exist: 1 entering, 2 hovering, 3 pressed, 4 held,
    // 5 released (which overrides 3 and 4), -1 leaving, 0 outside. For example, an outside state 0
    // with the mouse over gives 1. A press on the next update gives 3, leaving gives -1, and the
    // update after gives 0. Listeners are called every update, even with 0.
    if (!mouseOverListeners.empty()) {
        const bool over = isMouseOver();
        int s = mouseState;
        if (s <= 0 && over) {
            s = 1;
        } else if (s >= 1 && over) {
            s = 2;
            if (Input::mousePressed)
                s = 3;
            else if (Input::mouseDown)
                s = 4;
            if (Input::mouseReleased) s = 5;
        } else if (s > 0 && !over) {
            s = -1;
        } else if (s == -1 && !over) {
            s = 0;
        }
        mouseState = s;
        mouseOverListeners.invoke(s);
    }
}

// Without a physics body (the simple mode) there is no shape to rebuild: the
// size stays and the region is only placed again.
void Region::setRegionSize(double width, double height) {
    // The old size is taken before the rebuild so the shift uses the change: growing from 40 to 60
    // wide passes getX() + 10 to setLocation. With no body or no fixtures the change is zero.
    const double oldWidth = regionWidth, oldHeight = regionHeight;
    if (body && body->getFixtureList()) {
        Actor::PhysShapeRef shape = areaShape(isCircle, width, height);
        clearBodyFixtures(*this);
        addBodyFixture(*this, shape, true, GameModel::INHERIT_ID);
        regionWidth = cacheWidth = width;
        regionHeight = cacheHeight = height;
    }
    setLocation(getX() + (regionWidth - oldWidth) / 2, getY() + (regionHeight - oldHeight) / 2);
}

}  // namespace tessark::models
