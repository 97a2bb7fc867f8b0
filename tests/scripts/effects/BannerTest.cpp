// The scene banners on the generated content: their scale, alpha and place at
// sample times of their timelines, and when they end.
#include <string>
#include <vector>

#include "scripts/shots/ShotFixture.h"

namespace {

using namespace shottest;

using BannerTest = ShotFixture;

// (steps after creation, x scale, y scale, alpha)
struct Sample {
    int step;
    double scaleX, scaleY, alpha;
};
struct Expected {
    int type;
    std::vector<Sample> samples;
    int lifeSteps;
};

const Expected BANNERS[] = {
    // Popping: a thin line, opened over 1 s from 100 ms (757 to 1.2 times its height),
    // a line again from 6.6 s, narrowed to nothing from 7.1 s.
    {757,
     {{0, 1, 0.05, 1}, {10, 1, 0.05, 1}, {60, 1, 0.625, 1}, {110, 1, 1.2, 1}, {660, 1, 1.2, 1},
      {685, 1, 0.625, 1}, {710, 1, 0.05, 1}, {735, 0.5, 0.05, 1}},
     760},
    {761, {{0, 1, 0.05, 1}, {60, 1, 0.525, 1}, {110, 1, 1, 1}, {710, 1, 0.05, 1}}, 760},
    {763, {{0, 1, 0.05, 1}, {26, 1, 0.525, 1}, {51, 1, 1, 1}, {351, 1, 1, 1}, {376, 1, 0.525, 1}, {401, 1, 0.05, 1}},
     451},
    // Blinking: hidden and shown every 500 ms; the long ones shrink from 4 s while shown,
    // the short ones from 3.5 s.
    {765,
     {{49, 1, 1, 1}, {50, 1, 1, 0}, {100, 1, 1, 1}, {150, 1, 1, 0}, {349, 1, 1, 1}, {350, 1, 1, 0},
      {400, 1, 1, 1}, {425, 0.5, 0.5, 1}},
     450},
    {769, {{350, 1, 1, 0}, {400, 1, 1, 1}, {425, 0.5, 0.5, 1}}, 450},
    {767, {{250, 1, 1, 0}, {300, 1, 1, 1}, {350, 1, 1, 1}, {375, 0.5, 0.5, 1}}, 400},
    {851, {{250, 1, 1, 0}, {300, 1, 1, 1}, {375, 0.5, 0.5, 1}}, 400},
    // Sliding: drifts left from the start, shrinks from 4 s.
    {759, {{399, 1, 1, 1}, {425, 0.5, 0.5, 1}}, 450},
    {789, {{425, 0.5, 0.5, 1}}, 450},
    {845, {{425, 0.5, 0.5, 1}}, 450},
    {1060, {{425, 0.5, 0.5, 1}}, 450},
};

TEST_F(BannerTest, EveryBannerRunsItsTimeline) {
    for (const Expected& e : BANNERS) {
        SCOPED_TRACE("banner " + std::to_string(e.type));
        Actor* banner = create(e.type, 430, 300);
        ASSERT_NE(banner, nullptr);
        int stepped = 0;
        for (const Sample& sample : e.samples) {
            s->step(sample.step - stepped);
            stepped = sample.step;
            EXPECT_NEAR(banner->realScaleX, sample.scaleX, 1e-9) << "at step " << sample.step;
            EXPECT_NEAR(banner->realScaleY, sample.scaleY, 1e-9) << "at step " << sample.step;
            EXPECT_NEAR(banner->alpha, sample.alpha, 1e-9) << "at step " << sample.step;
        }
        s->step(e.lifeSteps - 1 - stepped);
        EXPECT_TRUE(banner->isAlive());
        s->step();
        EXPECT_FALSE(banner->isAlive());
    }
}

TEST_F(BannerTest, PoppingBannerShowsItsOpenLookOnceOpen) {
    struct Case {
        int type;
        int openStep;
    };
    for (const Case& c : {Case{757, 110}, Case{761, 110}, Case{763, 51}}) {
        SCOPED_TRACE("banner " + std::to_string(c.type));
        Actor* banner = create(c.type, 275, 300);
        std::string first = banner->getAnimation();
        EXPECT_NE(first, "Animation 0");
        s->step(c.openStep - 1);
        EXPECT_EQ(banner->getAnimation(), first);
        s->step();
        EXPECT_EQ(banner->getAnimation(), "Animation 0");
        s->engine().recycleActor(banner);
    }
}

TEST_F(BannerTest, SlidingBannerHasDriftedFortyFivePixelsWhenItEnds) {
    Actor* banner = create(759, 430, 300);
    s->step(449);
    EXPECT_NEAR(banner->getX(false), 430 - 44.9, 1e-6);
    s->step();
    EXPECT_FALSE(banner->isAlive());
}

TEST_F(BannerTest, ARevivedBannerRunsItsWholeTimelineAgain) {
    Actor* banner = create(757, 275, 300);
    s->step(300);
    s->engine().recycleActor(banner);
    s->step(500);  // the first life's close and recycle steps fall in here and must not act
    Actor* again = create(757, 275, 300);
    ASSERT_EQ(again, banner);
    EXPECT_DOUBLE_EQ(again->realScaleY, 0.05);
    s->step(110);
    EXPECT_NEAR(again->realScaleY, 1.2, 1e-9);
    s->step(649);
    EXPECT_TRUE(again->isAlive());
    s->step();
    EXPECT_FALSE(again->isAlive());
}

}  // namespace
