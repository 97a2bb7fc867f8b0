// The spiral bosses (spiral-stream boss 746, survival spiral boss 1046): the
// fourteen seconds of their one-pass timeline, the mission boss that cannot die,
// and the survival copy's death.
#include <map>
#include <numbers>

#include "BossTest.h"
#include "scripts/bosses/SpiralBosses.h"

namespace {

using namespace bosstest;
using scripts::bosses::SpiralBoss;

class SpiralTest : public BossTest {
protected:
    SpiralBoss* b = nullptr;
    struct Point {
        double x, y;
    };
    std::map<int, Point> centreAt;  // the boss's centre while the timers of a step run

    SpiralBoss* spawnSpiral(int type, int scene) {
        enter(scene);
        b = spawn<SpiralBoss>(type, 360, 9450);
        return b;
    }
    void follow(int steps) {
        for (int i = 0; i < steps; ++i) {
            if (actor->isAlive()) centreAt[now() + 1] = {actor->getXCenter(), actor->getYCenter()};
            run(1);
        }
    }
    // Where the shots left from, against the boss's centre (the engine places new
    // actors on whole pixels, rounding down).
    std::vector<double> offsets(const std::vector<Shot>& shots) {
        std::vector<double> out;
        for (const Shot& m : shots) out.push_back(std::ceil(m.madeX - centreAt[m.step].x - 1e-9));
        return out;
    }
};

TEST_F(SpiralTest, BothClimbInLaunchEmittersFireTheirVolleysAndClimbAway) {
    for (auto [type, scene] : {std::pair{746, MISSION_2}, std::pair{1046, SURVIVAL}}) {
        SCOPED_TRACE(type);
        s.reset();
        SetUp();
        ASSERT_TRUE(spawnSpiral(type, scene));
        EXPECT_EQ(actor->getYVelocity(), -24);
        EXPECT_EQ(actor->getAnimation(), "unit");
        EXPECT_NEAR(actor->getAngle(), std::numbers::pi, 1e-9);
        EXPECT_EQ(b->_inistep, b->_HP);
        follow(140);
        EXPECT_EQ(actor->getYVelocity(), -14);
        // Sparks every 50 ms while climbing faster than 14: two puffs a tick, the left
        // one 80 to 100 px left of the centre, the right one 70 to 90 px right.
        std::vector<int> sparkTicks;
        for (int t = 5; t <= 135; t += 5) sparkTicks.push_back(t);
        EXPECT_EQ(stepsOf(512), sparkTicks);
        auto dx = offsets(of(512));
        for (std::size_t i = 0; i < dx.size(); ++i) {
            auto [low, high] = i % 2 == 0 ? std::pair{-100.0, -80.0} : std::pair{70.0, 90.0};
            EXPECT_TRUE(dx[i] >= low && dx[i] <= high) << dx[i];
        }
        follow(1400 - now());
        EXPECT_EQ(count(512, 136), 0);  // none at -14 or slower, none on the climb away

        auto emitters = of(719);
        ASSERT_EQ(emitters.size(), 4u);
        EXPECT_EQ(stepsOf(719), (std::vector<int>{300, 400, 500, 600}));
        EXPECT_EQ(offsets(emitters), (std::vector<double>{-70, 50, -70, 50}));
        EXPECT_EQ(angles(emitters), (std::vector<double>{90, 90, 100, 80}));
        for (const Shot& m : emitters) EXPECT_NEAR(m.strength, 10, 1e-9);

        // Crossing volleys at 10 s and, armed at 2 s from inside the task pass, 12 s
        // one step early; each step asks for the next 100 ms later, so 90 ms apart.
        EXPECT_EQ(stepsOf(416), (std::vector<int>{1000, 1009, 1018, 1027, 1036, 1199, 1208, 1217, 1226, 1235}));
        EXPECT_EQ(count(416), 80);
        auto step1 = of(416, 1000, 1000);
        EXPECT_EQ(angles(step1), (std::vector<double>{90, 75, 60, 45, 90, 105, 120, 135}));
        EXPECT_EQ(offsets(step1), (std::vector<double>{-100, -100, -100, -100, 100, 100, 100, 100}));
        EXPECT_EQ(stepsOf(408), (std::vector<int>{1100, 1109, 1118, 1127, 1136, 1299, 1308, 1317, 1326, 1335}));
        EXPECT_EQ(count(408), 70);
        auto round1 = of(408, 1100, 1100);
        EXPECT_EQ(angles(round1), (std::vector<double>{135, 120, 105, 90, 75, 60, 45}));
        EXPECT_EQ(offsets(round1), std::vector<double>(7, -20));
        for (const Shot& m : of(416)) EXPECT_NEAR(m.strength, 25, 1e-9);
        for (const Shot& m : of(408)) EXPECT_NEAR(m.strength, 25, 1e-9);
        // Every step leaves from where the boss is then: the sway moves the guns.
        EXPECT_GT(std::abs(centreAt[1036].x - centreAt[1000].x), 1);
        EXPECT_EQ(offsets(of(416, 1036, 1036)), offsets(step1));
        EXPECT_EQ(actor->getYVelocity(), -8);
        EXPECT_EQ(actor->getAnimation(), "Animation 0");
    }
}

TEST_F(SpiralTest, TheSpiralStreamBossCannotDieAndIsRemovedFarAboveTheView) {
    enter(MISSION_2);
    b = spawn<SpiralBoss>(746, 360, 700);  // in the headless view, whose top is 0
    ASSERT_TRUE(b);
    run(10);
    s->drawn.clear();
    b->_HP = -100;
    setGame("Shield", 40);
    Actor* ship = make(2);
    touch({ship});
    EXPECT_EQ(gameNumber("Shield"), 40);  // no contact damage without hit points
    run(1400 - now());
    EXPECT_EQ(b->_HP, -100);
    EXPECT_EQ(gameNumber("killkill"), 0);
    EXPECT_EQ(count(854) + count(265), 0);
    EXPECT_EQ(count(719), 4);
    EXPECT_EQ(count(416), 80);
    EXPECT_EQ(count(408), 70);
    EXPECT_TRUE(s->drawn.empty());  // no HP display
    // A coin per further 100 lost, below zero too.
    EXPECT_EQ(count(733), 1);
    b->_HP = -200;
    run(3);
    EXPECT_EQ(count(733), 2);

    // Climbing at 80 px/s from 13.3 s, it passes two screen heights above the view.
    double limit = b->getScreenY() - 2.0 * b->getScreenHeight();
    double top = actor->getY(false);
    while (actor->isAlive() && now() < 4000) {
        top = actor->getY(false);
        run(1);
    }
    EXPECT_FALSE(actor->isAlive());
    EXPECT_GT(now(), 1330);
    EXPECT_NEAR(top, limit, 0.8);  // gone in the step that takes it past the line
}

TEST_F(SpiralTest, TheSurvivalSpiralBossLatchesTorpedoesShowsItsHitPointsAndDies) {
    ASSERT_TRUE(spawnSpiral(1046, SURVIVAL));
    EXPECT_EQ(b->_HP, 1000);
    setGame("torp dmg", 100);
    run(20);
    Actor* t1 = make(25);
    Actor* t2 = make(811);
    touch({t1, t2});
    EXPECT_EQ(b->_HP, 900);  // a group-11 and a group-4 torpedo in one latch period cost once
    EXPECT_TRUE(t1->isAlive());
    EXPECT_TRUE(t2->isAlive());

    s->drawn.clear();
    b->_HP = 995;
    run(1);
    EXPECT_TRUE(drewHp("100", 150));
    EXPECT_TRUE(drewHp("%", 210));

    s->engine().setGameAttribute("bossalive", runtime::Value(true));
    made.clear();
    int d = kill(b);
    EXPECT_EQ(gameNumber("killkill"), 1);
    run(99);
    EXPECT_TRUE(Script::asBoolean(s->engine().getGameAttribute("bossalive")));
    run(1);
    EXPECT_FALSE(Script::asBoolean(s->engine().getGameAttribute("bossalive")));
    EXPECT_EQ(now() - d, 100);
    run(330);
    EXPECT_EQ(count(854), 15);
    EXPECT_EQ(count(265), 5);
    EXPECT_EQ(count(997) + count(999), 0);
    EXPECT_FALSE(actor->isAlive());
}

}  // namespace
