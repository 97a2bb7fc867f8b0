// The simple mover, the collision tests and the collision records.
#include <ostream>

#include "ActorFixture.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/collision/BroadPhase.h"
#include "runtime/Clock.h"

namespace actortest {
namespace {

using tessark::models::GameModel;

class MoveTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        collideWith1 = std::make_shared<std::vector<int>>(std::vector<int>{1});
    }
    Actor* mover(double x, double y = 50) {
        Actor* a = box(1, 0, x, y, 10, 10);
        a->groupsToCollideWith = collideWith1;
        probe = std::make_shared<ProbeMask>();
        a->set_shape(probe);
        return a;
    }
    // An obstacle whose box starts at x = 100.5 and whose mask reports bounds starting at 100.
    Actor* wall(bool solid = true) {
        Actor* w = box(2, 1, 105.5, 50, 10, 10);
        w->_mask->solid = solid;
        w->_mask->lastBounds = platform::Rectangle(100, 45, 10, 10);
        return w;
    }
    std::shared_ptr<std::vector<int>> collideWith1;
    std::shared_ptr<ProbeMask> probe;
};

TEST_F(MoveTest, FreeMoveJumpsExactly) {
    Actor* a = mover(0);
    a->moveActorBy(5.4, 0, collideWith1.get());
    EXPECT_EQ(a->realX, 5.4);

    // Without groups: exactly (dx, dy), nothing tested.
    probe->probes.clear();
    a->moveActorBy(0.25, -1.5, nullptr);
    EXPECT_EQ(a->realX, 5.65);
    EXPECT_EQ(a->realY, 48.5);
    EXPECT_TRUE(probe->probes.empty());
}

TEST_F(MoveTest, BlockedMoveStepsThenSnapsAgainstTheObstacle) {
    Actor* a = mover(90);
    Actor* w = wall();
    // Something in the regions' group that covers the way: every step probes it.
    engine->groups.set(GameModel::REGION_ID, std::make_shared<Group>(GameModel::REGION_ID, "Regions"));
    box(3, GameModel::REGION_ID, 100, 50, 200, 200);
    a->xSpeed = 7;
    a->moveActorBy(5.4, 0, collideWith1.get());
    // Destination 96 is blocked (the wall); steps of 1, 1, 1, 1, 1 probe the way, and
    // the step of 0.4 to 96 meets the wall.
    EXPECT_EQ(probe->probes, (std::vector<double>{96, 91, 92, 93, 94, 95, 96, 96}));
    EXPECT_EQ(a->realX, 100 - 5);  // bounds.x - ceil(width / 2)
    EXPECT_EQ(a->colX, 90);
    EXPECT_EQ(a->xSpeed, 0);

    ASSERT_EQ(a->simpleCollisions.size(), 1u);
    Collision* c = *a->simpleCollisions.find(0);
    EXPECT_EQ(c->otherActor, w);
    EXPECT_TRUE(c->thisFromRight);
    EXPECT_FALSE(c->thisFromLeft);
    EXPECT_TRUE(c->solidCollision);
    EXPECT_EQ(c->bounds.x, 100);
    // The partner holds the mirrored, linked record.
    ASSERT_EQ(w->simpleCollisions.size(), 1u);
    Collision* m = *w->simpleCollisions.find(0);
    EXPECT_EQ(m->thisActor, w);
    EXPECT_EQ(m->linkedCollision, c);
    EXPECT_EQ(c->linkedCollision, m);
}

TEST_F(MoveTest, SensorIsPassedButItsRecordsAreDelivered) {
    Actor* a = mover(90);
    wall(false);
    a->xSpeed = 7;
    int delivered = 0;
    bool sensor = false;
    a->collisionListeners.add([&](Collision* c, auto&) {
        ++delivered;
        sensor = c->thisCollidedWithSensor;
        EXPECT_EQ(a->getLastCollidedActor(), c->otherActor);
    });
    a->collisionListenerCount = 1;
    a->moveActorBy(5.4, 0, collideWith1.get());
    EXPECT_NEAR(a->realX, 95.4, 1e-9);
    EXPECT_EQ(a->xSpeed, 7);
    a->handleCollisionsSimple();
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(sensor);
}

TEST_F(MoveTest, OneRecordPerPairAndStalenessFlags) {
    Actor* a = mover(90);
    Actor* w = wall();
    a->moveActorBy(5.4, 0, collideWith1.get());
    a->moveActorBy(1, 0, collideWith1.get());  // pushes into the same wall again
    EXPECT_EQ(a->collisionsCount, 1);
    EXPECT_EQ(a->simpleCollisions.size(), 1u);
    EXPECT_EQ(w->simpleCollisions.size(), 1u);
    Collision* c = *a->simpleCollisions.find(0);
    EXPECT_FALSE(c->remove);
    EXPECT_FALSE(c->linkedCollision->remove);

    // Moving away flags both records; nothing is delivered.
    a->moveActorBy(-3, 0, collideWith1.get());
    c = *a->simpleCollisions.find(0);
    EXPECT_TRUE(c->remove);
    EXPECT_TRUE(c->linkedCollision->remove);
    int delivered = 0;
    a->collisionListeners.add([&](Collision*, auto&) { ++delivered; });
    a->handleCollisionsSimple();
    EXPECT_EQ(delivered, 0);

    // Found again: a fresh pair of records, unflagged and delivered; the stale pair is gone.
    a->moveActorBy(4, 0, collideWith1.get());
    ASSERT_EQ(a->simpleCollisions.size(), 1u);
    ASSERT_EQ(w->simpleCollisions.size(), 1u);
    c = (*a->simpleCollisions.begin()).value;
    EXPECT_FALSE(c->remove);
    EXPECT_FALSE(c->linkedCollision->remove);
    EXPECT_EQ(c->linkedCollision, (*w->simpleCollisions.begin()).value);
    a->handleCollisionsSimple();
    EXPECT_EQ(delivered, 1);

    // A move of (0, 0) touches nothing, not even the flags.
    a->moveActorBy(0, 0, collideWith1.get());
    EXPECT_FALSE(c->remove);
}

TEST_F(MoveTest, ListenerMovingAnActorIntoThisOneDuringDelivery) {
    // Two records in the table, then a listener moves a third actor in: its record
    // is added to the table being walked (a freed walk under the sanitizer).
    Actor* a = mover(90);
    Actor* w1 = box(2, 1, 97, 50, 4, 4);
    Actor* w2 = box(3, 1, 97, 53, 4, 4);
    Actor* c = box(4, 1, 200, 50, 10, 10);
    auto collideWith0 = std::make_shared<std::vector<int>>(std::vector<int>{0});
    a->moveActorBy(1, 0, collideWith1.get());
    ASSERT_EQ(a->simpleCollisions.size(), 2u);

    std::vector<Actor*> others;
    bool moved = false;
    a->collisionListeners.add([&](Collision* r, auto&) {
        others.push_back(r->otherActor);
        if (moved) return;
        moved = true;
        c->moveActorTo(a->realX, a->realY, collideWith0.get());
    });
    a->collisionListenerCount = 1;
    a->handleCollisionsSimple();
    ASSERT_EQ(a->simpleCollisions.size(), 3u);
    EXPECT_EQ(others, (std::vector<Actor*>{w1, w2}));  // the walk covers what was there when it began

    others.clear();
    a->handleCollisionsSimple();
    EXPECT_EQ(others, (std::vector<Actor*>{w1, w2, c}));
}

TEST_F(MoveTest, AnActorDroppedWithoutDestroyReturnsItsRecordsAndUnlinksItsPartner) {
    Actor* a = mover(90);
    Actor* w = wall();
    a->moveActorBy(5.4, 0, collideWith1.get());
    Collision* c = *a->simpleCollisions.find(0);
    ASSERT_NE(c->linkedCollision, nullptr);
    size_t pooled = Collision::recycledCollisions.size();
    (*engine->groups.find(1))->removeChild(w);
    std::erase_if(owned, [w](const auto& o) { return o.get() == w; });
    EXPECT_EQ(c->linkedCollision, nullptr) << "no link into a freed record";
    EXPECT_EQ(Collision::recycledCollisions.size(), pooled + 1);
}

// A listening actor that climbs, turned and growing as an entering boss does, is touched
// for one step by an actor that then leaves: it hears the touch as often as an unturned
// one, and nothing once the other has left.
TEST_F(MoveTest, TurnedGrowingActorHearsOneTouchLikeAnUnturnedOne) {
    auto deliveries = [&](bool turned, int touchAt) {
        runtime::ManualClock clock;
        runtime::ScopedClock useClock(clock);
        auto collideWith0 = std::make_shared<std::vector<int>>(std::vector<int>{0});
        Actor* boss = box(10, 1, 300, 900, 120, 80);
        boss->groupsToCollideWith = collideWith0;
        Actor* ship = box(11, 0, 300, 100, 10, 10);
        ship->groupsToCollideWith = collideWith1;
        std::vector<int> heard;
        int step = 0;
        boss->collisionListeners.add([&](Collision* c, auto&) {
            if (c->otherActor == ship) heard.push_back(step);
        });
        boss->collisionListenerCount = 1;
        if (turned) {
            boss->growTo(0.5, 0.5, 0);
            boss->growTo(1, 1, 4);
            boss->rotate(3.141592653589793);
        }
        boss->setYVelocity(-24);
        for (step = 0; step < touchAt + 40; ++step) {
            clock.advance(10);
            platform::Actuate::tick();
            if (step == touchAt) {
                ship->setX(boss->getXCenter());
                ship->setY(boss->getYCenter());
            }
            if (step == touchAt + 1) ship->setY(boss->realY - 1400);
            boss->innerUpdate(10, false);
            ship->innerUpdate(10, false);
        }
        boss->cancelTweens();
        (*engine->groups.find(1))->removeChild(boss);
        (*engine->groups.find(0))->removeChild(ship);
        return heard;
    };
    for (int at : {10, 40, 80, 150, 300}) {
        SCOPED_TRACE(at);
        const std::vector<int> plain = deliveries(false, at);
        EXPECT_EQ(plain, std::vector<int>{at});
        EXPECT_EQ(deliveries(true, at), plain);
    }
}

TEST_F(MoveTest, CandidatesSkipDeadDyingDestroyedPooledAndSelf) {
    Actor* a = mover(90);
    struct Case {
        const char* what;
        void (*spoil)(Actor*);
    } cases[] = {
        {"dying", [](Actor* x) { x->dying = true; }},
        {"dead", [](Actor* x) { x->dead = true; }},
        {"recycled", [](Actor* x) { x->recycled = true; }},
        {"not collidable", [](Actor* x) { x->collidable = false; }},
        {"destroyed", [](Actor* x) { x->destroy(); }},
    };
    for (const Case& k : cases) {
        Actor* w = box(9, 1, 100, 50, 10, 10);
        EXPECT_EQ(a->collide(1, 96, 50), w) << k.what;
        k.spoil(w);
        EXPECT_EQ(a->collide(1, 96, 50), nullptr) << k.what;
    }
    // Touching boxes pass the box test; the plain masks then need a real overlap.
    Actor* edge = box(10, 3, 105, 50, 10, 10);
    EXPECT_EQ(a->collideWith(edge, 95, 50), nullptr);
    EXPECT_EQ(a->collideWith(edge, 95.5, 50), edge);
}

TEST_F(MoveTest, FreeMoveTellsTheRegionsAtItsDestination) {
    engine->groups.set(GameModel::REGION_ID, std::make_shared<Group>(GameModel::REGION_ID, "Regions"));
    auto region = std::make_shared<tessark::models::Region>(engine.get(), 0, 0, tessark::models::scene::ShapeList{},
                                                            platform::Rectangle(0, 0, 20, 20));
    region->resetReal(200, 50);  // box 200..220 x 50..70
    (*engine->groups.find(GameModel::REGION_ID))->addChild(region.get());
    Actor* a = mover(90);
    a->moveActorBy(112, 0, collideWith1.get());  // lands inside the region, nothing blocks
    EXPECT_EQ(a->realX, 202);
    EXPECT_TRUE(region->containsActor(a));
}

// Where a move ended, the speeds it left and whom it met.
struct Outcome {
    double x, y, xSpeed, ySpeed;
    std::vector<int> met;
    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Outcome& r) {
        o << "at " << r.x << "," << r.y << " speed " << r.xSpeed << "," << r.ySpeed << " met";
        for (int id : r.met) o << " " << id;
        return o;
    }
};

TEST_F(MoveTest, MovesEndAlikeWithAndWithoutTheBroadPhase) {
    // With the grid, a move that meets nothing in the box it sweeps skips its probes;
    // every move must still end as the probing walk of the group list has it.
    auto grid = std::make_unique<tessark::models::collision::BroadPhase>(2000, 2000, 32);
    for (int i = 0; i < 30; ++i) {
        Actor* w = box(100 + i, 1, 40.0 + (i * 37) % 260, 40.0 + (i * 53) % 260, 12, 12);
        w->_mask->solid = i % 3 != 0;  // every third is a sensor
    }
    auto run = [&](double x, double y, double dx, double dy) {
        Actor* a = box(1, 0, x, y, 10, 10);
        a->groupsToCollideWith = collideWith1;
        a->xSpeed = a->ySpeed = 1;
        a->moveActorBy(dx, dy, collideWith1.get());
        Outcome o{a->realX, a->realY, a->xSpeed, a->ySpeed, {}};
        for (auto& [key, c] : a->simpleCollisions)
            if (c) o.met.push_back(c->otherActor->ID);
        a->destroy();
        return o;
    };
    const double moves[][2] = {{5.4, 0}, {0, -7.2}, {3.3, 4.1}, {-12, 0.5}, {0.3, 0.2}, {25, -25}};
    int blocked = 0, free = 0;
    for (double x = 0; x < 320; x += 13) {
        for (double y = 0; y < 320; y += 17) {
            for (const auto& m : moves) {
                engine->broadPhase = std::move(grid);
                Outcome withGrid = run(x, y, m[0], m[1]);
                grid = std::move(engine->broadPhase);
                Outcome withoutGrid = run(x, y, m[0], m[1]);
                ASSERT_EQ(withGrid, withoutGrid) << x << "," << y << " by " << m[0] << "," << m[1];
                (withGrid.met.empty() ? free : blocked) += 1;
            }
        }
    }
    EXPECT_GT(blocked, 20);
    EXPECT_GT(free, 1000);
}

TEST_F(MoveTest, BroadPhaseFindsWhatTheGroupWalkFinds) {
    // The same scene tested with and without the grid: same hits, same order.
    engine->broadPhase = std::make_unique<tessark::models::collision::BroadPhase>(2000, 2000, 32);
    std::vector<Actor*> walls;
    for (int i = 0; i < 40; ++i) walls.push_back(box(100 + i, 1, 20.0 + (i * 37) % 300, 30.0 + (i * 53) % 300, 12, 12));
    Actor* big = box(99, 1, 1000, 1000, 2000, 2000);  // spans the scene
    Actor* a = mover(0);
    for (double x = 0; x < 320; x += 7) {
        for (double y = 0; y < 320; y += 11) {
            std::vector<Actor*> withGrid, withoutGrid;
            a->collideInto(1, x, y, withGrid);
            auto keep = std::move(engine->broadPhase);
            a->collideInto(1, x, y, withoutGrid);
            engine->broadPhase = std::move(keep);
            ASSERT_EQ(withGrid, withoutGrid) << x << "," << y;
            ASSERT_FALSE(withGrid.empty());
            EXPECT_EQ(withGrid.back(), big);
        }
    }
    // A member that moves is found where it went.
    walls[0]->resetReal(1500, 1500);
    std::vector<Actor*> hits;
    a->collideInto(1, 1500, 1500, hits);
    EXPECT_EQ(hits.front(), walls[0]);
}

}  // namespace
}  // namespace actortest
