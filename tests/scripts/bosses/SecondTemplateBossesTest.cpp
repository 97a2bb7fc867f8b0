// The second-template bosses (mission-2 boss 717, final boss stage 2 1008): their
// nine patterns, the descent, the 38 s timetable and the two death chains.
#include "BossFixture.h"
#include "scripts/bosses/SecondTemplateBosses.h"

namespace {

using namespace bosstest;

constexpr int MISSION_2 = 8;
using scripts::bosses::SecondTemplateBoss;

// Fixture for boss 717 on mission 2; b holds the boss under test, and quietBoss leaves it
// motionless with its own task queue empty, so only the pattern a test calls directly can fire.
class SecondTemplateTest : public BossTest {
protected:
    SecondTemplateBoss* b = nullptr;

    // A mission-2 boss at rest in the view, its own timers gone, so that only the
    // pattern under test fires.
    SecondTemplateBoss* quietBoss() {
        enter(MISSION_2);
        b = spawn<SecondTemplateBoss>(717, 370, 8900);
        if (b) {
            // Clearing the engine tasks drops the boss's own timetable, so no scheduled pattern
            // adds shots to the counts.
            s->engine().tasks.clear();
            // Zero vertical speed stops the descent, so madeY stays equal to the centre the shots
            // are checked against.
            actor->setYVelocity(0);
        }
        return b;
    }
};

// Each case calls one pattern on a fresh boss and checks how many shots of each type it makes and
// their strength; Phase2 is the only case with two shot types.
TEST_F(SecondTemplateTest, EachPatternFiresItsShots) {
    struct Case {
        const char* event;
        void (SecondTemplateBoss::*fire)();
        int type;
        int shots;
        double strength;
        int type2 = 0;  // a second shot type, with its count and strength
        int shots2 = 0;
        double strength2 = 0;
    };
    const Case cases[] = {{"Phase1", &SecondTemplateBoss::_customEvent_Phase1, 414, 45, 40},
                          {"Phase2", &SecondTemplateBoss::_customEvent_Phase2, 404, 73, 18, 414, 72, 20},
                          {"Phase3", &SecondTemplateBoss::_customEvent_Phase3, 414, 192, 20},
                          {"Phase4", &SecondTemplateBoss::_customEvent_Phase4, 719, 4, 5},
                          {"Phase5", &SecondTemplateBoss::_customEvent_Phase5, 408, 384, 20},
                          {"Phase6", &SecondTemplateBoss::_customEvent_Phase6, 414, 105, 40},
                          {"Phase6b", &SecondTemplateBoss::_customEvent_Phase6b, 414, 105, 40},
                          {"Phase7", &SecondTemplateBoss::_customEvent_Phase7, 404, 340, 20},
                          {"Phase7b", &SecondTemplateBoss::_customEvent_Phase7b, 404, 340, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Resetting and running SetUp again for every case keeps the shots and tasks of the
        // previous pattern out of this one's counts.
        s.reset();
        SetUp();
        ASSERT_TRUE(quietBoss());
        (b->*c.fire)();
        note();
        run(700);  // the longest pattern is over after 6.3 s
        EXPECT_EQ(count(c.type), c.shots);
        for (const Shot& m : of(c.type)) EXPECT_NEAR(m.strength, c.strength, 1e-9);
        if (c.type2) {
            EXPECT_EQ(count(c.type2), c.shots2);
            for (const Shot& m : of(c.type2)) EXPECT_NEAR(m.strength, c.strength2, 1e-9);
        }
        // The total must equal the listed counts, so a pattern that fires any unlisted type fails
        // here.
        EXPECT_EQ(int(made.size()), c.shots + c.shots2);
        for (const Shot& m : made) {
            EXPECT_EQ(m.layer, s->engine().getTopLayer());
            EXPECT_DOUBLE_EQ(m.madeY, actor->getYCenter());
        }
        EXPECT_TRUE(s->engine().tasks.empty());  // every stepper has ended itself
    }
}

// Phase1 fires three shots every 10 steps for 40 steps, then moves to the next gun group 100 steps
// later: 15 volleys of 3 make the 45 shots of the table.
TEST_F(SecondTemplateTest, Phase1FiresThreeGunGroupsInTurn) {
    ASSERT_TRUE(quietBoss());
    double cx = actor->getXCenter();
    b->_customEvent_Phase1();
    note();
    run(250);
    std::vector<int> steps = stepsOf(414);
    EXPECT_EQ(steps, (std::vector<int>{0, 10, 20, 30, 40, 100, 110, 120, 130, 140, 200, 210, 220, 230, 240}));
    auto at = [&](int step) {
        std::vector<double> xs;
        for (const Shot& m : of(414, step, step)) xs.push_back(m.madeX - cx);
        return xs;
    };
    // Within a volley the guns sit at the group's base offset, 30 px left of it and 30 px right of
    // it; the groups have bases -20, -120 and 80.
    EXPECT_EQ(at(0), (std::vector<double>{-20, -50, 10}));
    EXPECT_EQ(at(140), (std::vector<double>{-120, -150, -80}));
    EXPECT_EQ(at(200), (std::vector<double>{80, 50, 110}));
    for (const Shot& m : made) EXPECT_NEAR(m.angle, 90, 1e-9);
}

TEST_F(SecondTemplateTest, TwinStreamsTurnTwiceAroundAndStopAtTheirLimit) {
    ASSERT_TRUE(quietBoss());
    double cx = actor->getXCenter();
    b->_customEvent_Phase3();
    // The left stream's angle is set when Phase3 is called, before its first volley at step 1.
    EXPECT_EQ(b->_uhel, 180);
    run(60);
    auto shots = of(414);
    ASSERT_EQ(shots.size(), 192u);
    EXPECT_EQ(stepsOf(414).front(), 1);
    EXPECT_EQ(stepsOf(414).back(), 48);
    // Each volley is four shots: _uhel and _uhel-45 from 150 px left of centre, then _uhel2 and
    // _uhel2+45 from 50 px right. _uhel falls by 15 and _uhel2 rises by 15 per volley.
    EXPECT_EQ(angles({shots[0], shots[1], shots[2], shots[3]}), (std::vector<double>{180, 135, 0, 45}));
    EXPECT_EQ(angles({shots[4], shots[5], shots[6], shots[7]}), (std::vector<double>{165, 120, 15, 60}));
    EXPECT_DOUBLE_EQ(shots[0].madeX, cx - 150);
    EXPECT_DOUBLE_EQ(shots[2].madeX, cx + 50);
    EXPECT_EQ(b->_count, 48);
    // After 48 volleys _uhel is 180 - 48*15 = -540 and _uhel2 is 48*15 = 720: two full turns each
    // way.
    EXPECT_EQ(b->_uhel, -540);
    EXPECT_EQ(b->_uhel2, 720);

    // Phase5 starts from the same values and runs twice as long.
    made.clear();
    b->_customEvent_Phase5();
    run(110);
    // 96 volleys of 4 make 384; _uhel is 180 - 96*15 = -1260, so Phase5 restarts from 180 and 0.
    EXPECT_EQ(count(408), 384);
    EXPECT_EQ(b->_count, 96);
    EXPECT_EQ(b->_uhel, -1260);
    EXPECT_EQ(b->_uhel2, 1440);

    // A second Phase3 while one runs: both steppers share the count, so 48 volleys in all.
    made.clear();
    b->_customEvent_Phase3();
    run(10);
    b->_customEvent_Phase3();
    run(60);
    // The first stepper fires 10 volleys; the second call resets the shared count, and both
    // steppers then add to it until it reaches 48. That gives 58 volleys of 4.
    EXPECT_EQ(count(414), 4 * (10 + 48));
    EXPECT_TRUE(s->engine().tasks.empty());
}

// Phase6 and Phase6b each add one ray per 10-step tick, up to six rays. They stop after 20 ticks,
// so each makes 1+2+3+4+5+15*6 = 105 shots.
TEST_F(SecondTemplateTest, FansOpenRayByRayFromEitherSide) {
    ASSERT_TRUE(quietBoss());
    double cx = actor->getXCenter();
    b->_customEvent_Phase6();
    b->_customEvent_Phase6b();
    run(220);
    std::vector<int> perTick;
    for (int k = 1; k <= 8; ++k) perTick.push_back(count(414, 10 * k, 10 * k));
    EXPECT_EQ(perTick, (std::vector<int>{2, 4, 6, 8, 10, 12, 12, 12}));
    auto right = [&](int step) {
        std::vector<Shot> out;
        for (const Shot& m : of(414, step, step))
            if (m.madeX == cx + 80) out.push_back(m);
        return out;
    };
    EXPECT_EQ(angles(right(10)), (std::vector<double>{140}));
    // The right fan at cx+80 starts at 140 degrees and adds each new ray 20 degrees lower.
    EXPECT_EQ(angles(right(60)), (std::vector<double>{140, 120, 100, 80, 60, 40}));
    std::vector<Shot> left;
    for (const Shot& m : of(414, 30, 30))
        if (m.madeX == cx - 110) left.push_back(m);
    EXPECT_EQ(angles(left), (std::vector<double>{40, 60, 80}));
    // Each fan's counter ends at 20, one per tick, and nothing fires after step 200.
    EXPECT_EQ(b->_count2, 20);
    EXPECT_EQ(b->_count3, 20);
    EXPECT_EQ(count(414, 201), 0);
}

// Phase7 fires a ring of 17 shots, 20 degrees apart, every 30 steps from step 30 to step 600. That
// makes 20 rings and the 340 shots of the table.
TEST_F(SecondTemplateTest, RingsOf17TurnFiveDegreesPerRing) {
    ASSERT_TRUE(quietBoss());
    double cx = actor->getXCenter();
    b->_customEvent_Phase7();
    run(640);
    EXPECT_EQ(stepsOf(404).front(), 30);
    EXPECT_EQ(stepsOf(404).back(), 600);
    auto first = of(404, 30, 30);
    ASSERT_EQ(first.size(), 17u);
    EXPECT_DOUBLE_EQ(first[0].madeX, cx - 10);
    EXPECT_EQ(angles(first).front(), 0);
    EXPECT_EQ(angles(first).back(), 320);
    auto last = of(404, 600, 600);
    std::vector<double> expected;
    for (int k = 0; k < 17; ++k) expected.push_back(95 + 20 * k);
    // The last ring is the 20th, so it is turned 19 * 5 = 95 degrees; the angles are compared
    // after normalised.
    EXPECT_EQ(angles(last), normalised(expected));
    // _uhel3 gains 5 after every ring, including the last, so it ends at 20 * 5 = 100; Phase7b
    // takes 5 off each time instead.
    EXPECT_EQ(b->_uhel3, 100);

    made.clear();
    b->_customEvent_Phase7b();
    run(640);
    expected.clear();
    for (int k = 0; k < 17; ++k) expected.push_back(-95 + 20 * k);
    EXPECT_EQ(angles(of(404, stepsOf(404).back())), normalised(expected));
    EXPECT_EQ(b->_uhel3, -100);
}

TEST_F(SecondTemplateTest, Phase4DropsFourEmittersAlongTheBoss) {
    ASSERT_TRUE(quietBoss());
    double cx = actor->getXCenter();
    b->_customEvent_Phase4();
    note();
    run(130);
    auto emitters = of(719);
    ASSERT_EQ(emitters.size(), 4u);
    std::vector<int> steps;
    std::vector<double> dx;
    for (const Shot& m : emitters) {
        steps.push_back(m.step);
        dx.push_back(m.madeX - cx);
        EXPECT_NEAR(m.angle, 90, 1e-9);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 40, 80, 120}));
    // The emitters alternate sides of the centre, each pointing at 90 degrees.
    EXPECT_EQ(dx, (std::vector<double>{-100, 80, -50, 30}));
}

// Spawned 300 px higher than quietBoss places it, the boss keeps its own timers, so this test
// checks its starting values, its descent and when its pattern cycles come round.
TEST_F(SecondTemplateTest, GlidesDownIntoPlaceAndKeepsItsThirtyEightSecondRhythm) {
    enter(MISSION_2);
    b = spawn<SecondTemplateBoss>(717, 370, 8600);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->_HP, 13000);
    EXPECT_EQ(b->_inistep, 13000);
    EXPECT_EQ(b->_force, 40);
    EXPECT_EQ(actor->getYVelocity(), 16);
    EXPECT_EQ(actor->getAngle(), 0);  // no turn, no scale-in
    b->_kilrep = 7;
    run(350);
    EXPECT_EQ(actor->getYVelocity(), 0);
    // 270 px as the ladder has it, less the first step: a boss made between steps
    // first moves in the step after.
    EXPECT_NEAR(actor->getY(false), 8600 + 270 - 1.6, 1e-6);
    double restX = actor->getX(false), restY = actor->getY(false);
    run(4900 - now());
    EXPECT_EQ(actor->getX(false), restX);
    EXPECT_EQ(actor->getY(false), restY);
    // _kilrep was set to 7 above and reads 0 here, so something during the run resets it.
    EXPECT_EQ(b->_kilrep, 0);

    // Phase6 by its shots: 414 at 140 degrees from 80 px right of the centre. The
    // re-armed cycles are scheduled from inside the task pass: one step early.
    std::vector<int> phase6;
    // The gap of over 300 steps keeps only the first 140-degree ray of each Phase6 call and skips
    // its later ticks.
    for (const Shot& m : of(414))
        if (std::abs(m.angle - 140) < 1e-9 && m.madeX == actor->getXCenter() + 80 &&
            (phase6.empty() || m.step - phase6.back() > 300))
            phase6.push_back(m.step);
    std::vector<int> calls;
    for (int step : phase6) calls.push_back(step - 9);  // the first tick comes 90 ms after the call
    // The cycle is 3800 steps: 200 + 3800 would be 4000, but the re-armed call lands at 3999;
    // likewise 1000 + 3800 - 1 = 4799.
    EXPECT_EQ(calls, (std::vector<int>{200, 1000, 3999, 4799}));
    // Phase7b of the first cycle (33 s) runs on into the second.
    EXPECT_GT(count(404, 3800, 3950), 0);
}

// A torpedo always hits: HP falls by the "torp dmg" value, the torpedo dies, and a coin of type
// 733 appears 50 px left of centre for each full hundred HP lost below _inistep.
TEST_F(SecondTemplateTest, TakesEveryTorpedoAndDropsACoinPerHundredLost) {
    enter(MISSION_2);
    b = spawn<SecondTemplateBoss>(717, 370, 8900);
    ASSERT_TRUE(b);
    setGame("torp dmg", 100);
    Actor* t1 = make(25);
    touch({t1});  // the latch is never read: even before its first reset
    EXPECT_EQ(b->_HP, 12900);
    EXPECT_FALSE(t1->isAlive());
    run(3);
    ASSERT_EQ(count(733), 1);
    EXPECT_DOUBLE_EQ(of(733)[0].madeX, actor->getXCenter() - 50);
    EXPECT_EQ(b->_inistep, 12900);
    // 12900 - 12801 is only 99, so no second coin is made and the count stays at 1.
    b->_HP = 12801;
    run(3);
    EXPECT_EQ(count(733), 1);

    s->drawn.clear();
    b->_HP = 12935;
    run(1);
    EXPECT_TRUE(drewHp("100", 150));
    // These values mark where the text steps down: 12935 shows "100", 12934 shows "99", 65 shows
    // "1" and 64 shows "0".
    for (auto [hp, text] : {std::pair{12934.0, "99"}, std::pair{65.0, "1"}, std::pair{64.0, "0"}})
        EXPECT_EQ(BossScript::hpPercentText(hp, scripts::bosses::row717().hpDivisor), text) << hp;
}

// Killing the mission-2 boss sets "killkill" and sets off its death chain: 15 blasts of type 854,
// each with a blast sound, and 5 of type 265. The results actor 999 follows 400 steps after the
// kill, at the boss's position.
TEST_F(SecondTemplateTest, Mission2BossDeathCreatesItsResultsActor) {
    enter(MISSION_2);
    b = spawn<SecondTemplateBoss>(717, 370, 8600);
    ASSERT_TRUE(b);
    run(400);
    s->sounds.clear();
    made.clear();
    int d = kill(b);
    EXPECT_EQ(gameNumber("killkill"), 1);
    double x = actor->getX(), y = actor->getY();
    run(430);
    auto results = of(999);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].step - d, 400);
    EXPECT_EQ(results[0].madeX, x);
    EXPECT_EQ(results[0].madeY, y);
    EXPECT_EQ(results[0].layer, s->engine().getTopLayer());
    // Type 997 must not appear in this chain.
    EXPECT_EQ(count(997), 0);
    EXPECT_EQ(count(854), 15);
    EXPECT_EQ(count(265), 5);
    EXPECT_EQ(blastSounds(), 15);
    EXPECT_FALSE(actor->isAlive());
}

// Boss 1008 begins with the same 13000 HP, but its death hands over to stage three through
// expectHandOver with the listed values, not to a results actor. It still plays the 15 blast
// sounds.
TEST_F(SecondTemplateTest, FinalStageTwoFadesToTheThirdBackdropAndBringsOnStageThree) {
    enter(BOSS_ALLEY);
    b = spawn<SecondTemplateBoss>(1008, 370, 8600);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->_HP, 13000);
    run(400);
    s->sounds.clear();
    made.clear();
    expectHandOver(b, {"descent1", "ctvrtA", 1010, 410, 8700});
    EXPECT_EQ(count(999), 0);
    EXPECT_EQ(blastSounds(), 15);
}

}  // namespace
