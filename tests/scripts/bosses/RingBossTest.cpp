// The ring bosses: the mission-4 boss (919) and the final boss's last stage (1012).
// Steps are counted from the spawn. The boss and the test's calls act between
// steps, so their timers fire on the step of their delay; a timer that a timer
// starts comes one step earlier, because the engine counts it down in the pass
// that made it. Shots made within a step have moved once when they are noted, so
// positions are checked on shots made between steps, or on shots that fly along
// the axis not checked, or on shots given no speed.
#include "BossFixture.h"
#include "engine/behavior/TimedTask.h"
#include "scripts/bosses/FinalBossLastStage.h"
#include "scripts/bosses/MissionFourBoss.h"

namespace {

using namespace bosstest;
using scripts::bosses::RingBoss;

constexpr int MISSION_4 = 21;
constexpr int MENU_HUB = 23;

class RingBossTest : public BossTest {
protected:
    RingBoss* b = nullptr;
    double cx = 0, cy = 0;

    // The boss of the type in its own scene. A quiet boss has its timers (timetable,
    // entry, coins) cancelled and stands at its spawn point, so only the patterns
    // that the test calls fire; its listeners and death chain act as ever.
    void fight(int type, bool quiet = true) {
        enter(type == 919 ? MISSION_4 : BOSS_ALLEY);
        std::set<tessark::behavior::TimedTask*> before;
        for (const auto& t : s->engine().tasks) before.insert(t.get());
        b = spawn<RingBoss>(type, 360, 8600);
        ASSERT_TRUE(b);
        if (quiet) {
            for (const auto& t : s->engine().tasks)
                if (!before.count(t.get())) t->done = true;
            actor->setYVelocity(0);
        }
        cx = actor->getXCenter();
        cy = actor->getYCenter();
    }
    // Fires the pattern between steps, as a test-made call: its own timers come on time.
    void fire(void (RingBoss::*event)()) {
        (b->*event)();
        note();
    }
    static std::vector<double> forces(const std::vector<Shot>& shots) {
        std::vector<double> out;
        for (const Shot& m : shots) out.push_back(std::round(m.strength * 1000) / 1000);
        return out;
    }
    std::vector<int> firstStepsOfRuns(int type, int gap) const {
        std::vector<int> starts;
        int last = -1000;
        for (int step : stepsOf(type)) {
            if (step - last > gap) starts.push_back(step);
            last = step;
        }
        return starts;
    }
};

// ---------------------------------------------------------------- set-up and damage

TEST_F(RingBossTest, StartsWithItsValuesAndGlidesToAStopAtTwoSeconds) {
    for (int type : {919, 1012}) {
        SCOPED_TRACE(type);
        s.reset();
        SetUp();
        enter(type == 919 ? MISSION_4 : BOSS_ALLEY);
        b = spawn<RingBoss>(type, 360, 8600);
        ASSERT_TRUE(b);
        struct Expect {
            Attr attr;
            double value;
        };
        const Expect set[] = {{Attr::HP, 17000}, {Attr::inistep, 17000}, {Attr::delaydead, 1}, {Attr::force, 40},
                              {Attr::force2, 40}, {Attr::force1, 12},     {Attr::target, 512},  {Attr::uhel7, 5}};
        for (const Expect& e : set) EXPECT_EQ(b->get(e.attr), e.value) << BossScript::info(e.attr).displayName;
        for (Attr a : {Attr::explo, Attr::velocity, Attr::fire, Attr::delay, Attr::speed, Attr::uhel, Attr::uhel2,
                       Attr::count, Attr::uhel3, Attr::force3, Attr::uhel4, Attr::uhel5, Attr::Force4, Attr::force6,
                       Attr::force5, Attr::uhel6, Attr::count2, Attr::force7, Attr::count3, Attr::force8})
            EXPECT_EQ(b->get(a), 0) << BossScript::info(a).displayName;
        EXPECT_EQ(actor->getYVelocity(), 18);
        run(100);
        EXPECT_EQ(actor->getYVelocity(), 14);
        run(50);
        EXPECT_EQ(actor->getYVelocity(), 5);
        run(50);
        EXPECT_EQ(actor->getYVelocity(), 0);
        EXPECT_EQ(b->_explo, 0);  // no torpedo latch
        EXPECT_TRUE(made.empty());
    }
}

TEST_F(RingBossTest, HpDisplayShowsRoundedPercentOf17000) {
    struct Case {
        double hp;
        const char* text;
    };
    const Case cases[] = {{17000, "100"}, {16915, "100"}, {16914, "99"}, {16745, "99"}, {85, "1"}, {84, "0"}, {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(BossScript::hpPercentText(c.hp, 170), c.text) << c.hp;

    fight(1012);
    b->_HP = 16914;
    s->drawn.clear();
    run(1);
    std::set<std::pair<std::string, double>> onRow50;
    for (const auto& d : s->drawn)
        if (d.y == 50) onRow50.emplace(d.text, d.x);
    EXPECT_TRUE(onRow50.count({"99", 150}));
    EXPECT_TRUE(onRow50.count({"%", 210}));
}

TEST_F(RingBossTest, WeaponsCostTheirDamageAndRammingCostsTheShipOnly) {
    fight(919, false);
    setGame("Weapon slot 1 dmg", 100);
    Actor* shot = make(805);  // main gun, group 9
    touch({shot});
    EXPECT_EQ(b->_HP, 16900);
    EXPECT_FALSE(shot->isAlive());
    run(3);
    EXPECT_EQ(count(733), 1);  // a loss of exactly 100 drops a coin
    EXPECT_DOUBLE_EQ(of(733)[0].x, actor->getXCenter() - 50);
    EXPECT_EQ(b->_inistep, 16900);

    s->engine().setGameAttribute("torp dmg", runtime::Value());
    Actor* torpedo = make(25);  // group 11, "torp dmg" unset: free, but the torpedo is spent
    touch({torpedo});
    EXPECT_EQ(b->_HP, 16900);
    EXPECT_FALSE(torpedo->isAlive());
    Actor* second = make(811);  // group 4: no listener
    touch({second});
    EXPECT_TRUE(second->isAlive());
    EXPECT_EQ(b->_HP, 16900);

    // Touched by the ship the boss takes the plain contact damage and stays.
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
        run(1);
    }
    EXPECT_TRUE(actor->isAlive());
    EXPECT_EQ(b->_HP, 16900);
    EXPECT_EQ(b->_delaydead, 1);
    EXPECT_EQ(count(854), 0);
}

// ---------------------------------------------------------------- timetable

// One cycle and the start of the next, fired from the boss's own timetable.
TEST_F(RingBossTest, TimetablePlaysOneCycleEvery65Seconds) {
    for (int type : {919, 1012}) {
        SCOPED_TRACE(type);
        s.reset();
        SetUp();
        fight(type, false);
        run(6900);
        EXPECT_TRUE(of(921).empty());  // P2 is never called
        for (const Shot& m : made) EXPECT_TRUE(m.step >= 300 || m.type == 733) << m.type << "@" << m.step;

        // Phase2, one half ring of 13 a call: eleven calls a cycle, the last on the next cycle's start.
        std::vector<int> halfRings = stepsOf(404);
        EXPECT_EQ(halfRings, (std::vector<int>{2500, 2600, 2650, 2700, 4700, 4800, 4850, 4900, 4930, 4960, 6500}));
        EXPECT_EQ(count(404), 11 * 13);
        // P1 batches: at 3, 4, 25 and 26.5 s, then in the next cycle (re-armed from
        // inside the task pass, so one step early).
        EXPECT_EQ(firstStepsOfRuns(440, 30), (std::vector<int>{300, 400, 2500, 2650, 6799, 6899}));
        EXPECT_EQ(count(440, 0, 6500), 64);
        for (const Shot& m : of(440)) EXPECT_EQ(m.layer, s->engine().getBottomLayer());
        // P11 at 5, 6 and 17 s.
        EXPECT_EQ(stepsOf(719), (std::vector<int>{500, 600, 1700}));
        // P8 from 29 s: twelve ticks of a great ring and 24 spokes, turning by 2.
        EXPECT_EQ(count(418), 12 * 24);
        EXPECT_EQ(count(902, 2930, 4200), 12 * 66);
        EXPECT_EQ(count(902, 2999, 2999), 66);  // the first tick, one step early, with its first spokes
        EXPECT_EQ(count(418, 2999, 2999), 6);

        // P3's spread of eight 414: 61 spreads when the 22 s fan overlaps it, 51 alone
        // (45 s), 31 when fired with the fan (60 s).
        EXPECT_EQ(count(414, 1900, 2700), 61 * 8);
        EXPECT_EQ(count(414, 4500, 5100), 51 * 8);
        EXPECT_EQ(count(414, 6000, 6500), 31 * 8);
        // The fan (408 at 25) at 22 and 60 s, 140 shots each.
        int fan22 = 0, fan60 = 0;
        for (const Shot& m : of(408)) {
            if (std::abs(m.strength - 25) > 1e-9) continue;
            (m.step < 4000 ? fan22 : fan60) += 1;
        }
        EXPECT_EQ(fan22, 140);
        EXPECT_EQ(fan60, 140);
        // P9 from 53 s: the 60 s fan resets its base, so ten pairs of great rings.
        EXPECT_EQ(count(416, 5300, 6700), 10 * 66);
        EXPECT_EQ(b->_uhel4, -10);
    }
}

// ---------------------------------------------------------------- patterns

TEST_F(RingBossTest, PinwheelsFire122ShotsFromTwoMirroredStreams) {
    fight(919);
    fire(&RingBoss::_customEvent_vetrniky);
    run(130);
    auto shots = of(902);
    ASSERT_EQ(shots.size(), 122u);
    EXPECT_EQ(shots.front().step, 2);
    EXPECT_EQ(shots.back().step, 122);
    for (std::size_t i = 0; i < shots.size(); i += 2) {
        EXPECT_NEAR(std::fmod(shots[i].angle + shots[i + 1].angle, 360), 180, 1e-6) << i;
        EXPECT_NEAR(shots[i].strength, 12, 1e-9);
    }
    EXPECT_EQ(b->_count, 61);
    EXPECT_EQ(b->_uhel, 180 - 61 * 15);

    made.clear();
    b->_force1 = 0;
    fire(&RingBoss::_customEvent_vetrniky);
    run(2);
    ASSERT_EQ(count(902), 2);
    EXPECT_DOUBLE_EQ(of(902)[0].x, cx - 85);
    EXPECT_DOUBLE_EQ(of(902)[1].x, cx + 40);
    EXPECT_DOUBLE_EQ(of(902)[1].y, cy);
}

TEST_F(RingBossTest, FanFires140ShotsInFourVolleysAndMarksTheTarget) {
    fight(919);
    std::vector<std::pair<int, double>> marks;
    b->_uhel4 = 7;
    fire(&RingBoss::_customEvent_vjejir);
    EXPECT_EQ(b->_target, 712);
    EXPECT_EQ(b->_uhel4, 0);
    double last = b->_target;
    for (int i = 0; i < 380; ++i) {
        run(1);
        if (now() == 150) b->_target = 0;  // so the second 312 shows
        if (b->_target != last) marks.emplace_back(now(), last = b->_target);
    }
    EXPECT_EQ(marks, (std::vector<std::pair<int, double>>{{100, 312}, {150, 0}, {200, 312}, {300, 512}}));
    auto shots = of(408);
    ASSERT_EQ(shots.size(), 140u);
    for (const Shot& m : shots) EXPECT_NEAR(m.strength, 25, 1e-9);
    EXPECT_DOUBLE_EQ(shots[0].x, cx - 15);
    // The first sweep descends 135 to 45; about 300 ms four sweeps fire 30° apart
    // (those the fan's own timers start come one step early).
    EXPECT_NEAR(shots[0].angle, 135, 1e-9);
    EXPECT_EQ(angles(of(408, 29, 30)), (std::vector<double>{75, 105, 45, 135}));
    // Volleys 2 and 3 ascend; volley 4 descends. Each volley lasts 700 ms.
    EXPECT_NEAR(of(408, 99, 100)[0].angle, 45, 1e-9);
    EXPECT_NEAR(of(408, 299, 300)[0].angle, 135, 1e-9);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(count(408, v * 100 - 1, v * 100 + 70), 35) << v;
}

TEST_F(RingBossTest, AimedVolleysGoForTheShipFromTwoCannons) {
    fight(919);
    struct Case {
        double aimDx, aimDy;  // aim point from the left cannon
        double angle;
    };
    // Straight below, on the point, straight above.
    for (Case c : {Case{0, 300, 90}, Case{0, 0, 0}, Case{0, -300, -90}}) {
        setGame("x of ship", cx - 80 + c.aimDx - 20);
        setGame("y of ship", cy + c.aimDy - 30);
        made.clear();
        fire(&RingBoss::_customEvent_P10);
        EXPECT_NEAR(b->_uhel5, c.angle, 1e-9) << c.aimDy;
        run(110);
    }
    // Left volleys at 0-500 ms, right ones at 400-1000 ms, 2 faster each time.
    setGame("x of ship", cx + 80 - 20);
    setGame("y of ship", cy + 400 - 30);
    made.clear();
    int t0 = now();
    fire(&RingBoss::_customEvent_P10);
    run(110);
    std::vector<int> steps;
    for (const Shot& m : made) steps.push_back(m.step - t0);
    std::vector<int> want;
    for (int t : {0, 10, 20, 30, 40, 40, 50, 50, 60, 80, 90, 100})
        for (int k = 0; k < 4; ++k) want.push_back(t);
    EXPECT_EQ(steps, want);
    EXPECT_NEAR(b->_uhel6, 90, 1e-9);
    EXPECT_DOUBLE_EQ(made[0].x, cx - 100);
    EXPECT_DOUBLE_EQ(made[3].x, cx - 55);
    auto right = std::vector<Shot>(made.begin() + 20, made.begin() + 24);  // the first right volley, straight down
    EXPECT_NEAR(right[0].x, cx + 70, 1e-6);
    EXPECT_NEAR(right[3].x, cx + 25, 1e-6);
    EXPECT_EQ(right[0].type, 902);
    EXPECT_EQ(right[1].type, 416);
    for (const Shot& m : right) EXPECT_NEAR(m.angle, 90, 1e-9);
    EXPECT_EQ(forces({made[0], made[4], made[20], made[44]}), (std::vector<double>{20, 22, 20, 30}));
}

TEST_F(RingBossTest, GreatRingsOfP9TurnDownByTwoPerPairAndStopAtMinusTen) {
    fight(919);
    fire(&RingBoss::_customEvent_P9);
    run(121);
    auto ring = of(902);
    ASSERT_EQ(ring.size(), 66u);
    EXPECT_EQ(ring[0].step, 120);
    // One 60° period: the slow shot on the base, the gap at 30, the fastest beside it.
    EXPECT_EQ(angles(std::vector<Shot>(ring.begin(), ring.begin() + 12)),
              (std::vector<double>{0, 5, 10, 15, 20, 25, 35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(forces(std::vector<Shot>(ring.begin(), ring.begin() + 12)),
              (std::vector<double>{8, 10, 12, 14, 16, 18, 18, 16, 14, 12, 10, 8}));
    run(20);
    auto turned = of(416);
    ASSERT_EQ(turned.size(), 66u);
    EXPECT_EQ(turned[0].step, 139);
    EXPECT_NEAR(turned[0].angle, 25, 1e-9);
    EXPECT_NEAR(turned[12].angle, 90, 1e-9);
    EXPECT_NEAR(turned[12].x, cx - 15, 1e-6);
    EXPECT_EQ(angles(std::vector<Shot>(turned.end() - 5, turned.end())), (std::vector<double>{0, 5, 10, 15, 20}));
    EXPECT_EQ(b->_uhel4, -2);
    run(700);
    EXPECT_EQ(count(902), 5 * 66);
    EXPECT_EQ(count(416), 5 * 66);
    EXPECT_EQ(b->_uhel4, -10);
}

TEST_F(RingBossTest, P8FiresTwelveTicksOf90ShotsTurningUpByTwo) {
    fight(1012);
    fire(&RingBoss::_customEvent_P8);
    run(1400);
    EXPECT_EQ(count(902), 12 * 66);
    EXPECT_EQ(count(418), 12 * 24);
    EXPECT_EQ(count(902) + count(418), 1080);
    EXPECT_EQ(b->_uhel4, 24);
    EXPECT_EQ(stepsOf(902).front(), 100);
    EXPECT_EQ(stepsOf(902).back(), 1200);
    // The spokes of a tick fly along its ring's slow shots, four at a time, 10 faster.
    auto spokes = of(418, 1100, 1130);
    ASSERT_EQ(spokes.size(), 24u);
    for (const Shot& m : spokes) EXPECT_NEAR(m.strength, 18, 1e-9);
    EXPECT_EQ(angles(std::vector<Shot>(spokes.begin(), spokes.begin() + 6)),
              (std::vector<double>{20, 80, 140, 200, 260, 320}));
    EXPECT_EQ(angles(std::vector<Shot>(spokes.end() - 6, spokes.end())), (std::vector<double>{20, 80, 140, 200, 260, 320}));
}

TEST_F(RingBossTest, RotatingRingsAndColumns) {
    fight(919);
    // P7: thirteen ticks of 18 + 18, the second ring between the first's shots and 5 faster.
    fire(&RingBoss::_customEvent_P7);
    run(600);
    EXPECT_EQ(count(408), 13 * 18);
    EXPECT_EQ(count(414), 13 * 18);
    EXPECT_NEAR(of(414)[0].angle, 10, 1e-9);
    EXPECT_NEAR(of(414)[0].strength, 25, 1e-9);
    EXPECT_EQ(b->_uhel3, 26);

    // P4: five ticks of six spin steps, three arms each, turning by 6.
    made.clear();
    fire(&RingBoss::_customEvent_P4);
    run(600);  // ticks at 0.9 to 4.5 s
    EXPECT_EQ(count(414), 90);
    EXPECT_EQ(b->_uhel, 180);
    auto arms = of(414);
    EXPECT_EQ(angles({arms[0], arms[1], arms[2]}), (std::vector<double>{90, 210, 330}));
    EXPECT_NEAR(arms[0].x, cx - 15, 1e-6);

    // P6: 70 column volleys of nine, straight down, while the boss goes round a triangle.
    made.clear();
    double x0 = actor->getX(false), y0 = actor->getY(false);
    fire(&RingBoss::_customEvent_P6);
    run(200);
    EXPECT_NEAR(actor->getX(false), x0 - 100, 1e-6);
    EXPECT_NEAR(actor->getY(false), y0 + 100, 1e-6);
    // One volley: three columns 100 px apart, each a 416 with two 902 beside it.
    auto volley = std::vector<Shot>(made.begin(), made.begin() + 9);
    std::vector<double> dx;
    for (const Shot& m : volley) dx.push_back(std::round(m.x - volley[0].x));
    EXPECT_EQ(dx, (std::vector<double>{0, -15, 15, -100, -115, -85, 100, 85, 115}));
    run(700);
    EXPECT_EQ(count(416) + count(902), 630);
    EXPECT_EQ(b->_count, 70);
    EXPECT_NEAR(actor->getX(false), x0, 1e-6);
    EXPECT_NEAR(actor->getY(false), y0, 1e-6);

    // P5: six rings of eight a second, the next second turned by -10; it never ends.
    made.clear();
    int t0 = now();
    fire(&RingBoss::_customEvent_P5);
    run(290);
    EXPECT_EQ(count(902), 2 * 48);
    EXPECT_NEAR(of(902, t0 + 200)[0].angle, 350, 1e-9);
}

TEST_F(RingBossTest, WideningFansPhase6AndPhase6b) {
    fight(919);
    fire(&RingBoss::_customEvent_Phase6);
    fire(&RingBoss::_customEvent_Phase6b);
    run(250);
    EXPECT_EQ(count(414), 2 * 105);
    std::vector<int> perTick;
    for (int k = 1; k <= 8; ++k) perTick.push_back(count(414, 10 * k, 10 * k) / 2);
    EXPECT_EQ(perTick, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6}));
    EXPECT_EQ(angles(of(414, 20, 20)), (std::vector<double>{140, 120, 40, 60}));
    EXPECT_EQ(count(414, 210), 0);

    made.clear();
    b->_force = 0;
    fire(&RingBoss::_customEvent_Phase6);
    fire(&RingBoss::_customEvent_Phase6b);
    run(10);
    ASSERT_EQ(count(414), 2);
    EXPECT_DOUBLE_EQ(of(414)[0].x, cx + 80);
    EXPECT_DOUBLE_EQ(of(414)[1].x, cx - 110);
    EXPECT_DOUBLE_EQ(of(414)[1].y, cy);
}

TEST_F(RingBossTest, P3SpreadsWhileItSwingsUntilTheMarkIs512) {
    fight(919);
    double x0 = actor->getX(false), y0 = actor->getY(false);
    b->_force2 = 0;  // shots that stay where they are made
    fire(&RingBoss::_customEvent_P3);
    EXPECT_EQ(b->_target, 400);
    run(10);
    auto spread = of(414);
    ASSERT_EQ(spread.size(), 8u);
    std::vector<double> dx, dy;
    for (const Shot& m : spread) {
        dx.push_back(std::round(m.x - spread[0].x));
        dy.push_back(std::round(m.y - spread[0].y));
    }
    EXPECT_EQ(dx, (std::vector<double>{0, 0, 0, 0, 150, 150, 150, 150}));
    EXPECT_EQ(dy, (std::vector<double>{0, 0, 0, 0, 0, 10, 20, 30}));
    run(200);
    EXPECT_EQ(b->_target, 624);
    b->_force2 = 40;
    run(500);
    EXPECT_EQ(b->_target, 512);
    EXPECT_EQ(count(414), 51 * 8);
    EXPECT_EQ(stepsOf(414).back(), 510);
    EXPECT_EQ(angles(of(414, 300, 300)), (std::vector<double>{100, 120, 160, 190, 80, 70, 20, 350}));
    // Back where it started, but for the last frame of each move, which the next
    // move, starting in the step the last one ends, takes over.
    EXPECT_NEAR(actor->getX(false), x0, 0.01);
    EXPECT_NEAR(actor->getY(false), y0, 0.01);
}

TEST_F(RingBossTest, MinionsBombsEmittersAndHalfRings) {
    fight(919);
    fire(&RingBoss::_customEvent_P1);
    EXPECT_EQ(count(440), 4);
    run(60);
    EXPECT_EQ(count(440), 16);
    EXPECT_EQ(angles(of(440, 0, 0)), (std::vector<double>{135, 45, 135, 45}));
    EXPECT_DOUBLE_EQ(of(440)[2].x, cx - 115);
    EXPECT_DOUBLE_EQ(of(440)[3].y, cy + 20);

    made.clear();
    fire(&RingBoss::_customEvent_P11);
    EXPECT_EQ(angles(of(719)), (std::vector<double>{90, 90}));
    EXPECT_NEAR(of(719)[0].strength, 5, 1e-9);

    made.clear();
    b->_force = 20;
    fire(&RingBoss::_customEvent_Phase2);
    EXPECT_EQ(b->_force, 40);
    EXPECT_EQ(count(404), 13);
    for (const Shot& m : of(404)) EXPECT_NEAR(m.strength, 30, 1e-9);

    // P2: two bombs every 400 ms for as long as the boss lives, after its 8 s sweep.
    made.clear();
    double x0 = actor->getX(false);
    int t0 = now();
    fire(&RingBoss::_customEvent_P2);
    run(200);
    EXPECT_NEAR(actor->getX(false), x0 + 100, 1);
    run(800);
    EXPECT_NEAR(actor->getX(false), x0, 1);  // each move loses its last frame to the next
    EXPECT_EQ(count(921), 2 * 25);
    EXPECT_EQ(angles(of(921, t0 + 40, t0 + 40)), (std::vector<double>{340, 200}));
}

// ---------------------------------------------------------------- death

TEST_F(RingBossTest, Mission4BossDiesInAChainAndHandsOverToItsResultsActor) {
    fight(919);
    s->sounds.clear();
    int d = kill(b);
    EXPECT_EQ(gameNumber("killkill"), 1);
    run(430);
    std::vector<int> blasts;
    for (const Shot& m : of(854)) blasts.push_back(m.step - d);
    // Follow-ups start from inside the task pass: each comes one step early.
    EXPECT_EQ(blasts, (std::vector<int>{0, 30, 50, 70, 109, 129, 180, 219, 239, 260, 309, 339, 340, 389, 409}));
    for (const Shot& m : of(854)) EXPECT_LE(m.x, cx);
    std::vector<int> pops;
    for (const Shot& m : of(265)) pops.push_back(m.step - d);
    EXPECT_EQ(pops, (std::vector<int>{0, 70, 180, 260, 340}));
    EXPECT_EQ(std::count_if(s->sounds.begin(), s->sounds.end(),
                            [](const auto& p) { return p.soundID == 860 && p.channel == 6; }),
              15);
    auto results = of(1003);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].step - d, 400);
    EXPECT_EQ(results[0].layer, s->engine().getTopLayer());
    EXPECT_FALSE(actor->isAlive());
    EXPECT_EQ(count(854, d + 420), 0);
}

TEST_F(RingBossTest, LastStageDeathBooksMission5AndReturnsToTheMenuHub) {
    struct Case {
        const char* label;
        bool hasBest;
        double best;
        double bestAfter;
    };
    const Case cases[] = {{"lower best", true, 4000, 5000},
                          {"higher best", true, 6000, 6000},
                          {"equal best", true, 5000, 5000},
                          {"no best yet", false, 0, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        s.reset();
        SetUp();
        fight(1012);
        setGame("score", 5000);
        setGame("Totalscore", 123);
        setGame("M5last", 0);
        if (c.hasBest) {
            setGame("M5best", c.best);
        } else {
            s->engine().setGameAttribute("M5best", runtime::Value());  // as in a save from before mission 5
        }
        std::size_t switches = s->switches.size();
        int d = kill(b);
        run(399);
        EXPECT_EQ(gameNumber("M5last"), 0);
        run(1);
        // The combo pop-ups have no script here, so "score" is what the test set.
        EXPECT_EQ(gameNumber("M5last"), 5000);
        for (const char* unlock : {"d3unlock", "M6unlock", "f3unlock"})
            EXPECT_TRUE(s->engine().getGameAttribute(unlock).isBool() && Script::asBoolean(s->engine().getGameAttribute(unlock)))
                << unlock;
        EXPECT_EQ(gameNumber("M5best"), c.hasBest ? c.best : 0);
        run(10);
        EXPECT_EQ(gameNumber("M5best"), c.bestAfter);
        EXPECT_EQ(gameNumber("Totalscore"), 123);
        EXPECT_FALSE(s->engine().isTransitioning());
        run(10);
        EXPECT_EQ(now() - d, 420);
        EXPECT_TRUE(s->engine().isTransitioning());
        EXPECT_TRUE(actor->isAlive());
        run(10);
        EXPECT_FALSE(actor->isAlive());
        EXPECT_EQ(count(854), 15);
        EXPECT_EQ(count(265), 5);
        EXPECT_EQ(count(1003), 0);
        run(120);
        ASSERT_EQ(s->switches.size(), switches + 1);
        EXPECT_EQ(s->switches.back(), MENU_HUB);
    }
}

TEST_F(RingBossTest, RammedLastStageStaysAndBooksNothing) {
    fight(1012, false);  // a moving boss: actors at rest are not tested for contact
    setGame("score", 5000);
    setGame("M5last", 0);
    setGame("Shield", 10);
    setGame("hull", 100);
    std::size_t switches = s->switches.size();
    Actor* ship = make(2);
    touch({ship});
    EXPECT_EQ(gameNumber("hull"), 95);
    EXPECT_EQ(b->_HP, 17000);
    run(500);
    EXPECT_TRUE(actor->isAlive());
    EXPECT_EQ(count(854), 0);
    EXPECT_EQ(gameNumber("M5last"), 0);
    EXPECT_EQ(s->switches.size(), switches);
}

}  // namespace
