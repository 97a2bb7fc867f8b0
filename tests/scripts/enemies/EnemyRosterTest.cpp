// The heavier enemies: their fire over a whole life, their coins and their deaths.
#include <cmath>
#include <vector>

#include "EnemyFixture.h"
#include "scripts/enemies/Enemy.h"
#include "scripts/enemies/TrailingEnemies.h"

namespace enemytest {
namespace {

using scripts::Enemy;

// Adds nothing to EnemyFixture; the table tests call start() again for each row to get a fresh
// engine.
class EnemyRosterTest : public EnemyFixture {};

// Never hit, each enemy fires its whole timetable and leaves silently at its timeout.
TEST_F(EnemyRosterTest, ShotsFiredOverAFullLife) {
    // One row per enemy type: its spawn x, the actor type of its shot, how many of those it should
    // make in a whole life, and the step at which it should be recycled.
    struct Case {
        int type;
        double x;
        int shot, shots, lifeSteps;
    };
    const Case cases[] = {
        {737, 480, 404, 48, 1500},  {542, 480, 404, 54, 1500}, {527, 450, 414, 32, 2000},
        {787, 400, 902, 12, 1500},  {785, 504, 404, 9, 1500},  {779, 480, 902, 32, 1500},
        {522, 460, 414, 702, 3500}, {510, 460, 414, 24, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        start();
        // Type 785 is placed by its centre at x 512, with spawnCentred learning the width from a
        // probe actor; every other type is placed by its left edge at c.x.
        Actor* e = c.type == 785 ? spawnCentred(c.type, 512, 300) : spawn(c.type, c.x, 300);
        // The limit of 4000 is above every lifeSteps in the table, so -1 would mean the enemy
        // never left.
        EXPECT_EQ(stepsUntilRecycled(e, 4000), c.lifeSteps);
        EXPECT_EQ(created(c.shot), c.shots);
        // Leaving at the timeout makes no 733 actor, while the kill tests below do count them.
        EXPECT_EQ(created(733), 0);
    }
}

TEST_F(EnemyRosterTest, CarrierLaunchesTwoEscortsBesideItself) {
    // The log is read without any step in between, so both actors of type 504 are made while 527
    // is being created.
    spawn(527, 450, 300);
    std::vector<testsupport::Creation> escorts;
    for (const auto& c : s->creations)
        if (c.typeID == 504) escorts.push_back(c);
    ASSERT_EQ(escorts.size(), 2u);
    // Log entries come in creation order, so the second one is 140 to the right of the first, at
    // the same height.
    EXPECT_EQ(escorts[1].x - escorts[0].x, 140);
    EXPECT_EQ(escorts[1].y, escorts[0].y);
}

// Eighteen directions 20 degrees apart: straight right and left are among them, straight down is not.
TEST_F(EnemyRosterTest, HeavyRingsHoldEighteenEvenlySpreadShots) {
    Actor* e = spawn(522, 460, 300);
    // After 251 steps exactly one ring of 18 has been made, counted from the log that start()
    // cleared.
    s->step(251);
    ASSERT_EQ(created(414), 18);
    int axes = 0;
    for (const auto& c : s->creations) {
        if (c.typeID != 414) continue;
        Actor* shot = engine().getActor(c.actorID);
        double vx = shot->getXVelocity(), vy = shot->getYVelocity();
        EXPECT_NEAR(std::hypot(vx, vy), 10, 1e-9);
        // The 1e-9 tolerance takes in the tiny x or y part that floating-point cosine and sine
        // leave at the axis directions.
        axes += (std::abs(vx) < 1e-9 || std::abs(vy) < 1e-9);
    }
    EXPECT_EQ(axes, 2);
    // The ring comes well before this type's timeout of 3500 steps in the table above.
    EXPECT_FALSE(e->recycled);
}

// The death burst's coin for 787 and the reward drop's coin for 542 follow "Multipier".
TEST_F(EnemyRosterTest, MultiplierCoins) {
    struct Case {
        // The bounty and bonus fields are the expected counts of 731 and 733 actors after the hit.
        double multiplier;  // negative: unset
        int bounty, bonus;
    };
    for (int type : {787, 542}) {
        // The rows sit on both sides of each threshold: 4.9 against 5, and 9.95 against 10.
        for (const Case& c : {Case{-1, 0, 0}, Case{4.9, 0, 0}, Case{5, 1, 0}, Case{9.95, 1, 1}, Case{10, 0, 1}}) {
            SCOPED_TRACE(testing::Message() << type << " at " << c.multiplier);
            start();
            if (c.multiplier >= 0) setNumber("Multipier", c.multiplier);
            setNumber("Weapon slot 1 dmg", 30);
            setNumber("torp dmg", 80);
            Actor* e = spawn(type, 400, 300);
            s->step(25);
            // Counting from this mark leaves out the shots fired in the first 25 steps.
            std::size_t mark = s->creations.size();
            // 787 dies of a main-gun hit; 542 loses 80 to a torpedo (reward drop) and dies.
            hitOnce(type == 787 ? MAIN_GUN_SHOT : TORPEDO, e, scriptOf<Enemy>(e)->_HP);
            stepsUntilRecycled(e, 100);
            // 542 is expected to make one more 733 in every row; at 9.95, for example, it expects
            // one 731 and two 733.
            int deathCoin = type == 542 ? 1 : 0;
            EXPECT_EQ(created(731, mark), c.bounty);
            EXPECT_EQ(created(733, mark), c.bonus + deathCoin);
        }
    }
}

TEST_F(EnemyRosterTest, TrailingEnemyDrainsTheShieldAndSurvives) {
    setNumber("Shield", 60);
    Actor* e = spawn(925, 480, 300);
    // Setting the facing before the contact shows up later as a y velocity of 45.
    scriptOf<scripts::TrailingEnemy>(e)->_facingvector = 90;
    Actor* ship = touch(SHIP, e);
    // The loop stops once "Shield" reaches -40, a fall of 100 from 60, and the enemy still
    // survives it.
    for (int i = 0; i < 5 && number("Shield") > -40; ++i) s->step();
    EXPECT_EQ(number("Shield"), -40);
    EXPECT_FALSE(e->recycled);
    engine().recycleActor(ship);
    s->step(20);
    EXPECT_NEAR(e->getYVelocity(), 45, 1e-9);
    EXPECT_GT(created(442), 0);
}

TEST_F(EnemyRosterTest, TrailingEnemyIgnoresTheLaserAndDiesInThreeHundredMs) {
    setNumber("weapon slot 1s dmg", 10);
    setNumber("Weapon slot 1 dmg", 10);
    Actor* e = spawn(925, 480, 300);
    auto* enemy = scriptOf<Enemy>(e);
    Actor* laser = touch(LASER_SHOT, e);
    s->step(3);
    // After three steps on the laser the hit points stay at 10, the same amount that one main-gun
    // shot then removes.
    EXPECT_EQ(enemy->_HP, 10);
    engine().recycleActor(laser);
    Actor* shot = touch(MAIN_GUN_SHOT, e);
    for (int n = 0; n < 3 && enemy->_HP > 0; ++n) s->step();
    // The main-gun shot is still alive after the kill, so this enemy does not consume it.
    EXPECT_FALSE(shot->recycled);
    engine().recycleActor(shot);
    // 30 steps match the test's 300 ms at 10 ms per step.
    EXPECT_EQ(stepsUntilRecycled(e), 30);
    EXPECT_EQ(created(263), 1);
    EXPECT_EQ(created(733), 0);
}

TEST_F(EnemyRosterTest, BurstEnemyDiesWithTwoCoinsAShakeAndABigExplosion) {
    setNumber("Weapon slot 1 dmg", 400);
    Actor* e = spawn(510, 460, 300);
    s->step(3);
    std::size_t mark = s->creations.size();
    touch(MAIN_GUN_SHOT, e);
    // Two steps are enough for the contact, the 400-damage kill and the start of the shake.
    s->step(2);
    EXPECT_TRUE(engine().isShaking);
    EXPECT_EQ(created(733, mark), 3);  // the reward drop's and the burst's two
    EXPECT_EQ(created(854, mark), 1);
    EXPECT_EQ(created(144, mark), 1);
    // The big explosion's blast debris would leave shaking explosions of its own.
    for (std::size_t i = mark; i < s->creations.size(); ++i)
        if (s->creations[i].typeID == 858) engine().recycleActor(engine().getActor(s->creations[i].actorID));
    // Counted from after the debris is removed; the enemy is recycled 19 steps later.
    EXPECT_EQ(stepsUntilRecycled(e), 19);
    EXPECT_EQ(created(205, mark), 1);
}

TEST_F(EnemyRosterTest, BurstEnemyContactTakesOnlyShieldAboveFifteen) {
    setNumber("Shield", 40);
    setNumber("hull", 100);
    Actor* e = spawn(510, 460, 300);
    Actor* ship = touch(SHIP, e);
    for (int i = 0; i < 10 && number("Shield") > 10; ++i) s->step();
    // The three extra steps after "Shield" reaches 10 show that the contact takes nothing more,
    // and "hull" is never touched.
    s->step(3);
    EXPECT_EQ(number("Shield"), 10);
    EXPECT_EQ(number("hull"), 100);
    EXPECT_FALSE(e->recycled);
    engine().recycleActor(ship);
}

TEST_F(EnemyRosterTest, BurstEnemyPuffsOnlyWhileClimbingFast) {
    spawn(510, 460, 300);
    s->step(300);
    // 300 steps in, exactly 21 actors of type 512 have been made.
    EXPECT_EQ(created(512), 21);
}

TEST_F(EnemyRosterTest, TwinColumnAimEventFiresThreeShotsAlongOneAim) {
    Actor* e = spawn(779, 480, 300);
    // The aim point is straight below the enemy's centre, so every shot should move only along y,
    // at 35 per step.
    setNumber("x center", e->getXCenter());
    setNumber("y center", 600);
    // say() sends the custom event straight to the enemy's "ActorEvents_779" behavior.
    e->say("ActorEvents_779", "_customEvent_aim");
    s->step(35);
    ASSERT_EQ(created(416), 3);
    Actor* shot = engine().getActor(s->creations.back().actorID);
    EXPECT_NEAR(shot->getXVelocity(), 0, 1e-9);
    EXPECT_NEAR(shot->getYVelocity(), 35, 1e-9);
}

}  // namespace
}  // namespace enemytest
