// A scene in the full-physics mode, end to end: the engine builds bodies for
// the placed actors, the terrain outline, the terrain region, the region and
// the joints, steps the world, reports contacts to scripts as collisions and
// region entries, draws the world for debugging and tears it all down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/behavior/SceneScript.h"
#include "engine/behavior/Script.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/Scene.h"
#include "engine/models/Terrain.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/PhysDebugDraw.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/contacts/PhysContactEdge.h"
#include "physics/dynamics/joints/PhysDistanceJoint.h"
#include "physics/dynamics/joints/PhysJoint.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "support/Scenario.h"

namespace physmode {
namespace {

using namespace tessark;
using behavior::Script;
using models::Actor;
using physics::dynamics::PhysBody;
using physics::dynamics::PhysWorld;
using testsupport::Scenario;

constexpr int BALL = 11;
constexpr int CRATE = 12;
// Types whose sprite's animations carry collision shapes (32 x 32 frames,
// origin at the centre): "round" has a solid circle of radius 0.8 units centred
// at (-0.8, -0.8) and a sensor square from (0, 0) to (1.6, 1.6); "square" one
// solid square of half-size 1.6; "corner" the same square with the origin at the
// frame's top-left corner. Shaped rescales its body with its scale,
// ShapedPost is static, ShapedFixedSize does not rescale.
constexpr int SHAPED = 13;
constexpr int SHAPED_POST = 14;
constexpr int SHAPED_FIXED_SIZE = 15;
// Static, of group 3 ("Actors"); its animation "split" has a solid circle that
// takes the actor's group in the top-left quarter of its frame and a solid square
// of group 4 ("Edges") in the bottom-right quarter.
constexpr int SHAPED_POST_IN_TWO_GROUPS = 16;
constexpr int ACTORS = models::GameModel::ACTOR_ID;
constexpr int EDGES = 4;
constexpr int FALLS_ON_CRATE = 1;
constexpr int CRATE_ID = 2;
constexpr int SWING = 3;
constexpr int WEIGHT = 4;
constexpr int FALLS_ON_TERRAIN_REGION = 5;
constexpr int FALLS_ON_OUTLINE = 6;
constexpr int STANDS_APART = 7;

// A physics unit is 10 pixels. A placed actor of these types (no sprite) gets a
// 2 x 2 unit box centred on its placement. Gravity 10 units per second squared.
// The types give no mass or damping: numbers a type file leaves out count as 0.
const char* kGame = R"(<?xml version="1.0" encoding="UTF-8"?>
<game width="1024" height="640" awidth="1024" aheight="640" scale="1">
  <collisions/>
  <atlases><atlas id="0" name="Default" members="" allScenes="true"/></atlases>
  <groups><group id="4" name="Edges"/></groups>
  <cgroups><cgroup g1="3" g2="3"/><cgroup g1="4" g2="3"/></cgroups>
  <attributes/>
</game>)";

const char* kResources = R"(<?xml version="1.0" encoding="UTF-8"?>
<resources>
  <actor id="11" name="Ball" atlasID="0" sprite="-1" gid="3" pausable="true"><snippets/></actor>
  <actor id="12" name="Crate" atlasID="0" sprite="-1" gid="3" bodytype="0" pausable="false"><snippets/></actor>
  <sprite id="20" name="BodySprite" atlasID="0" width="32" height="32" defaultAnimation="0">
    <anim id="0" name="round" width="32" height="32" originx="16" originy="16" numframes="1" across="1" down="1"
          loop="true" sync="false" durations="100">
      <circle id="0" gid="-1000" sensor="false" data="8,0,0" density="1"/>
      <poly id="1" gid="3" sensor="true" data="4,16,16,32,16,32,32,16,32" density="1"/>
    </anim>
    <anim id="1" name="square" width="32" height="32" originx="16" originy="16" numframes="1" across="1" down="1"
          loop="true" sync="false" durations="100">
      <poly id="0" gid="-1000" sensor="false" data="4,0,0,32,0,32,32,0,32" density="1"/>
    </anim>
    <anim id="2" name="corner" width="32" height="32" originx="0" originy="0" numframes="1" across="1" down="1"
          loop="true" sync="false" durations="100">
      <poly id="0" gid="-1000" sensor="false" data="4,0,0,32,0,32,32,0,32" density="1"/>
    </anim>
    <anim id="3" name="split" width="32" height="32" originx="16" originy="16" numframes="1" across="1" down="1"
          loop="true" sync="false" durations="100">
      <circle id="0" gid="-1000" sensor="false" data="8,0,0" density="1"/>
      <poly id="1" gid="4" sensor="false" data="4,16,16,32,16,32,32,16,32" density="1"/>
    </anim>
  </sprite>
  <actor id="13" name="Shaped" atlasID="0" sprite="20" gid="3" ascale="true" fric="0.4" rest="0.5" pausable="true"><snippets/></actor>
  <actor id="14" name="ShapedPost" atlasID="0" sprite="20" gid="3" bodytype="0" ascale="true" pausable="true"><snippets/></actor>
  <actor id="15" name="ShapedFixedSize" atlasID="0" sprite="20" gid="3" pausable="true"><snippets/></actor>
  <actor id="16" name="ShapedPostInTwoGroups" atlasID="0" sprite="20" gid="3" bodytype="0" pausable="true"><snippets/></actor>
</resources>)";

const char* kScenes = R"(<?xml version="1.0" encoding="UTF-8"?>
<scenes>
  <scene id="1" name="Playground"/>
  <scene id="2" name="Empty"/>
  <scene id="3" name="Hostile"/>
</scenes>)";

const char* kBehaviors = R"(<?xml version="1.0" encoding="UTF-8"?>
<behaviors/>)";

// Ball 1 drops through the zone (12..16 units down) onto the crate (top at 19);
// ball 5 onto the terrain region (top at 30), ball 6 onto the outline (top at 50).
// Ball 3 hangs on a hinge to the ground, ball 4 on a stick from ball 3.
const char* kPlayground = R"(<?xml version="1.0" encoding="UTF-8"?>
<scene depth="1" width="1024" height="640" tilew="32" tileh="32" gravx="0" gravy="10">
  <actors>
    <actor aid="1" x="100" y="100" z="1" a="0" group="-1" id="11" c="false"/>
    <actor aid="2" x="100" y="200" z="1" a="0" group="-1" id="12" c="false"/>
    <actor aid="3" x="300" y="100" z="1" a="0" group="-1" id="11" c="false"/>
    <actor aid="4" x="300" y="200" z="1" a="0" group="-1" id="11" c="false"/>
    <actor aid="5" x="600" y="200" z="1" a="0" group="-1" id="11" c="false"/>
    <actor aid="6" x="750" y="400" z="1" a="0" group="-1" id="11" c="false"/>
    <actor aid="7" x="900" y="100" z="1" a="0" group="-1" id="12" c="false"/>
  </actors>
  <snippets/>
  <joints>
    <STICK_JOINT id="0" a1="3" a2="4" collide="false" damping="0.3" freq="2"/>
    <HINGE_JOINT id="1" a1="3" a2="-1" collide="false" limit="false" motor="false" lower="0" upper="0" torque="0" speed="0"/>
  </joints>
  <regions>
    <region type="box" id="0" name="Zone" x="50" y="120" w="100" h="40"/>
  </regions>
  <terrainRegions>
    <terrainRegion type="box" id="0" name="Floor" group="1" x="500" y="300" w="200" h="20" r="10" g="20" b="30"/>
  </terrainRegions>
  <terrain>
    <wireframe x="700" y="500" pts="4,0,0,100,0,100,20,0,20"/>
  </terrain>
  <layers>
    <color-bg red="0" green="0" blue="0"/>
    <layer id="1" name="Ground" order="0" scrollFactorX="1" scrollFactorY="1" opacity="100" blendMode="normal"/>
  </layers>
</scene>)";

const char* kEmpty = R"(<?xml version="1.0" encoding="UTF-8"?>
<scene depth="1" width="1024" height="640" tilew="32" tileh="32" gravx="0" gravy="10">
  <actors/><snippets/><joints/><regions/><terrainRegions/><terrain/>
  <layers><layer id="1" name="Ground" order="0" scrollFactorX="1" scrollFactorY="1" opacity="100" blendMode="normal"/></layers>
</scene>)";

// A scene file asking for what no world can hold: areas without size or with
// numbers that are not numbers, and joints from an actor to itself. Beside them
// one sound region, terrain region and joint, which load as usual.
const char* kHostile = R"(<?xml version="1.0" encoding="UTF-8"?>
<scene depth="1" width="1024" height="640" tilew="32" tileh="32" gravx="0" gravy="10">
  <actors>
    <actor aid="1" x="100" y="100" z="1" a="0" group="-1" id="11" c="false"/>
    <actor aid="2" x="300" y="100" z="1" a="0" group="-1" id="11" c="false"/>
  </actors>
  <snippets/>
  <joints>
    <STICK_JOINT id="0" a1="1" a2="1" collide="false" damping="0" freq="0"/>
    <HINGE_JOINT id="1" a1="2" a2="2" collide="false" limit="false" motor="false" lower="0" upper="0" torque="0" speed="0"/>
    <SLIDING_JOINT id="2" a1="1" a2="1" collide="false" limit="false" motor="false" lower="0" upper="0" force="0" speed="0" x="1" y="0"/>
    <STICK_JOINT id="3" a1="1" a2="2" collide="false" damping="0" freq="0"/>
  </joints>
  <regions>
    <region type="box" id="0" name="Flat" x="50" y="120" w="0" h="0"/>
    <region type="box" id="1" name="Thin" x="50" y="120" w="100" h="0"/>
    <region type="box" id="2" name="NotANumber" x="50" y="120" w="nan" h="40"/>
    <region type="circle" id="3" name="Dot" x="50" y="120" rad="0"/>
    <region type="circle" id="4" name="NaNCircle" x="50" y="120" rad="nan"/>
    <region type="poly" id="5" name="Line" x="50" y="120" w="20" h="0" pts="3,0,0,10,0,20,0"/>
    <region type="box" id="6" name="Sound" x="50" y="120" w="100" h="40"/>
  </regions>
  <terrainRegions>
    <terrainRegion type="box" id="0" name="FlatFloor" group="1" x="500" y="300" w="0" h="20" r="0" g="0" b="0"/>
    <terrainRegion type="circle" id="1" name="NaNBall" group="1" x="500" y="300" rad="nan" r="0" g="0" b="0"/>
    <terrainRegion type="box" id="2" name="Floor" group="1" x="500" y="300" w="200" h="20" r="0" g="0" b="0"/>
  </terrainRegions>
  <terrain/>
  <layers>
    <layer id="1" name="Ground" order="0" scrollFactorX="1" scrollFactorY="1" opacity="100" blendMode="normal"/>
  </layers>
</scene>)";

void write(const std::filesystem::path& path, const char* text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// One folder per process: ctest runs the cases of this file side by side.
std::filesystem::path contentFolder() {
    return std::filesystem::path(ONDRIC_BUILD_DIR) / ("physmode-content-" + std::to_string(::getpid()));
}

std::string makeContent() {
    auto folder = contentFolder();
    std::filesystem::create_directories(folder / "assets" / "data");
    auto data = folder / "assets" / "data";
    write(data / "game.xml", kGame);
    write(data / "resources.xml", kResources);
    write(data / "scenes.xml", kScenes);
    write(data / "behaviors.xml", kBehaviors);
    write(data / "scene-1.xml", kPlayground);
    write(data / "scene-2.xml", kEmpty);
    write(data / "scene-3.xml", kHostile);
    auto graphics = folder / "assets" / "graphics" / "1x";
    std::filesystem::create_directories(graphics);
    for (const char* sheet : {"sprite-20-0.png", "sprite-20-1.png", "sprite-20-2.png", "sprite-20-3.png"})
        platform::BitmapData(32, 32, true, 0xFF808080).savePNG((graphics / sheet).string());
    return folder.string();
}

int fixtureCount(const PhysBody* b) {
    int n = 0;
    for (auto* f = b->getFixtureList(); f; f = f->getNext()) ++n;
    return n;
}

class PhysicsModeTest : public ::testing::Test {
protected:
    std::unique_ptr<Scenario> sc;
    std::shared_ptr<behavior::SceneScript> script;

    void SetUp() override {
        Engine::Settings s;
        s.physicsMode = 0;
        s.initSceneID = 1;
        sc = std::make_unique<Scenario>(makeContent(), s);
        ASSERT_NE(engine().scene, nullptr);
        ASSERT_EQ(engine().scene->ID, 1);
        script = std::make_shared<behavior::SceneScript>(&engine());
    }
    void TearDown() override {
        script.reset();
        sc.reset();
        std::error_code ignored;
        std::filesystem::remove_all(contentFolder(), ignored);
    }
    Engine& engine() { return sc->engine(); }
    Actor* actor(int id) { return engine().getActor(id); }
    models::Region* zone() { return engine().getRegion(0); }
    // Steps until the ball has rested a while on what it fell onto.
    void settle() { sc->step(300); }
};

TEST_F(PhysicsModeTest, SceneLoadsWithBodiesTerrainRegionsAndJoints) {
    PhysWorld* world = engine().world.get();
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(Engine::NO_PHYSICS);

    // Placed actors: a body each, of the type's kind, owned by the actor, in the type's group.
    for (int id : {FALLS_ON_CRATE, CRATE_ID, SWING, WEIGHT, FALLS_ON_TERRAIN_REGION, FALLS_ON_OUTLINE, STANDS_APART}) {
        Actor* a = actor(id);
        ASSERT_NE(a, nullptr) << id;
        ASSERT_NE(a->getBody(), nullptr) << id;
        EXPECT_EQ(a->getBody()->getUserData(), static_cast<runtime::Object*>(a));
        EXPECT_EQ(a->getGroupID(), models::GameModel::ACTOR_ID);
        EXPECT_EQ(a->getBody()->getType(), a->typeID == CRATE ? PhysBody::phys_staticBody : PhysBody::phys_dynamicBody);
    }
    EXPECT_DOUBLE_EQ(actor(FALLS_ON_CRATE)->getBody()->getPosition().x, 10);
    EXPECT_DOUBLE_EQ(actor(FALLS_ON_CRATE)->getBody()->getPosition().y, 10);

    // The terrain region: a static body with one solid fixture in its group, sized from its box.
    ASSERT_EQ(engine().terrainRegions.size(), 1u);
    auto* floor = dynamic_cast<models::Terrain*>(engine().getTerrainRegion(0));
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(floor->getBody(), nullptr);
    EXPECT_EQ(floor->getBody()->getType(), PhysBody::phys_staticBody);
    EXPECT_EQ(fixtureCount(floor->getBody()), 1);
    EXPECT_EQ(floor->getBody()->getFixtureList()->groupID, models::GameModel::TERRAIN_ID);
    EXPECT_FALSE(floor->getBody()->getFixtureList()->isSensor());
    EXPECT_EQ(floor->getWidth(), 200);
    EXPECT_EQ(floor->getHeight(), 20);
    EXPECT_EQ(floor->getFillColor(), (10 << 16) | (20 << 8) | 30);
    EXPECT_NEAR(floor->getBody()->getPosition().x, 60, 1e-9);  // top-left (50, 30) plus half the box
    EXPECT_NEAR(floor->getBody()->getPosition().y, 31, 1e-9);

    // The region: one sensor fixture, its top-left corner where the scene put it.
    models::Region* r = zone();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->getBody(), nullptr);
    EXPECT_EQ(fixtureCount(r->getBody()), 1);
    EXPECT_TRUE(r->getBody()->getFixtureList()->isSensor());
    EXPECT_EQ(r->getWidth(), 100);
    EXPECT_EQ(r->getHeight(), 40);
    EXPECT_EQ(r->getX(), 50);
    EXPECT_EQ(r->getY(), 120);

    // The terrain outline: a static body of four solid edges in the terrain group.
    int outlines = 0;
    for (PhysBody* b = world->getBodyList(); b; b = b->getNext()) {
        auto* owner = dynamic_cast<Actor*>(b->getUserData());
        if (!owner || owner->name != "Terrain") continue;
        ++outlines;
        EXPECT_EQ(b->getType(), PhysBody::phys_staticBody);
        EXPECT_EQ(fixtureCount(b), 4);
        for (auto* f = b->getFixtureList(); f; f = f->getNext()) {
            EXPECT_EQ(f->groupID, models::GameModel::TERRAIN_ID);
            EXPECT_FALSE(f->isSensor());
        }
    }
    EXPECT_EQ(outlines, 1);

    // Joints from the scene under their IDs; the stick keeps its spring settings.
    ASSERT_EQ(engine().joints.size(), 2u);
    auto* stick = dynamic_cast<physics::dynamics::joints::PhysDistanceJoint*>(engine().getJoint(0));
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->getDampingRatio(), 0.3);
    EXPECT_EQ(stick->getFrequency(), 2);
    ASSERT_NE(engine().getJoint(1), nullptr);
    EXPECT_EQ(world->getJointCount(), 2);
}

double centreY(Actor* a) { return a->getBody()->getPosition().y; }

TEST_F(PhysicsModeTest, TheWorldStepsAndBodiesComeToRest) {
    settle();
    // Ball 1 rests on the crate (top at 19 units): its centre one unit above.
    EXPECT_NEAR(centreY(actor(FALLS_ON_CRATE)), 18, 0.05);
    EXPECT_NEAR(actor(FALLS_ON_CRATE)->getYVelocity(), 0, 0.05);
    // Ball 5 on the terrain region (top at 30), ball 6 on the outline (top at 50).
    EXPECT_NEAR(centreY(actor(FALLS_ON_TERRAIN_REGION)), 29, 0.05);
    EXPECT_NEAR(centreY(actor(FALLS_ON_OUTLINE)), 49, 0.05);
    // The hinged ball stays where the hinge holds it; the stick keeps the weight below it.
    EXPECT_NEAR(centreY(actor(SWING)), 10, 0.05);
    EXPECT_GT(centreY(actor(WEIGHT)), 19);
    // The static crate never moved; positions in pixels follow the bodies.
    EXPECT_EQ(actor(CRATE_ID)->getY(false), 200);
    EXPECT_NEAR(actor(FALLS_ON_CRATE)->getY(false), centreY(actor(FALLS_ON_CRATE)) * 10, 1e-9);
    EXPECT_NEAR(actor(FALLS_ON_CRATE)->realY, centreY(actor(FALLS_ON_CRATE)) * 10, 1e-9);
}

TEST_F(PhysicsModeTest, CollisionsReachScriptsOncePerStepWhileTouching) {
    Actor* ball = actor(FALLS_ON_CRATE);
    int ownRecords = 0;
    std::vector<int> stepsWithPair;
    std::map<int, int> perStep;
    bool terrainSeen = false, terrainRegionSeen = false;
    script->addCollisionListener(ball, [&](models::actor::Collision* c, auto&) {
        ++ownRecords;
        EXPECT_EQ(c->thisActor, ball);
        EXPECT_EQ(c->otherActor, actor(CRATE_ID));
        EXPECT_TRUE(c->thisFromBottom);
        EXPECT_FALSE(c->thisFromTop);
        EXPECT_TRUE(c->thisCollidedWithActor);
        EXPECT_TRUE(c->solidCollision);
        EXPECT_NE(c->thisShape, nullptr);
        EXPECT_FALSE(c->points->empty());
        for (const auto& p : *c->points) EXPECT_NEAR(p.normalY, 1, 1e-6);
    });
    // The scene-wide list of the two types.
    script->addSceneCollisionListener(BALL, CRATE, [&](models::actor::Collision* c, auto&) {
        EXPECT_EQ(c->otherActor->typeID, CRATE);
        perStep[sc->steps()] += 1;
    });
    script->addCollisionListener(actor(FALLS_ON_TERRAIN_REGION), [&](models::actor::Collision* c, auto&) {
        terrainRegionSeen = terrainRegionSeen || (c->thisCollidedWithTerrain && c->otherActor->isTerrainRegion);
    });
    script->addCollisionListener(actor(FALLS_ON_OUTLINE), [&](models::actor::Collision* c, auto&) {
        terrainSeen = terrainSeen || (c->thisCollidedWithTerrain && c->otherActor->name == "Terrain");
    });
    settle();
    EXPECT_GT(ownRecords, 50);
    EXPECT_TRUE(terrainRegionSeen);
    EXPECT_TRUE(terrainSeen);
    // A touching pair reaches the scene's list once in every step it touches.
    ASSERT_GT(perStep.size(), 50u);
    for (const auto& [step, n] : perStep) EXPECT_EQ(n, 1) << "step " << step;
    const int first = perStep.begin()->first;
    EXPECT_EQ(perStep.rbegin()->first - first + 1, int(perStep.size())) << "every step from the first touch on";

    // The standing crate far away touched nothing.
    EXPECT_EQ(actor(STANDS_APART)->contacts.size(), 0);
}

TEST_F(PhysicsModeTest, RegionsReportEntriesAndExitsToScripts) {
    std::vector<std::string> log;
    models::Region* r = zone();
    script->addActorEntersRegionListener(r, [&](Actor* a, auto&) { log.push_back("enter " + std::to_string(a->ID)); });
    script->addActorExitsRegionListener(r, [&](Actor* a, auto&) { log.push_back("exit " + std::to_string(a->ID)); });
    int insideSteps = 0;
    for (int i = 0; i < 300; ++i) {
        sc->step();
        if (engine().isInRegion(actor(FALLS_ON_CRATE), r)) ++insideSteps;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "exit 1"}));
    EXPECT_GT(insideSteps, 5);
    EXPECT_FALSE(engine().isInRegion(actor(FALLS_ON_CRATE), r));
}

// Live contacts never share a key, so one contact's end never drops another's record.
TEST_F(PhysicsModeTest, LiveContactsHaveDistinctKeys) {
    std::set<int> seenKeys;
    for (int i = 0; i < 300; ++i) {
        sc->step();
        std::map<int, const void*> byKey;
        for (std::size_t s = 0; s < engine().allActors.slotCount(); ++s) {
            auto a = engine().allActors.slot(s);
            if (!a) continue;
            for (const auto& [key, contact] : a->contacts) {
                auto [it, fresh] = byKey.emplace(key, contact);
                EXPECT_TRUE(fresh || it->second == contact) << "key " << key << " held by two contacts";
                seenKeys.insert(key);
            }
        }
    }
    EXPECT_GE(seenKeys.size(), 3u);
}

TEST_F(PhysicsModeTest, RecyclingEndsOnlyTouchingContactsAndExitsOnlyEnteredRegions) {
    std::vector<std::string> log;
    models::Region* r = zone();
    script->addActorEntersRegionListener(r, [&](Actor* a, auto&) { log.push_back("enter " + std::to_string(a->ID)); });
    script->addActorExitsRegionListener(r, [&](Actor* a, auto&) { log.push_back("exit " + std::to_string(a->ID)); });
    Actor* ball = actor(FALLS_ON_CRATE);
    PhysWorld* world = engine().world.get();
    auto contactWithZone = [&](bool touching) {
        for (auto* edge = ball->getBody()->getContactList(); edge; edge = edge->next)
            if (edge->other == r->getBody() && edge->contact->isTouching() == touching) return true;
        return false;
    };

    // Just above the zone: the boxes' margins overlap, the shapes do not touch.
    ball->setY(109.5);
    sc->step();
    ASSERT_TRUE(contactWithZone(false));
    const int bodies = world->getBodyCount();
    engine().recycleActor(ball);
    sc->step();
    EXPECT_TRUE(log.empty()) << "a ball that never entered does not leave";
    EXPECT_EQ(world->getBodyCount(), bodies - 1);
    EXPECT_FALSE(ball->getBody()->isActive());
    EXPECT_EQ(ball->getBody()->getContactList(), nullptr);
    for (PhysBody* b = world->getBodyList(); b; b = b->getNext()) EXPECT_NE(b, ball->getBody());

    // Reuse: the body is back at the head of the world's list and falls again.
    Actor* again = script->createRecycledActor(Script::getActorType(BALL), 100, 100, Script::FRONT);
    ASSERT_EQ(again, ball);
    EXPECT_EQ(world->getBodyList(), ball->getBody());
    EXPECT_EQ(world->getBodyCount(), bodies);
    EXPECT_TRUE(ball->getBody()->isActive());
    for (int i = 0; i < 200 && !engine().isInRegion(ball, r); ++i) sc->step();
    sc->step();
    ASSERT_EQ(log, (std::vector<std::string>{"enter 1"}));
    ASSERT_TRUE(contactWithZone(true));

    // Recycled inside: the exit is reported once, and no table keeps the contact.
    engine().recycleActor(ball);
    EXPECT_EQ(ball->contacts.size(), 0);
    EXPECT_EQ(ball->regionContacts.size(), 0);
    sc->step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "exit 1"}));
    EXPECT_FALSE(engine().isInRegion(ball, r));
}

TEST_F(PhysicsModeTest, DebugDrawingDrawsTheWorldOnTheDebugLayer) {
    ASSERT_NE(Engine::debugDrawer, nullptr);
    EXPECT_EQ(Engine::debugDrawer->getSprite(), engine().debugLayer);
    EXPECT_EQ(Engine::debugDrawer->getFlags(),
              physics::common::PhysDebugDraw::e_shapeBit | physics::common::PhysDebugDraw::e_jointBit);
    sc->step();
    EXPECT_TRUE(engine().debugLayer->graphics.commands().empty()) << "drawn only while debug drawing is on";
    script->enableDebugDrawing();
    sc->step();
    const std::size_t drawn = engine().debugLayer->graphics.commands().size();
    EXPECT_GT(drawn, 20u);
    sc->step();
    EXPECT_EQ(engine().debugLayer->graphics.commands().size(), drawn) << "each step draws the picture anew";
    script->disableDebugDrawing();
    EXPECT_TRUE(engine().debugLayer->graphics.commands().empty());
}

TEST_F(PhysicsModeTest, ScriptsSwitchGravityContinuousCollisionAndDynamicTiles) {
    script->setGravity(0, -10);
    EXPECT_EQ(engine().world->getGravity().y, -10);
    EXPECT_EQ(script->getGravity(), (std::pair<double, double>{0, -10}));
    sc->step(20);
    EXPECT_LT(centreY(actor(FALLS_ON_CRATE)), 10) << "the ball rises";
    script->setGravity(0, 10);

    PhysWorld::m_continuousPhysics = false;
    script->makeActorNotPassThroughTerrain(nullptr);
    EXPECT_TRUE(PhysWorld::m_continuousPhysics);
    script->makeActorNotPassThroughTerrain(actor(FALLS_ON_CRATE));
    EXPECT_TRUE(actor(FALLS_ON_CRATE)->getBody()->isBullet());

    // A dynamic tile under ball 7's column: a hidden static body in the terrain group that stops a ball.
    auto tileShape = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
    tileShape->setAsBox(1.6, 1.6);
    script->createDynamicTile(tileShape, 40, 40, 1, 32, 32);
    ASSERT_EQ(engine().dynamicTiles.size(), 1u);
    Actor* tile = engine().dynamicTiles.find("ID-400-400-1")->get();
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->visible);
    ASSERT_NE(tile->getBody(), nullptr);
    EXPECT_EQ(tile->getBody()->getType(), PhysBody::phys_staticBody);
    Actor* dropped = script->createRecycledActor(Script::getActorType(BALL), 400, 300, Script::FRONT);
    ASSERT_NE(dropped, nullptr);
    settle();
    // The tile's box spans 38.4 .. 41.6 units: the ball rests on it.
    EXPECT_NEAR(dropped->getBody()->getPosition().y, 37.4, 0.1);
}

// Shapes added by script calls become fixtures of the body, in physics units
// about the actor's centre; without a body the calls change nothing.
TEST_F(PhysicsModeTest, ShapeCallsAddFixturesToTheBody) {
    Actor* crate = actor(CRATE_ID);
    crate->addRectangularShape(10, 0, 20, 10);
    crate->addCircularShape(5, 30, 0);
    crate->addPolygonalShape({physics::common::math::PhysVec2(0, 0), physics::common::math::PhysVec2(1, 0)});
    PhysBody* b = crate->getBody();
    ASSERT_EQ(fixtureCount(b), 3);
    // Newest first: the circle, then the box from x 1 to 3 and y 0 to 1 units.
    auto* circle = b->getFixtureList();
    EXPECT_EQ(circle->getShape()->getType(), physics::collision::shapes::PhysShape::e_circleShape);
    EXPECT_DOUBLE_EQ(circle->getShape()->m_radius, 0.5);
    auto* box = static_cast<physics::collision::shapes::PhysPolygonShape*>(circle->getNext()->getShape());
    ASSERT_EQ(box->getVertexCount(), 4);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, box->getVertices()[i].x);
        maxX = std::max(maxX, box->getVertices()[i].x);
        minY = std::min(minY, box->getVertices()[i].y);
        maxY = std::max(maxY, box->getVertices()[i].y);
    }
    EXPECT_DOUBLE_EQ(minX, 1);
    EXPECT_DOUBLE_EQ(maxX, 3);
    EXPECT_DOUBLE_EQ(minY, 0);
    EXPECT_DOUBLE_EQ(maxY, 1);
    EXPECT_EQ(circle->getNext()->getUserData(), static_cast<runtime::Object*>(crate));
}

// A tween of place and angle together moves the body itself, so the world and
// the drawn actor agree when it ends.
TEST_F(PhysicsModeTest, TweeningPlaceAndAngleTogetherMovesTheBody) {
    Actor* crate = actor(STANDS_APART);
    crate->moveTo(850, 150, 0.5);
    crate->spinTo(90, 0.5);
    sc->step(120);
    EXPECT_NEAR(crate->getX(false), 850, 1e-6);
    EXPECT_NEAR(crate->getY(false), 150, 1e-6);
    EXPECT_NEAR(crate->getBody()->getAngle(), 1.5707963267948966, 1e-6);
    EXPECT_NEAR(crate->realX, crate->getBody()->getPosition().x * 10, 1e-9);
    EXPECT_NEAR(crate->realAngle, 90, 1e-6);
}

// Resizing a region replaces its body's one sensor fixture with the new outline
// and keeps its top-left corner where it was.
TEST_F(PhysicsModeTest, ResizingARegionRebuildsItsSensor) {
    models::Region* ring = script->createCircularRegion(400, 100, 20);
    ASSERT_NE(ring, nullptr);
    struct Case {
        const char* what;
        models::Region* region;
        double width, height;
    } cases[] = {
        {"box grows", zone(), 200, 80},
        {"box shrinks", zone(), 40, 20},
        {"circle grows", ring, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        models::Region* r = c.region;
        const double oldX = r->getX(false), oldY = r->getY(false);
        r->setRegionSize(c.width, c.height);
        EXPECT_EQ(r->getWidth(), c.width);
        EXPECT_EQ(r->getHeight(), c.height);
        EXPECT_NEAR(r->getX(false), oldX, 1e-9);
        EXPECT_NEAR(r->getY(false), oldY, 1e-9);
        ASSERT_EQ(fixtureCount(r->getBody()), 1);
        auto* f = r->getBody()->getFixtureList();
        EXPECT_TRUE(f->isSensor());
        EXPECT_EQ(f->groupID, models::GameModel::INHERIT_ID);
        EXPECT_EQ(f->getUserData(), static_cast<runtime::Object*>(r));
        if (r->isCircle) {
            ASSERT_EQ(f->getShape()->getType(), physics::collision::shapes::PhysShape::e_circleShape);
            EXPECT_DOUBLE_EQ(f->getShape()->m_radius, c.width / 20);
        } else {
            auto* box = static_cast<physics::collision::shapes::PhysPolygonShape*>(f->getShape());
            ASSERT_EQ(box->getVertexCount(), 4);
            for (int i = 0; i < 4; ++i) {
                EXPECT_DOUBLE_EQ(std::abs(box->getVertices()[i].x), c.width / 20);
                EXPECT_DOUBLE_EQ(std::abs(box->getVertices()[i].y), c.height / 20);
            }
        }
    }
    // The original size comes back, and the smaller zone still reports the falling ball.
    zone()->resetSize();
    EXPECT_EQ(zone()->getWidth(), 100);
    EXPECT_EQ(zone()->getHeight(), 40);
    std::vector<int> entered;
    script->addActorEntersRegionListener(zone(), [&](Actor* a, auto&) { entered.push_back(a->ID); });
    sc->step(120);
    EXPECT_EQ(entered, std::vector<int>{FALLS_ON_CRATE});
}

// ---- Bodies from an animation's own collision shapes ----

using physics::collision::shapes::PhysCircleShape;
using physics::collision::shapes::PhysPolygonShape;
using physics::collision::shapes::PhysShape;
using physics::common::math::PhysVec2;
using physics::dynamics::PhysFixture;

PhysFixture* fixtureOfKind(const PhysBody* b, int kind) {
    for (auto* f = b->getFixtureList(); f; f = f->getNext())
        if (f->getShape()->getType() == kind) return f;
    return nullptr;
}
const PhysCircleShape* circleOf(const PhysBody* b) {
    PhysFixture* f = fixtureOfKind(b, PhysShape::e_circleShape);
    return f ? static_cast<const PhysCircleShape*>(f->getShape()) : nullptr;
}
const PhysPolygonShape* polygonOf(const PhysBody* b) {
    PhysFixture* f = fixtureOfKind(b, PhysShape::e_polygonShape);
    return f ? static_cast<const PhysPolygonShape*>(f->getShape()) : nullptr;
}
struct XY {
    double x, y;
};
void expectPoints(const PhysPolygonShape* p, const std::vector<XY>& expected) {
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getVertexCount(), int(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(p->getVertices()[i].x, expected[i].x, 1e-12) << "point " << i;
        EXPECT_NEAR(p->getVertices()[i].y, expected[i].y, 1e-12) << "point " << i;
    }
}
const std::vector<XY> kSensorSquare{{0, 0}, {1.6, 0}, {1.6, 1.6}, {0, 1.6}};
const std::vector<XY> kSquare{{-1.6, -1.6}, {1.6, -1.6}, {1.6, 1.6}, {-1.6, 1.6}};

TEST_F(PhysicsModeTest, AnActorsBodyTakesTheShapesOfItsAnimation) {
    Actor* a = script->createRecycledActor(Script::getActorType(SHAPED), 484, 0, Script::FRONT);
    ASSERT_NE(a, nullptr);
    PhysBody* b = a->getBody();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getAnimation(), "round");
    ASSERT_EQ(fixtureCount(b), 2) << "the animation's shapes replace the type's first box";

    PhysFixture* circle = fixtureOfKind(b, PhysShape::e_circleShape);
    ASSERT_NE(circle, nullptr);
    EXPECT_DOUBLE_EQ(circle->getShape()->m_radius, 0.8);
    EXPECT_DOUBLE_EQ(circleOf(b)->m_p.x, -0.8);
    EXPECT_DOUBLE_EQ(circleOf(b)->m_p.y, -0.8);
    EXPECT_FALSE(circle->isSensor());
    EXPECT_EQ(circle->groupID, models::GameModel::INHERIT_ID);
    // The type's material holds for every shape.
    EXPECT_DOUBLE_EQ(circle->getFriction(), 0.4);
    EXPECT_DOUBLE_EQ(circle->getRestitution(), 0.5);
    EXPECT_EQ(circle->getUserData(), static_cast<runtime::Object*>(a));

    PhysFixture* square = fixtureOfKind(b, PhysShape::e_polygonShape);
    ASSERT_NE(square, nullptr);
    expectPoints(polygonOf(b), kSensorSquare);
    EXPECT_TRUE(square->isSensor());
    EXPECT_EQ(square->groupID, models::GameModel::ACTOR_ID);
    EXPECT_EQ(square->getUserData(), static_cast<runtime::Object*>(a));

    // The body sits at the frame's origin point; its screen box is the frame.
    EXPECT_NEAR(b->getPosition().x, 50, 1e-9);
    EXPECT_NEAR(b->getPosition().y, 1.6, 1e-9);
    EXPECT_DOUBLE_EQ(b->origin.x, -1.6);
    EXPECT_DOUBLE_EQ(b->origin.y, -1.6);
    EXPECT_DOUBLE_EQ(b->size.x, 3.2);
    EXPECT_DOUBLE_EQ(b->size.y, 3.2);
}

TEST_F(PhysicsModeTest, SwitchingAnimationRebuildsTheBodyAndKeepsItsMotion) {
    // Above the standing crate (its top at 9 units).
    Actor* a = script->createRecycledActor(Script::getActorType(SHAPED), 884, 0, Script::FRONT);
    ASSERT_NE(a, nullptr);
    PhysBody* b = a->getBody();
    sc->step(10);
    const PhysVec2 place = b->getPosition();
    const PhysVec2 velocity = b->getLinearVelocity();
    ASSERT_GT(velocity.y, 0.5) << "falling";

    a->switchAnimation("square");
    EXPECT_EQ(a->getBody(), b);
    ASSERT_EQ(fixtureCount(b), 1);
    expectPoints(polygonOf(b), kSquare);
    EXPECT_FALSE(b->getFixtureList()->isSensor());
    EXPECT_EQ(b->getPosition().x, place.x);
    EXPECT_EQ(b->getPosition().y, place.y);
    EXPECT_NEAR(b->getLinearVelocity().x, velocity.x, 1e-12);
    EXPECT_NEAR(b->getLinearVelocity().y, velocity.y, 1e-12);

    // The new shape is what the world sees: the square stands on the crate.
    settle();
    EXPECT_NEAR(b->getPosition().y, 9 - 1.6, 0.05);
    EXPECT_NEAR(b->getPosition().x, 90, 1e-6);

    // The same square about another origin: the body moves to the new origin
    // point, the square stays where the frame is.
    a->switchAnimation("corner");
    expectPoints(polygonOf(b), {{0, 0}, {3.2, 0}, {3.2, 3.2}, {0, 3.2}});
    EXPECT_NEAR(b->getPosition().x, 90 - 1.6, 1e-6);
    settle();
    EXPECT_NEAR(b->getPosition().y, 9 - 3.2, 0.05);

    a->switchAnimation("round");
    EXPECT_EQ(fixtureCount(b), 2);
    EXPECT_NE(circleOf(b), nullptr);
}

// A switch inside a region is neither an exit nor a new entry.
TEST_F(PhysicsModeTest, AnActorSwitchingAnimationInARegionStaysInIt) {
    script->setGravity(0, 0);
    std::vector<std::string> log;
    models::Region* r = zone();
    Actor* a = script->createRecycledActor(Script::getActorType(SHAPED), 84, 124, Script::FRONT);
    ASSERT_NE(a, nullptr);
    script->addActorEntersRegionListener(r, [&](Actor* who, auto&) {
        if (who == a) log.push_back("enter");
    });
    script->addActorExitsRegionListener(r, [&](Actor* who, auto&) {
        if (who == a) log.push_back("exit");
    });
    sc->step(3);
    ASSERT_EQ(log, std::vector<std::string>{"enter"});
    for (const char* anim : {"square", "round", "square"}) {
        a->switchAnimation(anim);
        // The region may look before the world steps again (a switch made by a
        // listener while the step updates its regions).
        r->innerUpdate(10, true);
        sc->step(3);
        EXPECT_TRUE(engine().isInRegion(a, r)) << anim;
    }
    EXPECT_EQ(log, std::vector<std::string>{"enter"});
    a->setY(400);
    sc->step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
}

// Polygons follow the actor's scale per axis; a circle keeps the area of the
// drawn ellipse. A mirrored outline still winds the right way (positive mass).
TEST_F(PhysicsModeTest, ScalingAnAutoScaleActorScalesItsShapes) {
    script->setGravity(0, 0);
    Actor* a = script->createRecycledActor(Script::getActorType(SHAPED), 484, 0, Script::FRONT);
    ASSERT_NE(a, nullptr);
    PhysBody* b = a->getBody();
    struct Case {
        const char* what;
        double scaleX, scaleY;
        XY centre;
        double radius;
        std::vector<XY> sensor;
    } cases[] = {
        {"grown", 2, 2, {-1.6, -1.6}, 1.6, {{0, 0}, {3.2, 0}, {3.2, 3.2}, {0, 3.2}}},
        {"stretched", 2, 0.5, {-1.6, -0.4}, 0.8, {{0, 0}, {3.2, 0}, {3.2, 0.8}, {0, 0.8}}},
        {"mirrored", -1, 1, {0.8, -0.8}, 0.8, {{0, 1.6}, {-1.6, 1.6}, {-1.6, 0}, {0, 0}}},
        {"natural size again", 1, 1, {-0.8, -0.8}, 0.8, kSensorSquare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->growTo(c.scaleX, c.scaleY, 0);
        sc->step();
        ASSERT_EQ(fixtureCount(b), 2);
        ASSERT_NE(circleOf(b), nullptr);
        EXPECT_NEAR(circleOf(b)->m_radius, c.radius, 1e-12);
        EXPECT_NEAR(circleOf(b)->m_p.x, c.centre.x, 1e-12);
        EXPECT_NEAR(circleOf(b)->m_p.y, c.centre.y, 1e-12);
        expectPoints(polygonOf(b), c.sensor);
        EXPECT_GT(fixtureOfKind(b, PhysShape::e_polygonShape)->getMassData().mass, 0);
    }

    // A switch while grown gives the new shapes the actor's scale, and the
    // world sees them at that size: the grown square lands on the crate.
    Actor* big = script->createRecycledActor(Script::getActorType(SHAPED), 884, 0, Script::FRONT);
    ASSERT_NE(big, nullptr);
    script->setGravity(0, 10);
    big->growTo(2, 2, 0);
    sc->step();
    big->switchAnimation("square");
    expectPoints(polygonOf(big->getBody()), {{-3.2, -3.2}, {3.2, -3.2}, {3.2, 3.2}, {-3.2, 3.2}});
    settle();
    EXPECT_NEAR(big->getBody()->getPosition().y, 9 - 3.2, 0.05);
}

TEST_F(PhysicsModeTest, StaticAndFixedSizeBodiesKeepTheirShapesWhenScaled) {
    for (int type : {SHAPED_POST, SHAPED_FIXED_SIZE}) {
        SCOPED_TRACE(type);
        Actor* a = script->createRecycledActor(Script::getActorType(type), 484, 300, Script::FRONT);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->getBody(), nullptr);
        a->growTo(2, 3, 0);
        sc->step();
        EXPECT_EQ(a->realScaleX, 2);
        ASSERT_NE(circleOf(a->getBody()), nullptr);
        EXPECT_DOUBLE_EQ(circleOf(a->getBody())->m_radius, 0.8);
        expectPoints(polygonOf(a->getBody()), kSensorSquare);
    }
}

TEST_F(PhysicsModeTest, SceneChangeTearsTheWorldDown) {
    settle();
    std::weak_ptr<PhysWorld> old = engine().world;
    std::weak_ptr<Actor> ball = engine().allActors.ref(FALLS_ON_CRATE);
    ASSERT_TRUE(sc->switchNow(2));
    EXPECT_TRUE(old.expired());
    ASSERT_NE(engine().world, nullptr);
    // The new scene's world holds its ground and the camera only.
    EXPECT_EQ(engine().world->getBodyCount(), 2);
    EXPECT_EQ(engine().world->getJointCount(), 0);
    EXPECT_TRUE(engine().joints.empty());
    EXPECT_TRUE(engine().terrainRegions.empty());
    EXPECT_TRUE(engine().regions.empty());
    if (auto kept = ball.lock()) {
        EXPECT_EQ(kept->getBody(), nullptr);
    }
    sc->step(10);
}

// ---- Collision groups of shapes ----

class ShapeGroupsTest : public PhysicsModeTest {
protected:
    Actor* post = nullptr;
    PhysFixture* inherits = nullptr;  // the circle, in the actor's group
    PhysFixture* own = nullptr;       // the square, in group 4
    void SetUp() override {
        PhysicsModeTest::SetUp();
        script->setGravity(0, 0);
        post = script->createRecycledActor(Script::getActorType(SHAPED_POST_IN_TWO_GROUPS), 384, 500, Script::FRONT);
        ASSERT_NE(post, nullptr);
        post->switchAnimation("split");
        inherits = fixtureOfKind(post->getBody(), PhysShape::e_circleShape);
        own = fixtureOfKind(post->getBody(), PhysShape::e_polygonShape);
        ASSERT_TRUE(inherits && own);
        ASSERT_EQ(inherits->groupID, models::GameModel::INHERIT_ID);
        ASSERT_EQ(own->groupID, EDGES);
        ASSERT_EQ(post->getGroupID(), ACTORS);
    }
    // A ball whose box overlaps one shape of the post from outside, the other not.
    Actor* ballBeside(double dx, double dy) {
        Actor* ball = script->createRecycledActor(Script::getActorType(BALL), 0, 0, Script::FRONT);
        const PhysVec2 at = post->getBody()->getPosition();
        ball->getBody()->setPosition(PhysVec2(at.x + dx, at.y + dy));
        return ball;
    }
};

// The scene-wide group lists take a contact under the group of the shape that
// touched: its own group, or its actor's where it inherits.
TEST_F(ShapeGroupsTest, SceneGroupListsFollowTheShapeThatTouched) {
    Actor* onOwn = ballBeside(2.3, 0.8);
    Actor* onInherited = ballBeside(-2.3, -0.8);
    struct Seen {
        std::string list;
        Actor* thisActor;
        PhysFixture* thisShape;
        Actor* otherActor;
        PhysFixture* otherShape;
    };
    std::vector<Seen> seen;
    auto listen = [&](const char* list, int k1, int k2) {
        script->addSceneCollisionListener(k1 + Actor::GROUP_OFFSET, k2 + Actor::GROUP_OFFSET,
                                          [&seen, list](models::actor::Collision* c, auto&) {
                                              seen.push_back({list, c->thisActor, c->thisShape, c->otherActor,
                                                              c->otherShape});
                                          });
    };
    listen("actors-actors", ACTORS, ACTORS);
    listen("edges-actors", EDGES, ACTORS);
    listen("actors-edges", ACTORS, EDGES);
    sc->step();

    int edgesWithOwn = 0, actorsWithInherited = 0;
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.list);
        if (s.list == "edges-actors") {
            EXPECT_EQ(s.thisActor, post);
            EXPECT_EQ(s.thisShape, own);
            EXPECT_EQ(s.otherActor, onOwn);
            ++edgesWithOwn;
        } else if (s.list == "actors-edges") {
            EXPECT_EQ(s.otherShape, own);
            EXPECT_EQ(s.thisActor, onOwn);
        } else {
            EXPECT_FALSE(s.thisShape == own || s.otherShape == own) << "the square is not of the actors";
            EXPECT_TRUE(s.thisShape == inherits || s.otherShape == inherits);
            EXPECT_TRUE(s.thisActor == onInherited || s.otherActor == onInherited);
            ++actorsWithInherited;
        }
    }
    EXPECT_EQ(edgesWithOwn, 1);
    EXPECT_EQ(actorsWithInherited, 1);
    EXPECT_EQ(seen.size(), 3u);
}

// The script's view of a collision's group, step by step.
TEST_F(ShapeGroupsTest, InternalGetGroupNamesTheGroupOfTheShape) {
    PhysFixture loose;  // made but never attached to a body
    struct Case {
        const char* what;
        PhysFixture* shape;
        int looseGroup;
        models::actor::Group* expected;
        const char* trace;
    } cases[] = {
        {"own group", own, 0, engine().getGroup(EDGES), nullptr},
        {"inherits", inherits, 0, engine().getGroup(ACTORS), nullptr},
        {"no shape", nullptr, 0, engine().getGroup(ACTORS), "internalGetGroup - Warning - null shape passed in"},
        {"loose, inherits", &loose, models::GameModel::INHERIT_ID, engine().getGroup(models::GameModel::INHERIT_ID),
         "internalGetGroup - Warning - shape inherits groupID from actor but is not attached to a body"},
        {"loose, own group", &loose, EDGES, engine().getGroup(EDGES), nullptr},
    };
    ASSERT_NE(engine().getGroup(EDGES), nullptr);
    ASSERT_NE(engine().getGroup(EDGES), engine().getGroup(ACTORS));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loose.groupID = c.looseGroup;
        sc->clearTraces();
        EXPECT_EQ(script->internalGetGroup(post, c.shape), c.expected);
        EXPECT_EQ(sc->traces(), c.trace ? std::vector<std::string>{c.trace} : std::vector<std::string>{});
    }
    // Without physics the actor's group stands for every shape.
    Engine::NO_PHYSICS = true;
    EXPECT_EQ(script->internalGetGroup(post, own), engine().getGroup(ACTORS));
    Engine::NO_PHYSICS = false;
}

// ---- Scene files asking for what no world can hold ----

const std::vector<std::string> kLeftOut{
    R"(Scene 3 "Hostile": joint 0 left out: it joins actor 1 to itself)",
    R"(Scene 3 "Hostile": joint 1 left out: it joins actor 2 to itself)",
    R"(Scene 3 "Hostile": joint 2 left out: it joins actor 1 to itself)",
    R"(Scene 3 "Hostile": region 0 "Flat" left out: its shape has no size, or a number that is not one)",
    R"(Scene 3 "Hostile": region 1 "Thin" left out: its shape has no size, or a number that is not one)",
    R"(Scene 3 "Hostile": region 2 "NotANumber" left out: its shape has no size, or a number that is not one)",
    R"(Scene 3 "Hostile": region 3 "Dot" left out: its shape has no size, or a number that is not one)",
    R"(Scene 3 "Hostile": region 4 "NaNCircle" left out: its shape has no size, or a number that is not one)",
    R"(Scene 3 "Hostile": region 5 "Line" left out: its shape has no size, or a number that is not one)",
    R"(Scene 3 "Hostile": terrain region 0 "FlatFloor" left out: its shape has no size, or a number that is not one)",
    R"(Scene 3 "Hostile": terrain region 1 "NaNBall" left out: its shape has no size, or a number that is not one)",
};

std::vector<std::string> leftOutTraces(const Scenario& sc) {
    std::vector<std::string> out;
    for (const std::string& line : sc.traces())
        if (line.find(" left out: ") != std::string::npos) out.push_back(line);
    return out;
}

// What is left of the hostile scene: the sound region, terrain region and joint.
void expectTheSoundObjectsOnly(Engine& e) {
    ASSERT_EQ(e.regions.size(), 1u);
    EXPECT_EQ(e.getRegion(0)->name, "Sound");
    EXPECT_EQ(e.getRegion(0)->getWidth(), 100);
    ASSERT_EQ(e.terrainRegions.size(), 1u);
    EXPECT_EQ(e.getTerrainRegion(0)->name, "Floor");
    ASSERT_EQ(e.joints.size(), 1u);
    ASSERT_NE(e.getJoint(3), nullptr);
    EXPECT_EQ(e.world->getJointCount(), 1);
}

TEST_F(PhysicsModeTest, ASceneSwitchLeavesOutWhatNoWorldCanHold) {
    sc->step(150);  // past the first scene's enter transition
    sc->clearTraces();
    ASSERT_TRUE(sc->switchNow(3));
    EXPECT_EQ(leftOutTraces(*sc), kLeftOut);
    expectTheSoundObjectsOnly(engine());
    sc->step(100);
    EXPECT_GT(centreY(actor(1)), 11) << "the world runs";
}

TEST(PhysicsModeStart, AFirstSceneLeavesOutWhatNoWorldCanHold) {
    Engine::Settings s;
    s.physicsMode = 0;
    s.initSceneID = 3;
    std::unique_ptr<Scenario> sc;
    ASSERT_NO_THROW(sc = std::make_unique<Scenario>(makeContent(), s));
    EXPECT_EQ(leftOutTraces(*sc), kLeftOut);
    expectTheSoundObjectsOnly(sc->engine());
    sc->step(10);
    sc.reset();
    std::error_code ignored;
    std::filesystem::remove_all(contentFolder(), ignored);
}

}  // namespace
}  // namespace physmode
