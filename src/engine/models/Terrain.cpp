#include "engine/models/Terrain.h"

#include "engine/Engine.h"
#include "runtime/TextError.h"

namespace tessark::models {

namespace {
Actor::Args terrainArgs(Engine* engine, double x, double y, int groupID) {
    if (Engine::NO_PHYSICS) throw runtime::TextError("Terrain regions need full physics; none made.");
    Actor::Args a;
    a.engine = engine;
    a.ID = 0;
    a.groupID = groupID;
    a.x = x;
    a.y = y;
    a.width = 1;
    a.height = 1;
    a.isStationary = true;
    a.physicsMode = 0;
    return a;
}
}  // namespace

Terrain::Terrain(Engine* engine, double x, double y, const std::vector<runtime::Value>& shapes, int groupID,
                 std::optional<int> fill)
    : Actor(terrainArgs(engine, x, y, groupID)) {
    fillColor = fill.value_or(0);
    alwaysSimulate = true;
    isTerrainRegion = true;
    isRegion = false;
    if (!shapes.empty()) copy = shapes.front();
    // The body and its fixtures come from the physics world, which this build
    // does not run; the size stays unset.
    regionWidth = originalWidth = 0;
    regionHeight = originalHeight = 0;
}

void Terrain::setLocation(double x, double y) {
    setX(x + regionWidth / 2);
    setY(y + regionHeight / 2);
}

void Terrain::follow(Actor* a) {
    if (!a) return;
    setX(a->realX + a->cacheWidth / 2);
    setY(a->realY + a->cacheHeight / 2);
}

void Terrain::setRegionSize(double width, double height) {
    if (!body) return;
}

}  // namespace tessark::models
