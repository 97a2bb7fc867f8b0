// A scene's description and tile file, read against the generated game data. The
// input is the description, then "--tiles--", then the tile file's bytes. Each input
// is read in the game's simple collision mode and again in the physics mode, where
// what the scene asks of the world is put into one and stepped.
#include <cstdint>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/GameModel.h"
#include "engine/models/Scene.h"
#include "engine/models/scene/ActorInstance.h"
#include "engine/models/scene/JointDef.h"
#include "engine/models/scene/RegionDef.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/joints/PhysDistanceJointDef.h"
#include "runtime/TextError.h"

namespace {
std::shared_ptr<fuzz::OverlaySource> source;
constexpr int SCENE_ID = 24;

using physics::common::math::PhysVec2;
using physics::dynamics::PhysBody;
using tessark::models::Scene;

PhysBody* addBody(physics::dynamics::PhysWorld& world, int type, double x, double y,
                  const tessark::models::scene::ShapeList& shapes, bool sensor) {
    physics::dynamics::PhysBodyDef def;
    def.type = type;
    def.position.set(x, y);
    PhysBody* body = world.createBody(def);
    for (const auto& shape : shapes) {
        if (!shape) continue;
        physics::dynamics::PhysFixtureDef fixture;
        fixture.shape = shape;
        fixture.density = 1;
        fixture.isSensor = sensor;
        body->createFixture(fixture);
    }
    return body;
}

// The placed actors as boxes, the regions, terrain regions and joints as the engine
// builds them, one step. The world stops ("Assertion Failed") at anything the scene's
// reading should have left out, and that escapes as a fault.
void stepWorldOf(const Scene& scene) {
    physics::dynamics::PhysWorld world(PhysVec2(0, 10), true);
    auto box = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
    box->setAsBox(1, 1);
    std::map<int, PhysBody*> actors;
    if (scene.actors)
        for (const auto& e : *scene.actors)
            if (e.value)
                actors[e.key] = addBody(world, PhysBody::phys_dynamicBody, e.value->x / 10.0, e.value->y / 10.0, {box},
                                        false);
    if (scene.regions)
        for (const auto& e : *scene.regions)
            if (e.value) addBody(world, PhysBody::phys_staticBody, e.value->x, e.value->y, e.value->shapes, true);
    if (scene.terrainRegions)
        for (const auto& e : *scene.terrainRegions)
            if (e.value) addBody(world, PhysBody::phys_staticBody, e.value->x, e.value->y, e.value->shapes, false);
    if (scene.joints)
        for (const auto& e : *scene.joints) {
            if (!e.value) continue;
            auto one = actors.find(e.value->actor1);
            auto two = actors.find(e.value->actor2);
            if (one == actors.end()) continue;
            PhysBody* other = two != actors.end() ? two->second : world.getGroundBody();
            physics::dynamics::joints::PhysDistanceJointDef def;
            def.initialize(one->second, other, one->second->getWorldCenter(), other->getWorldCenter());
            world.createJoint(def);
        }
    world.step(0.01, 3, 3);
}

// Runs one reading in the given mode and puts the game's mode back after.
class CollisionMode {
public:
    explicit CollisionMode(bool physics) { tessark::Engine::NO_PHYSICS = !physics; }
    ~CollisionMode() { tessark::Engine::NO_PHYSICS = true; }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    source = std::make_shared<fuzz::OverlaySource>();
    fuzz::useSource(source);
    fuzz::QuietTraces quiet;
    tessark::Data::get();
    tessark::models::GameModel::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    auto [description, tiles] = fuzz::splitInput(std::string_view(reinterpret_cast<const char*>(data), size), "--tiles--");
    const std::string base = "assets/data/scene-" + std::to_string(SCENE_ID);
    source->texts[base + ".xml"] = std::string(description);
    source->texts[base + ".scn"] = std::string(tiles);
    for (bool physics : {false, true}) {
        CollisionMode mode(physics);
        Scene scene(SCENE_ID, "Fuzzed");
        try {
            (void)scene.sizeProblem();
            scene.load();
        } catch (const runtime::TextError&) {
            // The engine runs such a scene with what was read.
        }
        if (physics) stepWorldOf(scene);
        scene.unload();
    }
    return 0;
}
