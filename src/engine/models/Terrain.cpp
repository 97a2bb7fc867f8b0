/*
 * Builds a terrain region as a stationary actor that has only a body, with fixtures taken from the
 * scene's shapes. terrainArgs prepares the Actor arguments and throws under Engine::NO_PHYSICS
 * before the Actor base is built. The constructor then lets the body sleep, turns off its gravity,
 * adds one fixture per shape and takes the region's size from Region::measure. setLocation takes a
 * top-left corner and places the centre, and setRegionSize swaps every fixture for a single area
 * shape.
 */
#include "engine/models/Terrain.h"

#include "engine/core/Engine.h"
#include "engine/models/BodyParts.h"
#include "engine/models/Region.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/PhysFixtureDef.h"
#include "runtime/TextError.h"

namespace tessark::models {

namespace {
Actor::Args terrainArgs(Engine* engine, double x, double y, int groupID) {
    // The throw happens while the base initializer is being built, so no actor is made.
    if (Engine::NO_PHYSICS) throw runtime::TextError("Terrain regions need full physics; none made.");
    Actor::Args a;
    a.engine = engine;
    // ID 0 and a 1×1 size are set here; the real size comes from the shapes.
    a.ID = 0;
    a.groupID = groupID;
    a.x = x;
    a.y = y;
    a.width = 1;
    a.height = 1;
    a.isStationary = true;
    // Mode 0 is the body mode, so the Actor base makes a physics body.
    a.physicsMode = 0;
    // The terrain adds a solid fixture per shape itself.
    a.bareBody = true;
    return a;
}
}  // namespace

Terrain::Terrain(Engine* engine, double x, double y, const scene::ShapeList& shapes, int groupID,
                 std::optional<int> fill)
    : Actor(terrainArgs(engine, x, y, groupID)) {
    fillColor = fill.value_or(0);
    alwaysSimulate = true;
    isTerrainRegion = true;
    isRegion = false;
    // copy keeps the first shape, or stays null when there are no shapes.
    if (!shapes.empty()) copy = shapes.front();
    // Without a body there are no fixtures and the size stays 0.
    if (!body) return;
    body->setSleepingAllowed(true);
    body->setAwake(false);
    body->setIgnoreGravity(true);
    double w = 0, h = 0;
    const Region::Outline outline = Region::measure(shapes, w, h);
    isCircle = outline == Region::Outline::Circle;
    for (const auto& s : shapes)
        if (s) addBodyFixture(*this, s, false, groupID);
    // An outline of None leaves every size at 0.
    if (outline != Region::Outline::None) {
        regionWidth = originalWidth = w;
        regionHeight = originalHeight = h;
    }
}

void Terrain::setLocation(double x, double y) {
    // The corner is moved by half the region: x 100 with regionWidth 40 gives setX(120).
    setX(x + regionWidth / 2);
    setY(y + regionHeight / 2);
}

void Terrain::follow(Actor* a) {
    if (!a) return;
    // Centres the region on the actor, using the actor's unscaled position and cached size.
    setX(a->realX + a->cacheWidth / 2);
    setY(a->realY + a->cacheHeight / 2);
}

void Terrain::setRegionSize(double width, double height) {
    if (!body || !body->getFixtureList()) return;
    // isCircle is kept, so a circle region stays a circle at its new size.
    Actor::PhysShapeRef shape = areaShape(isCircle, width, height);
    // Every existing fixture, one per original shape, is removed before the single new one is
    // made.
    clearBodyFixtures(*this);
    physics::dynamics::PhysFixtureDef def;
    def.shape = shape;
    def.userData = this;
    body->createFixture(def);
    const double oldWidth = regionWidth, oldHeight = regionHeight;
    regionWidth = width;
    regionHeight = height;
    // The shift passed on is half the change in size: growing from 10 to 20 wide adds 5.
    setLocation(getX() + (width - oldWidth) / 2, getY() + (height - oldHeight) / 2);
}

}  // namespace tessark::models
