// Missions 3 and 4 on the generated content: what their timelines create and when,
// their layer fades, flow ramps, cues and bosses.
#include <set>

#include "MissionFixture.h"
#include "engine/graphics/BlendModes.h"
#include "engine/models/scene/ActorInstance.h"
#include "engine/models/scene/Layer.h"
#include "engine/models/scene/TileLayer.h"

namespace scripttest {
namespace {

using runtime::Value;

class MissionThreeFourTest : public MissionFixture {
protected:
    // Creations of the level timeline: everything but the placed ship and camera anchor,
    // the frame's indicators and the scenery.
    int timelineActors(std::initializer_list<int> scenery) {
        std::set<int> placed;
        for (const auto& e : *engine().scene->actors) placed.insert(e.value->actorID);
        int n = 0;
        for (const Spawn& sp : spawns) {
            // The frame's actors and those the scene data places (wingman, single enemies, effects, decorations).
            bool frame = sp.type == 2 || sp.type == 78 || sp.type == 116 || sp.type == 114 ||
                         (sp.ms == 10 && placed.count(sp.type));
            if (!frame && std::find(scenery.begin(), scenery.end(), sp.type) == scenery.end()) ++n;
        }
        return n;
    }
    double alpha(const std::string& name) { return layer(name)->alpha; }
    bool playedAt(int sound, int channel) {
        return std::any_of(s->sounds.begin(), s->sounds.end(),
                           [&](const auto& p) { return p.soundID == sound && p.channel == channel; });
    }
};

TEST_F(MissionThreeFourTest, MissionThreeCreates166ActorsAndBoss753At158Seconds) {
    enter(22);
    expectOnce(775, 10, 0, 4000, B);  // the start scenery
    runTo(157980);
    EXPECT_TRUE(spawnsOf(753).empty());
    runTo(170000);
    EXPECT_EQ(timelineActors({775, 777, 867, 905, 910}), 166);
    expectCounts({{785, 76}, {779, 24}, {748, 10}, {737, 8},  {510, 6},  {885, 5},  {542, 4},
                  {715, 4},  {793, 4},  {839, 4},  {843, 4},  {522, 3},  {527, 3},  {883, 3},
                  {757, 1},  {761, 1},  {763, 1},  {767, 1},  {769, 1},  {789, 1},  {799, 1}});
    // Wave 2 was registered by a timer, so its entries fire a step early, and the
    // one-shots it arms one more.
    expectOnce(753, 157990, 410, 8700, M);
    expectOnce(799, 67990, 400, 9450, M);
    expectOnce(767, 70480, 430, 9190, F);
    expectOnce(769, 151980, 400, 9190, F);
    expectOnce(789, 3000, 430, 9182, F);
    // Scenery: 775 at start and six times more, 777 nine times, one piece each of the others.
    expectCounts({{775, 8}, {777, 9}, {905, 1}, {867, 1}, {910, 1}});
    expectOnce(910, 130000, 0, 5500, B);
    auto chained = spawnsOf(777);
    EXPECT_EQ(chained[1].ms, 3990);  // armed at 3 s for a second later
    // The two formation generators of 138 s are on the front layer, the others in the middle.
    int front885 = 0;
    for (const Spawn& sp : spawnsOf(885)) front885 += sp.layer == F;
    EXPECT_EQ(front885, 2);
}

TEST_F(MissionThreeFourTest, MissionThreeRampsTheFlowTo20AndStopsTheRamp) {
    enter(22);
    runTo(2000);
    auto* a = scroller("ctvrtA");
    auto* med = scroller("meduzy");
    if (!a || !med) GTEST_SKIP() << "background pictures not loaded";
    EXPECT_DOUBLE_EQ(a->yVelocity, 5);
    EXPECT_DOUBLE_EQ(scroller("ctvrtC")->yVelocity, 25);
    EXPECT_DOUBLE_EQ(med->yVelocity, 35);
    runTo(70560);
    EXPECT_EQ(attr("flow"), Value(0));
    runTo(70570);
    EXPECT_EQ(attr("flow"), Value(1));
    runTo(72460);
    EXPECT_EQ(attr("flow"), Value(19));
    runTo(72470);
    EXPECT_EQ(attr("flow"), Value(20));
    runTo(73000);
    EXPECT_DOUBLE_EQ(a->yVelocity, 25);
    EXPECT_DOUBLE_EQ(scroller("ctvrtB")->yVelocity, 30);
    EXPECT_DOUBLE_EQ(med->yVelocity, 55);
    // Once at 20 the ramp has stopped: a lower flow stays where it is put.
    setAttr("flow", Value(7));
    runTo(80000);
    EXPECT_EQ(attr("flow"), Value(7));
}

TEST_F(MissionThreeFourTest, MissionThreeFadesCtvrtBInAndOut) {
    enter(22);
    runTo(100);
    EXPECT_DOUBLE_EQ(alpha("ctvrtB"), 0);
    EXPECT_DOUBLE_EQ(alpha("ctvrtC"), 0);
    double a = alpha("ctvrtA"), m = alpha("meduzy");
    // (time, alpha of "ctvrtB" then; -1: on its way between 0 and 1)
    const std::pair<int, double> rows[] = {{29990, 0}, {30200, 1},  {60000, 1},  {61100, 0},
                                           {110000, 0}, {110500, -1}, {111100, 1}, {136000, 1}, {137100, 0}};
    for (auto [at, expected] : rows) {
        runTo(at);
        if (expected < 0) {
            EXPECT_GT(alpha("ctvrtB"), 0.2) << at;
            EXPECT_LT(alpha("ctvrtB"), 0.8) << at;
        } else {
            EXPECT_NEAR(alpha("ctvrtB"), expected, 1e-9) << at;
        }
    }
    EXPECT_DOUBLE_EQ(alpha("ctvrtC"), 0);
    EXPECT_DOUBLE_EQ(alpha("ctvrtA"), a);
    EXPECT_DOUBLE_EQ(alpha("meduzy"), m);
}

TEST_F(MissionThreeFourTest, MissionThreeCuePlaysWithoutMusicAndTheMusicFadesAt142Seconds) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        setAttr("music", Value(music));
        enter(22);
        runTo(141980);
        double before = engine().channels.at(15)->transform.volume;
        runTo(143000);
        if (music == 1) {
            EXPECT_LT(engine().channels.at(15)->transform.volume, before);
        }
        s->sounds.clear();
        runTo(143980);
        EXPECT_FALSE(playedAt(880, 16));
        runTo(143990);
        EXPECT_TRUE(playedAt(880, 16));
    }
}

TEST_F(MissionThreeFourTest, MissionFourCreates161ActorsWithBothBosses) {
    enter(21);
    expectOnce(775, 10, 0, 5500, F);  // the start scenery
    runTo(200000);
    EXPECT_EQ(timelineActors({775}), 161);
    expectCounts({{785, 54}, {779, 24}, {913, 13}, {542, 10}, {797, 10}, {885, 10}, {510, 6}, {748, 6},
                  {793, 5},  {915, 5},  {522, 2},  {527, 2},  {761, 2},  {839, 2},  {757, 1}, {765, 1},
                  {769, 1},  {777, 1},  {831, 1},  {835, 1},  {843, 1},  {883, 1}});
    expectOnce(917, 93000, 360, 9450, M);
    expectOnce(919, 192000, 360, 8600, M);
    // The banners armed by the banner steps fire a step early.
    expectOnce(765, 90990, 385, 9190, F);
    expectOnce(769, 187990, 400, 9190, F);
    // Formation generators on the front layer only where the timeline says so.
    for (const Spawn& sp : spawnsOf(885)) {
        bool front = sp.ms == 106000 || sp.ms == 107000;
        EXPECT_EQ(sp.layer, front ? F : M) << sp.ms;
    }
    for (const Spawn& sp : spawnsOf(839)) EXPECT_EQ(sp.layer, sp.ms == 131000 ? F : M) << sp.ms;
}

TEST_F(MissionThreeFourTest, MissionFourRampsTheFlowFrom5To31InTheFirstSeconds) {
    enter(21);
    EXPECT_EQ(attr("flow"), Value(5));
    runTo(5990);
    EXPECT_EQ(attr("flow"), Value(5));
    runTo(6000);
    EXPECT_EQ(attr("flow"), Value(6));
    runTo(7000);
    EXPECT_EQ(attr("flow"), Value(16));
    runTo(8490);
    EXPECT_EQ(attr("flow"), Value(30));
    runTo(8500);
    EXPECT_EQ(attr("flow"), Value(31));
    runTo(20000);
    EXPECT_EQ(attr("flow"), Value(31));
    auto* end1 = scroller("end1");
    if (!end1) GTEST_SKIP() << "background pictures not loaded";
    EXPECT_DOUBLE_EQ(end1->yVelocity, 41);
    EXPECT_DOUBLE_EQ(scroller("gates6")->yVelocity, 46);
    EXPECT_DOUBLE_EQ(scroller("meduzy")->yVelocity, 66);
    EXPECT_DOUBLE_EQ(scroller("end5")->yVelocity, 56);
}

TEST_F(MissionThreeFourTest, MissionFourShowsEnd5At90SecondsAndDrawsEnd4Additively) {
    enter(21);
    auto* end4 = dynamic_cast<tessark::models::scene::Layer*>(layer("end4"));
    ASSERT_TRUE(end4 && end4->tiles);
    EXPECT_EQ(end4->tiles->blendName, tessark::graphics::BlendModes::drawingName(platform::BlendMode::ADD));
    runTo(89990);
    EXPECT_DOUBLE_EQ(alpha("end5"), 0);
    // Hidden, it still scrolls.
    if (auto* end5 = scroller("end5")) {
        EXPECT_DOUBLE_EQ(end5->yVelocity, 56);
    }
    runTo(91100);
    EXPECT_NEAR(alpha("end5"), 1, 1e-9);
}

TEST_F(MissionThreeFourTest, MissionFourCuePlaysAt182SecondsWhateverTheOptions) {
    setAttr("music", Value(0));
    setAttr("sound", Value(0));
    enter(21);
    runTo(181990);
    EXPECT_FALSE(playedAt(562, 16));
    EXPECT_TRUE(spawnsOf(797).size() == 9u);
    runTo(182000);
    EXPECT_TRUE(playedAt(562, 16));
    EXPECT_EQ(spawnsOf(797).size(), 10u);
}

}  // namespace
}  // namespace scripttest
