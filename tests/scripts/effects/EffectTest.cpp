// The explosions, debris, flashes and sparks on the generated content: what each
// leaves behind, its shakes, its tweens at sample times and when it ends.
#include <cmath>
#include <vector>

#include "scripts/shots/ShotFixture.h"

namespace {

using namespace shottest;

// Adds read-only helpers over the fixture's engine and creation log. Each test builds effects with
// create and then advances the shared simulation s, where one step is 10 ms: the banner table's
// 100 ms is step 10.
class EffectTest : public ShotFixture {
protected:
    double shakeIntensity() { return s->engine().shakeIntensity; }
    // Reports 0 whenever the engine is not shaking, so a timer left over from a finished shake
    // never counts as an active shake; the checks after stopShakingScreen and at the end of the
    // hit flash test rely on this.
    int shakeLeftMs() { return s->engine().isShaking ? s->engine().shakeTimer : 0; }
    // The returned pointers point into s->creations, so they are read straight after the creations
    // they describe, before anything more is created or the log is cleared.
    std::vector<const testsupport::Creation*> all(int type) const {
        std::vector<const testsupport::Creation*> out;
        for (const auto& c : s->creations)
            if (c.typeID == type) out.push_back(&c);
        return out;
    }
};

// Each effect as the game describes it; a sample is (steps after creation, alpha, x scale).
struct Sample {
    int step;
    double alpha, scale;
};
struct Expected {
    int type;
    int lifeSteps;  // 0: lives on
    double shake;   // intensity; 0: none
    std::vector<Sample> samples;
};

const Expected EFFECTS[] = {
    {203, 40, 0.03, {{39, 1, 1}}},
    {205, 40, 0.01, {{39, 1, 1}}},
    {207, 40, 0, {{39, 1, 1}}},
    {209, 40, 0, {{39, 1, 1}}},
    {512, 65, 0, {{10, 1 - 0.1 / 0.65, 1.25}, {20, 1 - 0.2 / 0.65, 1.5}}},
    {442, 45, 0, {{20, 0.6, 1}, {44, 1 - 0.44 / 0.5, 1}}},
    {446, 65, 0, {{10, 1 - 0.1 / 0.7, 2}, {20, 1 - 0.2 / 0.7, 3}}},
    {854, 60, 0.01, {{59, 1, 1}}},
    {622, 100, 0, {{50, 0.5, 1}}},
    {76, 40, 0, {{0, 0.6, 1}, {20, 0.6 * 0.25, 1.5}}},
    {74, 70, 0, {{35, 1, 1.7}, {50, 1, 2}, {60, 0.25, 2.2}}},
    {58, 10, 0, {{9, 1, 1}}},
    {892, 10, 0, {{9, 1, 1}}},
    {88, 70, 0, {{69, 1, 1}}},
    {130, 100, 0, {{50, 0.25, 1}}},
    {80, 70, 0, {{30, 0.25, 1}, {60, 0, 1}}},
    {82, 70, 0, {{30, 0.25, 1}}},
    {84, 70, 0, {{30, 0.25, 1}}},
    {809, 25, 0, {{10, 0.6, 1}}},
    {801, 50, 0, {{0, 1, 0.4}, {5, 0.5, 0.4}, {10, 0, 0.4}}},
    {29, 100, 0, {{40, 0.25, 1}}},
    {27, 100, 0, {{35, 0.25, 1}}},
    {755, 16, 0, {{5, 1 - 0.05 / 0.15, 1}}},
    {935, 50, 0, {{25, 0.6, 1}}},
    {706, 0, 0, {{0, 0, 1}, {100, 0.5, 1}, {200, 1, 1}}},
};

TEST_F(EffectTest, EveryEffectFadesGrowsShakesAndEndsAsItsRowSays) {
    for (const Expected& e : EFFECTS) {
        SCOPED_TRACE("effect " + std::to_string(e.type));
        // Clears the previous row's shake so it cannot satisfy or spoil this row's shake check.
        s->engine().stopShakingScreen();
        Actor* a = create(e.type);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(shakeIntensity() == e.shake && shakeLeftMs() > 0, e.shake != 0);
        int stepped = 0;
        for (const Sample& sample : e.samples) {
            // Steps only the gap since the previous sample, so each sample lands at its absolute
            // step count.
            s->step(sample.step - stepped);
            stepped = sample.step;
            EXPECT_NEAR(a->alpha, sample.alpha, 1e-9) << "at step " << sample.step;
            EXPECT_NEAR(a->realScaleX, sample.scale, 1e-9) << "at step " << sample.step;
        }
        // For rows that live on, 300 extra steps show that no timer ends the effect, and it is
        // then recycled so it does not linger into the next row.
        if (e.lifeSteps == 0) {
            s->step(300);
            EXPECT_TRUE(a->isAlive());
            s->engine().recycleActor(a);
            continue;
        }
        // Stops one step short of the lifetime, then takes the last step. For 203 (40 steps,
        // sampled at 39) this steps 0 more, sees it alive, then one step ends it.
        s->step(e.lifeSteps - 1 - stepped);
        EXPECT_TRUE(a->isAlive());
        s->step();
        EXPECT_FALSE(a->isAlive());
    }
}

TEST_F(EffectTest, TurnsDrawWholeDegreesInTheirRanges) {
    struct Turn {
        int type;
        int lo, hi;
    };
    for (const Turn& t : {Turn{854, 1, 359}, Turn{207, -180, 180}, Turn{209, -180, 180}, Turn{512, 1, 359},
                          Turn{442, 1, 359}, Turn{446, 1, 359}}) {
        SCOPED_TRACE("effect " + std::to_string(t.type));
        // A hundred creations sample the random turn. Recycling each one keeps the pool from
        // growing.
        for (int i = 0; i < 100; ++i) {
            Actor* a = create(t.type);
            double degrees = a->getAngleInDegrees();
            EXPECT_NEAR(degrees, std::round(degrees), 1e-6);
            EXPECT_GE(std::round(degrees), t.lo);
            EXPECT_LE(std::round(degrees), t.hi);
            s->engine().recycleActor(a);
        }
    }
}

TEST_F(EffectTest, BigExplosionThrowsThreeFireDebrisAndOneBlastDebrisFromItsCentre) {
    Actor* big = create(854, 420, 230);
    double cx = big->getXCenter(), cy = big->getYCenter();
    auto fire = all(856);
    auto blast = all(858);
    ASSERT_EQ(fire.size(), 3u);
    ASSERT_EQ(blast.size(), 1u);
    for (const auto* c : fire) {
        EXPECT_EQ(corner(*c), std::make_pair(cx, cy));
        EXPECT_EQ(c->layerID, s->engine().getMiddleLayer());
    }
    EXPECT_EQ(corner(*blast[0]), std::make_pair(cx, cy));
    EXPECT_EQ(blast[0]->layerID, s->engine().getTopLayer());
    // The explosion is logged before the debris it throws.
    EXPECT_EQ(s->creations.front().typeID, 854);
}

TEST_F(EffectTest, DebrisLeavesItsTrailUntilItEndsOrLeavesThePlayfield) {
    struct Case {
        int type;
        double x;       // left x at creation
        double xSpeed;  // replaces the random throw (0: straight down)
        int trail;      // explosions left behind
        int lifeSteps;
    };
    // The band is 315 to 685: both edges keep the debris, while 300 and 690 end it in its first
    // step. At 50 the debris moves 5 px a step, so from 500 it is at 685 after 37 steps and at 690
    // in the 38th. Trails come every 100 ms for 856, so its 38 steps leave 3.
    const Case cases[] = {
        {856, 500, 0, 6, 60},  // a trail explosion every 100 ms, the last one at 600 ms
        {858, 500, 0, 3, 60},  // every 200 ms
        {856, 500, 50, 3, 38}, // 5 px a step: past 685 in its 38th step
        {858, 650, 50, 0, 8},
        {856, 300, 0, 0, 1},   // outside the band from the start
        {858, 690, 0, 0, 1},
        {856, 315, 0, 6, 60},  // on the band's edge it stays
        {858, 685, 0, 3, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("debris " + std::to_string(c.type) + " at " + std::to_string(c.x));
        Actor* debris = create(c.type, c.x, 300);
        // Fixes the left x and overrides the random velocity so the path depends only on the case.
        debris->setX(c.x);
        debris->setXVelocity(c.xSpeed);
        // Falling straight down keeps x fixed, so only the lifetime ends those cases; horizontal
        // cases get no vertical motion.
        debris->setYVelocity(c.xSpeed == 0 ? 20 : 0);
        // Empties the log so that only the trail explosions are counted below.
        s->creations.clear();
        EXPECT_EQ(stepsUntilGone(debris, 100), c.lifeSteps);
        int trailType = c.type == 856 ? 207 : 205;
        EXPECT_EQ(created(trailType), c.trail);
        EXPECT_EQ(int(s->creations.size()), c.trail);
        for (const auto& made : s->creations) EXPECT_EQ(made.layerID, s->engine().getBottomLayer());
    }
}

TEST_F(EffectTest, DebrisIsThrownAtAWholeSpeedInItsRange) {
    struct Throw {
        int type;
        double lo, hi;
    };
    // The 622 range is 2 to 2, so its speed must be exactly 2.
    for (const Throw& t : {Throw{856, 5, 50}, Throw{858, 5, 30}, Throw{622, 2, 2}}) {
        for (int i = 0; i < 100; ++i) {
            Actor* a = create(t.type);
            double speed = std::hypot(a->getXVelocity(), a->getYVelocity());
            EXPECT_GE(speed, t.lo - 1e-9);
            EXPECT_LE(speed, t.hi + 1e-9);
            EXPECT_NEAR(speed, std::round(speed), 1e-9);
            // The debris piece flies between 10 and 190 degrees, through straight down.
            if (t.type == 622) {
                double degrees = std::atan2(a->getYVelocity(), a->getXVelocity()) * 180 / M_PI;
                // atan2 gives (-180, 180]; moving angles below -90 up by 360 makes the allowed arc
                // 10 to 190 one continuous interval.
                if (degrees < -90) degrees += 360;
                EXPECT_GE(degrees, 10 - 1e-6);
                EXPECT_LE(degrees, 190 + 1e-6);
            }
            s->engine().recycleActor(a);
        }
    }
}

TEST_F(EffectTest, SequencesBurstAroundThemselvesAndEachShakingExplosionReplacesTheShake) {
    struct Case {
        int type;
        int bursts[7];  // creations per burst, every 200 ms from 100 ms then every 100 ms
        int total;
        int lifeSteps;
    };
    // Bursts beyond lifeSteps are skipped. For 525 (90 steps) that leaves five bursts of 2, giving
    // 10. For 514 two bursts of 3 follow, giving 16.
    const Case cases[] = {{525, {2, 2, 2, 2, 2, 0, 0}, 10, 90}, {514, {2, 2, 2, 2, 2, 3, 3}, 16, 110}};
    const int burstSteps[] = {10, 30, 50, 70, 90, 100, 110};
    for (const Case& c : cases) {
        SCOPED_TRACE("sequence " + std::to_string(c.type));
        Actor* seq = create(c.type, 500, 300);
        // Creating a sequence starts a low shake of 0.006 lasting 1000 ms.
        EXPECT_DOUBLE_EQ(shakeIntensity(), 0.006);
        EXPECT_EQ(shakeLeftMs(), 1000);
        s->creations.clear();
        int stepped = 0, madeBefore = 0;
        for (int b = 0; b < 7 && burstSteps[b] <= c.lifeSteps; ++b) {
            // Steps to one before the burst to show nothing comes early, then one step to see the
            // whole burst.
            s->step(burstSteps[b] - 1 - stepped);
            EXPECT_EQ(int(s->creations.size()), madeBefore) << "before burst " << b;
            s->step();
            madeBefore += c.bursts[b];
            EXPECT_EQ(int(s->creations.size()), madeBefore) << "burst " << b;
            stepped = burstSteps[b];
            // Every burst ends with a shaking explosion: the long low shake is cut short.
            EXPECT_DOUBLE_EQ(shakeIntensity(), 0.01) << "burst " << b;
            EXPECT_GT(shakeLeftMs(), 150);
            EXPECT_LE(shakeLeftMs(), 200);
        }
        EXPECT_EQ(int(s->creations.size()), c.total);
        EXPECT_FALSE(seq->isAlive());
        // The per-type counts add up to the totals: 525 makes 3 + 7 = 10 and 514 makes 1 + 5 + 10
        // = 16.
        EXPECT_EQ(created(203), c.type == 514 ? 1 : 0);
        EXPECT_EQ(created(207), c.type == 514 ? 5 : 3);
        EXPECT_EQ(created(205), c.type == 514 ? 10 : 7);
    }
}

TEST_F(EffectTest, BurstsArePlacedFromTheSequenceAsItStands) {
    Actor* seq = create(525, 500, 300);
    double x = seq->getX(), y = seq->getY(), cx = seq->getXCenter(), cy = seq->getYCenter();
    s->creations.clear();
    s->step(10);
    ASSERT_EQ(s->creations.size(), 2u);
    // Burst A: a small explosion left of the centre, a shaking one 30 to 60 px left of the corner.
    EXPECT_EQ(s->creations[0].typeID, 207);
    EXPECT_EQ(corner(s->creations[0]), std::make_pair(cx - 30, cy));
    EXPECT_EQ(s->creations[1].typeID, 205);
    auto [sx, sy] = corner(s->creations[1]);
    EXPECT_GE(sx, x - 60);
    EXPECT_LE(sx, x - 30);
    EXPECT_EQ(sy, cy - 20);
    // Burst B, moved: its first explosion follows the sequence to its new corner.
    seq->setX(x + 40);
    seq->setY(y + 10);
    s->creations.clear();
    s->step(20);
    ASSERT_EQ(s->creations.size(), 2u);
    EXPECT_EQ(corner(s->creations[0]), std::make_pair(x + 40 - 30, y + 10 - 10));
    EXPECT_EQ(s->creations[0].layerID, s->engine().getMiddleLayer());
}

// The hit flash 303 sticks to the ship, so the ship's place is set first. Its 1500 ms shake at
// 0.015 is replaced after 200 ms by a 200 ms shake at 0.01, which is over 20 steps later.
TEST_F(EffectTest, AShakingExplosionCutsALongerShakeShort) {
    set("x of ship", 400);
    set("y of ship", 300);
    create(303, 340, 265);
    EXPECT_DOUBLE_EQ(shakeIntensity(), 0.015);
    EXPECT_EQ(shakeLeftMs(), 1500);
    s->step(20);
    create(205);
    EXPECT_DOUBLE_EQ(shakeIntensity(), 0.01);
    EXPECT_EQ(shakeLeftMs(), 200);
    s->step(20);
    EXPECT_EQ(shakeLeftMs(), 0);
}

TEST_F(EffectTest, StreakSparkFacesItsFlight) {
    struct Case {
        double vx, vy;
        double degrees;
    };
    // Up gives 0, right 90 and down 180; a spark with no velocity ends at 90.
    for (const Case& c : {Case{0, -10, 0}, Case{10, 0, 90}, Case{0, 10, 180}, Case{0, 0, 90}}) {
        Actor* spark = create(801);
        spark->setXVelocity(c.vx);
        spark->setYVelocity(c.vy);
        s->step();
        EXPECT_NEAR(spark->getAngleInDegrees(), c.degrees, 1e-9) << c.vx << ", " << c.vy;
        s->engine().recycleActor(spark);
    }
}

TEST_F(EffectTest, ShipEffectsStickToTheShip) {
    struct Case {
        int type;
        double dx, dy;  // corner from the ship's corner after the first step
        double alpha;   // at creation
        int lifeSteps;  // 0: lives on
    };
    const Case cases[] = {
        {662, -1, -15, 0.5, 11}, {664, 0, -15, 0.6, 11}, {666, 2, -15, 1, 11}, {686, -5, -20, 0.8, 3},
        {688, -5, -20, 0.7, 3},  {690, -5, -20, 0.6, 3}, {692, -5, -20, 0.5, 3}, {303, -40, -25, 1, 200},
        {318, 16, 40, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("effect " + std::to_string(c.type));
        set("x of ship", 400);
        set("y of ship", 300);
        Actor* a = create(c.type, 380, 280);
        EXPECT_DOUBLE_EQ(a->alpha, c.alpha);
        // Before the first step the effect still stands where it was created; only stepping moves
        // it onto the ship.
        EXPECT_EQ(a->getX(), 380);
        s->step();
        EXPECT_EQ(a->getX(), 400 + c.dx);
        EXPECT_EQ(a->getY(), 300 + c.dy);
        set("x of ship", 450);
        s->step();
        if (c.lifeSteps == 0 || c.lifeSteps > 2) {
            EXPECT_EQ(a->getX(), 450 + c.dx);
        }
        if (c.lifeSteps == 0) {
            s->step(300);
            EXPECT_TRUE(a->isAlive());
            s->engine().recycleActor(a);
        } else {
            // Adds the two steps already taken: 662 lives 11 steps, so it is gone 9 steps after
            // this point.
            EXPECT_EQ(stepsUntilGone(a, 300) + 2, c.lifeSteps);
        }
    }
}

TEST_F(EffectTest, HitFlashRestartsItsSoundOnChannelTwenty) {
    // Empties the sound log so exactly the two flashes' sounds are counted.
    s->sounds.clear();
    create(303);
    s->step(5);
    create(303);
    ASSERT_EQ(s->sounds.size(), 2u);
    for (const auto& played : s->sounds) {
        EXPECT_EQ(played.channel, 20);
        EXPECT_EQ(played.soundID, 560);
    }
}

TEST_F(EffectTest, ShieldGlowSitsOnTheWingmanAndFacesTheShip) {
    struct Case {
        double shipX, shipY;  // the aim point is 20 px right of and 30 px below the ship's corner
        double degrees;
    };
    set("wingman X", 500);
    set("wingman Y", 300);
    // The glow sits at (470, 265) for the wingman at (500, 300) wherever the ship is. Its angle
    // points from the wingman to the aim point: ship (480, 170) aims at (500, 200), straight up,
    // which is 0. remainder lets 270 also match -90.
    for (const Case& c : {Case{480, 170, 0}, Case{580, 270, 90}, Case{480, 370, 180}, Case{380, 270, 270}}) {
        set("x of ship", c.shipX);
        set("y of ship", c.shipY);
        Actor* glow = create(454, 0, 0);
        // Alpha starts at 0 because the glow fades in.
        EXPECT_DOUBLE_EQ(glow->alpha, 0);
        s->step();
        EXPECT_EQ(glow->getX(), 470);
        EXPECT_EQ(glow->getY(), 265);
        EXPECT_NEAR(std::remainder(glow->getAngleInDegrees() - c.degrees, 360), 0, 1e-9) << c.shipX << ", " << c.shipY;
        s->engine().recycleActor(glow);
    }
    // Fades in over half a second and out over the next, then ends.
    Actor* glow = create(454);
    // 50 steps in, 50 steps out: 100 steps make the whole second.
    s->step(50);
    EXPECT_NEAR(glow->alpha, 1, 1e-9);
    s->step(25);
    EXPECT_NEAR(glow->alpha, 0.5, 1e-9);
    EXPECT_EQ(stepsUntilGone(glow, 100), 25);
}

TEST_F(EffectTest, SinkingSmokeEndsOnceOutOfView) {
    // At y 2000 the smoke is out of view and ends in its first step.
    Actor* smoke = create(29, 500, 2000);
    s->step();
    EXPECT_FALSE(smoke->isAlive());
    // Its timer ends with that life: the next puff lives its full second.
    s->step(50);
    Actor* again = create(29, 500, 300);
    // Living 99 more steps shows that the first puff's one-second timer did not carry over to end
    // this one.
    s->step(99);
    EXPECT_TRUE(again->isAlive());
}

TEST_F(EffectTest, ARevivedEffectStartsItsLifeAfresh) {
    Actor* smoke = create(29);
    s->step(100);
    ASSERT_FALSE(smoke->isAlive());
    Actor* again = create(29);
    // The revived smoke must get back its starting alpha and fall speed as well as a full 100-step
    // life.
    EXPECT_DOUBLE_EQ(again->alpha, 1);
    EXPECT_DOUBLE_EQ(again->getYVelocity(), 8);
    s->step(99);
    EXPECT_TRUE(again->isAlive());
    s->step();
    EXPECT_FALSE(again->isAlive());
}

}  // namespace
