// The enemy projectiles on the generated content: one table of every type's rule
// variants, then the timings, the bombs and the emitter.
#include <cmath>

#include "ShotFixture.h"

namespace {

using namespace shottest;

// The fixture sets "uhel3" to 90 for every test once the scene exists.
class EnemyShotTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        // Shot 346 flies along "uhel3": straight down keeps its left x still.
        if (s) set("uhel3", 90);
    }
};

// NONE leaves the graze values alone. SIMPLE raises "Multipier" by 0.2. NO_COMBO also sets
// "Gcombtime" to 100, and FULL also adds 1 to "grazecombo". The checks use >=, so the order
// matters.
enum Graze { NONE, SIMPLE, NO_COMBO, FULL };

// Each projectile type as the game describes it (not read back from the scripts' table).
struct Expected {
    int type;
    double scale;     // at creation (1: no grow-in)
    int shipHitSteps;  // 0: recycled on touching the ship, 5: after 50 ms
    bool absorberDebris;
    int absorberSteps;
    Graze graze;
    bool torpedo;
    bool clear;
    int bandLow, bandHigh;  // 0, 0: no band
};

const Expected SHOTS[] = {
    {404, 3, 5, false, 5, FULL, true, true, 270, 730},   {414, 2.5, 5, true, 5, FULL, true, true, 270, 730},
    {408, 2.5, 5, true, 5, FULL, true, true, 270, 730},  {41, 1, 5, true, 5, FULL, true, true, 315, 685},
    {346, 2, 0, false, 0, NO_COMBO, true, true, 315, 685}, {398, 1, 0, true, 0, NONE, false, false, 0, 0},
    {902, 2, 5, true, 5, FULL, true, true, 270, 730},    {795, 3, 5, false, 5, FULL, true, true, 315, 685},
    {418, 3, 5, false, 5, FULL, true, true, 270, 730},   {416, 3.3, 5, true, 5, FULL, true, true, 270, 730},
    {420, 1, 0, true, 0, FULL, true, true, 315, 685},    {923, 2, 5, true, 5, SIMPLE, true, true, 270, 730},
    {921, 1.5, 5, true, 5, SIMPLE, true, true, 220, 705}, {719, 3.5, 0, false, 0, SIMPLE, true, true, 270, 730},
};

TEST_F(EnemyShotTest, EveryTypeFollowsItsRowOfTheSharedRules) {
    Actor* ship = standIn(0);
    Actor* absorber = standIn(17, 200);
    Actor* zone = standIn(18, 300);
    Actor* torpedo = standIn(11, 400);
    for (const Expected& e : SHOTS) {
        SCOPED_TRACE("shot " + std::to_string(e.type));
        // Clearing the creations lets created() count only this type's sparks and explosions.
        s->creations.clear();

        // Pops in large.
        Actor* shot = create(e.type);
        ASSERT_NE(shot, nullptr);
        EXPECT_DOUBLE_EQ(shot->realScaleX, e.scale);

        // Ship hit: a spark on the ship's centre and the hull, now or 50 ms later.
        set("Shield", 99.5);
        set("hull", 40);
        touch(shot, ship);
        EXPECT_EQ(number("hull"), 0);
        const auto* spark = lastOf(80);
        ASSERT_NE(spark, nullptr);
        EXPECT_EQ(created(80), 1);
        // 0 means the shot is gone at once, and 5 means after 50 ms.
        EXPECT_EQ(stepsUntilGone(shot), e.shipHitSteps);

        // Shot absorber: debris at the shot's top-left corner, recycled now or 50 ms later.
        shot = create(e.type);
        double x = shot->getX(), y = shot->getY();
        touch(shot, absorber);
        const auto* debris = lastOf(209);
        EXPECT_EQ(debris != nullptr, e.absorberDebris);
        if (debris) {
            // The debris corner must equal the shot's position from before the touch.
            EXPECT_EQ(corner(*debris), std::make_pair(x, y));
        }
        EXPECT_EQ(stepsUntilGone(shot), e.absorberSteps);

        // Graze: counted once however often the zone is touched.
        set("Multipier", 1);
        set("Gcombtime", 7);
        set("grazecombo", 4);
        // The zone is touched twice with a step between, yet a graze counts once, so 1 goes to
        // 1.2.
        shot = create(e.type);
        touch(shot, zone);
        s->step();
        touch(shot, zone);
        EXPECT_NEAR(number("Multipier"), e.graze == NONE ? 1 : 1.2, 1e-9);
        EXPECT_EQ(number("Gcombtime"), e.graze >= NO_COMBO ? 100 : 7);
        EXPECT_EQ(number("grazecombo"), e.graze == FULL ? 5 : 4);
        // The graze keeps the shot alive, so the torpedo check reuses it.
        EXPECT_TRUE(shot->isAlive());

        // Torpedo.
        touch(shot, torpedo);
        EXPECT_EQ(!shot->isAlive(), e.torpedo);
        if (shot->isAlive()) s->engine().recycleActor(shot);

        // Screen clear: a small explosion at the shot's top-left corner.
        shot = create(e.type);
        set("killkill", 1);
        // One step under "killkill" clears; resetting it keeps later shots alive.
        s->step();
        set("killkill", 0);
        EXPECT_EQ(!shot->isAlive(), e.clear);
        EXPECT_EQ(created(207), e.clear ? 1 : 0);
        if (shot->isAlive()) s->engine().recycleActor(shot);

        // Side band on the rounded left x: a bound itself stays.
        if (e.bandHigh == 0) continue;
        // Left x values round before the check. With band 270..730, 269.4 rounds to 269 and goes,
        // 269.6 rounds to 270 and stays, 730.4 stays, and 730.6 rounds to 731 and goes.
        const double lefts[] = {e.bandLow - 0.6, e.bandLow - 0.4, e.bandHigh + 0.4, e.bandHigh + 0.6};
        const bool kept[] = {false, true, true, false};
        for (int k = 0; k < 4; ++k) {
            shot = create(e.type, lefts[k]);
            s->step();
            EXPECT_EQ(shot->isAlive(), kept[k]) << "left x " << lefts[k];
            if (shot->isAlive()) s->engine().recycleActor(shot);
        }
    }
}

// Only a shield of exactly 100 leaves the hull at 40; 99.5, 100.5 and null all zero it. The shield
// itself is not changed, and six steps cover both the immediate and the 50 ms removal.
TEST_F(EnemyShotTest, OnlyAShieldOfExactlyOneHundredSparesTheHull) {
    Actor* ship = standIn(0);
    const Value shields[] = {Value(100), Value(99.5), Value(100.5), Value()};
    for (int type : {404, 420}) {
        for (const Value& shield : shields) {
            SCOPED_TRACE(std::to_string(type) + " with Shield " + shield.textOrNull());
            set("Shield", shield);
            set("hull", 40);
            Actor* shot = create(type);
            touch(shot, ship);
            EXPECT_EQ(number("hull"), shield == Value(100) ? 40 : 0);
            EXPECT_TRUE(get("Shield") == shield);
            s->step(6);
            EXPECT_FALSE(shot->isAlive());
        }
    }
}

// Each touch in a new step adds a spark with a whole x offset of at most 3 from the ship's centre.
TEST_F(EnemyShotTest, SparksLandWithinThreePixelsOfTheShipsCentreAndRepeatWhileWaiting) {
    Actor* ship = standIn(0);
    set("Shield", 100);
    Actor* shot = create(404);
    for (int k = 0; k < 4; ++k) {
        touch(shot, ship);
        s->step();
    }
    EXPECT_EQ(created(80), 4);
    for (const auto& c : s->creations) {
        if (c.typeID != 80) continue;
        auto [x, y] = corner(c);
        double dx = x - ship->getXCenter(), dy = y - ship->getYCenter();
        EXPECT_EQ(dx, std::trunc(dx));
        EXPECT_LE(std::abs(dx), 3);
        EXPECT_LE(std::abs(dy), 3);
    }
    // The first pending recycle ends it.
    s->step();
    EXPECT_FALSE(shot->isAlive());
}

// After a torpedo removes the shot, the next create of the same type returns the same pooled
// actor, marked revived. Its graze counts once more, so 0.2 + 0.2 = 0.4 and the combo is 2.
TEST_F(EnemyShotTest, AShotRevivedFromThePoolGrazesAgain) {
    Actor* zone = standIn(18);
    Actor* torpedo = standIn(11, 200);
    set("Multipier", 0);
    set("grazecombo", 0);
    Actor* shot = create(404);
    touch(shot, zone);
    touch(shot, torpedo);
    ASSERT_FALSE(shot->isAlive());
    s->step();
    Actor* again = create(404);
    EXPECT_EQ(again, shot);
    EXPECT_TRUE(s->creations.back().revived);
    touch(again, zone);
    touch(again, zone);
    EXPECT_NEAR(number("Multipier"), 0.4, 1e-9);
    EXPECT_EQ(number("grazecombo"), 2);
}

TEST_F(EnemyShotTest, ShotsCreatedDuringAScreenClearAreClearedToo) {
    set("killkill", 1);
    // "killkill" stays 1, so a shot created a step later is cleared too, and each cleared shot
    // makes one small explosion.
    Actor* first = create(404, 400);
    s->step();
    Actor* later = create(902, 450);
    s->step();
    EXPECT_FALSE(first->isAlive());
    EXPECT_FALSE(later->isAlive());
    EXPECT_EQ(created(207), 2);
    EXPECT_EQ(corner(*lastOf(207)), std::make_pair(450.0, 300.0));
}

// The angle here equals the motion direction minus 90: direction 45 gives -45 and direction 0
// gives -90. Type 902 turns once and keeps -45 after the turn to 90, while 416 follows to 0.
TEST_F(EnemyShotTest, MotionTurnOnceOrEveryStep) {
    Actor* once = create(902);
    Actor* always = create(416, 600);
    Actor* right = create(414, 400);
    once->applyImpulseInDirection(45, 10);
    always->applyImpulseInDirection(45, 10);
    right->applyImpulseInDirection(0, 10);
    s->step();
    EXPECT_NEAR(once->getAngleInDegrees(), -45, 1e-9);
    EXPECT_NEAR(always->getAngleInDegrees(), -45, 1e-9);
    EXPECT_NEAR(right->getAngleInDegrees(), -90, 1e-9);
    once->setVelocity(90, 10);
    always->setVelocity(90, 10);
    s->step();
    EXPECT_NEAR(once->getAngleInDegrees(), -45, 1e-9);
    EXPECT_NEAR(always->getAngleInDegrees(), 0, 1e-9);
}

// 795 is still at scale 3 after one step, near 2 after 100 more, and at exactly 1 after 101 more.
TEST_F(EnemyShotTest, GrowInStartsAfterTenMillisecondsAndEndsOnTime) {
    Actor* heavy = create(795);
    s->step();
    EXPECT_DOUBLE_EQ(heavy->realScaleX, 3);
    s->step(100);
    EXPECT_NEAR(heavy->realScaleX, 2, 0.02);
    s->step(101);
    EXPECT_DOUBLE_EQ(heavy->realScaleX, 1);
}

TEST_F(EnemyShotTest, SelfMovingShots) {
    // 41 and 420 hang for 100 ms, then fly at the point (20, 30) from the ship's corner.
    for (int type : {41, 420}) {
        Actor* shot = create(type);
        set("x of ship", shot->getXCenter() - 20);
        set("y of ship", shot->getYCenter() - 30);
        s->step(9);
        EXPECT_EQ(shot->getXVelocity(), 0);
        s->step();
        EXPECT_DOUBLE_EQ(shot->getXVelocity(), type == 41 ? 15 : 20);
        EXPECT_NEAR(shot->getYVelocity(), 0, 1e-12);
        EXPECT_TRUE(shot->killLeaveScreen);
    }
    // 346 flies along "uhel3" at once; 398 starts falling at 50 ms.
    Actor* along = create(346);
    // With "uhel3" at 90 from SetUp, 346 moves straight down at 14 from creation.
    EXPECT_NEAR(along->getYVelocity(), 14, 1e-12);
    Actor* falling = create(398);
    EXPECT_FALSE(falling->killLeaveScreen);
    // After 5 steps, 398 falls at 70 with an x drift within ±2, and only then leaves the screen
    // for good.
    s->step(5);
    EXPECT_EQ(falling->getYVelocity(), 70);
    EXPECT_GE(falling->getXVelocity(), -2);
    EXPECT_LE(falling->getXVelocity(), 2);
    EXPECT_TRUE(falling->killLeaveScreen);
}

// At step 300 the bomb makes eight 418 shots at its left x and centre y, at speed 10, in the fan's
// order. It stops moving sideways and is gone 10 steps later.
TEST_F(EnemyShotTest, BurstBombFansEightShotsDownwardFromItsLeftEdge) {
    Actor* bomb = create(923);
    s->step(299);
    EXPECT_EQ(created(418), 0);
    double left = bomb->getX(), middle = bomb->getYCenter();
    s->step();
    ASSERT_EQ(created(418), 8);
    const double fan[] = {55, 125, 65, 115, 75, 105, 85, 95};
    int k = 0;
    for (const auto& c : s->creations) {
        if (c.typeID != 418) continue;
        EXPECT_EQ(corner(c), std::make_pair(left, middle));
        Actor* shot = s->engine().getActor(c.actorID);
        // 55 degrees is about 0.96 radians, giving vx ≈ 5.74 and vy ≈ 8.19.
        const double rad = fan[k++] * 0.017453292519943295;
        EXPECT_NEAR(shot->getXVelocity(), 10 * std::cos(rad), 1e-9);
        EXPECT_NEAR(shot->getYVelocity(), 10 * std::sin(rad), 1e-9);
    }
    EXPECT_EQ(bomb->getXVelocity(), 0);
    s->step(9);
    EXPECT_TRUE(bomb->isAlive());
    s->step();
    EXPECT_FALSE(bomb->isAlive());
}

TEST_F(EnemyShotTest, EnemyBombDripsAShotEveryTwoHundredMilliseconds) {
    Actor* bomb = create(921);
    s->step(300);
    // 300 steps at one shot per 20 steps make 15, each falling straight down at 25.
    EXPECT_EQ(created(408), 15);
    Actor* shot = s->engine().getActor(lastOf(408)->actorID);
    EXPECT_NEAR(shot->getYVelocity(), 25, 1e-9);
    EXPECT_NEAR(shot->getXVelocity(), 0, 1e-9);
    EXPECT_TRUE(bomb->isAlive());
}

TEST_F(EnemyShotTest, EmitterSpraysARingOfNineteenAndIsRecycledWithTheLast) {
    Actor* emitter = create(719);
    emitter->setXVelocity(3);
    emitter->setYVelocity(5);
    s->step(199);
    EXPECT_EQ(created(408), 0);
    // The spray timer is started by the 2 s timer in the same pass, so it runs in that step.
    s->step();
    EXPECT_EQ(emitter->getYVelocity(), 0);
    EXPECT_EQ(emitter->getXVelocity(), 3);
    EXPECT_EQ(created(408), 1);
    // One shot per step from 200 to 218 makes 19, and the emitter is gone in the step of the last.
    s->step(17);
    EXPECT_TRUE(emitter->isAlive());
    s->step();
    EXPECT_FALSE(emitter->isAlive());
    ASSERT_EQ(created(408), 19);
    int k = 0;
    for (const auto& c : s->creations) {
        if (c.typeID != 408) continue;
        Actor* shot = s->engine().getActor(c.actorID);
        // The ring turns 20 degrees per shot at speed 15, so shot 9 leaves at 180 with vx = -15.
        const double rad = 20 * k++ * 0.017453292519943295;
        EXPECT_NEAR(shot->getXVelocity(), 15 * std::cos(rad), 1e-9);
        EXPECT_NEAR(shot->getYVelocity(), 15 * std::sin(rad), 1e-9);
    }
}

// The early emitter is stopped at step 150, before its spray at 200. The second is created after
// step 150, so its spray starts at step 350 and makes shots through 355, six in all, before the
// torpedo stops it.
TEST_F(EnemyShotTest, EmitterStoppedBeforeItsSprayOrDuringItSpraysNoMore) {
    Actor* torpedo = standIn(11);
    Actor* early = create(719);
    s->step(150);
    touch(early, torpedo);
    Actor* during = create(719, 400);
    s->step(205);
    touch(during, torpedo);
    s->step(20);
    EXPECT_EQ(created(408), 6);
}

TEST_F(EnemyShotTest, ATorpedoThatReallyTouchesAShotRemovesIt) {
    // The torpedo waits at y 270 while the shot, 60 pixels below, is pushed up at 50 until they
    // really overlap.
    create(25, 500, 270);
    Actor* shot = create(404, 500, 330);
    shot->applyImpulseInDirection(270, 50);
    s->step(20);
    EXPECT_FALSE(shot->isAlive());
}

}  // namespace
