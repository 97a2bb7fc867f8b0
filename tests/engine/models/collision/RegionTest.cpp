// Regions: entry and exit queues and their order, size, placement without a body; terrain refusal.
#include <string>

#include "CollisionFixture.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/Terrain.h"
#include "engine/models/collision/Hitbox.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

using tessark::Engine;
using tessark::models::Region;
using collisiontest::boxActor;

namespace {

// `savedNoPhysics` is initialised when the fixture is constructed, before `SetUp`, so it holds the
// value in force outside the test. `TearDown` puts that value back after each test forced
// `NO_PHYSICS` on.
class RegionTest : public collisiontest::CollisionTest {
protected:
    bool savedNoPhysics = Engine::NO_PHYSICS;
    std::string log;
    void SetUp() override {
        CollisionTest::SetUp();
        Engine::NO_PHYSICS = true;
    }
    void TearDown() override {
        Engine::NO_PHYSICS = savedNoPhysics;
        CollisionTest::TearDown();
    }
    // Builds a region at the origin with no shapes and a w×h bounds rectangle. Its entry listener
    // appends "+ID" and its exit listener appends "-ID" to `log`, so each test reads the order of
    // calls as a string.
    std::shared_ptr<Region> makeRegion(double w = 40, double h = 30) {
        auto r = std::make_shared<Region>(nullptr, 0, 0, tessark::models::scene::ShapeList{}, platform::Rectangle(0, 0, w, h));
        r->whenActorEntersListeners.add([this](Actor* a, Region::ActorListeners&) { log += "+" + std::to_string(a->ID); });
        r->whenActorExitsListeners.add([this](Actor* a, Region::ActorListeners&) { log += "-" + std::to_string(a->ID); });
        return r;
    }
    using Actor = tessark::models::Actor;
};

}  // namespace

// Each case runs its steps on a new region, then only the calls from one `innerUpdate` are
// compared.
TEST_F(RegionTest, EntriesAndExitsReachTheListenersInOrder) {
    auto a = boxActor(0, 0, 5, 5, 7);
    auto b = boxActor(0, 0, 5, 5, 8);
    auto c = boxActor(0, 0, 5, 5, 9);
    // The cases show: an add and remove before one update report both; several entries report last
    // in, first out; leaving then re-entering after an entry has been delivered reports nothing; a
    // duplicate add queues once; an exit is reported even for an actor never added.
    struct Case {
        const char* name;
        std::function<void(Region&)> steps;
        const char* calls;
    } cases[] = {
        {"in and out in one step", [&](Region& r) { r.addActor(a.get()); r.removeActor(a.get()); }, "+7-7"},
        {"entries last in, first out", [&](Region& r) { r.addActor(a.get()); r.addActor(b.get()); r.addActor(c.get()); }, "+9+8+7"},
        {"out then in again cancels", [&](Region& r) { r.addActor(a.get()); r.innerUpdate(10, true); r.removeActor(a.get()); r.addActor(a.get()); }, ""},
        {"added twice queues once", [&](Region& r) { r.addActor(a.get()); r.addActor(a.get()); }, "+7"},
        {"removed without entering", [&](Region& r) { r.removeActor(b.get()); r.removeActor(b.get()); }, "-8"},
    };
    for (const Case& c : cases) {
        auto r = makeRegion();
        c.steps(*r);
        // Cleared after the steps, so calls made by an `innerUpdate` inside a case's steps (the
        // third case) are not counted.
        log.clear();
        r->innerUpdate(10, true);
        EXPECT_EQ(log, c.calls) << c.name;
    }
}

TEST_F(RegionTest, ContainmentAndListenerWalk) {
    auto r = makeRegion();
    auto a = boxActor(0, 0, 5, 5, 7);
    // An actor with ID -1 and a null pointer are ignored by `addActor` and `removeActor`, so
    // neither queue gets an entry.
    tessark::models::Actor::Args unregistered;
    unregistered.ID = -1;
    auto stray = std::make_shared<tessark::models::Actor>(unregistered);
    r->addActor(stray.get());
    r->addActor(nullptr);
    r->removeActor(stray.get());
    EXPECT_TRUE(r->justAdded.empty());
    EXPECT_TRUE(r->justRemoved.empty());

    r->addActor(a.get());
    EXPECT_TRUE(r->containsActor(a.get()));
    EXPECT_FALSE(r->containsActor(nullptr));
    // The contained set is keyed by actor ID.
    EXPECT_TRUE(r->getContainedActors().contains(7));

    // A listener that takes itself out does not make the next one be skipped.
    Region::ActorListeners::Ref self;
    self = r->whenActorEntersListeners.add([&](Actor*, Region::ActorListeners& l) {
        log += "s";
        l.remove(self);
    });
    r->whenActorEntersListeners.add([&](Actor*, Region::ActorListeners&) { log += "n"; });
    // The throwing listener does not stop the walk: the error is traced and "z" still runs after
    // it.
    r->whenActorEntersListeners.add([](Actor*, Region::ActorListeners&) { throw runtime::TextError("boom"); });
    r->whenActorEntersListeners.add([&](Actor*, Region::ActorListeners&) { log += "z"; });
    runtime::TraceCapture traces;
    r->innerUpdate(10, true);
    // "+7" comes from `makeRegion`'s own listener, which was added first.
    EXPECT_EQ(log, "+7snz");
    EXPECT_TRUE(traces.contains("boom"));
}

TEST_F(RegionTest, ExitCheckTestsTheDefaultMasks) {
    // Without an engine no contained ID names an actor any more: it is dropped
    // without a call, since there is nothing to report it with.
    auto r = makeRegion();
    auto a = boxActor(0, 0, 5, 5, 7);
    r->addActor(a.get());
    // The first update delivers the entry. The second update runs the exit check that drops the
    // actor.
    r->innerUpdate(10, true);
    log.clear();
    r->innerUpdate(10, true);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(r->containsActor(a.get()));
}

// Sizes are rounded magnitudes: 20.5→21, -20→20, 10.4→10, 0.49→0. `cacheWidth` and
// `originalHeight` take the same values, and every region gets `REGION_ID`, `isRegion`,
// `alwaysSimulate` and is not `solid`.
TEST_F(RegionTest, SizeComesFromTheBoundsRounded) {
    struct Case {
        double w, h, width, height;
    } cases[] = {{20.5, 10, 21, 10}, {-20, 10.4, 20, 10}, {0.49, 3, 0, 3}};
    for (const Case& c : cases) {
        auto r = makeRegion(c.w, c.h);
        EXPECT_EQ(r->getWidth(), c.width);
        EXPECT_EQ(r->getHeight(), c.height);
        EXPECT_EQ(r->cacheWidth, c.width);
        EXPECT_EQ(r->originalHeight, c.height);
        EXPECT_EQ(r->groupID, tessark::models::GameModel::REGION_ID);
        EXPECT_TRUE(r->isRegion);
        EXPECT_FALSE(r->solid);
        EXPECT_TRUE(r->alwaysSimulate);
    }
    auto r = makeRegion(40, 30);
    // The default mask is a hitbox of the region's size, attached to the region.
    auto* box = dynamic_cast<tessark::models::collision::Hitbox*>(r->HITBOX.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_width, 40);
    EXPECT_EQ(box->parent, r.get());
    EXPECT_EQ(r->_mask, r->HITBOX);
    r->setRegionSize(100, 50);  // no body to rebuild: the size stays
    EXPECT_EQ(r->getWidth(), 40);
    EXPECT_EQ(r->getHeight(), 30);
    // `resetSize` also leaves the width at 40.
    r->resetSize();
    EXPECT_EQ(r->getWidth(), 40);
}

TEST_F(RegionTest, TerrainIsRefusedWithoutPhysics) {
    // The fixture has `NO_PHYSICS` on, so constructing a `Terrain` throws `TextError`.
    EXPECT_THROW(tessark::models::Terrain(nullptr, 0, 0, {}, 1), runtime::TextError);
}
