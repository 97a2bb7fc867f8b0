/*
 * Drives a hidden SDL-backed Window on a ManualTime clock. Frames are stepped by hand with frame()
 * or paced by run(). SDL events are pushed into the queue and delivered by pumpEvents(), and
 * listeners on the stage record what reached them. The Lib tests go through the static entry point
 * instead, so they reset its static state before and after each use. The display-state tests poll
 * pumpEvents() because the window system applies size changes some time after they are asked for.
 * When no window can be opened, the test is skipped rather than failed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/BitmapData.h"
#include "platform/Capabilities.h"
#include "platform/EventPump.h"
#include "platform/GestureAgent.h"
#include "platform/Lib.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace platform {
namespace {

// Each test gets its own small window without GL, so stage sizes can be checked exactly. On the
// ManualTime clock, time moves only when a test or run() advances it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowConfig cfg;
        cfg.width = 64;
        cfg.height = 48;
        cfg.hidden = true;
        cfg.useGL = false;
        try {
            window = std::make_unique<Window>(cfg, &time);
        } catch (const std::exception& e) {
            // Skips when the window cannot be constructed, for instance with no video device;
            // window then stays null.
            GTEST_SKIP() << e.what();
        }
    }
    // Declared before window so that it is destroyed after it: members go in reverse order, and
    // the window was given a pointer to this clock.
    ManualTime time;
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, FrameEventsRunUntilRemovedAndTheTimerFollowsTheClock) {
    Stage& stage = window->stage();
    EXPECT_EQ(stage.stageWidth, 64);
    // The config sets no frame rate, so this checks the rate the stage starts with.
    EXPECT_EQ(stage.frameRate, 65.0);
    int frames = 0;
    // Declared before it is assigned so the lambda can capture it by reference and remove exactly
    // this listener.
    EventListener onFrame;
    onFrame = makeListener([&](Event&) {
        // After the third call the listener is gone, so frames four and five run with no listener:
        // frames stays 3 while frameCount reaches 5.
        if (++frames == 3) stage.removeEventListener(Event::ENTER_FRAME, onFrame);  // stops for good
    });
    stage.addEventListener(Event::ENTER_FRAME, onFrame);
    for (int i = 0; i < 5; ++i) window->frame();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(window->frameCount(), 5);
    // frame() does not advance the manual clock; getTimer follows only what the test sets.
    EXPECT_EQ(window->getTimer(), 0);
    time.advance(1234);
    EXPECT_EQ(window->getTimer(), 1234);
}

TEST_F(WindowTest, RunPacesFramesAtTheFrameRateAndStopsOnQuit) {
    int frames = 0;
    auto onFrame = makeListener([&](Event&) {
        // Quitting from inside the 65th frame makes run() return after that frame.
        if (++frames == 65) window->quit();
    });
    window->stage().addEventListener(Event::ENTER_FRAME, onFrame);
    window->run();
    EXPECT_EQ(frames, 65);
    // run() advances the given clock by the frame interval. 65 frames at 65 per second is about
    // 1000 ms, and the 16 ms tolerance is about one interval (1000 / 65 ≈ 15.4 ms).
    EXPECT_NEAR(double(time.now), 1000.0, 16.0) << "65 frames take about a second of the given clock";
}

TEST_F(WindowTest, FocusEventsReachTheStage) {
    std::string seen;
    auto l = makeListener([&](Event& e) { seen += e.type + ";"; });
    window->stage().addEventListener(Event::ACTIVATE, l);
    window->stage().addEventListener(Event::DEACTIVATE, l);
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    // The ID must be this window's for the event to be routed to it.
    ev.window.windowID = SDL_GetWindowID(window->sdlWindow());
    ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&ev);
    ev.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&ev);
    window->pumpEvents();
    // Looks for the two entries in this order anywhere in the log, so other entries around them do
    // not fail the test.
    EXPECT_NE(seen.find("deactivate;activate;"), std::string::npos) << seen;
}

// The window hands the pointer leaving it on to the input pump: "mouseOut" reaches the stage
// and ends a drag the swipe recogniser follows.
TEST_F(WindowTest, ThePointerLeavingTheWindowIsHeardAndEndsADrag) {
    Stage& stage = window->stage();
    // Both calls set global input state, which resetEventPump undoes at the end.
    connectInputPump(*window);
    setInputStage(&stage);
    int outs = 0;
    auto onOut = makeListener([&](Event&) { ++outs; });
    stage.addEventListener(MouseEvent::MOUSE_OUT, onOut);
    int swipes = 0;
    GestureAgent agent;
    agent.onSwipe = [&](double, double) { ++swipes; };
    agent.attach(stage);
    // Window events get this window's ID and the given sub-event; every other type is filled in as
    // a left-button event at height 10.
    auto push = [&](Uint32 type, int x, Uint8 windowEvent = 0) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_WINDOWEVENT) {
            ev.window.windowID = SDL_GetWindowID(window->sdlWindow());
            ev.window.event = windowEvent;
        } else {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = 10;
        }
        SDL_PushEvent(&ev);
    };

    // Runs the same drag twice. Without leaving, the press at x 5 and release at x 60 are pumped
    // together, making one quick 55-pixel drag: one swipe and no mouseOut. With a leave in
    // between, mouseOut arrives once and the drag ends, so no swipe.
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves);
        // Counters restart for each case so each case checks only its own events.
        outs = swipes = 0;
        push(SDL_MOUSEBUTTONDOWN, 5);
        if (leaves) push(SDL_WINDOWEVENT, 0, SDL_WINDOWEVENT_LEAVE);
        push(SDL_MOUSEBUTTONUP, 60);  // a long, quick drag
        window->pumpEvents();
        EXPECT_EQ(outs, leaves ? 1 : 0);
        EXPECT_EQ(swipes, leaves ? 0 : 1);
    }
    agent.detach();
    // Detaches and resets before the window goes, so the global pump no longer refers to this
    // stage.
    resetEventPump();
}

TEST_F(WindowTest, OtherEventsGoToTheHookAndQuitEndsTheLoop) {
    int keys = 0;
    // The hook receives events the window does not handle itself; here only the key press is
    // counted.
    window->setEventHook([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) ++keys;
    });
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    SDL_PushEvent(&ev);
    ev.type = SDL_QUIT;
    SDL_PushEvent(&ev);
    // false reports that a quit was seen during this pump.
    EXPECT_FALSE(window->pumpEvents());
    EXPECT_EQ(keys, 1);
    // The quit already pumped leaves the window not running, so the loop exits without drawing a
    // frame.
    window->run();  // returns at once
    EXPECT_FALSE(window->running());
}

TEST(Lib, CreateOpensTheWindowAndCallsBackInside) {
    // Lib keeps its options and window in statics, so they are cleared first to drop anything an
    // earlier test left.
    Lib::resetStatics();
    // With runLoop off, create() returns after the callback instead of entering the frame loop.
    Lib::options().runLoop = false;
    Lib::options().hidden = true;
    bool loaded = false;
    Lib::options().useGL = false;
    Lib::create([&] { loaded = true; }, 32, 32, 65.0, 0, 152, "t");
    EXPECT_TRUE(loaded);
    ASSERT_NE(Lib::window(), nullptr);
    // The stage Lib hands out is the one inside the window create() opened.
    EXPECT_EQ(Lib::stage(), &Lib::window()->stage());
    Lib::resetStatics();
}

// The quit button's exit: the running frame loop ends after the frame that asked,
// so create() returns and the program can shut down in order.
TEST(Lib, SystemExitEndsTheFrameLoopAndKeepsTheCode) {
    Lib::resetStatics();
    // Both static states are cleared, since this test reads System's exit code and sets its hook.
    System::resetStatics();
    ManualTime time;
    Lib::options().hidden = true;
    Lib::options().useGL = false;
    // The frame loop paces itself by this manual clock.
    Lib::options().time = &time;
    int frames = 0;
    auto onFrame = makeListener([&](Event&) {
        // runLoop is left at its default here, so create() runs the loop until this exit in the
        // third frame ends it.
        if (++frames == 3) System::exit(7);
    });
    try {
        Lib::create([&] { Lib::stage()->addEventListener(Event::ENTER_FRAME, onFrame); }, 32, 32, 65.0, 0, 152, "t");
    } catch (const std::exception& e) {
        Lib::resetStatics();
        GTEST_SKIP() << e.what();
    }
    // No frame runs after the one that called exit.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(System::exitCode(), 7);
    Lib::resetStatics();

    // Tests replace what exit does.
    int asked = -1;
    // With a hook set, exit calls it with the code instead of ending the loop.
    System::exitHook = [&](int code) { asked = code; };
    System::exit(0);
    EXPECT_EQ(asked, 0);
    // A hooked exit leaves the recorded code untouched, so it is still the earlier 7.
    EXPECT_EQ(System::exitCode(), 7);
    // Clears the hook so later tests get the normal exit again.
    System::resetStatics();
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Display states need a shown window.
class WindowDisplayState : public ::testing::Test {
protected:
    // GTEST_SKIP inside this helper returns only from the helper, so each test checks window
    // afterwards and returns when it is null.
    void open(int width, int height, bool gl) {
        cfg.width = width;
        cfg.height = height;
        cfg.useGL = gl;
        try {
            window = std::make_unique<Window>(cfg, &time);
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
    }
    // Kept as a member so tests can compare the restored size against the size asked for.
    WindowConfig cfg;
    ManualTime time;
    std::unique_ptr<Window> window;
};

TEST_F(WindowDisplayState, FullScreenFollowsTheRealWindowState) {
    open(64, 48, false);
    if (!window) return;
    Stage& stage = window->stage();
    // The display state changes at once; the stage size follows after the next pump.
    stage.setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(stage.displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    window->pumpEvents();
    EXPECT_EQ(stage.stageWidth, int(Capabilities::screenResolutionX()));
    EXPECT_EQ(stage.stageHeight, int(Capabilities::screenResolutionY()));
    stage.setDisplayState(StageDisplayState::NORMAL);
    EXPECT_EQ(stage.displayState(), StageDisplayState::NORMAL);
    // The window system reports the restored size a little later.
    for (int i = 0; i < 100 && stage.stageWidth != 64; ++i) {
        SDL_Delay(10);
        window->pumpEvents();
    }
    EXPECT_EQ(stage.stageWidth, 64);
}

// The frame drawn in full screen reaches every corner of the display, and back in a
// window it fills the window again: the GL surface has the size the stage reports.
TEST_F(WindowDisplayState, FullScreenFramesCoverTheWholeSurface) {
    // 160 × 100 stays below the screen size, so a full-screen surface that is not redrawn at the
    // new size shows at the corners.
    open(160, 100, true);  // smaller than any display the tests run on
    if (!window) return;
    ASSERT_NE(window->glRenderer(), nullptr);
    Stage& stage = window->stage();
    // Blue background under a red rectangle far larger than any screen: each drawn pixel is red,
    // so a non-red corner means that part of the surface was not covered by the frame.
    stage.color = 0x0000FF;
    auto cover = std::make_shared<Shape>();
    cover->graphics.beginFill(0xFF0000);
    cover->graphics.drawRect(0, 0, 10000, 10000);
    stage.addChild(cover);
    auto corners = [&] {
        window->pumpEvents();
        // Renders at the size the stage reports, so the corners test that this size matches the
        // real surface.
        window->renderer().renderFrame(stage, stage.stageWidth, stage.stageHeight);
        auto f = window->screenshot();
        int w = f->width(), h = f->height();
        return std::vector<uint32_t>{f->getPixel32(0, 0), f->getPixel32(w - 1, 0), f->getPixel32(0, h - 1),
                                     f->getPixel32(w - 1, h - 1)};
    };
    const std::vector<uint32_t> red(4, 0xFFFF0000);
    // On a loaded machine the window system can hand GL the new surface size a frame
    // late, and the game's next frames fill it: frames are drawn until one covers the
    // corners, for up to a second.
    auto settledCorners = [&] {
        std::vector<uint32_t> seen = corners();
        // Up to 100 retries of 10 ms, each running a full frame, until all four corners are red.
        for (int i = 0; i < 100 && seen != red; ++i) {
            SDL_Delay(10);
            window->frame();
            seen = corners();
        }
        return seen;
    };

    stage.setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    ASSERT_EQ(stage.displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(stage.stageWidth, int(Capabilities::screenResolutionX()));
    EXPECT_EQ(stage.stageHeight, int(Capabilities::screenResolutionY()));
    EXPECT_EQ(settledCorners(), red) << "full screen at " << stage.stageWidth << " x " << stage.stageHeight;

    stage.setDisplayState(StageDisplayState::NORMAL);
    // Waits up to about a second for the window system to report the restored size.
    for (int i = 0; i < 100 && stage.stageWidth != cfg.width; ++i) {
        SDL_Delay(10);
        window->pumpEvents();
    }
    EXPECT_EQ(stage.stageWidth, cfg.width);
    EXPECT_EQ(stage.stageHeight, cfg.height);
    EXPECT_EQ(settledCorners(), red) << "back in the window";
}

}  // namespace
}  // namespace platform
