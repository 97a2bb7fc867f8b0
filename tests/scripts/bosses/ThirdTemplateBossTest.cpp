// The third-template bosses (mission-3 boss 753, survival copy 1048, final stage 3
// 1010): timetable, attacks, frame and death chains on the generated content.
#include "BossFixture.h"
#include "scripts/bosses/FinalBossStage3.h"
#include "scripts/bosses/ThirdTemplateBoss.h"

namespace {

using namespace bosstest;
using scripts::bosses::ThirdAttack;
using scripts::bosses::ThirdTemplateBoss;

constexpr int MISSION_3 = 22;

// Every attack the timetable starts, with the step it came in.
struct Call {
    int step;
    std::string attack;
    bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.attack << "@" << c.step; }

const char* nameOf(ThirdAttack a) {
    static const char* names[] = {"P1", "P2", "P3",     "P3b",     "P4",  "P5",      "P6",      "P7",
                                  "P8", "P9", "P10",    "Phase6",  "Phase6b", "P11", "Phase6c", "Phase6d"};
    return names[int(a)];
}

Scenario* running = nullptr;
std::vector<Call> calls;

// The boss types with a timetable that only notes its calls, so that a test sees
// nothing but what it fires itself through the custom events.
#define QUIET_BOSS(ID)                                                                                   \
    class Quiet##ID : public scripts::bosses::ActorEvents_##ID {                                         \
        TESSARK_SCRIPT(Quiet##ID)                                                                        \
        Quiet##ID(int, Actor* a, tessark::Engine* e) : scripts::bosses::ActorEvents_##ID(0, a, e) {}    \
        void attack(ThirdAttack a) override { calls.push_back({running->steps() + 1, nameOf(a)}); }     \
    };                                                                                                   \
    TESSARK_SCRIPT_TABLE(Quiet##ID, "scripts.ActorEvents_" #ID, t) { describe(t); }

QUIET_BOSS(753)
QUIET_BOSS(1048)
QUIET_BOSS(1010)

#undef QUIET_BOSS

class ThirdTemplateTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        running = s.get();
        calls.clear();
    }
    void quiet() {
        tessark::behavior::ScriptRegistry::add<Quiet753>();
        tessark::behavior::ScriptRegistry::add<Quiet1048>();
        tessark::behavior::ScriptRegistry::add<Quiet1010>();
    }
    // A boss of the type at the mission-3 boss's place; its arrival is step 0.
    ThirdTemplateBoss* boss(int type = 753, int scene = MISSION_3) {
        enter(scene);
        return spawn<ThirdTemplateBoss>(type, 410, 8700);
    }
    ThirdTemplateBoss* quietBoss(int type = 753, int scene = MISSION_3) {
        quiet();
        return boss(type, scene);
    }
    // Shots of the type grouped by the step they came in.
    std::vector<std::vector<Shot>> volleys(int type, int from = 0) const {
        std::vector<std::vector<Shot>> out;
        for (const Shot& m : of(type, from)) {
            if (out.empty() || out.back().back().step != m.step) out.emplace_back();
            out.back().push_back(m);
        }
        return out;
    }
    static std::vector<double> anglesOf(const std::vector<Shot>& shots) { return angles(shots); }
    static std::vector<double> turns(std::initializer_list<double> degrees) { return normalised(degrees); }
};

// ---------------------------------------------------------------- timetable

TEST_F(ThirdTemplateTest, TimetableCallsOverTwoMinutesAreTheSameForAllThreeTypes) {
    struct Entry {
        int ms;
        const char* attack;
    };
    const Entry cycle[] = {{2000, "P3"},      {2000, "P9"},      {4000, "P9"},      {6000, "P9"},    {7500, "P7"},
                           {8000, "P7"},      {8500, "P7"},      {9500, "P3"},      {9500, "P9"},    {11000, "P9"},
                           {12500, "P9"},     {14500, "P7"},     {15000, "P7"},     {15500, "P7"},   {16000, "P8"},
                           {16600, "P8"},     {16600, "P1"},     {17200, "P8"},     {18000, "P8"},   {18600, "P8"},
                           {18600, "P1"},     {19000, "P7"},     {19200, "P8"},     {19500, "P7"},   {20000, "P7"},
                           {22000, "P3"},     {22000, "P3b"},    {28000, "P8"},     {28500, "P8"},   {28800, "P10"},
                           {33000, "Phase6"}, {33000, "Phase6b"}, {33000, "P11"},   {35000, "P11"},  {37000, "P11"},
                           {39000, "Phase6c"}, {39000, "Phase6d"}, {40000, "P10"},  {42000, "P10"},  {44000, "Phase6"},
                           {44000, "Phase6b"}, {46000, "P11"},   {48000, "P11"},    {50000, "Phase6c"}, {50000, "Phase6b"}};
    constexpr int END = 12000;  // 120 s
    // The first cycle counts from the boss's arrival, between two steps. The later
    // ones are started from inside the timed-task pass, so each of their entries
    // comes one step before its nominal time; only the first ends with a P11.
    std::vector<Call> expected;
    for (int n = 0; n < 3; ++n) {
        int start = 5700 * n - (n > 0 ? 1 : 0);
        for (const Entry& e : cycle)
            if (start + e.ms / 10 <= END) expected.push_back({start + e.ms / 10, e.attack});
        if (n == 0) expected.push_back({5000, "P11"});
    }

    for (int type : {753, 1010, 1048}) {
        SCOPED_TRACE(type);
        s.reset();
        SetUp();
        quietBoss(type);
        run(END);
        std::vector<Call> log;
        for (const Call& c : calls) log.push_back({c.step - base, c.attack});
        EXPECT_EQ(log, expected);
    }
}

TEST_F(ThirdTemplateTest, FirstCycleFiresTheAttacksItNames) {
    boss();
    run(5699);
    // P10 three times; P1 twice; P8 eight times and P11 six (404 and 418); P9 six times.
    EXPECT_EQ(count(719), 18);
    EXPECT_EQ(count(902), 244);
    EXPECT_EQ(count(418), 8 * 36 + 6 * 24);
    EXPECT_EQ(count(404), 8 * 36 + 6 * 21 + 6 * 30);
    // The first entries: P9's fan at 2 s, P3's spread one step into its 100 ms.
    EXPECT_EQ(of(404).front().step, 200);
    EXPECT_NEAR(of(404).front().strength, 18, 1e-9);
    EXPECT_EQ(of(414).front().step, 209);
}

// ---------------------------------------------------------------- attacks

TEST_F(ThirdTemplateTest, PinwheelTurnsTwoStreamsTwoAndAHalfTurns) {
    ThirdTemplateBoss* b = quietBoss();
    double cx = actor->getXCenter();
    b->_customEvent_P1();
    run(130);
    auto shots = of(902);
    ASSERT_EQ(shots.size(), 122u);
    EXPECT_EQ(shots.front().step, 2);
    EXPECT_EQ(shots.back().step, 122);
    EXPECT_EQ(anglesOf({shots[0], shots[1], shots[120], shots[121]}), turns({180, 0, -720, 900}));
    EXPECT_NEAR(shots[0].strength, 12, 1e-9);
    // A shot made in a step first moves in the next: it is still where it started.
    EXPECT_NEAR(shots[0].x, cx - 85, 1);
    EXPECT_NEAR(shots[1].x, cx + 40, 1);
    EXPECT_EQ(b->_uhel, -735);
    EXPECT_EQ(b->_uhel2, 915);
    EXPECT_EQ(b->_count, 61);
}

TEST_F(ThirdTemplateTest, SweepingFanFiresSevenFansOnePerStep) {
    ThirdTemplateBoss* b = quietBoss();
    b->_customEvent_P2();
    run(10);
    auto fans = volleys(404);
    ASSERT_EQ(fans.size(), 7u);
    for (std::size_t k = 0; k < fans.size(); ++k) {
        double top = 180 - 30.0 * double(k);
        EXPECT_EQ(fans[k].front().step, int(k) + 1);
        EXPECT_EQ(anglesOf(fans[k]), turns({top, top - 2, top - 4, top - 6, top - 8, top - 10}));
        for (const Shot& m : fans[k]) EXPECT_NEAR(m.strength, 40, 1e-9);
    }
    EXPECT_EQ(b->_uhel3, -30);
}

TEST_F(ThirdTemplateTest, SideStepSpreadAndTwinStreamStopAtTheSameMark) {
    ThirdTemplateBoss* b = quietBoss();
    run(200);  // at rest
    made.clear();
    base = s->steps();
    double x0 = actor->getX(false), y0 = actor->getY(false);
    b->_customEvent_P3();
    EXPECT_EQ(b->_target, 400);
    b->_customEvent_P3b();
    run(199);
    EXPECT_EQ(b->_target, 400);
    run(1);
    EXPECT_EQ(b->_target, 624);
    run(299);
    EXPECT_EQ(b->_target, 624);
    run(1);
    EXPECT_EQ(b->_target, 512);
    run(300);

    auto spreads = volleys(414);
    ASSERT_EQ(spreads.size(), 51u);  // the spread's run at 5 s comes before the return
    EXPECT_EQ(spreads.back().front().step, 510);
    EXPECT_EQ(anglesOf(spreads[0]), turns({100, 120, 160, 190, 80, 70, 20, 350}));
    auto streams = volleys(408);
    ASSERT_EQ(streams.size(), 50u);  // registered after the return: its run at 5 s ends it
    EXPECT_EQ(streams.back().front().step, 500);
    for (const auto& v : streams) EXPECT_EQ(anglesOf(v), turns({90, 90}));
    for (const Shot& m : of(414)) EXPECT_NEAR(m.strength, 40, 1e-9);
    // Down-right, across, and back: the three moves add up to nothing.
    EXPECT_NEAR(actor->getX(false), x0, 0.01);
    EXPECT_NEAR(actor->getY(false), y0, 0.01);

    // With the mark already at 512 the stream fires once.
    made.clear();
    b->_customEvent_P3b();
    run(30);
    EXPECT_EQ(count(408), 2);
}

TEST_F(ThirdTemplateTest, SpreadLeavesFromBothFlanks) {
    ThirdTemplateBoss* b = quietBoss();
    run(200);
    b->_customEvent_P3();
    run(10);
    // Start points land on whole pixels: within one of the flank points.
    double cx = actor->getXCenter(), cy = actor->getYCenter();
    auto v = volleys(414).front();
    ASSERT_EQ(v.size(), 8u);
    const double dx[] = {-110, -110, -110, -110, 40, 40, 40, 40}, dy[] = {0, 0, 0, 0, 0, 10, 20, 30};
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].x, cx + dx[i], 1) << i;
        EXPECT_NEAR(v[i].y, cy + dy[i], 1) << i;
    }
}

TEST_F(ThirdTemplateTest, BarrageSweepsFourGroupsWhileTheMarkMoves) {
    ThirdTemplateBoss* b = quietBoss();
    b->_customEvent_P4();
    note();
    EXPECT_EQ(b->_force3, 25);
    EXPECT_EQ(b->_target, 712);
    run(30);
    // 300 ms in, four sweeps of the first group are firing, each at its own angle (the
    // later shots of a sweep started by a timer come one step early).
    auto around300 = anglesOf(of(408, 29, 30));
    std::sort(around300.begin(), around300.end());
    EXPECT_EQ(around300, (std::vector<double>{45, 75, 105, 135}));
    run(70);
    EXPECT_EQ(b->_target, 312);
    run(100);
    EXPECT_EQ(b->_target, 312);
    run(100);
    EXPECT_EQ(b->_target, 512);
    run(200);
    auto shots = of(408);
    ASSERT_EQ(shots.size(), 140u);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(count(408, 100 * g, 100 * g + 70), 35) << g;
    EXPECT_EQ(std::count_if(shots.begin(), shots.end(), [](const Shot& m) { return std::abs(m.angle - 90) < 1e-6; }),
              20);
    EXPECT_EQ(shots.back().step, 368);
    for (const Shot& m : shots) EXPECT_NEAR(m.strength, 25, 1e-9);
    // The second group sweeps the other way: its first sweep starts at 45 degrees.
    EXPECT_EQ(anglesOf(of(408, 100, 100)), turns({45}));
}

TEST_F(ThirdTemplateTest, TurningRingsShareTheirAngleBetweenP5AndP6) {
    ThirdTemplateBoss* b = quietBoss();
    b->_customEvent_P5();
    run(100);
    auto rings = volleys(404);
    ASSERT_EQ(rings.size(), 8u);
    for (std::size_t k = 0; k < rings.size(); ++k) {
        ASSERT_EQ(rings[k].size(), 24u);
        EXPECT_EQ(rings[k].front().step, 10 * int(k + 1));
        EXPECT_NEAR(rings[k].front().angle, 2.0 * double(k), 1e-6);
        EXPECT_NEAR(rings[k][1].angle, 2.0 * double(k) + 15, 1e-6);
        EXPECT_NEAR(rings[k].front().strength, 12 + 2.0 * double(k), 1e-9);
    }
    EXPECT_EQ(b->_uhel5, 16);
    EXPECT_EQ(b->_Force4, 28);

    // A second call goes on from 16: one ring, and the strength starts again at 12.
    made.clear();
    b->_customEvent_P5();
    run(30);
    ASSERT_EQ(count(404), 24);
    EXPECT_NEAR(of(404).front().angle, 16, 1e-6);
    EXPECT_NEAR(of(404).front().strength, 12, 1e-9);

    // P6: bursts of five six-way rings at 1.5, 3, 4.5 and 6 s, turning by -5.
    made.clear();
    int from = now();
    b->_customEvent_P6();
    run(800);
    auto six = volleys(414);
    ASSERT_EQ(six.size(), 20u);
    std::vector<int> steps;
    for (const auto& r : six) steps.push_back(r.front().step - from);
    // The four later rings of a burst are timed from inside the tick: one step early.
    EXPECT_EQ(steps, (std::vector<int>{150, 169, 189, 209, 229, 300, 319, 339, 359, 379, 450, 469, 489, 509, 529,
                                       600, 619, 639, 659, 679}));
    EXPECT_EQ(anglesOf(six.back()), turns({-95, -35, 25, 85, 145, 205}));
    EXPECT_NEAR(six.front().front().strength, 25, 1e-9);
    EXPECT_EQ(b->_uhel5, -100);

    // P5 after P6 climbs from -100: 58 rings, the last at 14 degrees and strength 126.
    made.clear();
    b->_customEvent_P5();
    run(600);
    auto climb = volleys(404);
    ASSERT_EQ(climb.size(), 58u);
    EXPECT_NEAR(climb.back().front().angle, 14, 1e-6);
    EXPECT_NEAR(climb.back().front().strength, 126, 1e-9);
}

TEST_F(ThirdTemplateTest, DoubleRingsInterleaveAndTurnApart) {
    ThirdTemplateBoss* b = quietBoss();
    b->_customEvent_P7();
    note();
    run(30);
    auto first = of(408);
    auto second = of(414);
    ASSERT_EQ(first.size(), 18u);
    ASSERT_EQ(second.size(), 18u);
    EXPECT_EQ(second.front().step, 20);
    EXPECT_NEAR(first[1].angle, 20, 1e-6);
    EXPECT_NEAR(second[0].angle, 10, 1e-6);
    EXPECT_NEAR(second[17].angle, 350, 1e-6);
    EXPECT_NEAR(first.front().strength, 20, 1e-9);
    EXPECT_NEAR(second.front().strength, 24, 1e-9);

    // P8 three times from the defaults: first rings at 0, 2, 4, second rings at 5, 3, 1.
    made.clear();
    for (int k = 0; k < 3; ++k) {
        b->_customEvent_P8();
        note();
        run(40);
    }
    std::vector<double> bases404, bases418;
    for (const auto& r : volleys(404)) bases404.push_back(std::round(r.front().angle * 1000) / 1000);
    for (const auto& r : volleys(418)) bases418.push_back(std::round(r.front().angle * 1000) / 1000);
    EXPECT_EQ(bases404, (std::vector<double>{0, 2, 4}));
    EXPECT_EQ(bases418, (std::vector<double>{5, 3, 1}));
    EXPECT_EQ(count(404), 108);
    EXPECT_EQ(count(418), 108);
    EXPECT_EQ(b->_uhel6, 6);
    EXPECT_EQ(b->_uhel7, -1);
}

TEST_F(ThirdTemplateTest, FansAndEmittersGoDownwards) {
    ThirdTemplateBoss* b = quietBoss();
    double cx = actor->getXCenter(), cy = actor->getYCenter();

    b->_customEvent_P9();
    note();
    run(50);
    auto fans = volleys(404);
    ASSERT_EQ(fans.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(fans[std::size_t(k)].front().step, 20 * k);
        EXPECT_EQ(anglesOf(fans[std::size_t(k)]), turns({90, 100, 80, 110, 70, 60, 120}));
        EXPECT_NEAR(fans[std::size_t(k)].front().strength, 18 + 4 * k, 1e-9);
    }
    // Start points land on whole pixels: within one of the firing point.
    EXPECT_NEAR(fans[0][0].x, cx - 15, 1);
    EXPECT_NEAR(fans[0][0].y, cy, 1);

    made.clear();
    cx = actor->getXCenter();
    cy = actor->getYCenter();
    b->_customEvent_P10();
    note();
    auto emitters = of(719);
    ASSERT_EQ(emitters.size(), 6u);
    const double dx[] = {-130, 60, -90, 20, -50, -20}, angle[] = {100, 80, 95, 85, 90, 90}, force[] = {10, 10, 7, 7, 3, 3};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(emitters[i].x, cx + dx[i], 1) << i;
        EXPECT_NEAR(emitters[i].y, cy, 1) << i;
        EXPECT_NEAR(emitters[i].angle, angle[i], 1e-6) << i;
        EXPECT_NEAR(emitters[i].strength, force[i], 1e-9) << i;
    }

    made.clear();
    int from = now();
    b->_customEvent_P11();
    note();
    EXPECT_EQ(b->_force8, 12);
    run(120);
    auto a = volleys(404);
    auto wide = volleys(418);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(a[1].front().step - from, 20);
    EXPECT_EQ(wide[0].front().step - from, 90);
    EXPECT_EQ(wide[1].front().step - from, 110);
    EXPECT_EQ(anglesOf(a[0]), turns({135, 130, 125, 120, 115, 100, 95, 90, 85, 80, 65, 60, 55, 50, 45}));
    EXPECT_EQ(anglesOf(wide[1]), turns({120, 115, 110, 105, 100, 100, 85, 80, 75, 70, 65, 60}));
    for (const Shot& m : of(418)) EXPECT_NEAR(m.strength, 12, 1e-9);
}

TEST_F(ThirdTemplateTest, SideStreamsCountTogetherWhenTheyShareACounter) {
    ThirdTemplateBoss* b = quietBoss();
    // Phase6 and Phase6b together: eight seconds a side, 800 shots of 414.
    b->_customEvent_Phase6();
    b->_customEvent_Phase6b();
    run(10);
    auto first = of(414);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(anglesOf(first), turns({310, 335, 350, 10, 45, 230, 205, 190, 170, 135}));
    run(820);
    EXPECT_EQ(count(414), 800);
    EXPECT_EQ(of(414).back().step, 800);
    EXPECT_EQ(b->_count2, 80);
    EXPECT_EQ(b->_count3, 80);

    // Phase6c six seconds after Phase6: the counter starts again and both right
    // streams fire until it reaches 80, four seconds on.
    made.clear();
    int from = now();
    b->_customEvent_Phase6();
    run(600);
    b->_customEvent_Phase6c();
    run(600);
    EXPECT_EQ(count(414) / 5, 100);
    EXPECT_EQ(count(408) / 5, 40);
    EXPECT_EQ(of(414).back().step - from, 1000);
    EXPECT_EQ(of(408).back().step - from, 1000);
    EXPECT_EQ(b->_count2, 80);
}

TEST_F(ThirdTemplateTest, StreamStartPointsFollowTheirSide) {
    ThirdTemplateBoss* b = quietBoss();
    run(200);
    made.clear();
    b->_customEvent_Phase6d();
    b->_customEvent_Phase6c();
    run(10);
    double cx = actor->getXCenter(), cy = actor->getYCenter();
    auto v = of(408);
    ASSERT_EQ(v.size(), 10u);
    const double dx[] = {-110, -100, -90, -80, -70, 100, 75, 50, 25, 10}, dy[] = {0, 0, 0, 0, 0, 30, 30, 30, 30, 30};
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].x, cx + dx[i], 1) << i;
        EXPECT_NEAR(v[i].y, cy + dy[i], 1) << i;
    }
}

// ---------------------------------------------------------------- frame

TEST_F(ThirdTemplateTest, ClassesPublishTheirAttributesAndEvents) {
    for (const char* name : {"scripts.ActorEvents_753", "scripts.ActorEvents_1048", "scripts.ActorEvents_1010"}) {
        SCOPED_TRACE(name);
        const auto* c = tessark::behavior::ScriptRegistry::find(name);
        ASSERT_NE(c, nullptr);
        std::vector<std::string> shown;
        for (const auto& a : c->attributes) shown.push_back(a.displayName);
        EXPECT_EQ(shown, (std::vector<std::string>{"force8", "force", "count3", "force7", "count2", "uhel6", "uhel7",
                                                   "force5", "force6", "Force4", "uhel5", "uhel4", "force3", "force2",
                                                   "uhel3", "count", "force1", "uhel2", "target", "uhel", "inistep",
                                                   "speed", "delay", "delay dead", "fire", "velocity", "explo", "HP"}));
        EXPECT_EQ(c->events, (std::vector<std::string>{"Death", "Phase6d", "Phase6c", "P11", "Phase6b", "Phase6",
                                                       "P10", "P9", "P8", "P7", "P6", "P5", "P4", "P3b", "P3", "P2",
                                                       "P1"}));
    }
}

TEST_F(ThirdTemplateTest, EntryGlidesDownAndStopsAtTwoSeconds) {
    ThirdTemplateBoss* b = quietBoss();
    double y0 = actor->getY(false);
    EXPECT_EQ(actor->getYVelocity(), 14);
    EXPECT_EQ(b->_HP, 10000);
    EXPECT_EQ(b->_inistep, 10000);
    EXPECT_EQ(b->_force, 40);
    EXPECT_EQ(b->_force1, 12);
    EXPECT_EQ(b->_target, 512);
    EXPECT_EQ(b->_uhel7, 5);
    EXPECT_EQ(b->_explo, 0);
    run(20);
    EXPECT_EQ(b->_explo, 1);
    run(80);
    EXPECT_EQ(actor->getYVelocity(), 12);
    run(50);
    EXPECT_EQ(actor->getYVelocity(), 5);
    run(50);
    EXPECT_EQ(actor->getYVelocity(), 0);
    // 140 px in the first second and 58 in the next, less the step it was made
    // between (it first moves in the step after).
    EXPECT_NEAR(actor->getY(false) - y0, 140 + 58 - 1.4, 1e-6);
}

TEST_F(ThirdTemplateTest, CoinsHpDisplayAndDamage) {
    struct Display {
        double hp, divisor;
        const char* text;
    };
    for (Display d : {Display{10000, 100, "100"}, Display{9950, 100, "100"}, Display{9949, 100, "99"},
                      Display{50, 100, "1"}, Display{49, 100, "0"}, Display{890, 10, "89"}, Display{4, 10, "0"}})
        EXPECT_EQ(BossScript::hpPercentText(d.hp, d.divisor), d.text) << d.hp;

    ThirdTemplateBoss* b = quietBoss();
    s->drawn.clear();
    run(1);
    EXPECT_TRUE(drewHp("100", 150));

    // A coin at exactly 100 lost, at (centre x - 50, centre y) on the back layer; a
    // single loss of 250 drops one.
    for (double lost : {99.0, 100.0, 250.0}) {
        made.clear();
        b->_inistep = 10000;
        b->_HP = 10000 - lost;
        b->checkRewardDrop();
        note();
        ASSERT_EQ(count(733), lost >= 100 ? 1 : 0) << lost;
        if (lost >= 100) {
            EXPECT_DOUBLE_EQ(of(733)[0].x, actor->getXCenter() - 50);
            EXPECT_EQ(of(733)[0].layer, s->engine().getBottomLayer());
            EXPECT_EQ(b->_inistep, b->_HP);
        }
    }

    b->_HP = 10000;
    setGame("torp dmg", 110);
    Actor* torpedo = make(25);
    b->_explo = 0;  // the latch plays no part here
    touch({torpedo});
    EXPECT_EQ(b->_HP, 10000 - 110);
    EXPECT_FALSE(torpedo->isAlive());

    struct Contact {
        double shield, shieldAfter, hullAfter;
    };
    Actor* ship = make(2);
    for (Contact c : {Contact{20, 5, 100}, Contact{15, 0, 100}, Contact{10, 0, 95}}) {
        setGame("Shield", c.shield);
        setGame("hull", 100);
        touch({ship});
        EXPECT_EQ(gameNumber("Shield"), c.shieldAfter) << c.shield;
        EXPECT_EQ(gameNumber("hull"), c.hullAfter) << c.shield;
        run(1);
    }
    EXPECT_EQ(b->_HP, 10000 - 110);
}

TEST_F(ThirdTemplateTest, MissionThreeBossDiesInFifteenBlastsAndHandsOverToItsResults) {
    ThirdTemplateBoss* b = quietBoss();
    run(250);
    made.clear();
    s->sounds.clear();
    b->_HP = -30;
    int d = kill(b);
    EXPECT_EQ(gameNumber("killkill"), 1);
    // Dying, it costs the ship nothing on contact.
    setGame("Shield", 50);
    touch({make(2)});
    EXPECT_EQ(gameNumber("Shield"), 50);
    run(398 - (now() - d));
    double left = actor->getX(true), top = actor->getY(true);
    run(2);
    auto results = of(1001);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].step - d, 400);
    EXPECT_EQ(results[0].x, left);
    EXPECT_EQ(results[0].y, top);
    EXPECT_EQ(results[0].layer, s->engine().getTopLayer());
    run(19);
    EXPECT_TRUE(actor->isAlive());
    run(1);
    EXPECT_FALSE(actor->isAlive());
    run(100);
    EXPECT_EQ(count(854), 15);
    EXPECT_EQ(count(265), 5);
    EXPECT_EQ(count(1001), 1);
    EXPECT_EQ(blastSounds(), 15);
    EXPECT_EQ(of(854).back().step - d, 419);
}

// ---------------------------------------------------------------- variants

TEST_F(ThirdTemplateTest, SurvivalCopyLatchesBothTorpedoGroupsAndClearsBossAlive) {
    ThirdTemplateBoss* b = quietBoss(1048);
    EXPECT_EQ(b->_HP, 1000);
    EXPECT_EQ(b->_inistep, 1000);
    setGame("torp dmg", 110);
    Actor* t11 = make(25);
    Actor* t4 = make(811);
    touch({t11});  // before the first re-arm the latch is 0: free
    EXPECT_EQ(b->_HP, 1000);
    run(20 - now());
    touch({t11, t4});  // both groups in one period: one hit
    EXPECT_EQ(b->_HP, 890);
    EXPECT_EQ(b->_explo, 0);
    EXPECT_TRUE(t11->isAlive());  // the boss never takes a torpedo off
    EXPECT_TRUE(t4->isAlive());
    s->drawn.clear();
    run(1);
    EXPECT_TRUE(drewHp("89", 150));
    run(40 - now());
    touch({t4});
    EXPECT_EQ(b->_HP, 780);

    s->engine().setGameAttribute("bossalive", runtime::Value(true));
    int d = kill(b);
    run(99);
    EXPECT_TRUE(Script::asBoolean(s->engine().getGameAttribute("bossalive")));
    run(1);
    EXPECT_FALSE(Script::asBoolean(s->engine().getGameAttribute("bossalive")));
    EXPECT_EQ(now() - d, 100);
    run(330);
    EXPECT_EQ(count(854), 15);
    EXPECT_EQ(count(1001), 0);
    EXPECT_FALSE(actor->isAlive());
}

TEST_F(ThirdTemplateTest, FinalStageThreeFadesTheLayersAndBringsOnTheLastStage) {
    ThirdTemplateBoss* b = quietBoss(1010, BOSS_ALLEY);
    // Rammed, it takes the plain contact damage and stays.
    setGame("Shield", 40);
    setGame("hull", 100);
    Actor* ship = make(2);
    touch({ship});
    EXPECT_EQ(gameNumber("Shield"), 25);
    EXPECT_TRUE(actor->isAlive());

    run(100);
    expectHandOver(b, {"ctvrtA", "end1", 1012, 360, 8600});
    EXPECT_EQ(count(1001), 0);
}

}  // namespace
