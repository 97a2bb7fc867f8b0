// The mission frame and the timelines of missions 1, 2 and 5 on the generated content.
#include <algorithm>

#include "MissionFixture.h"
#include "engine/graphics/G.h"
#include "engine/models/Font.h"
#include "scripts/missions/Timeline.h"

namespace scripttest {
namespace {

using runtime::Value;

class MissionSceneTest : public MissionFixture {};

TEST_F(MissionSceneTest, MissionOneCreatesItsTimelineAndTheBossAt186Seconds) {
    enter(24);
    // At start: the frame's indicators, the level-intro prop and the start scenery.
    auto intro = spawnsOf(532);
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0].ms, 10);
    EXPECT_EQ(intro[0].x, 395);
    EXPECT_EQ(intro[0].y, 8750);
    EXPECT_EQ(intro[0].layer, F);
    EXPECT_EQ(spawnsOf(116).size(), 1u);
    EXPECT_EQ(spawnsOf(114).size(), 1u);

    runTo(174990);
    // The flow stays 0 until the late section starts between 174.99 s and 200 s.
    EXPECT_EQ(attr("flow"), Value(0));
    runTo(200000);
    EXPECT_EQ(attr("flow"), Value(26));
    expectCounts({{510, 13}, {517, 9}, {522, 15}, {527, 12}, {542, 15}, {737, 12}, {757, 1}, {761, 2}, {769, 1},
                  {797, 10}, {831, 2}, {835, 3}, {839, 8}, {843, 17}, {845, 1}, {851, 1}, {869, 1}});
    expectOnce(869, 186000, 410, 9500, F);
    // Entries registered by a timer fire one step early: the follow-up banner at
    // 7 s + 2.5 s, wave 2's first banner at 60 s + 4 s.
    expectOnce(845, 9490, 430, 9190, F);
    expectOnce(851, 66980, 390, 9190, M);
    // This entry is chained off a timer, so it lands at 122 990 ms rather than 123 000.
    EXPECT_EQ(spawnsOf(797).front().ms, 122990);
    // Scenery: 2 + 2 at 1 s + every 15 s (777) or 22 s (775); from 52 s a pair every 12 s.
    EXPECT_EQ(spawnsOf(777).size(), 17u);
    EXPECT_EQ(spawnsOf(775).size(), 13u);
    EXPECT_EQ(spawnsOf(865).size(), 13u);
    // Pairs chained from 52 s start one step early, and the 867 series two steps early.
    EXPECT_EQ(spawnsOf(865).front().ms, 51990);
    EXPECT_EQ(spawnsOf(867).size(), 12u);
    EXPECT_EQ(spawnsOf(867).front().ms, 57980);
}

TEST_F(MissionSceneTest, SameSecondEntriesRunInTableOrder) {
    enter(24);
    runTo(56000);
    std::vector<int> at56;
    for (const Spawn& sp : spawns)
        if (sp.ms == 56000 && sp.type != 74) at56.push_back(sp.type);  // not the scene's bubbles
    EXPECT_EQ(at56, (std::vector<int>{542, 542, 839}));
    runTo(60000);
    auto at60 = std::count_if(spawns.begin(), spawns.end(),
                              [](const Spawn& sp) { return sp.ms == 60000 && sp.type == 843; });
    EXPECT_EQ(at60, 3);
}

TEST_F(MissionSceneTest, MissionTwoCreates128ActorsWithBothBosses) {
    enter(8);
    // The set-up's creations are noted here, so the 128 counts only what the timeline makes later.
    std::size_t atStart = spawns.size();
    // The set-up's own scenery piece.
    auto first = spawnsOf(878);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].y, 8200);
    EXPECT_EQ(first[0].layer, B);
    runTo(103980);
    EXPECT_EQ(attr("flow"), Value(0));
    runTo(186000);
    EXPECT_EQ(spawns.size() - atStart, 128u);
    expectCounts({{737, 28}, {793, 13}, {510, 10}, {522, 10}, {885, 9}, {883, 8}, {797, 7}, {542, 7}, {843, 5},
                  {517, 4}, {527, 4}, {839, 3}, {757, 1}, {759, 1}, {761, 2}, {763, 1}, {765, 1}, {767, 1},
                  {769, 1}, {775, 3}, {777, 2}, {865, 1}, {876, 3}, {878, 2}});
    expectOnce(746, 90990, 360, 9450, B);
    expectOnce(717, 184990, 370, 8600, F);
    // Banners chained off wave timers: two steps early.
    expectOnce(765, 89980, 385, 9190, F);
    expectOnce(767, 104480, 430, 9190, F);
    EXPECT_EQ(attr("flow"), Value(13));
    auto y9000 = spawnsOf(885);
    // Exactly one of the 885 creations is placed at y 9000.
    EXPECT_EQ(std::count_if(y9000.begin(), y9000.end(), [](const Spawn& sp) { return sp.y == 9000; }), 1);
}

TEST_F(MissionSceneTest, MissionTwoLeftAt100SecondsRunsNothingLater) {
    enter(8);
    runTo(100000);
    // After leaving at 100 s, none of the mission's later timers may act: no flow change, no final
    // boss and no boss music on channel 16.
    enter(23);
    step(9000);
    EXPECT_EQ(attr("flow"), Value(0));
    EXPECT_TRUE(spawnsOf(717).empty());
    EXPECT_TRUE(std::none_of(s->sounds.begin(), s->sounds.end(),
                             [](const auto& p) { return p.soundID == 562 && p.channel == 16; }));
}

TEST_F(MissionSceneTest, MissionFiveBringsTheFinalBossAfterSixSecondsAndAPauseDelaysIt) {
    enter(25);
    runTo(200);
    EXPECT_DOUBLE_EQ(layer("odr1")->alpha, 0);
    EXPECT_DOUBLE_EQ(layer("end1")->alpha, 0);
    runTo(5000);
    engine().pause();
    // A thousand paused steps of 10 ms hold the timeline back 10 s. That moves the 6 s entry to 16
    // 000 ms.
    s->step(1000);
    EXPECT_TRUE(spawnsOf(1006).empty());
    engine().unpause();
    runTo(16000);
    ASSERT_EQ(spawnsOf(1006).size(), 1u);
    EXPECT_EQ(spawnsOf(1006)[0].ms, 16000);
    EXPECT_EQ(spawnsOf(1006)[0].x, 410);
    EXPECT_EQ(spawnsOf(1006)[0].y, 9500);
    EXPECT_EQ(spawnsOf(1006)[0].layer, F);
    // By then the background has faded in, with odr1 at full and tech at 0.1.
    EXPECT_NEAR(layer("odr1")->alpha, 1, 1e-9);
    EXPECT_NEAR(layer("tech")->alpha, 0.1, 1e-9);
    EXPECT_DOUBLE_EQ(layer("descent1")->alpha, 0);
}

TEST_F(MissionSceneTest, MusicStartsAfter100MillisecondsOnlyWhenItIsOn) {
    struct Row {
        int scene;
        int sound, channel;
        double volume;
        bool loop;
    } rows[] = {{24, 553, 15, 0.7, false}, {8, 554, 15, 0.6, false}, {22, 904, 15, 0.6, false},
                {21, 912, 15, 0.7, false}, {25, 554, 10, 0.7, true},  {29, 553, 15, 0.7, true}};
    for (const Row& r : rows) {
        for (int music : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "scene " << r.scene << " music " << music);
            setAttr("music", Value(music));
            enter(r.scene);
            s->sounds.clear();
            runTo(90);
            EXPECT_TRUE(s->sounds.empty());
            runTo(100);
            if (music == 1) {
                ASSERT_EQ(s->sounds.size(), 1u);
                EXPECT_EQ(s->sounds[0].soundID, r.sound);
                EXPECT_EQ(s->sounds[0].channel, r.channel);
                EXPECT_EQ(s->sounds[0].loop, r.loop);
                EXPECT_DOUBLE_EQ(volume(r.channel), r.volume);
            } else {
                EXPECT_TRUE(s->sounds.empty());
            }
        }
    }
}

TEST_F(MissionSceneTest, BossMusicCuesFollowTheMusicOption) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        setAttr("music", Value(music));
        enter(24);
        runTo(174990);
        // The channel's volume is noted just before the cue, so the fade shows as a drop below it.
        double before = engine().channels.at(15)->transform.volume;
        s->sounds.clear();
        runTo(176000);
        // The mission music fades out; a silent channel has nothing to fade.
        if (music == 1) {
            EXPECT_LT(engine().channels.at(15)->transform.volume, before);
        }
        // The boss cue plays sound 880 on channel 16 only when the music option is 1.
        bool cue = !s->sounds.empty() && s->sounds[0].soundID == 880 && s->sounds[0].channel == 16;
        EXPECT_EQ(cue, music == 1);
        if (music == 1) {
            EXPECT_DOUBLE_EQ(volume(16), 0.9);
        }
    }
}

TEST_F(MissionSceneTest, EffectVolumesFollowTheSoundOption) {
    struct Row {
        Value sound;
        double ch8, ch6, ch7, ch9;
        int traced;
    } rows[] = {
        {Value(1), 0.7, 0.8, 0.85, 0.7, 1},
        {Value(0), 0, 0, 0, 0, 1},
        {Value(0.5), 0.33, 0.33, 0.33, 0.33, 0},
        {Value(), 0.33, 0.33, 0.33, 0.33, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sound.textOrNull());
        for (int ch : {6, 7, 8, 9}) engine().channels.at(ch)->volume = 0.33;
        setAttr("sound", r.sound);
        enter(8);
        EXPECT_DOUBLE_EQ(volume(8), r.ch8);
        EXPECT_DOUBLE_EQ(volume(6), r.ch6);
        EXPECT_DOUBLE_EQ(volume(7), r.ch7);
        EXPECT_DOUBLE_EQ(volume(9), r.ch9);
        EXPECT_EQ(traceCount("big ones"), r.traced);
    }
}

TEST_F(MissionSceneTest, BountyLapses2040MillisecondsAfterItsLastRise) {
    enter(24);
    // Set after the lapse check of the 1000 ms tick; the watch tick at 1100 ms takes it over.
    runTo(1050);
    setAttr("bounty", Value(50));
    runTo(3130);
    EXPECT_EQ(attr("bounty"), Value(50));
    runTo(3140);
    EXPECT_EQ(attr("bounty"), Value(0));

    // A second rise a second later restarts the window.
    runTo(5050);
    setAttr("bounty", Value(50));
    runTo(6050);
    // The rise to 80 is seen at 6100, so the window ends at 8140.
    setAttr("bounty", Value(80));
    runTo(8130);
    EXPECT_EQ(attr("bounty"), Value(80));
    runTo(8140);
    EXPECT_EQ(attr("bounty"), Value(0));
}

TEST_F(MissionSceneTest, MissionFiveBountyLapsesTwiceAsFast) {
    enter(25);
    runTo(1050);
    setAttr("bounty", Value(50));
    runTo(2130);
    EXPECT_EQ(attr("bounty"), Value(50));
    // In mission five the bounty seen at 1100 lapses at 2140, only 1040 later.
    runTo(2140);
    EXPECT_EQ(attr("bounty"), Value(0));
}

TEST_F(MissionSceneTest, HudDrawsTheRoundedScoreAboveTheComboCount) {
    enter(24);
    struct Row {
        Value score, bounty;
        const char* text;  // nullptr: no score drawn
        double y;
    } rows[] = {
        {Value(12.5), Value(10), "13", 56}, {Value(12.49), Value(0), "12", 59}, {Value(-2.5), Value(-3), "-2", 59},
        {Value(), Value(0), "0", 59},       {Value(7), Value(), nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.score.textOrNull() + " / " + r.bounty.textOrNull());
        setAttr("score", r.score);
        setAttr("bounty", r.bounty);
        setAttr("combo", Value());
        s->drawn.clear();
        engine().draw();
        std::vector<testsupport::DrawnString> hud;
        for (const auto& d : s->drawn)
            if ((d.x == 87 && (d.y == 56 || d.y == 59)) || (d.x == 46 && d.y == 59)) hud.push_back(d);
        if (r.text) {
            ASSERT_EQ(hud.size(), 2u);
            EXPECT_EQ(hud[0].text, r.text);
            EXPECT_EQ(hud[0].y, r.y);
        } else {
            ASSERT_EQ(hud.size(), 1u);
        }
        // The combo count was set to null, so its text reads "null".
        EXPECT_EQ(hud.back().text, "null");
        EXPECT_DOUBLE_EQ(engine().g->alpha, 0.6);
        ASSERT_TRUE(engine().g->font);
        EXPECT_EQ(engine().g->font->ID, 751);
    }
}

TEST_F(MissionSceneTest, EscapePausesThroughTheOverlayAndResumes) {
    enter(24);
    runTo(1000);
    setAttr("Xsp", Value(40));
    tessark::Input::simulateKeyPress("esc");
    step(5);
    // A held escape does nothing; the overlay appears on release, and the ship's sideways speed is
    // reset then.
    EXPECT_TRUE(spawnsOf(1029).empty());  // held: nothing until it is released
    EXPECT_EQ(attr("Xsp"), Value(40));
    releaseEsc();
    EXPECT_EQ(attr("Xsp"), Value(0));
    auto overlay = spawnsOf(1029);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0].x, 275);
    EXPECT_EQ(overlay[0].y, 9150);
    EXPECT_EQ(overlay[0].layer, F);

    // The overlay's own script would pause the game; here the test does.
    engine().pause();
    int pausedAt = ms();
    std::size_t before = spawns.size();
    step(1500);
    // While paused, no timeline entry fires, so the count of creations stays the same.
    EXPECT_EQ(spawns.size(), before);  // no timeline entry fires while paused
    tessark::Input::simulateKeyPress("esc");
    step();
    releaseEsc();
    EXPECT_FALSE(engine().isPaused());
    EXPECT_EQ(spawnsOf(1029).size(), 1u);  // resuming creates no overlay
    int pausedFor = ms() - pausedAt;
    // The remaining entries keep their distance in time.
    runTo(7000 + pausedFor + 100);
    ASSERT_EQ(spawnsOf(757).size(), 1u);
    EXPECT_NEAR(spawnsOf(757)[0].ms, 7000 + pausedFor, 20);
}

TEST_F(MissionSceneTest, ADisabledFrameDrawsNothingAndIgnoresEscape) {
    enter(24);
    auto* b = sceneBehavior("SceneEvents_24");
    ASSERT_NE(b, nullptr);
    b->enabled = false;
    s->drawn.clear();
    engine().draw();
    // With the behaviour disabled, the combo count at (46, 59) is not drawn.
    EXPECT_TRUE(std::none_of(s->drawn.begin(), s->drawn.end(), [](const auto& d) { return d.x == 46 && d.y == 59; }));
    tessark::Input::simulateKeyPress("esc");
    step();
    releaseEsc();
    EXPECT_TRUE(spawnsOf(1029).empty());
    EXPECT_FALSE(engine().isPaused());
}

TEST_F(MissionSceneTest, ParallaxFollowsTheShipAndTheFlow) {
    enter(24);
    setAttr("Xsp", Value(56));
    setAttr("flow", Value(3));
    runTo(200);
    auto* odr1 = scroller("odr1");
    auto* meduzy = scroller("meduzy");
    // The mission-one layers need their pictures. Mission five's tech layer is asserted outright.
    if (!odr1 || !meduzy) GTEST_SKIP() << "background pictures not loaded";
    // With ship speed 56 and flow 3, odr1 scrolls at (−2, 11) and meduzy at (−7, 23).
    EXPECT_DOUBLE_EQ(odr1->xVelocity, -2);
    EXPECT_DOUBLE_EQ(odr1->yVelocity, 11);
    EXPECT_DOUBLE_EQ(meduzy->xVelocity, -7);
    EXPECT_DOUBLE_EQ(meduzy->yVelocity, 23);

    enter(25);
    setAttr("Xsp", Value(90));
    setAttr("flow", Value(40));
    runTo(200);
    auto* tech = scroller("tech");
    ASSERT_NE(tech, nullptr);
    // With ship speed 90 and flow 40, tech scrolls at (−5, 25).
    EXPECT_DOUBLE_EQ(tech->xVelocity, -5);
    EXPECT_DOUBLE_EQ(tech->yVelocity, 25);
}

TEST_F(MissionSceneTest, TimelineSkipsAMissingTypeWithATrace) {
    enter(24);
    auto* b = sceneBehavior("SceneEvents_24");
    ASSERT_NE(b, nullptr);
    std::size_t before = s->creations.size();
    // The unknown type 99999 is skipped with a trace, and the valid entry after it is still
    // created.
    scripts::missions::runActions(*b->script, {{99999, 0, 0, M}, {532, 10, 20, M}});
    EXPECT_EQ(s->creations.size(), before + 1);
    EXPECT_FALSE(s->traces().empty());
}

}  // namespace
}  // namespace scripttest
