#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/GestureAgent.h"
#include "platform/Stage.h"

using namespace platform;

namespace {

void send(Stage& stage, const char* type, double x, double y, std::uint32_t time) {
    MouseEvent e(type);
    e.stageX = x;
    e.stageY = y;
    e.timestamp = time;
    stage.dispatchEvent(e);
}

void touch(Stage& stage, const char* type, int id, double x, double y, std::uint32_t time) {
    TouchEvent e(type);
    e.touchPointID = id;
    e.stageX = x;
    e.stageY = y;
    e.timestamp = time;
    stage.dispatchEvent(e);
}

// An agent on a stage, its swipes collected.
class GestureAgentTest : public ::testing::Test {
protected:
    Stage stage{1024, 640};
    GestureAgent agent;
    std::vector<std::pair<double, double>> swipes;

    void SetUp() override {
        agent.onSwipe = [this](double x, double y) { swipes.emplace_back(x, y); };
        agent.attach(stage);
    }
};

}  // namespace

TEST_F(GestureAgentTest, DragsBecomeSwipesOnlyWhenLongAndQuickEnough) {

    struct Case {
        double x0, y0, x1, y1;
        std::uint32_t ms;
        bool swipe;
    } cases[] = {
        {100, 100, 300, 120, 200, true},   // long and quick
        {100, 100, 120, 110, 100, false},  // too short
        {100, 100, 100, 400, 900, false},  // too slow
        {500, 500, 500, 460, 750, true},   // exactly at both limits
    };
    for (const Case& c : cases) {
        swipes.clear();
        send(stage, "mouseDown", c.x0, c.y0, 1000);
        send(stage, "mouseUp", c.x1, c.y1, 1000 + c.ms);
        ASSERT_EQ(swipes.size(), c.swipe ? 1u : 0u) << c.x1 << "," << c.y1;
        if (c.swipe) {
            EXPECT_EQ(swipes[0], std::make_pair(c.x1 - c.x0, c.y1 - c.y0));
        }
    }

    // Leaving the window ends the drag; a release without a press is no swipe.
    swipes.clear();
    send(stage, "mouseDown", 0, 0, 0);
    send(stage, "mouseOut", 0, 0, 10);
    send(stage, "mouseUp", 300, 0, 20);
    send(stage, "mouseUp", 600, 0, 30);
    EXPECT_TRUE(swipes.empty());

    agent.detach();
    send(stage, "mouseDown", 0, 0, 0);
    send(stage, "mouseUp", 300, 0, 20);
    EXPECT_TRUE(swipes.empty());
}

TEST_F(GestureAgentTest, TheFirstFingerDrawsTheSwipe) {
    touch(stage, "touchBegin", 3, 100, 100, 1000);
    touch(stage, "touchBegin", 4, 600, 600, 1010);  // a second finger neither starts nor ends the swipe
    touch(stage, "touchEnd", 4, 600, 100, 1020);
    touch(stage, "touchEnd", 3, 100, 300, 1200);
    EXPECT_EQ(swipes, (std::vector<std::pair<double, double>>{{0, 200}}));

    // The mouse leaving the window does not end a finger's drag; a slow drag is no swipe.
    swipes.clear();
    touch(stage, "touchBegin", 0, 100, 100, 2000);
    send(stage, "mouseOut", 0, 0, 2010);
    touch(stage, "touchEnd", 0, 300, 100, 2100);
    touch(stage, "touchBegin", 0, 100, 100, 3000);
    touch(stage, "touchEnd", 0, 300, 100, 4000);
    EXPECT_EQ(swipes, (std::vector<std::pair<double, double>>{{200, 0}}));

    agent.detach();
    touch(stage, "touchBegin", 0, 100, 100, 5000);
    touch(stage, "touchEnd", 0, 300, 100, 5100);
    EXPECT_EQ(swipes.size(), 1u);
}
