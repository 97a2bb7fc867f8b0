/*
 * Exercises Animation's shared frame timer. updateAll advances every registered animation by one
 * step, and update advances a single animation by a given time. Only looping animations with more
 * than one frame across are registered in allAnimations, and one leaves the list when it is
 * destroyed. The fixture builds a game model first. make creates an animation from the given
 * durations, with the frame count defaulting to the number of frames across.
 */
#include <gtest/gtest.h>

#include "engine/data/DataTestSupport.h"
#include "engine/models/actor/Animation.h"

using namespace tessark;
using namespace tessark::models::actor;

namespace {

class SharedTimer : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        model(gameWith("", ""));
    }
    std::shared_ptr<Animation> make(std::vector<int> durations, int across, bool looping, bool sync = true,
                                     int frameCount = -1) {
        return std::make_shared<Animation>(0, "a", 1, Animation::SimpleShapes{}, Animation::PhysicsShapes{}, looping,
                                           sync, 10, 10, 0, 0,
                                           std::make_shared<std::vector<int>>(std::move(durations)),
                                           frameCount < 0 ? across : frameCount, across, 1, 0);
    }
};

}  // namespace

TEST_F(SharedTimer, LeavesAFrameOnTheFirstStepPastItsDuration) {
    auto a = make({100, 100}, 2, true);
    std::vector<int> changes;
    int last = a->sharedFrameIndex;
    for (int step = 1; step <= 40; ++step) {
        Animation::updateAll(Engine::STEP_SIZE);
        if (a->sharedFrameIndex != last) changes.push_back(step);
        last = a->sharedFrameIndex;
    }
    // With a duration of 100 and steps of STEP_SIZE, the frame changes at steps 11, 21 and 31: the
    // timer has to pass 100, not just reach it.
    EXPECT_EQ(changes, (std::vector<int>{11, 21, 31}));
    EXPECT_EQ(a->sharedFrameIndex, 1);
    EXPECT_EQ(a->sharedTimer, 100);  // 10 carried at step 31, then nine more steps
}

TEST_F(SharedTimer, OneFramePerStepAndFirstRowOnly) {
    auto a = make({0, 0, 0, 0}, 2, true, true, 4);  // two rows of two: cycles over the first row
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        a->update(10);
        frames.push_back(a->sharedFrameIndex);
    }
    // With zero durations each update of 10 moves one frame, and frames 2 and 3 are never reached.
    EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 0, 1}));

    auto end = make({10}, 3, false);  // a missing duration counts 0; not looping: stays on the last
    for (int i = 0; i < 6; ++i) end->update(10);
    EXPECT_EQ(end->sharedFrameIndex, 2);
}

TEST_F(SharedTimer, RegistersLoopingAnimationsWithSeveralFramesAcross) {
    auto looping = make({100, 100}, 2, true, false);
    auto once = make({100, 100}, 2, false, true);
    auto single = make({100}, 1, true, true);
    const auto& all = Animation::allAnimations();
    // Only the looping animation with two frames across is listed, even though its sync is off;
    // the one that does not loop and the one with a single frame are not.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], looping.get());

    single->update(500);  // not registered, and never moves off its frame
    EXPECT_EQ(single->sharedFrameIndex, 0);
    EXPECT_EQ(single->sharedTimer, 500);

    looping.reset();  // a destroyed animation leaves the list
    EXPECT_TRUE(Animation::allAnimations().empty());
}
