#include "engine/models/Region.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/models/GameModel.h"

namespace tessark::models {

namespace {
Actor::Args regionArgs(Engine* engine, double x, double y, const platform::Rectangle& b) {
    Actor::Args a;
    a.engine = engine;
    a.ID = 0;
    a.groupID = GameModel::REGION_ID;
    a.x = x;
    a.y = y;
    a.width = Engine::NO_PHYSICS ? b.width : 1;
    a.height = Engine::NO_PHYSICS ? b.height : 1;
    a.isSensor = true;
    a.physicsMode = 0;
    return a;
}
}  // namespace

Region::Region(Engine* engine, double x, double y, const std::vector<runtime::Value>& shapes,
               const platform::Rectangle& bounds)
    : Actor(regionArgs(engine, x, y, bounds)), simpleBounds(bounds) {
    alwaysSimulate = true;
    isRegion = true;
    isTerrainRegion = false;
    solid = false;
    name = "Region";
    if (!shapes.empty()) copy = shapes.front();
    if (Engine::NO_PHYSICS) {
        regionWidth = originalWidth = cacheWidth = std::floor(std::fabs(bounds.width) + 0.5);
        regionHeight = originalHeight = cacheHeight = std::floor(std::fabs(bounds.height) + 0.5);
        currOffset = platform::Point(-cacheWidth / 2, -cacheHeight / 2);
        resetReal(x * 10, y * 10);
    }
}

void Region::addActor(Actor* a) {
    if (!a || a->ID == -1 || containedActors.contains(a->ID)) return;
    containedActors.set(a->ID, a->ID);
    auto it = std::find(justRemoved.begin(), justRemoved.end(), a);
    if (it != justRemoved.end()) {
        justRemoved.erase(it);
        return;
    }
    justAdded.push_back(a);
}

void Region::removeActor(Actor* a) {
    if (!a || a->ID == -1) return;
    if (std::find(justRemoved.begin(), justRemoved.end(), a) != justRemoved.end()) return;
    containedActors.remove(a->ID);
    justRemoved.push_back(a);
}

bool Region::containsActor(Actor* a) { return a && containedActors.contains(a->ID); }

// The per-step work, the placement and the mouse test come with the actors.
void Region::setLocation(double x, double y) {}
bool Region::isMouseOver() { return false; }
void Region::follow(Actor* a) {}
void Region::innerUpdate(double elapsedTime, bool hudCheck) {}
void Region::setRegionSize(double width, double height) {}

}  // namespace tessark::models
