// Regions and terrain regions of the running scene.
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/Terrain.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Group.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "runtime/Trace.h"

namespace tessark {

using models::GameModel;
using runtime::trace;
using models::Actor;
using physics::collision::shapes::PhysCircleShape;
using physics::collision::shapes::PhysPolygonShape;
using physics::collision::shapes::PhysShape;

int Engine::nextRegionID() { return nextIDOf(regions); }

int Engine::nextTerrainRegionID() { return nextIDOf(terrainRegions); }

// A null region is ignored. Any ID the caller already set is replaced by a fresh one from
// nextRegionID before the region is stored under it.
void Engine::addRegion(const std::shared_ptr<models::Region>& r) {
    if (!r) return;
    r->ID = nextRegionID();
    regions.set(r->ID, r);
    // Only in the simple mode with no physics world does the region join the region group;
    // loadScene creates that group under REGION_ID, and a missing or empty entry skips the step.
    if (NO_PHYSICS && !world)
        if (auto* grp = groups.find(GameModel::REGION_ID); grp && *grp) (*grp)->addChild(r.get());
}

models::Region* Engine::getRegion(int ID) {
    auto* r = regions.find(ID);
    return r ? r->get() : nullptr;
}

// An unknown ID does nothing. The shared pointer is copied out before the table entry goes, so the
// region stays alive through destroy and removal from its group.
void Engine::removeRegion(int ID) {
    auto* found = regions.find(ID);
    if (!found) return;
    std::shared_ptr<models::Region> r = *found;
    regions.remove(ID);
    if (r) r->destroy();
    // This undoes addRegion's group membership from the simple mode.
    if (NO_PHYSICS && r) {
        if (auto* grp = groups.find(GameModel::REGION_ID); grp && *grp) (*grp)->removeChild(r.get());
    }
}

// No simple bounds: without a physics world the region measures 0 x 0.
models::Region* Engine::createRegion(double x, double y, const std::shared_ptr<PhysShape>& shape, bool offset) {
    // One shape and an empty rectangle: with a physics world the size comes from the shape, not
    // from simple bounds.
    auto r = std::make_shared<models::Region>(this, x, y, models::scene::ShapeList{shape}, platform::Rectangle());
    // With offset, x and y are in physics units and name the top-left corner. They are scaled back
    // to pixels and moved by half the region's size. Example: x = 2, physicsScale 10, width 40
    // gives setX(20 + 20) = 40.
    if (offset) {
        r->setX(x * physicsScale + r->regionWidth * 0.5);
        r->setY(y * physicsScale + r->regionHeight * 0.5);
    }
    addRegion(r);
    return r.get();
}

models::Region* Engine::createBoxRegion(double x, double y, double w, double h) {
    if (!NO_PHYSICS) {
        auto box = std::make_shared<PhysPolygonShape>();
        // Pixel sizes become half-extents in physics units: w = 100 at physicsScale 10 gives a
        // half-width of 5.
        box->setAsBox(w / physicsScale / 2, h / physicsScale / 2);
        return createRegion(x / physicsScale, y / physicsScale, box, true);
    }
    // Without physics there is no shape. The bounds rectangle carries the w by h size, and the
    // position is only divided by the scale, with no offset.
    auto r = std::make_shared<models::Region>(this, x / physicsScale, y / physicsScale, models::scene::ShapeList{},
                                              platform::Rectangle(0, 0, w, h));
    addRegion(r);
    return r.get();
}

models::Region* Engine::createCircularRegion(double x, double y, double radius) {
    if (!NO_PHYSICS)
        return createRegion(x / physicsScale, y / physicsScale,
                            std::make_shared<PhysCircleShape>(radius / physicsScale), true);
    auto r = std::make_shared<models::Region>(this, x / physicsScale, y / physicsScale, models::scene::ShapeList{},
                                              platform::Rectangle(0, 0, 2 * radius, 2 * radius));
    addRegion(r);
    return r.get();
}

// The answer comes from the stored region with the same ID, not from r itself. A null region, or
// an ID no longer in the table, is traced and gives false.
bool Engine::isInRegion(Actor* a, models::Region* r) {
    if (r) {
        auto* stored = regions.find(r->ID);
        if (stored && *stored) return (*stored)->containsActor(a);
    }
    trace("Region does not exist.");
    return false;
}

// Terrain regions need the physics world; the simple mode never makes one.
Actor* Engine::getTerrainRegion(int ID) {
    auto* t = terrainRegions.find(ID);
    return t ? t->get() : nullptr;
}

// Like addRegion, this ignores null and replaces the ID, but it never touches a group.
void Engine::addTerrainRegion(const std::shared_ptr<Actor>& t) {
    if (!t) return;
    t->ID = nextTerrainRegionID();
    terrainRegions.set(t->ID, t);
}

void Engine::removeTerrainRegion(int ID) {
    auto* found = terrainRegions.find(ID);
    if (!found) return;
    // The copy keeps the terrain alive while its entry is removed and it is destroyed.
    auto t = *found;
    terrainRegions.remove(ID);
    if (t) t->destroy();
}

Actor* Engine::createTerrainRegion(double x, double y, const std::shared_ptr<PhysShape>& shape, bool offset,
                                   int groupID) {
    // Callers get null whenever there is no physics world, so they must check the result.
    if (!world) {
        trace("Full physics is not available: no terrain region made");
        return nullptr;
    }
    auto t = std::make_shared<models::Terrain>(this, x, y, models::scene::ShapeList{shape}, groupID);
    t->selfRef = t;
    // The offset is the same as in createRegion: the scaled corner plus half the measured size.
    if (offset) {
        t->setX(x * physicsScale + t->regionWidth * 0.5);
        t->setY(y * physicsScale + t->regionHeight * 0.5);
    }
    addTerrainRegion(t);
    return t.get();
}

Actor* Engine::createBoxTerrainRegion(double x, double y, double w, double h, int groupID) {
    // There is no simple-mode branch here; without a world, createTerrainRegion traces and returns
    // null.
    auto box = std::make_shared<PhysPolygonShape>();
    box->setAsBox(w / physicsScale / 2, h / physicsScale / 2);
    return createTerrainRegion(x / physicsScale, y / physicsScale, box, true, groupID);
}

Actor* Engine::createCircularTerrainRegion(double x, double y, double r, int groupID) {
    return createTerrainRegion(x / physicsScale, y / physicsScale, std::make_shared<PhysCircleShape>(r / physicsScale),
                               true, groupID);
}

}  // namespace tessark
