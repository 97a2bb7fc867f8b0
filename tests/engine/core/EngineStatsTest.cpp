// The statistics overlay of the showConsole setting: on the stage above the game, counting
// frames, and outside what the screen shaders capture. The touch lists hear the input module.
#include <memory>
#include <string>

#include "CoreFixture.h"
#include "engine/graphics/StatsOverlay.h"
#include "engine/graphics/shaders/InvertShader.h"
#include "platform/Stage.h"
#include "platform/WindowFixture.h"

using tessark::graphics::StatsOverlay;

namespace coretest {
namespace {

class StatsTest : public CoreTest {
protected:
    platform::Stage stage{1024, 640};

    void SetUp() override {
        CoreTest::SetUp();
        Engine::stage = &stage;
        stage.addChild(root);
    }
    void TearDown() override {
        CoreTest::TearDown();
        stage.removeChildren();
    }
    Engine& startWithConsole(bool on) {
        Engine::Settings s;
        s.showConsole = on;
        return start(s);
    }
    void frames(int count, std::int64_t ms) {
        for (int i = 0; i < count; ++i) {
            clock.advance(ms);
            platform::Event e(platform::Event::ENTER_FRAME);
            stage.dispatchEvent(e);
        }
    }
};

TEST_F(StatsTest, TheSettingPutsTheOverlayAtTheStagesTopRightAboveTheGame) {
    startWithConsole(false);
    EXPECT_EQ(engine->stats, nullptr);
    EXPECT_EQ(stage.numChildren(), 1);
    engine.reset();

    Engine& e = startWithConsole(true);
    ASSERT_NE(e.stats, nullptr);
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), e.stats.get());
    EXPECT_EQ(e.stats->width(), StatsOverlay::kWidth);
    EXPECT_EQ(e.stats->x, 1024 - StatsOverlay::kWidth);
    EXPECT_EQ(e.stats->y, 0);
    EXPECT_EQ(e.fullScreenHooks().stats, e.stats.get());  // the full-screen switch places it

    // Whatever joins the stage later is drawn under it from the next frame on.
    stage.addChild(std::make_shared<platform::Sprite>());
    giveScene();
    frame(20);
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), e.stats.get());

    engine.reset();  // an engine that goes takes its overlay off the stage
    EXPECT_EQ(stage.numChildren(), 2);
}

TEST_F(StatsTest, NumbersFollowTheFramesAFewTimesASecond) {
    StatsOverlay& stats = *startWithConsole(true).stats;
    EXPECT_GT(stats.memoryMb(), 1);  // this process's resident size
    frames(1, 20);  // starts the count
    frames(12, 20);
    std::string before = stats.text();
    EXPECT_EQ(before.rfind("FPS: 0\nMS: 0\nMEM: ", 0), 0u) << before;  // not a quarter second yet
    frames(1, 20);
    EXPECT_DOUBLE_EQ(stats.fps(), 50);
    EXPECT_EQ(stats.text().rfind("FPS: 50\nMS: 20\nMEM: ", 0), 0u) << stats.text();

    frames(7, 40);  // slower frames show at the next refresh
    EXPECT_EQ(stats.text().rfind("FPS: 25\nMS: 40\n", 0), 0u) << stats.text();
}

TEST_F(StatsTest, MemoryIsReadAtTheRefreshNotEveryFrame) {
    int reads = 0;
    StatsOverlay stats([&] { return double(++reads); });
    stats.watch(stage);
    frames(100, 10);  // one second
    EXPECT_GE(reads, 4);
    EXPECT_LE(reads, 5);
    EXPECT_NE(stats.text().find("MEM: " + std::to_string(reads) + ".0"), std::string::npos) << stats.text();
    stats.unwatch();
    frames(100, 10);
    EXPECT_LE(reads, 5);

    StatsOverlay unreadable([] { return -1.0; });
    EXPECT_NE(unreadable.text().find("MEM: -"), std::string::npos);

    // The widest figures stay inside the panel, whose size the full-screen switch places by.
    StatsOverlay large([] { return 99999.9; });
    EXPECT_EQ(large.width(), StatsOverlay::kWidth);
    EXPECT_EQ(large.height(), StatsOverlay::kHeight);
}

TEST_F(StatsTest, TheEnginesTouchListsHearTheInputModule) {
    start();
    std::vector<std::string> heard;
    auto hear = [&](const char* what) {
        return [&heard, what](const platform::TouchEvent* e, auto&) {
            heard.push_back(std::string(what) + " " + std::to_string(e->touchPointID));
        };
    };
    engine->whenMTStartListeners.add(hear("start"));
    engine->whenMTDragListeners.add(hear("drag"));
    engine->whenMTEndListeners.add(hear("end"));
    platform::TouchEvent t("touchBegin");
    t.touchPointID = 3;
    tessark::Input::onTouchBegin(t);
    tessark::Input::onTouchMove(t);
    tessark::Input::onTouchEnd(t);
    EXPECT_EQ(heard, (std::vector<std::string>{"start 3", "drag 3", "end 3"}));
}

// A real frame through a screen shader: the overlay lands on the screen as drawn, over the
// shaded game.
class StatsRenderTest : public platform::testing::GLWindowTest {
protected:
    runtime::ManualClock clock{1000};
    std::unique_ptr<runtime::ScopedClock> scopedClock;
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        GLWindowTest::SetUp();
        resetAll();
        scopedClock = std::make_unique<runtime::ScopedClock>(clock);
        tessark::io::AssetSource::setCurrent(
            std::make_shared<tessark::io::FolderAssetSource>(std::string(ONDRIC_FIXTURES) + "/core"));
        Engine::stage = &stage();
        stage().addChild(root);
    }
    void TearDown() override {
        engine.reset();
        stage().removeChildren();
        tessark::io::AssetSource::setCurrent(nullptr);
        scopedClock.reset();
        resetAll();
    }
};

TEST_F(StatsRenderTest, TheOverlayIsNotInWhatTheScreenShadersCapture) {
    Engine::Settings s;
    s.showConsole = true;
    s.stageWidth = W;
    s.stageHeight = H;
    s.initSceneID = 0;
    engine = std::make_unique<Engine>(root, s);
    engine->enter->deactivate();  // no fade over the game
    engine->enter->cleanup();
    engine->enter = nullptr;
    ASSERT_NE(engine->stats, nullptr);
    engine->master->graphics.beginFill(0xFF0000);
    engine->master->graphics.drawRect(0, 0, W, H);
    engine->master->graphics.endFill();
    tessark::graphics::shaders::InvertShader invert;
    invert.enable();
    engine->draw();  // the frame's capture starts here
    auto f = render();
    EXPECT_TRUE(platform::testing::near(f->getPixel32(2, H - 2), 0xFF00FFFF));  // the game, inverted
    // The overlay's corner keeps its own colour; captured, it would be inverted too.
    EXPECT_TRUE(platform::testing::near(f->getPixel32(W - 2, 1), 0xFF000022));
    invert.disable();
}

}  // namespace
}  // namespace coretest
