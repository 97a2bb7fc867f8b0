// The survival mission on the generated content: its set-up, the wave clock and its
// bounds, the wave templates, the background sets, the end watch, and a long run.
#include <cmath>
#include <unordered_map>

#include "MissionFixture.h"
#include "runtime/Random.h"
#include "scripts/missions/SurvivalScene.h"

namespace scripttest {
namespace {

using runtime::Value;
using scripts::missions::SurvivalScene;

class SurvivalMissionTest : public MissionFixture {
protected:
    static constexpr int SURVIVAL = 29;

    void enterSurvival(std::uint64_t seed = 7) {
        runtime::Random::seed(seed);
        enter(SURVIVAL);
        auto* b = sceneBehavior("SceneEvents_29");
        ASSERT_TRUE(b && b->script);
        scene = std::dynamic_pointer_cast<SurvivalScene>(b->script);
        ASSERT_TRUE(scene);
    }

    // Steps of scene time at which the attribute was written, with the values written.
    struct Writes {
        std::vector<int> ms;
        std::vector<double> values;
    };
    void watch(const std::string& field, Writes& log) {
        scene->addPropertyChangeListener(field, nullptr, [this, &log](const Value& v, auto&) {
            log.ms.push_back(ms() + 10);  // written during the step that ms() does not count yet
            log.values.push_back(v.asNumber());
        });
    }

    // The creations of the given types since `fromMs`, as (type, x, y, layer, ms after fromMs).
    std::vector<std::tuple<int, double, double, int, int>> createdSince(int fromMs, std::initializer_list<int> types) {
        std::vector<std::tuple<int, double, double, int, int>> out;
        for (const Spawn& sp : spawns)
            if (sp.ms >= fromMs && std::find(types.begin(), types.end(), sp.type) != types.end())
                out.emplace_back(sp.type, sp.x, sp.y, sp.layer, sp.ms - fromMs);
        return out;
    }

    double alpha(const std::string& name) { return layer(name)->alpha; }

    std::shared_ptr<SurvivalScene> scene;
};

// Nine calls per cycle; cycle k starts at 62k s, and a cycle armed by the re-arm timer
// fires a step early.
std::vector<int> cycleTimes(std::initializer_list<int> offsetsS, int untilMs) {
    std::vector<int> out;
    for (int k = 0; 62000 * k < untilMs; ++k)
        for (int off : offsetsS) {
            int t = 62000 * k + off * 1000 - (k > 0 ? 10 : 0);
            if (t <= untilMs) out.push_back(t);
        }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(SurvivalMissionTest, SetUpStartsTheBoundsTheIntroAndTheOpeningBanner) {
    enterSurvival();
    EXPECT_EQ(attr("bck_bot"), Value(1));
    double mid = attr("bck_mid").asNumber(), top = attr("bck_top").asNumber();
    EXPECT_TRUE(mid >= 1 && mid <= 5 && mid == std::floor(mid)) << mid;
    EXPECT_TRUE(top >= 1 && top <= 3 && top == std::floor(top)) << top;
    EXPECT_EQ(attr("score"), Value(0));
    EXPECT_EQ(scene->_medm, 8);
    EXPECT_EQ(scene->_popmax, 4);
    EXPECT_EQ(scene->_formationmax, 3);
    EXPECT_EQ(scene->_fcount, 0);
    EXPECT_FALSE(scene->_formationalive);
    expectOnce(532, 10, 395, 8750, F);
    runTo(200);
    for (const char* name : {"odr1", "descent1", "end1", "gates1", "construct", "odr2", "descent4", "end5", "ctvrtB",
                             "tech", "meduzy"})
        EXPECT_DOUBLE_EQ(alpha(name), 0) << name;
    runTo(10000);
    expectOnce(757, 7000, 275, 9150, F);
    expectOnce(1060, 9490, 430, 9190, F);
}

TEST_F(SurvivalMissionTest, WaveClockCallsItsTemplatesOnScheduleAndRaisesTheirBoundsToTheCaps) {
    enterSurvival();
    Writes medium, formation, miniBoss, popcorn, medm;
    watch("_medrng", medium);
    watch("_formation", formation);
    watch("_miniBoss", miniBoss);
    watch("_corn", popcorn);
    watch("_medm", medm);
    runTo(400000);

    EXPECT_EQ(medium.ms, cycleTimes({17, 23, 35, 41, 55, 61}, 400000));
    EXPECT_EQ(formation.ms, cycleTimes({28, 47}, 400000));
    EXPECT_EQ(miniBoss.ms, cycleTimes({67}, 400000));
    EXPECT_EQ(std::vector<int>(medium.ms.begin(), medium.ms.begin() + 3), (std::vector<int>{17000, 23000, 35000}));
    EXPECT_EQ(std::vector<int>(miniBoss.ms.begin(), miniBoss.ms.begin() + 3), (std::vector<int>{67000, 128990, 190990}));

    // Each roll uses the bound from before its call's raise.
    for (std::size_t i = 0; i < medium.values.size(); ++i)
        EXPECT_LE(medium.values[i], std::floor(std::min(8 + 0.5 * double(i), 24.0))) << i;
    for (std::size_t i = 0; i < formation.values.size(); ++i)
        EXPECT_LE(formation.values[i], std::min(3.0 + double(i), 9.0)) << i;
    for (std::size_t i = 0; i < popcorn.values.size(); ++i)
        EXPECT_LE(popcorn.values[i], std::floor(std::min(4 + 0.25 * double(i), 13.0))) << i;
    for (double v : miniBoss.values) EXPECT_TRUE(v >= 1 && v <= 4);
    EXPECT_EQ(attr("bossalive"), Value(true));

    // The caps: medium after the 32nd raise (333 s), formation after the sixth call (171 s),
    // popcorn after 36 waves.
    ASSERT_EQ(medm.values.size(), 32u);
    EXPECT_EQ(medm.ms.back(), 332990);
    EXPECT_EQ(scene->_medm, 24);
    EXPECT_EQ(scene->_formationmax, 9);
    ASSERT_GE(popcorn.ms.size(), 36u);
    EXPECT_EQ(scene->_popmax, 13);
    EXPECT_EQ(scene->_fcount, double(formation.ms.size()));

    // The popcorn clock ticks every 5 s from 15 s; a tick within 4 s after a formation call
    // is skipped (one in the same step runs: the popcorn clock's task is older).
    std::vector<int> expected;
    for (int t = 14990; t <= 400000; t += 5000) {
        bool blocked = std::any_of(formation.ms.begin(), formation.ms.end(), [t](int f) { return f < t && t < f + 4000; });
        if (!blocked) expected.push_back(t);
    }
    EXPECT_EQ(popcorn.ms, expected);
    EXPECT_NE(std::find(popcorn.ms.begin(), popcorn.ms.end(), 89990), popcorn.ms.end());  // with the formation of 90 s
    EXPECT_EQ(std::find(popcorn.ms.begin(), popcorn.ms.end(), 29990), popcorn.ms.end());  // 2 s after the one of 28 s
}

// A template called by hand, with its roll put on one variant before the variants fire.
struct VariantRow {
    const char* name;
    void (SurvivalScene::*call)();
    double SurvivalScene::*roll;
    int variant;
    std::size_t tasks;  // one per variant
    // (type, x, y, layer, ms after the call as the tables give it)
    std::vector<std::tuple<int, double, double, int, int>> created;
};

TEST_F(SurvivalMissionTest, EachCallSchedulesEveryVariantAndTheRolledOneCreatesItsWave) {
    const VariantRow rows[] = {
        {"formation 3", &SurvivalScene::_customEvent_formation, &SurvivalScene::_formation, 3, 9,
         {{522, 480, 8750, M, 500}, {843, 350, 8800, F, 500}, {843, 590, 8800, F, 500},
          {522, 420, 8700, M, 1500}, {522, 545, 8700, M, 1500}}},
        {"formation 4", &SurvivalScene::_customEvent_formation, &SurvivalScene::_formation, 4, 9,
         {{793, 310, 8600, M, 500}, {793, 520, 8650, F, 1500}}},
        {"formation 9", &SurvivalScene::_customEvent_formation, &SurvivalScene::_formation, 9, 9,
         {{913, 400, 8600, M, 500}, {885, 205, 8950, M, 500}, {885, 750, 8950, M, 500}}},
        {"medium 10", &SurvivalScene::_customEvent_medium, &SurvivalScene::_medrng, 10, 24,
         {{737, 350, 9600, M, 600}, {737, 410, 9700, M, 2500}, {737, 530, 9800, M, 3500},
          {737, 590, 9600, M, 4500}, {737, 470, 9600, M, 5500}}},
        {"medium 11", &SurvivalScene::_customEvent_medium, &SurvivalScene::_medrng, 11, 24,
         {{737, 590, 9700, M, 500}, {737, 410, 9750, M, 500}, {737, 530, 9750, M, 7500},
          {737, 350, 9650, M, 7500}, {737, 470, 9700, M, 8500}}},
        {"medium 24", &SurvivalScene::_customEvent_medium, &SurvivalScene::_medrng, 24, 24,
         {{915, 730, 8600, M, 500}}},
        {"popcorn 5", &SurvivalScene::_customEvent_popcorn, &SurvivalScene::_corn, 5, 13,
         {{839, 280, 9200, F, 500}, {839, 675, 9200, F, 500}}},
        {"popcorn 12", &SurvivalScene::_customEvent_popcorn, &SurvivalScene::_corn, 12, 13,
         {{779, 410, 8700, M, 500}, {779, 530, 8700, M, 500}, {779, 360, 8700, M, 1500},
          {779, 580, 8700, M, 1500}, {779, 410, 8700, M, 2500}, {779, 530, 8700, M, 2500},
          {779, 360, 8700, M, 3500}, {779, 580, 8700, M, 3500}, {785, 300, 8800, M, 3500},
          {785, 640, 8800, M, 3500}}},
    };
    for (const VariantRow& r : rows) {
        SCOPED_TRACE(r.name);
        enterSurvival();
        runTo(1000);
        int calledAt = ms();
        std::size_t tasksBefore = engine().tasks.size();
        ((*scene).*r.call)();
        EXPECT_EQ(engine().tasks.size() - tasksBefore, r.tasks);
        (*scene).*r.roll = r.variant;
        runTo(calledAt + 9000);
        // Follow-up steps are armed by the variant's task, so they fire a step early.
        std::vector<std::tuple<int, double, double, int, int>> expected;
        for (auto [type, x, y, layer, at] : r.created) expected.emplace_back(type, x, y, layer, at > 500 ? at - 10 : at);
        EXPECT_EQ(createdSince(calledAt, {510, 517, 522, 527, 542, 715, 737, 748, 779, 785, 793, 797, 831, 835, 839,
                                          843, 883, 885, 913, 915}),
                  expected);
    }
}

TEST_F(SurvivalMissionTest, MiniBossCallMarksABossAliveAndPlacesItsRoll) {
    const std::tuple<int, int, double, double, int> rows[] = {
        {1, 1044, 410, 9500, F}, {2, 1046, 360, 9450, B}, {3, 1048, 410, 8700, M}, {4, 1050, 360, 9450, M}};
    for (auto [roll, type, x, y, layerID] : rows) {
        SCOPED_TRACE(roll);
        enterSurvival();
        runTo(1000);
        setAttr("bossalive", Value(false));
        scene->_customEvent_miniboss();
        EXPECT_EQ(attr("bossalive"), Value(true));  // before the boss exists
        scene->_miniBoss = roll;
        runTo(1190);
        EXPECT_TRUE(spawnsOf(type).empty());
        runTo(1200);
        expectOnce(type, 1200, x, y, layerID);
    }
}

TEST_F(SurvivalMissionTest, TwoCallsWithinHalfASecondBothCreateTheNewerRoll) {
    enterSurvival();
    runTo(1000);
    scene->_customEvent_popcorn();
    scene->_corn = 3;
    step(20);
    scene->_customEvent_popcorn();
    scene->_corn = 4;
    runTo(2000);
    EXPECT_TRUE(spawnsOf(843).empty());
    EXPECT_EQ(spawnsOf(831).size(), 2u);
    EXPECT_EQ(spawnsOf(835).size(), 2u);
}

TEST_F(SurvivalMissionTest, MediumVariant13PlacesItsMiniBossAtARandomWholeX) {
    enterSurvival(11);
    runTo(1000);
    for (int i = 0; i < 40; ++i) {
        scene->_customEvent_medium();
        scene->_medrng = 13;
        step(60);
    }
    auto placed = spawnsOf(797);
    ASSERT_EQ(placed.size(), 40u);
    double lowest = 1e9, highest = -1e9;
    for (const Spawn& sp : placed) {
        EXPECT_EQ(sp.x, std::floor(sp.x));
        EXPECT_EQ(sp.y, 9600);
        lowest = std::min(lowest, sp.x);
        highest = std::max(highest, sp.x);
    }
    EXPECT_GE(lowest, 380);
    EXPECT_LE(highest, 560);
    EXPECT_LT(lowest, highest);
}

TEST_F(SurvivalMissionTest, StartShowsFadeInTheDrawnLayerOfEachSet) {
    struct Row {
        Value mid, top;
        const char* middleShown;  // nullptr: the middle set stays hidden
        const char* topShown;
        double topAlpha;
    } rows[] = {
        {Value(1), Value(1), "odr2", "tech", 0.8},   {Value(2), Value(2), "construct", "meduzy", 1},
        {Value(5), Value(3), "ctvrtB", nullptr, 0},  {Value(4), Value(2), "end5", "meduzy", 1},
        // Numbers a re-roll alone can draw change nothing at start.
        {Value(6), Value(4), nullptr, nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mid.text() + " / " + r.top.text());
        enterSurvival();
        setAttr("bck_mid", r.mid);
        setAttr("bck_top", r.top);
        runTo(5600);
        // The bottom set opens with its first layer in every run.
        EXPECT_NEAR(alpha("odr1"), 1, 1e-9);
        for (const char* name : {"descent1", "end1", "gates1"}) EXPECT_DOUBLE_EQ(alpha(name), 0) << name;
        for (const char* name : {"odr2", "construct", "descent4", "end5", "ctvrtB"})
            EXPECT_NEAR(alpha(name), r.middleShown && std::string(name) == r.middleShown ? 1 : 0, 1e-9) << name;
        for (const char* name : {"tech", "meduzy"})
            EXPECT_NEAR(alpha(name), r.topShown && std::string(name) == r.topShown ? r.topAlpha : 0, 1e-9) << name;
    }
}

TEST_F(SurvivalMissionTest, TechOnlyPassesAndRerollsKeepOrEmptyTheirSets) {
    enterSurvival();
    setAttr("bck_top", Value(1));
    setAttr("bck_mid", Value(3));
    runTo(15400);
    EXPECT_NEAR(alpha("tech"), 0.8, 1e-9);
    // Hidden again over 5 s from 15 s after the start show.
    runTo(20500);
    EXPECT_NEAR(alpha("tech"), 0, 1e-9);

    // Middle re-roll at 30 s drawn as 6: the middle set is emptied.
    runTo(30010);
    setAttr("bck_mid", Value(6));
    runTo(36000);
    for (const char* name : {"odr2", "construct", "descent4", "end5", "ctvrtB"}) EXPECT_NEAR(alpha(name), 0, 1e-9) << name;

    // Bottom re-roll at 40 s drawn as 6: the bottom layer stays through its show at 41 s.
    runTo(40010);
    setAttr("bck_bot", Value(6));
    runTo(44000);
    EXPECT_NEAR(alpha("odr1"), 1, 1e-9);

    // Top re-roll at 45 s drawn as 1: "tech" over 10 s, gone 20 s after the show.
    runTo(45010);
    setAttr("bck_top", Value(1));
    runTo(55500);
    EXPECT_NEAR(alpha("tech"), 0.8, 1e-9);
    runTo(65400);
    EXPECT_NEAR(alpha("tech"), 0.8, 1e-9);
    runTo(70600);
    EXPECT_NEAR(alpha("tech"), 0, 1e-9);
}

TEST_F(SurvivalMissionTest, ParallaxScrollsEverySetAgainstTheShip) {
    enterSurvival();
    setAttr("Xsp", Value(160));
    setAttr("flow", Value(2));
    runTo(100);
    // (layer, x speed, y speed)
    const std::tuple<const char*, double, double> rows[] = {
        {"odr1", -160.0 / 28, 10}, {"gates1", -160.0 / 28, 10}, {"construct", -10, 16}, {"descent4", -8, 16},
        {"ctvrtB", -10, 16},       {"tech", -16, 28},           {"meduzy", -16, 28}};
    for (auto [name, x, y] : rows) {
        auto* bg = scroller(name);
        if (!bg) GTEST_SKIP() << "background pictures not loaded";
        EXPECT_DOUBLE_EQ(bg->xVelocity, x) << name;
        EXPECT_DOUBLE_EQ(bg->yVelocity, y) << name;
    }
}

TEST_F(SurvivalMissionTest, EndWatchUnlocksAndBooksTheRun) {
    enterSurvival();
    runTo(1000);
    setAttr("s3unlock", Value(false));
    setAttr("score", Value(200000));
    step(2);
    EXPECT_EQ(attr("s3unlock"), Value(false));
    setAttr("score", Value(200001));
    step();
    EXPECT_EQ(attr("s3unlock"), Value(true));

    // (score, "M6best" before, "Shield", "M6last" then, "M6best" then)
    struct Row {
        Value score, best, shield, last, bestAfter;
    } rows[] = {
        {Value(1234), Value(1000), Value(0), Value(1234), Value(1234)},
        {Value(900), Value(900), Value(0), Value(900), Value(900)},
        {Value(500), Value(0), Value(0), Value(500), Value(500)},
        {Value(800), Value(), Value(0), Value(800), Value(800)},       // a missing best counts as 0
        {Value(), Value(100), Value(0), Value(), Value(100)},          // no score: nothing booked as best
        {Value(700), Value(100), Value(-5), Value(3), Value(100)},     // below 0 without ever being 0
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.score.text());
        setAttr("M6last", Value(3));
        setAttr("M6best", r.best);
        setAttr("score", r.score);
        setAttr("Shield", r.shield);
        step(3);
        EXPECT_EQ(attr("M6last"), r.last);
        EXPECT_EQ(attr("M6best"), r.bestAfter);
    }
    // While the shield stays 0 the booking follows the score.
    setAttr("M6best", Value(0));
    setAttr("Shield", Value(0));
    setAttr("score", Value(50));
    step(3);
    setAttr("score", Value(70));
    step(3);
    EXPECT_EQ(attr("M6last"), Value(70));
    EXPECT_EQ(attr("M6best"), Value(70));
}

// An hour of survival with every created actor taken away 20 s after it came (as its
// own script would once it leaves the screen or dies): the scene's tasks and the live
// and pooled actors stay within what the first minutes needed.
TEST_F(SurvivalMissionTest, AnHourOfWavesKeepsTasksAndActorsFlat) {
    enterSurvival(2026);
    const int lifetimeMs = 20000;
    std::unordered_map<int, int> bornAt;  // actor ID -> scene ms of its current life
    std::size_t seen = s->creations.size();
    struct Peak {
        std::size_t tasks = 0, live = 0, table = 0;
    } early, late;
    const int minute = 60000;
    while (ms() < 60 * minute) {
        s->step();
        for (; seen < s->creations.size(); ++seen) {
            int type = s->creations[seen].typeID;
            if (type != 2 && type != 78) bornAt[s->creations[seen].actorID] = ms();
        }
        for (auto it = bornAt.begin(); it != bornAt.end();) {
            if (ms() - it->second < lifetimeMs) {
                ++it;
                continue;
            }
            if (auto* a = engine().getActor(it->first); a && !a->recycled && !a->dead) engine().recycleActor(a);
            it = bornAt.erase(it);
        }
        Peak* window = ms() >= 10 * minute && ms() < 20 * minute ? &early : ms() >= 50 * minute ? &late : nullptr;
        if (!window) continue;
        window->tasks = std::max(window->tasks, engine().tasks.size());
        window->live = std::max(window->live, bornAt.size());
        window->table = std::max(window->table, engine().allActors.size());
    }
    // The caps are reached within six minutes; after that a leak of even one task or
    // actor per wave cycle would add dozens by the last ten minutes.
    EXPECT_LE(late.tasks, early.tasks + 8);
    EXPECT_LE(late.live, early.live + 15);
    EXPECT_LE(late.table, early.table + 15);
    EXPECT_GT(early.live, 0u);
    EXPECT_EQ(scene->_medm, 24);
}

}  // namespace
}  // namespace scripttest
