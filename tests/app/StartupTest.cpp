/*
 * Tests the in-process start-up path. ApplicationMain::processEntry runs three steps and turns any
 * escaping exception into an error box, a line on standard error and a failure status. The tests
 * also cover the move into the executable's folder, Universal fitting itself to full screen before
 * it calls the engine factory, the full-screen toggle helpers, and shutdown after a start that
 * failed half-way. Every test starts from reset statics, a pinned 1920x1080 screen at 96, and an
 * error-box handler that records messages instead of showing them. The window tests open a hidden
 * window with the run loop off, and skip when no window opens.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/ApplicationMain.h"
#include "app/DocumentClass.h"
#include "app/FullScreen.h"
#include "app/Universal.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/AssetSource.h"
#include "platform/Capabilities.h"
#include "platform/InputEvents.h"
#include "platform/Lib.h"
#include "platform/MessageBox.h"
#include "platform/SoundChannel.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"
#include "scripts/MyAssets.h"

namespace tessark {
namespace {

class StartupTest : public ::testing::Test {
protected:
    // The statics are reset before pinning, so no state from an earlier test carries over. The
    // pinned screen size is the one the scale expectations below are computed from.
    void SetUp() override {
        platform::Lib::resetStatics();
        Universal::resetStatics();
        Engine::resetStatics();
        scripts::MyAssets::resetStatics();
        platform::Capabilities::pin(1920, 1080, 96);
        // The handler captures this, so what would have been shown lands in boxes, in the order it
        // was raised.
        platform::setErrorBoxHandler([this](const std::string& m) { boxes.push_back(m); });
    }
    void TearDown() override {
        // The handler is cleared before the statics are reset, because its lambda holds this
        // fixture's pointer and must not outlive the fixture.
        io::AssetSource::setCurrent(nullptr);
        platform::setErrorBoxHandler(nullptr);
        platform::Capabilities::resetStatics();
        Universal::resetStatics();
        Engine::resetStatics();
        scripts::MyAssets::resetStatics();
        platform::Lib::resetStatics();
    }
    // The messages the error box received, in order; an empty vector means no box was asked for.
    std::vector<std::string> boxes;
    // Captures the trace lines for the whole test; the windowed test checks that no fitting trace
    // was written.
    runtime::TraceCapture traces;
};

TEST_F(StartupTest, AnEscapingErrorShowsTheErrorBoxAndAnswersFailure) {
    bool mainRan = false;
    // The steps run in order. The second one throws, so the third never runs and the box gets
    // exactly the exception's text.
    ApplicationMain::Steps steps{[] {}, [] { throw runtime::TextError("static init failed"); }, [&] { mainRan = true; }};
    EXPECT_EQ(ApplicationMain::processEntry(steps), EXIT_FAILURE);
    EXPECT_FALSE(mainRan);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "static init failed");

    boxes.clear();
    // Null steps are allowed. The what() text of a plain std::runtime_error reaches the box just
    // as a TextError's text does.
    steps = {nullptr, nullptr, [] { throw std::runtime_error("game data is empty"); }};
    EXPECT_EQ(ApplicationMain::processEntry(steps), EXIT_FAILURE);
    EXPECT_EQ(boxes, std::vector<std::string>{"game data is empty"});

    boxes.clear();
    // A thrown value that is not an exception at all still ends in failure, with the fixed text
    // "Unknown error".
    steps = {[] { throw 42; }, nullptr, nullptr};
    EXPECT_EQ(ApplicationMain::processEntry(steps), EXIT_FAILURE);
    EXPECT_EQ(boxes, std::vector<std::string>{"Unknown error"});

    boxes.clear();
    // When all three steps return normally, the answer is EXIT_SUCCESS and no box is requested.
    steps = {[] {}, [] {}, [] {}};
    EXPECT_EQ(ApplicationMain::processEntry(steps), EXIT_SUCCESS);
    EXPECT_TRUE(boxes.empty());
}

// Start-up errors reach stderr whether or not a box shows them, and without a display
// no box waits for a click.
TEST_F(StartupTest, StartupErrorsAlsoGoToStandardError) {
    // The recording handler is still set here, yet the message must also reach standard error with
    // the "Error: " prefix.
    testing::internal::CaptureStderr();
    ApplicationMain::processEntry({nullptr, nullptr, [] { throw runtime::TextError("game.xml: damaged"); }});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: game.xml: damaged"), std::string::npos);
    EXPECT_EQ(boxes, std::vector<std::string>{"game.xml: damaged"});

    // Without the recording handler, a live video subsystem would show a real box that waits for a
    // click, so the rest of the test is skipped.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video is up: a box would show";
    // SDL_getenv answers null for an unset variable, so only the variables that were set get saved
    // and later restored.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = SDL_getenv(name)) saved.emplace_back(name, value);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // With the handler cleared and both display variables gone, processEntry must write exactly
    // one line, with its newline, and nothing else to standard error.
    platform::setErrorBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    ApplicationMain::processEntry({nullptr, nullptr, [] { throw runtime::TextError("resources.xml: missing"); }});
    const std::string written = testing::internal::GetCapturedStderr();
    // The variables are restored before the check, so the later tests in this process see the
    // original display.
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(written, "Error: resources.xml: missing\n");
}

TEST_F(StartupTest, WorkingDirectoryBecomesTheExecutablesFolder) {
    char old[PATH_MAX];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    // Moving to "/" first means a match can only come from useExecutableFolder. /proc/self/exe is
    // the Linux link to the running binary.
    ASSERT_EQ(chdir("/"), 0);
    ApplicationMain::useExecutableFolder();
    auto now = std::filesystem::current_path();
    auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(now, exe);
    // The starting folder is restored for the rest of the test run.
    ASSERT_EQ(chdir(old), 0);
}

TEST_F(StartupTest, UniversalFitsInFullScreenThenCreatesTheEngine) {
    auto stage = std::make_shared<platform::Stage>(1024, 640);
    platform::Lib::attachStage(stage);
    Universal* created = nullptr;
    // The factory stub records the root it was handed instead of building a real engine.
    Universal::setEngineFactory([&](Universal& root) { created = &root; });
    Universal::main();
    ASSERT_TRUE(Universal::instance());
    EXPECT_EQ(created, Universal::instance().get());
    EXPECT_EQ(Engine::stage, stage.get());
    EXPECT_EQ(Engine::SCALE, 1.0);
    EXPECT_EQ(Engine::IMG_BASE, "1x");
    EXPECT_TRUE(isInFullScreen(*stage));
    // These equal 1920/1024 and 1080/640, the pinned screen over the stage size; width and height
    // are fitted separately.
    EXPECT_DOUBLE_EQ(created->scaleX, 1.875);
    EXPECT_DOUBLE_EQ(created->scaleY, 1.6875);
    EXPECT_EQ(created->scrollRect, platform::Rectangle(0, 0, 1024, 640));
    // Starting in full screen leaves a keyDown listener on the stage, and no ADDED_TO_STAGE
    // listener on the root.
    EXPECT_TRUE(stage->hasEventListener("keyDown"));
    EXPECT_FALSE(created->hasEventListener(platform::Event::ADDED_TO_STAGE));
}

TEST_F(StartupTest, WindowedStartFitsTheNativeWindow) {
    scripts::MyAssets::startInFullScreen = false;
    auto stage = std::make_shared<platform::Stage>(1024, 640);
    platform::Lib::attachStage(stage);
    Universal::main();
    auto& u = *Universal::instance();
    EXPECT_FALSE(isInFullScreen(*stage));
    EXPECT_DOUBLE_EQ(u.scaleX, 1);
    // With startInFullScreen off, nothing is fitted: no "Algorithm:" trace is written and no key
    // listener is armed.
    EXPECT_FALSE(traces.contains("Algorithm:"));
    EXPECT_FALSE(stage->hasEventListener("keyDown"));
}

// Counts the calls of the subscribe, unsubscribe and shader-reset hooks; the fourth hook is left
// null. The lambdas capture this, so the log must outlive every hooks() value it hands out.
struct HookLog {
    int subscribed = 0, unsubscribed = 0, shaderResets = 0;
    FullScreenHooks hooks() {
        return {[this] { ++subscribed; }, [this] { ++unsubscribed; }, [this] { ++shaderResets; }, nullptr};
    }
};

TEST_F(StartupTest, StartingInFullScreenLetsEscapeAndTheFirstToggleLeave) {
    auto stage = std::make_shared<platform::Stage>(1024, 640);
    platform::Lib::attachStage(stage);
    Universal::main();
    Universal& root = *Universal::instance();
    HookLog log;
    // The full-screen state is taken from the stage, and the subscribe hook runs once to arm the
    // Escape key.
    bool isFullScreen = adoptStartupFullScreen(*stage, log.hooks());
    EXPECT_TRUE(isFullScreen);
    EXPECT_EQ(log.subscribed, 1) << "Escape is armed";

    fullScreenKeyDown(32, isFullScreen, root, *stage, log.hooks());
    EXPECT_TRUE(isInFullScreen(*stage)) << "other keys do nothing";

    // Key code 27 leaves full screen. The scale and the engine's screen scale return to 1 and x
    // returns to 0. The unsubscribe and shader-reset hooks each run once, and the scroll rectangle
    // is kept.
    fullScreenKeyDown(27, isFullScreen, root, *stage, log.hooks());
    EXPECT_FALSE(isFullScreen);
    EXPECT_FALSE(isInFullScreen(*stage));
    EXPECT_DOUBLE_EQ(root.scaleX, 1);
    EXPECT_DOUBLE_EQ(root.x, 0);
    EXPECT_DOUBLE_EQ(Engine::screenScaleX, 1);
    EXPECT_EQ(log.unsubscribed, 1);
    EXPECT_EQ(log.shaderResets, 1);
    EXPECT_EQ(root.scrollRect, platform::Rectangle(0, 0, 1024, 640)) << "leaving keeps the last scroll rectangle";

    // Entering again fits from scale 1, not on top of the old fit.
    toggleFullscreen(isFullScreen, root, *stage, std::nullopt, log.hooks());
    EXPECT_TRUE(isFullScreen);
    EXPECT_TRUE(isInFullScreen(*stage));
    // These are the same values as the first fit, 1.875 and 1.6875; the subscribe hook has now run
    // twice.
    EXPECT_DOUBLE_EQ(root.scaleX, 1.875);
    EXPECT_DOUBLE_EQ(Engine::screenScaleY, 1.6875);
    EXPECT_EQ(log.subscribed, 2);
}

TEST_F(StartupTest, IsInFullScreenFollowsTheDisplayStateNotTheFlag) {
    platform::Stage stage(1024, 640);
    stage.setDisplayState(platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_TRUE(isInFullScreen(stage));
    stage.setDisplayState(platform::StageDisplayState::NORMAL);
    EXPECT_FALSE(isInFullScreen(stage));
}

TEST_F(StartupTest, DocumentClassAnswersTheRootClipsStage) {
    auto stage = std::make_shared<platform::Stage>(1024, 640);
    platform::Lib::attachStage(stage);
    DocumentClass doc;
    EXPECT_EQ(doc.get_stage(), stage.get());
}

TEST_F(StartupTest, ApplicationMainOpensTheWindowAndStartsTheRoot) {
    // With a hidden window and the run loop off, processEntry returns as soon as main has started
    // the root.
    platform::Lib::options().hidden = true;
    platform::Lib::options().runLoop = false;
    scripts::MyAssets::startInFullScreen = false;
    bool engineCreated = false;
    Universal::setEngineFactory([&](Universal&) { engineCreated = true; });
    char old[PATH_MAX];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    // main may change the working folder, which is why the old one is saved and restored right
    // after.
    const int code = ApplicationMain::processEntry({nullptr, nullptr, &ApplicationMain::main});
    ASSERT_EQ(chdir(old), 0);
    // A recorded box here means the window could not open, and its text is printed with the skip.
    if (!boxes.empty()) GTEST_SKIP() << "no window: " << boxes[0];
    EXPECT_EQ(code, EXIT_SUCCESS);
    auto* window = platform::Lib::window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->stage().stageWidth, 1024);
    EXPECT_EQ(window->stage().stageHeight, 640);
    EXPECT_EQ(window->stage().frameRate, 65.0);
    EXPECT_EQ(platform::Lib::package().company, "Tessark");
    EXPECT_EQ(platform::Lib::package().file, "ondric");
    EXPECT_TRUE(engineCreated);
    // The root must hang under Lib::current().
    EXPECT_EQ(Universal::instance()->parent(), platform::Lib::current().get());
}

// The process ends through shutdown, also after a start that failed half-way (the game's
// data could not load): what listens on the stage or holds sound goes while the window
// and the mixer are still there, then the window.
TEST_F(StartupTest, ShutdownAfterAFailedStartReleasesInputAndSoundThenTheWindow) {
    platform::Lib::options().hidden = true;
    platform::Lib::options().runLoop = false;
    scripts::MyAssets::startInFullScreen = false;
    // The factory turns input on and then throws, which leaves a start that failed half-way with a
    // listener already on the stage.
    Universal::setEngineFactory([](Universal&) {
        Input::enable();
        throw runtime::TextError("Data - Could not load game.");
    });
    char old[PATH_MAX];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    EXPECT_EQ(ApplicationMain::processEntry({nullptr, nullptr, &ApplicationMain::main}), EXIT_FAILURE);
    ASSERT_EQ(chdir(old), 0);
    platform::Window* window = platform::Lib::window();
    // Only after the window check is it known that the box came from the thrown error and not from
    // a missing display.
    if (!window) GTEST_SKIP() << "no window: " << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(boxes, std::vector<std::string>{"Data - Could not load game."});
    EXPECT_TRUE(window->stage().hasEventListener(platform::MouseEvent::MOUSE_DOWN)) << "input listens on the stage";
    // Whether sound could start decides whether the mixer check below applies.
    bool sound = platform::initSound();

    // Shutdown must release the stage listeners and the sound while the window and the mixer still
    // exist, then drop the window and the root.
    ApplicationMain::shutdown();
    EXPECT_EQ(platform::Lib::window(), nullptr);
    EXPECT_FALSE(Universal::instance());
    if (sound) {
        EXPECT_EQ(platform::mixerChannelCount(), 0) << "the mixer is closed";
    }
    // Under the address checker, a listener left on the freed stage shows at exit.
}

}  // namespace
}  // namespace tessark
