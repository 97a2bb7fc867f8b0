// The boss library and the first-template and mid-boss families on the generated
// content (BossFixture.h).
#include "BossFixture.h"

namespace {

using namespace bosstest;

// ---------------------------------------------------------------- patterns

TEST_F(BossTest, EachFirstTemplatePatternFiresItsShots) {
    struct Case {
        const char* event;
        void (FirstTemplateBoss::*fire)();
        int type;
        int shots;
        double strength;
    };
    // Strengths from the mission-1 boss's start values: force 40, force2 40, force3 15.
    const Case cases[] = {{"Phase1", &FirstTemplateBoss::_customEvent_Phase1, 416, 40, 40},
                          {"Phase2", &FirstTemplateBoss::_customEvent_Phase2, 404, 13, 30},
                          {"Phase3", &FirstTemplateBoss::_customEvent_Phase3, 404, 40, 20},
                          {"Phase4", &FirstTemplateBoss::_customEvent_Phase4, 418, 95, 15},
                          {"Phase4_2", &FirstTemplateBoss::_customEvent_Phase4_2, 418, 90, 15},
                          {"Phase5", &FirstTemplateBoss::_customEvent_Phase5, 414, 36, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        s.reset();
        SetUp();
        enter(MISSION_1);
        FirstTemplateBoss* b = spawn(869, 410, 9000);
        ASSERT_TRUE(b);
        (b->*c.fire)();
        note();
        run(120);  // every pattern is over within 900 ms; the timetable starts at 4 s
        auto shots = of(c.type);
        EXPECT_EQ(int(shots.size()), c.shots);
        for (const Shot& m : shots) EXPECT_NEAR(m.strength, c.strength, 1e-9);
        for (const Shot& m : shots) EXPECT_EQ(m.layer, s->engine().getTopLayer());
    }
}

TEST_F(BossTest, FansAndRingsGoAtTheirAnglesFromTheBossCentre) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    double cx = actor->getXCenter(), cy = actor->getYCenter();

    b->_customEvent_Phase2();
    note();
    auto fan = of(404);
    ASSERT_EQ(fan.size(), 13u);
    EXPECT_EQ(angles(fan), (std::vector<double>{0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180}));
    EXPECT_DOUBLE_EQ(fan[0].x, cx - 20);
    EXPECT_DOUBLE_EQ(fan[0].y, cy);

    made.clear();
    b->_customEvent_Phase4_2();
    note();
    auto half = of(418);
    ASSERT_EQ(half.size(), 18u);
    EXPECT_EQ(half.front().angle, 175);
    EXPECT_NEAR(half.back().angle, 5, 1e-9);

    // Phase5: two rings interleaved, left then right, every 20 degrees from straight down.
    made.clear();
    b->_customEvent_Phase5();
    note();
    auto rings = of(414);
    ASSERT_EQ(rings.size(), 36u);
    EXPECT_DOUBLE_EQ(rings[0].x, cx - 100);
    EXPECT_DOUBLE_EQ(rings[1].x, cx + 40);
    EXPECT_NEAR(rings[0].angle, 90, 1e-9);
    EXPECT_NEAR(rings[1].angle, 90, 1e-9);
    EXPECT_NEAR(rings[28].angle, 10, 1e-9);  // the list wraps to 10 after 350
}

TEST_F(BossTest, Phase3OpensInEightBursts) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    b->_customEvent_Phase3();
    note();
    run(80);
    std::vector<int> perBurst;
    for (int k = 0; k < 8; ++k) perBurst.push_back(count(404, 10 * k, 10 * k));
    EXPECT_EQ(perBurst, (std::vector<int>{2, 4, 6, 8, 8, 6, 4, 2}));
    // The 400 ms burst has no straight-down pair.
    EXPECT_EQ(angles(of(404, 40, 40)), (std::vector<double>{150, 30, 135, 45, 120, 60, 105, 75}));
}

TEST_F(BossTest, Phase1AimsLeftThenAimsAgainFromTheRight) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    double cx = actor->getXCenter(), cy = actor->getYCenter();
    // The ship point (x + 20, y + 30) straight below the left aim point.
    setGame("x of ship", cx - 80 - 20);
    setGame("y of ship", cy + 300 - 30);
    b->_customEvent_Phase1();
    note();
    EXPECT_NEAR(b->_uhel, 90, 1e-9);
    EXPECT_EQ(angles(of(416)), (std::vector<double>{110, 90, 90, 70}));
    auto first = of(416);
    EXPECT_DOUBLE_EQ(first[0].x, cx - 100);
    EXPECT_DOUBLE_EQ(first[3].x, cx - 80);

    // The ship moves: the left repeats keep the old aim, the right volley aims anew.
    setGame("x of ship", actor->getXCenter() + 80 - 20);
    run(100);
    EXPECT_EQ(count(416, 1, 40), 16);
    for (const Shot& m : of(416, 1, 40)) EXPECT_TRUE(std::abs(m.angle - 90) <= 20.001);
    auto right = of(416, 41);
    ASSERT_EQ(right.size(), 20u);
    EXPECT_EQ(right[0].step, 50);
    EXPECT_NEAR(b->_uhel2, 90, 1);  // the boss swayed a little meanwhile
    EXPECT_NEAR(right[0].angle, b->_uhel2, 1e-6);
    EXPECT_NEAR(right[1].angle, b->_uhel2 - 20, 1e-6);
}

TEST_F(BossTest, P1FiresSixtyOneTurningVolleysThenItsTaskEnds) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(917, 360, 9000);
    ASSERT_TRUE(b);
    run(1);
    std::size_t tasksBefore = s->engine().tasks.size();
    int from = now() + 1;
    static_cast<scripts::bosses::MidBoss*>(b)->_customEvent_P1();
    EXPECT_EQ(s->engine().tasks.size(), tasksBefore + 1);
    run(130);
    auto shots = of(902, from);
    ASSERT_EQ(shots.size(), 122u);
    // One volley every 20 ms, the left stream from 180 turning by -15, the right from 0 by +15.
    EXPECT_EQ(shots[0].step - from, 1);
    EXPECT_EQ(shots[2].step - shots[0].step, 2);
    EXPECT_NEAR(shots[0].angle, 180, 1e-9);
    EXPECT_NEAR(shots[1].angle, 0, 1e-9);
    EXPECT_NEAR(shots[2].angle, 165, 1e-9);
    EXPECT_NEAR(shots[3].angle, 15, 1e-9);
    for (const Shot& m : shots) EXPECT_NEAR(m.strength, 30, 1e-9);
    EXPECT_EQ(b->_uhel, -735);
    EXPECT_EQ(b->_uhel2, 915);
    EXPECT_EQ(b->_count, 61);
    // The P1 task has ended; the boss's own timers remain.
    EXPECT_LE(s->engine().tasks.size(), tasksBefore);
}

TEST_F(BossTest, P2FiresRingsThatTurnFromCallToCall) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(917, 360, 9000);
    ASSERT_TRUE(b);
    auto* mid = static_cast<scripts::bosses::MidBoss*>(b);
    mid->_customEvent_P2();
    note();
    run(60);
    EXPECT_EQ(count(404) + count(414), 145);
    auto a = of(404, 0, 0);
    ASSERT_EQ(a.size(), 37u);
    EXPECT_NEAR(a.front().angle, 2, 1e-9);
    EXPECT_NEAR(a.back().angle, 2, 1e-9);  // 362: the first direction twice
    auto ringB = of(404, 1);
    ASSERT_EQ(ringB.size(), 36u);
    EXPECT_EQ(ringB.front().step, 40);
    EXPECT_NEAR(ringB.front().angle, 3, 1e-9);
    EXPECT_NEAR(ringB.back().angle, 353, 1e-9);
    EXPECT_EQ(stepsOf(414), (std::vector<int>{0, 10, 20, 30, 40, 50}));
    auto c = of(414, 50);
    ASSERT_EQ(c.size(), 12u);
    EXPECT_NEAR(c.front().angle, 5, 1e-9);
    EXPECT_NEAR(c.back().angle, 335, 1e-9);
    for (const Shot& m : of(404)) EXPECT_NEAR(m.strength, 18, 1e-9);
    for (const Shot& m : of(414)) EXPECT_NEAR(m.strength, 20, 1e-9);

    mid->_customEvent_P2();
    mid->_customEvent_P2();
    EXPECT_EQ(b->_angplus, 6);
    EXPECT_EQ(b->_angdva, 15);
}

// ---------------------------------------------------------------- frame

TEST_F(BossTest, HpDisplayRoundsHalfUpWithTheBossDivisor) {
    struct Case {
        double hp, divisor;
        const char* text;
    };
    const Case cases[] = {{8000, 80, "100"}, {7960, 80, "100"}, {7959, 80, "99"}, {40, 80, "1"},  {39, 80, "0"},
                          {-100, 80, "-1"},  {995, 10, "100"},  {994, 10, "99"},  {1990, 20, "100"}, {-100, 20, "-5"}};
    for (const Case& c : cases) EXPECT_EQ(BossScript::hpPercentText(c.hp, c.divisor), c.text) << c.hp << "/" << c.divisor;

    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(1044, 410, 9000);
    ASSERT_TRUE(b);
    s->drawn.clear();
    run(1);
    auto drawn = [&](const char* text, double x) {
        return std::any_of(s->drawn.begin(), s->drawn.end(),
                           [&](const auto& d) { return d.text == text && d.x == x && d.y == 50; });
    };
    EXPECT_TRUE(drawn("100", 150));
    EXPECT_TRUE(drawn("%", 210));
}

TEST_F(BossTest, SwayTakesTheFirstBandAndStandsStillOnItsBounds) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    struct Case {
        double hp;
        double factor;  // 0: the tick changes nothing
    };
    const Case cases[] = {{8000, 1}, {7500, 0}, {7499, 2}, {2501, 2}, {2500, 0}, {2499, 3}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        b->_HP = c.hp;
        b->_velocity = 1;
        actor->setXVelocity(7);
        b->sway();
        if (c.factor == 0) {
            EXPECT_EQ(b->_velocity, 1);
            EXPECT_EQ(actor->getXVelocity(), 7);
        } else {
            EXPECT_DOUBLE_EQ(b->_velocity, 1.1);
            EXPECT_DOUBLE_EQ(actor->getXVelocity(), c.factor * std::cos(1.1));
        }
    }
}

TEST_F(BossTest, StepDescentAndRewardDropNeedMoreThanTheirLoss) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    struct Case {
        double lost;
        int pixels;
    };
    for (Case c : {Case{150, 0}, Case{151, 1}, Case{1000, 1}}) {
        b->_stephp = 8000;
        b->_HP = 8000 - c.lost;
        double y = actor->getY();
        b->stepDescent();
        EXPECT_EQ(actor->getY() - y, c.pixels) << c.lost;
        EXPECT_EQ(b->_stephp, c.pixels ? b->_HP : 8000);
    }
    // Coins: a loss of exactly 50 drops one at (centre x - 40, centre y) on the back layer; 49 none.
    for (Case c : {Case{49, 0}, Case{50, 1}, Case{300, 1}}) {
        made.clear();
        b->_inistep = 8000;
        b->_HP = 8000 - c.lost;
        b->checkRewardDrop();
        note();
        ASSERT_EQ(count(733), c.pixels) << c.lost;
        if (c.pixels) {
            EXPECT_DOUBLE_EQ(of(733)[0].x, actor->getXCenter() - 40);
            EXPECT_EQ(of(733)[0].layer, s->engine().getBottomLayer());
            EXPECT_EQ(b->_inistep, b->_HP);
        }
    }
}

TEST_F(BossTest, EntryClimbsScaledInAndTurnedAndEndsInTheFightAnimation) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9500);
    ASSERT_TRUE(b);
    EXPECT_EQ(actor->getYVelocity(), -24);
    EXPECT_EQ(b->_HP, 8000);
    EXPECT_EQ(b->_inistep, 8000);
    // Flow scenery at once: 775, 777, 775, 777.
    EXPECT_EQ(s->creations.back().typeID, 777);
    run(100);
    EXPECT_EQ(actor->getYVelocity(), -20);
    run(300);
    EXPECT_EQ(actor->getYVelocity(), 0);
    EXPECT_EQ(actor->getAnimation(), "Animation 0");
    // 568 px as the ladder has it, less the first step: a boss made between steps
    // first moves in the step after, so it climbs 2.4 px less.
    EXPECT_NEAR(actor->getY(false), 9500 - 568 + 2.4, 1e-6);
    EXPECT_EQ(b->_stephp, 8000);
    EXPECT_EQ(b->_explo, 1);
}

TEST_F(BossTest, TimetablePassesStartAtFourTwentyFourAndFortySeconds) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    run(4010);
    // First shots of each Phase1 volley series (the left volley at its entry).
    std::vector<int> phase1;
    for (int step : stepsOf(416))
        if (phase1.empty() || step - phase1.back() > 100) phase1.push_back(step);
    // The re-arm timer ticks from inside the task pass, so each re-armed pass is
    // counted from a step that already ran: it fires one step early, twice over.
    EXPECT_EQ(phase1, (std::vector<int>{400, 600, 1200, 1400, 2398, 2598, 3198, 3398, 3998}));
    // Nothing falls between the end of the first pass (19 s) and the second (24 s).
    for (const Shot& m : made)
        if (m.type != 775 && m.type != 777) {
            EXPECT_FALSE(m.step > 1970 && m.step < 2398) << m.type << "@" << m.step;
        }
    EXPECT_EQ(count(414), 72);  // Phase5 at 19 s and 39 s
}

TEST_F(BossTest, DamageTableTakesEveryWeaponAndContactCostsTheShip) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    setGame("Weapon slot 1 dmg", 7);
    setGame("torp dmg", 100);
    Actor* shot = make(805);  // main gun, group 9
    touch({shot});
    EXPECT_EQ(b->_HP, 8000 - 7);
    EXPECT_FALSE(shot->isAlive());
    Actor* torpedo = make(25);  // group 11: every hit counts, the torpedo is recycled
    touch({torpedo});
    EXPECT_EQ(b->_HP, 8000 - 107);
    EXPECT_FALSE(torpedo->isAlive());

    struct Case {
        double shield, hull, shieldAfter, hullAfter;
    };
    Actor* ship = make(2);
    for (Case c : {Case{40, 100, 25, 100}, Case{15, 100, 0, 100}, Case{10, 100, 0, 95}}) {
        setGame("Shield", c.shield);
        setGame("hull", c.hull);
        touch({ship});
        EXPECT_EQ(gameNumber("Shield"), c.shieldAfter) << c.shield;
        EXPECT_EQ(gameNumber("hull"), c.hullAfter) << c.shield;
        EXPECT_TRUE(ship->isAlive());
        run(1);
    }
    EXPECT_EQ(b->_HP, 8000 - 107);  // ramming costs the boss nothing
}

TEST_F(BossTest, DeathChainOfTheMission1Boss) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    run(450);
    made.clear();
    s->sounds.clear();
    b->_HP = -50;  // several hits in one step: one death
    int d = kill(b);
    EXPECT_EQ(b->_HP, 0);
    EXPECT_EQ(b->_delaydead, 0);
    EXPECT_EQ(gameNumber("killkill"), 1);
    run(430);
    EXPECT_EQ(count(854), 15);
    EXPECT_EQ(count(265), 5);
    EXPECT_EQ(std::count_if(s->sounds.begin(), s->sounds.end(),
                            [](const auto& p) { return p.soundID == 860 && p.channel == 6; }),
              15);
    auto pops = of(265);
    std::vector<int> popSteps;
    for (const Shot& p : pops) popSteps.push_back(p.step - d);
    EXPECT_EQ(popSteps, (std::vector<int>{0, 90, 180, 270, 360}));
    auto blasts = of(854);
    EXPECT_EQ(blasts.back().step - d, 419);  // the 3600 ms burst's last follow-up, one step early
    auto results = of(997);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].step - d, 400);
    EXPECT_FALSE(actor->isAlive());
    // Recycled at D + 420: alive one step before.
    EXPECT_EQ(count(854, d + 420), 0);
}

TEST_F(BossTest, DeathWatchHoldsTheScreenClearAndDiesOnce) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    int d = kill(b);
    for (int i = 0; i < 5; ++i) {
        setGame("killkill", 0);
        b->_HP = -10;
        run(1);
        EXPECT_EQ(gameNumber("killkill"), 1);
        EXPECT_EQ(b->_HP, 0);
    }
    run(100);
    EXPECT_EQ(count(265, d, d), 1);
    EXPECT_EQ(count(265, d + 1, d + 89), 0);  // no second death event
}

TEST_F(BossTest, ADisabledBossTakesNoHitsAndWatchesNoDeathWhileItsTimersRun) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(869, 410, 9000);
    ASSERT_TRUE(b);
    setGame("Weapon slot 1 dmg", 7);
    b->wrapper->enabled = false;
    Actor* shot = make(805);
    touch({shot});
    EXPECT_EQ(b->_HP, 8000);
    EXPECT_TRUE(shot->isAlive());
    b->_HP = 0;
    run(30);
    EXPECT_EQ(count(265), 0);  // no death event
    EXPECT_EQ(b->_explo, 1);   // the latch reset is a timer: it runs
    b->wrapper->enabled = true;
    run(1);
    EXPECT_EQ(count(265), 1);
}

// ---------------------------------------------------------------- variants

TEST_F(BossTest, FinalStageOneFadesTheLayersAndBringsOnStageTwo) {
    enter(BOSS_ALLEY);
    FirstTemplateBoss* b = spawn(1006, 410, 9000);
    ASSERT_TRUE(b);
    s->sounds.clear();
    expectHandOver(b, {"odr1", "descent1", 1008, 370, 8600});
    EXPECT_EQ(count(997), 0);
    EXPECT_TRUE(s->sounds.empty());
}

TEST_F(BossTest, SurvivalCopyStartsEarlyLatchesGroupFourAndLetsTheMissionGoOn) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(1044, 410, 9000);
    ASSERT_TRUE(b);
    EXPECT_EQ(count(775) + count(777), 0);  // no flow scenery
    setGame("torp dmg", 100);
    Actor* t1 = make(811);
    Actor* t2 = make(813);
    Actor* t3 = make(25);
    touch({t1});  // the latch is 0 until its first reset at 200 ms: free
    EXPECT_EQ(b->_HP, 1000);
    run(20 - now());
    touch({t3});  // group 11: no listener
    EXPECT_EQ(b->_HP, 1000);
    EXPECT_EQ(b->_explo, 1);
    EXPECT_TRUE(t3->isAlive());
    touch({t1});
    EXPECT_EQ(b->_HP, 900);
    EXPECT_EQ(b->_explo, 0);
    EXPECT_TRUE(t1->isAlive());  // the torpedo flies on
    touch({t2});                   // same latch period: free
    EXPECT_EQ(b->_HP, 900);
    run(40 - now());
    touch({t2});
    EXPECT_EQ(b->_HP, 800);  // the next period costs again

    run(200 - now());
    EXPECT_EQ(stepsOf(416).front(), 200);  // first Phase1 at 2 s

    s->engine().setGameAttribute("bossalive", runtime::Value(true));
    int d = kill(b);
    run(99);
    EXPECT_TRUE(Script::asBoolean(s->engine().getGameAttribute("bossalive")));
    run(1);
    EXPECT_FALSE(Script::asBoolean(s->engine().getGameAttribute("bossalive")));
    EXPECT_EQ(now() - d, 100);
    run(330);
    EXPECT_EQ(count(997), 0);
    EXPECT_FALSE(actor->isAlive());
}

TEST_F(BossTest, MidBossFiresOnePassClimbsAwayAndIsRemovedFarAboveTheView) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(917, 360, 700);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->_force2, 30);
    EXPECT_EQ(b->_force3, 14);
    run(1300);
    EXPECT_EQ(stepsOf(404).front(), 300);  // P2 at 3 s
    EXPECT_EQ(stepsOf(902).front(), 401);  // P1 at 4 s, its first volley 20 ms later
    EXPECT_EQ(actor->getYVelocity(), -2);
    run(30);
    EXPECT_EQ(actor->getYVelocity(), -8);
    // One pass: the last entry (Phase4_2 at 12 s) ends by 12.4 s; nothing after it.
    int last = 0;
    for (const Shot& m : made) last = std::max(last, m.step);
    run(700);
    for (const Shot& m : made) EXPECT_LE(m.step, last);
    EXPECT_LE(last, 1241);
    // Climbing at 80 px/s it passes two screen heights above the view and is removed.
    EXPECT_TRUE(actor->isAlive());
    run(1500);
    EXPECT_FALSE(actor->isAlive());
}

TEST_F(BossTest, MidBossSurvivalCopySharesOneLatchAndClearsBossAlive) {
    enter(MISSION_1);
    FirstTemplateBoss* b = spawn(1050, 360, 9000);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->_HP, 1000);
    setGame("torp dmg", 100);
    run(20);
    Actor* t1 = make(25);
    Actor* t2 = make(811);
    touch({t1, t2});
    EXPECT_EQ(b->_HP, 900);  // a group-11 and a group-4 torpedo in one period cost once
    EXPECT_TRUE(t1->isAlive());
    EXPECT_TRUE(t2->isAlive());
    run(40 - now());
    touch({t2});
    EXPECT_EQ(b->_HP, 800);  // group 4 alone, in the next period
    s->engine().setGameAttribute("bossalive", runtime::Value(true));
    s->sounds.clear();
    int d = kill(b);
    run(100);
    EXPECT_FALSE(Script::asBoolean(s->engine().getGameAttribute("bossalive")));
    EXPECT_TRUE(s->sounds.empty());
    run(330);
    EXPECT_EQ(count(854, d), 15);
    EXPECT_FALSE(actor->isAlive());
}

}  // namespace
