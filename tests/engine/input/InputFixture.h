/*
 * Test fixture shared by the input tests: it resets the engine, event pump and Input statics,
 * points both the pump and the engine at one shared stage, installs engine hooks that log each
 * callback as a string, enables input and defines a fixed set of controls. Tests drive Input
 * either by pushing synthetic SDL events through the wrapper helpers or by calling its handlers
 * directly, then assert on Input's statics and on the call log. The step helper follows the
 * engine's per-step order, querying first and resetting after, so pressed and released edges can
 * be checked as the game sees them.
 */
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/EventPump.h"
#include "platform/Stage.h"
#include "support/SdlInput.h"

// Input on, the game's controls defined, and synthetic SDL events fed through the pump.
class InputTest : public ::testing::Test {
protected:
    // Tests compare this with whole expected vectors, so both entry text and order matter; tests
    // clear it to drop entries from setup events.
    std::vector<std::string> calls;  // what the engine hooks heard, in order
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 640);

    void SetUp() override {
        // Everything is reset before any wiring so no state from an earlier test leaks in;
        // TearDown repeats the resets in the opposite order.
        tessark::Engine::resetStatics();
        platform::resetEventPump();
        tessark::Input::resetStatics();
        // The pump and Engine::stage must name the same stage: Input::enable waits while
        // Engine::stage is null, and pumped events are dispatched to the input stage.
        platform::setInputStage(stage.get());
        tessark::Engine::stage = stage.get();
        // A scale of 1 leaves mouse coordinates unscaled for tests that do not set their own
        // scale.
        tessark::Engine::screenScaleX = tessark::Engine::screenScaleY = 1;
        tessark::Input::hooks.anyKeyPressed = [this](const platform::KeyboardEvent& e) {
            calls.push_back("anyDown " + std::to_string(e.keyCode));
        };
        tessark::Input::hooks.anyKeyReleased = [this](const platform::KeyboardEvent& e) {
            calls.push_back("anyUp " + std::to_string(e.keyCode));
        };
        // Logged as two digits, pressed then released: "10" for a press and "01" for a release.
        tessark::Input::hooks.keyState = [this](const std::string& control, bool pressed, bool released) {
            calls.push_back("state " + control + " " + std::to_string(pressed) + std::to_string(released));
        };
        tessark::Input::hooks.anyGamepadPressed = [this](const std::string& id) { calls.push_back("padDown " + id); };
        tessark::Input::hooks.anyGamepadReleased = [this](const std::string& id) { calls.push_back("padUp " + id); };
        tessark::Input::hooks.swiped = [this] { calls.push_back("swiped"); };
        // enable runs only after the hooks and the stage are in place.
        tessark::Input::enable();
        using tessark::Input;
        // Each control lists the key codes that trigger it, and a code may appear in several
        // controls: 13 is in both action2 and enter, so one press counts for both.
        Input::define("up", {38, 87});
        Input::define("down", {40, 83});
        Input::define("left", {37, 65});
        Input::define("right", {39, 68});
        Input::define("action1", {32});
        Input::define("action2", {88, 13});
        Input::define("enter", {13});
        Input::define("Key 0", {82});
        Input::define("Key 1", {67});
        Input::define("Key 2", {86});
        Input::define("esc", {27});
    }

    void TearDown() override {
        tessark::Input::resetStatics();
        platform::resetEventPump();
        tessark::Engine::resetStatics();
    }

    static void key(SDL_Keycode sym, bool down, bool repeat = false) { testsupport::sdl::key(sym, down, repeat); }
    static void button(Uint8 which, bool down, int x = 0, int y = 0, Uint32 time = 0) {
        testsupport::sdl::button(which, down, x, y, time);
    }
    static void motion(int x, int y) { testsupport::sdl::motion(x, y); }
    static void wheel(int y) { testsupport::sdl::wheel(y); }

    // One logic step as the engine sees it: the queries, then the per-step reset.
    struct Seen {
        bool check, pressed, released;
    };
    // The three queries run before update() because update() clears the per-step pressed and
    // released edges, so reading afterwards would miss them.
    static Seen step(const std::string& control) {
        Seen s{tessark::Input::check(control), tessark::Input::pressed(control), tessark::Input::released(control)};
        tessark::Input::update();
        return s;
    }
};
