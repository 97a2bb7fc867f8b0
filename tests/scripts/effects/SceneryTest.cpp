// Flow scenery and the animated decorations on the generated content.
#include <cmath>
#include <algorithm>
#include <string>

#include "scripts/shots/ShotFixture.h"

namespace {

using namespace shottest;

class SceneryTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        if (s) set("flow", 0);
    }
};

TEST_F(SceneryTest, FlowSceneryFallsAtFlowPlusItsOffset) {
    struct Case {
        int type;
        double offset;
        double startSpeed;  // before the first step
        double degrees;     // turned at creation
        int lifeSteps;
    };
    const Case cases[] = {
        {910, 15, 0, 180, 3000}, {905, 15, 0, 0, 3000},   {876, 30, 0, 0, 1500},   {878, 30, 30, 180, 1500},
        {865, 30, 30, 0, 1500},  {867, 30, 30, 180, 2500}, {777, 35, 0, -180, 1500}, {775, 40, 0, 0, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scenery " + std::to_string(c.type));
        set("flow", 0);
        Actor* a = create(c.type, 0, 100);
        EXPECT_DOUBLE_EQ(a->getYVelocity(), c.startSpeed);
        EXPECT_NEAR(a->getAngleInDegrees(), c.degrees, 1e-9);
        s->step();
        EXPECT_DOUBLE_EQ(a->getYVelocity(), c.offset);
        set("flow", 20);
        s->step();
        EXPECT_DOUBLE_EQ(a->getYVelocity(), 20 + c.offset);
        set("flow", -50);  // faster upwards than the offset pushes down
        s->step();
        EXPECT_DOUBLE_EQ(a->getYVelocity(), c.offset - 50);
        // Far off screen it still moves and still ends on time.
        a->setY(-5000);
        s->step(c.lifeSteps - 4);
        EXPECT_TRUE(a->isAlive());
        EXPECT_LT(a->getY(), -5000);
        s->step();
        EXPECT_FALSE(a->isAlive());
    }
}

TEST_F(SceneryTest, DriftingObjectSlidesAgainstTheShip) {
    set("Xsp", 100);
    set("flow", 30);
    Actor* a = create(781, 500, 100);
    EXPECT_DOUBLE_EQ(a->getYVelocity(), 55);
    s->step();
    EXPECT_DOUBLE_EQ(a->getXVelocity(), -5);
    EXPECT_DOUBLE_EQ(a->getYVelocity(), 55);
    set("Xsp", 0);
    s->step();
    EXPECT_DOUBLE_EQ(a->getXVelocity(), 0);
    EXPECT_EQ(stepsUntilGone(a, 800), 698);
}

TEST_F(SceneryTest, WanderingCreatureMovesOnlyBetweenItsTimers) {
    Actor* creature = create(937, 500, 300);
    // The first move comes 4 to 8 whole seconds after creation, and the push 200 ms later
    // (its timer, set from the move's own timer, counts that step too).
    int moved = 0;
    for (int n = 1; n <= 900 && moved == 0; ++n) {
        s->step();
        if (creature->getXVelocity() != 0 || creature->getYVelocity() != 0) moved = n;
    }
    EXPECT_EQ((moved - 19) % 100, 0) << moved;
    EXPECT_GE(moved, 419);
    EXPECT_LE(moved, 819);
    s->engine().recycleActor(creature);

    // One move: faces its heading at 100 ms, is pushed along it at 200 ms, stops at 2 s,
    // looks active from 4.3 s and idle again from 5.3 s.
    creature = create(937, 500, 300);
    creature->say("ActorEvents_937", "_customEvent_move");
    double dir = Script::asNumber(creature->getValue("ActorEvents_937", "_dir"));
    EXPECT_EQ(dir, std::round(dir));
    EXPECT_GE(dir, 0);
    EXPECT_LE(dir, 359);
    s->step(9);
    EXPECT_DOUBLE_EQ(creature->getAngleInDegrees(), 0);
    s->step();
    EXPECT_NEAR(creature->getAngleInDegrees(), dir, 1e-9);
    s->step(10);
    EXPECT_NEAR(creature->getXVelocity(), 5 * std::cos(dir * M_PI / 180), 1e-9);
    EXPECT_NEAR(creature->getYVelocity(), 5 * std::sin(dir * M_PI / 180), 1e-9);
    // Touching the bounce group reverses its motion but not its facing.
    double vx = creature->getXVelocity(), vy = creature->getYVelocity();
    touch(creature, standIn(10));
    EXPECT_DOUBLE_EQ(creature->getXVelocity(), -vx);
    EXPECT_DOUBLE_EQ(creature->getYVelocity(), -vy);
    EXPECT_NEAR(creature->getAngleInDegrees(), dir, 1e-9);
    touch(creature, standIn(7));
    EXPECT_DOUBLE_EQ(creature->getXVelocity(), -vx);
    s->step(180);
    EXPECT_EQ(creature->getXVelocity(), 0);
    EXPECT_EQ(creature->getYVelocity(), 0);
    // Its look turns "active" 2.3 s after the stop (4.3 s after the move) and "idle" a second
    // later; the looks' timers are set from the stop's timer and count its step.
    const std::string before = creature->getAnimation();
    EXPECT_NE(before, "active");
    struct Look {
        int afterStop;
        std::string animation;
    };
    int stepped = 0;
    for (const Look& look : {Look{29, before}, Look{130, before}, Look{228, before}, Look{229, "active"},
                             Look{328, "active"}, Look{329, "idle"}, Look{400, "idle"}}) {
        s->step(look.afterStop - stepped);
        stepped = look.afterStop;
        EXPECT_EQ(creature->getAnimation(), look.animation) << look.afterStop << " steps after the stop";
    }
}

TEST_F(SceneryTest, TurningDecorationCreepsOnByFiveDegreesEverySixSeconds) {
    struct Sample {
        int step;
        double degrees;
    };
    Actor* deco = create(941);
    int stepped = 0;
    for (const Sample& sample : {Sample{250, 0}, Sample{350, -2.5}, Sample{450, -5}, Sample{600, -5}, Sample{800, 0},
                                 Sample{1400, 5}, Sample{2000, 10}, Sample{6000, 40}}) {
        s->step(sample.step - stepped);
        stepped = sample.step;
        EXPECT_NEAR(deco->getAngleInDegrees(), sample.degrees, 1e-6) << "at step " << sample.step;
    }
}

TEST_F(SceneryTest, EmitterSpraysFadingParticlesUpAndToTheRight) {
    Actor* emitter = create(939, 400, 300);
    s->step(100);
    ASSERT_EQ(created(935), 50);
    // The newest particle: from the emitter's top, 15 px right of its centre, pushed at
    // 340 degrees with a whole strength from 2 to 15.
    const auto& made = s->creations.back();
    EXPECT_EQ(made.layerID, s->engine().getMiddleLayer());
    EXPECT_EQ(corner(made), std::make_pair(emitter->getXCenter() + 15, emitter->getY()));
    Actor* particle = s->engine().getActor(made.actorID);
    ASSERT_NE(particle, nullptr);
    double strength = std::hypot(particle->getXVelocity(), particle->getYVelocity());
    EXPECT_NEAR(strength, std::round(strength), 1e-9);
    EXPECT_GE(strength, 2 - 1e-9);
    EXPECT_LE(strength, 15 + 1e-9);
    EXPECT_NEAR(std::atan2(particle->getYVelocity(), particle->getXVelocity()) * 180 / M_PI, -20, 1e-6);
    s->engine().recycleActor(emitter);
}

TEST_F(SceneryTest, DecorationsDimAndBrighten) {
    struct Sample {
        int step;
        double alpha;
    };
    // Pulsing: down to 0.6 in the first second of every two, back up in the second.
    for (int type : {1034, 1038}) {
        SCOPED_TRACE("decoration " + std::to_string(type));
        Actor* deco = create(type);
        int stepped = 0;
        // Later rises are set from the period's timer, which counts its own step: they start
        // a step early, just short of 0.6.
        for (const Sample& sample : {Sample{50, 0.8}, Sample{100, 0.6}, Sample{150, 0.8}, Sample{200, 1},
                                     Sample{299, 0.604}, Sample{400, 1}, Sample{499, 0.604}}) {
            s->step(sample.step - stepped);
            stepped = sample.step;
            EXPECT_NEAR(deco->alpha, sample.alpha, 1e-9) << "at step " << sample.step;
        }
        s->engine().recycleActor(deco);
    }
    // Flickering: full until 1.2 s, then dimmed until the fade back, set from the dimming's
    // timer, starts 590 ms later.
    Actor* deco = create(929);
    s->step(120);
    EXPECT_DOUBLE_EQ(deco->alpha, 1);
    s->step(59);
    EXPECT_NEAR(deco->alpha, 1 - 0.2 * 0.59, 1e-9);
    double lowest = 1;
    for (int n = 0; n < 1000; ++n) {
        s->step();
        lowest = std::min(lowest, deco->alpha);
    }
    EXPECT_GT(lowest, 0.8);
    EXPECT_LT(lowest, 0.9);
}

}  // namespace
