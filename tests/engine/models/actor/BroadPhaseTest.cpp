// The broad phase against a walk of the whole group: the same hits in the same
// order while actors are created, pooled, reused, removed and moved.
#include <algorithm>
#include <random>

#include "ActorFixture.h"
#include "engine/models/Region.h"
#include "engine/models/collision/BroadPhase.h"

namespace actortest {
namespace {

using tessark::models::GameModel;

class BroadPhaseTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        savedNoPhysics = Engine::NO_PHYSICS;
        Engine::NO_PHYSICS = true;
        engine->groups.set(GameModel::REGION_ID, std::make_shared<Group>(GameModel::REGION_ID, "Regions"));
        engine->broadPhase = std::make_unique<tessark::models::collision::BroadPhase>(2000, 2000, 64);
    }
    void TearDown() override {
        ActorTest::TearDown();
        Engine::NO_PHYSICS = savedNoPhysics;
    }

    // What the collision test finds for `a` where it stands, walking the group's whole list.
    std::vector<Actor*> walk(Actor* a, int group) {
        auto index = std::move(engine->broadPhase);
        std::vector<Actor*> hits;
        a->collideInto(group, a->realX, a->realY, hits);
        engine->broadPhase = std::move(index);
        return hits;
    }

    bool savedNoPhysics = false;
};

TEST_F(BroadPhaseTest, FollowsEveryChangeOfTwoCollidingGroups) {
    auto shots = type(5, 3), enemies = type(7, 4);
    std::mt19937 rng(20261216);
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    // Mostly on a small field so that boxes meet; now and then far out or off the scene's edge.
    auto place = [&](double& x, double& y) {
        x = pick(10) == 0 ? 1500.0 + pick(1000) : -40.0 + pick(360);
        y = pick(10) == 0 ? -300.0 + pick(200) : -40.0 + pick(360);
    };
    auto live = [&](ActorType* t) {
        std::vector<Actor*> out;
        for (Actor* m : engine->getGroup(t->groupID)->list)
            if (!m->recycled && !m->destroyed) out.push_back(m);
        return out;
    };
    // Actors without a sprite have no size of their own.
    auto sized = [](Actor* a) {
        a->cacheWidth = 24;
        a->cacheHeight = 24;
        a->resetReal(a->realX, a->realY);
    };
    auto anyOf = [&](const std::vector<Actor*>& v) { return v.empty() ? nullptr : v[std::size_t(pick(int(v.size())))]; };

    long pairs = 0;
    for (int step = 0; step < 1500; ++step) {
        // A few changes between two rounds of queries, as in one logic step of the game.
        for (int n = 1 + pick(4); n > 0; --n) {
            ActorType* t = pick(2) ? shots.get() : enemies.get();
            double x, y;
            place(x, y);
            switch (pick(7)) {
                case 0: sized(engine->createActorOfType(t, x, y, 0)); break;
                case 1: sized(engine->getRecycledActorOfTypeOnLayer(t, x, y, 0)); break;
                case 2:
                    if (Actor* a = anyOf(live(t))) engine->recycleActor(a);
                    break;
                case 3:
                    // Any member: a pooled one leaves the pool for good.
                    if (Actor* a = anyOf(engine->getGroup(t->groupID)->list)) engine->removeActor(a);
                    break;
                case 4:
                    // A short step, which mostly stays in the same cells.
                    if (Actor* a = anyOf(live(t))) a->moveActorBy(0.5 * (pick(9) - 4), 0.5 * (pick(9) - 4), nullptr);
                    break;
                default:
                    if (Actor* a = anyOf(live(t))) a->moveActorTo(x, y, nullptr);
                    break;
            }
        }
        for (auto [from, to] : {std::pair{3, 4}, std::pair{4, 3}}) {
            for (Actor* a : engine->getGroup(from)->list) {
                if (a->recycled || a->destroyed) continue;
                std::vector<Actor*> found;
                a->collideInto(to, a->realX, a->realY, found);
                ASSERT_EQ(found, walk(a, to)) << "step " << step << ", actor " << a->ID;
                pairs += long(found.size());
            }
        }
    }
    EXPECT_GT(pairs, 1000);  // the sequence really made the groups meet
}

TEST_F(BroadPhaseTest, RegionMadeAfterARemovalIsFound) {
    Actor* probe = box(1, 0, 500, 500, 10, 10);
    engine->createBoxRegion(0, 0, 100, 100);
    auto* second = engine->createBoxRegion(200, 0, 100, 100);
    EXPECT_NE(probe->collide(GameModel::REGION_ID, 50, 50), nullptr);  // the group is indexed now
    engine->removeRegion(second->ID);
    auto* third = engine->createBoxRegion(400, 0, 100, 100);
    EXPECT_EQ(probe->collide(GameModel::REGION_ID, 450, 50), third);
    EXPECT_EQ(probe->collide(GameModel::REGION_ID, 250, 50), nullptr);
}

TEST_F(BroadPhaseTest, AProbeElsewhereLeavesTheActorIndexedWhereItStands) {
    Actor* mover = box(1, 3, 100, 100, 20, 20);
    Actor* other = box(2, 4, 110, 100, 20, 20);
    ASSERT_EQ(other->collide(3, 110, 100), mover);
    // A test far away, in other cells, finds nothing and puts the mover back.
    EXPECT_EQ(mover->collide(4, 1000, 1000), nullptr);
    EXPECT_EQ(mover->realX, 100);
    EXPECT_EQ(other->collide(3, 110, 100), mover);
    EXPECT_EQ(other->collide(3, 1000, 1000), nullptr);
}

}  // namespace
}  // namespace actortest
