/*
 * Tests the keyboard side of Input: pumped SDL key events become numeric key codes, which drive
 * the held-key array, the per-step press and release lists, lastKey, the typed text in keyString
 * and the any-key hooks. Queries by control name, by key code and by the any-key value are
 * checked, as are auto-repeat, the 101-character text limit, codes out of range or without a
 * mapping, simulated presses, and the order in which enable registers Input on the stage. The Key
 * tests check key names and the SDL-to-code table the pump uses.
 */
#include "InputFixture.h"

#include "engine/input/Key.h"

using tessark::Input;
using tessark::Key;

TEST_F(InputTest, AutoRepeatPressesOnceAndHoldsUntilKeyUp) {
    // The first down and its repeat both land before one step, so that step sees a press; later
    // repeats keep the key held but give no new press.
    key(SDLK_x, true);
    key(SDLK_x, true, true);
    Seen first = step("action2");
    EXPECT_TRUE(first.check);
    EXPECT_TRUE(first.pressed);

    key(SDLK_x, true, true);  // repeats between later steps
    Seen second = step("action2");
    EXPECT_TRUE(second.check);
    EXPECT_FALSE(second.pressed);
    EXPECT_EQ(Input::lastKey, 88);
    EXPECT_EQ(Input::keyString, "XXX");  // every repeat types again

    key(SDLK_x, false);
    Seen third = step("action2");
    EXPECT_FALSE(third.check);
    EXPECT_TRUE(third.released);
    // Each repeat fires the any-key hook again, giving three downs and one up; the log holds no
    // state entries for these keyboard events.
    EXPECT_EQ(calls, (std::vector<std::string>{"anyDown 88", "anyDown 88", "anyDown 88", "anyUp 88"}));
    // _keyNum counts held keys and is back to 0 after the key-up.
    EXPECT_EQ(Input::_keyNum, 0);
}

TEST_F(InputTest, PressAndReleaseBetweenStepsAreSeenByTheNextStep) {
    key(SDLK_SPACE, true);
    key(SDLK_SPACE, false);
    // Both edges survive until the next step even though the key is already up, and that step's
    // update clears them.
    Seen s = step("action1");
    EXPECT_FALSE(s.check);
    EXPECT_TRUE(s.pressed);
    EXPECT_TRUE(s.released);
    Seen after = step("action1");
    EXPECT_FALSE(after.pressed);
    EXPECT_FALSE(after.released);
}

TEST_F(InputTest, EnterPressesEveryControlThatListsIt) {
    key(SDLK_RETURN, true);
    EXPECT_TRUE(Input::pressed("action2"));
    EXPECT_TRUE(Input::pressed("enter"));
    EXPECT_FALSE(Input::pressed("action1"));
}

TEST_F(InputTest, AnyKeyQueries) {
    Input::define("any", {-1});
    // Key::ANY, any negative code such as -5, and a control defined with -1 all mean "any key
    // held"; undefined and empty controls read false.
    EXPECT_FALSE(Input::check(Key::ANY));
    EXPECT_FALSE(Input::check("any"));
    key(SDLK_q, true);
    EXPECT_TRUE(Input::check(Key::ANY));
    EXPECT_TRUE(Input::check(-5));
    EXPECT_TRUE(Input::check("any"));
    EXPECT_TRUE(Input::pressed(-1));
    EXPECT_TRUE(Input::check(81));
    EXPECT_FALSE(Input::check(5000));  // beyond the key array
    EXPECT_FALSE(Input::check("never defined"));
    Input::define("empty", std::vector<int>{});
    EXPECT_FALSE(Input::check("empty"));
}

TEST_F(InputTest, TypedTextKeepsTheLast101Characters) {
    // 150 letters are typed; keyString keeps the last 101, so the expected text starts at i = 49
    // (150 - 101).
    for (int i = 0; i < 150; ++i) {
        SDL_Keycode sym = SDLK_a + i % 26;
        key(sym, true);
        key(sym, false);
    }
    ASSERT_EQ(Input::keyString.size(), 101u);
    std::string expected;
    for (int i = 49; i < 150; ++i) expected.push_back(char('A' + i % 26));
    EXPECT_EQ(Input::keyString, expected);

    Input::keyString.clear();
    // Backspace on empty text leaves it empty but still registers as a key press.
    key(SDLK_BACKSPACE, true);
    EXPECT_EQ(Input::keyString, "");
    EXPECT_TRUE(Input::pressed(double(Key::BACKSPACE)));
    key(SDLK_KP_1, true);  // numeric-pad digits type nothing
    key(SDLK_1, true);
    EXPECT_EQ(Input::keyString, "1");
}

TEST_F(InputTest, CodesAboveTheLimitOnlySetLastKey) {
    // 7001 is past the key array, so only lastKey changes: no held count and no hooks, on either
    // down or up.
    platform::KeyboardEvent e("keyDown", true, false, 0, 7001);
    Input::onKeyDown(e);
    EXPECT_EQ(Input::lastKey, 7001);
    EXPECT_EQ(Input::_keyNum, 0);
    EXPECT_TRUE(calls.empty());
    Input::onKeyUp(e);
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputTest, KeysWithoutACodeAreDropped) {
    // The pump gives these keys no code (keyCodeOf returns -1 for F20), so Input never hears them
    // and lastKey stays 0.
    key(SDLK_F20, true);
    key(SDLK_APPLICATION, true);
    EXPECT_EQ(Input::_keyNum, 0);
    EXPECT_EQ(Input::lastKey, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputTest, SimulatedPressOfAHeldKey) {
    // Key 1 is bound to 67, which SDLK_c already holds: the simulated press fires the hooks again,
    // and the release clears check and sets released.
    key(SDLK_c, true);
    calls.clear();
    Input::simulateKeyPress("Key 1");
    EXPECT_EQ(calls, (std::vector<std::string>{"anyDown 67", "state Key 1 10"}));
    EXPECT_EQ(Input::_pressNum, 1);  // no second entry
    Input::simulateKeyRelease("Key 1");
    EXPECT_FALSE(Input::check("Key 1"));
    EXPECT_TRUE(Input::released("Key 1"));
    EXPECT_EQ(calls.back(), "state Key 1 01");
}

TEST_F(InputTest, ResetKeepsHeldKeysAndReusesTheListStorage) {
    key(SDLK_UP, true);
    key(SDLK_w, true);
    // update() keeps held keys and clears press entries by writing -1 into their slots instead of
    // shrinking the list; the next press reuses the first slot, giving {40, -1}.
    Input::update();
    EXPECT_TRUE(Input::check("up"));
    EXPECT_EQ(Input::_pressNum, 0);
    EXPECT_EQ(Input::_press, (std::vector<int>{-1, -1}));
    key(SDLK_DOWN, true);
    EXPECT_EQ(Input::_press, (std::vector<int>{40, -1}));
}

TEST_F(InputTest, EnableWaitsForTheStageAndRunsOnce) {
    Input::resetStatics();
    // With no stage, enable does nothing and key events are ignored; once the stage is set, enable
    // registers, and later calls add no second registration.
    tessark::Engine::stage = nullptr;
    Input::enable();
    EXPECT_FALSE(Input::_enabled);
    key(SDLK_a, true);
    EXPECT_FALSE(Input::check(65.0));
    tessark::Engine::stage = stage.get();
    Input::enable();
    Input::enable();
    key(SDLK_b, true);
    EXPECT_EQ(Input::_keyNum, 1);  // one registration, one key down
}

TEST_F(InputTest, HandlersRunBeforeDefaultPriorityStageListeners) {
    std::vector<std::string> order;
    // This listener is added after Input's at default priority and already sees "up" held when it
    // runs, so Input handles keyDown first.
    auto late = platform::makeListener([&](platform::Event&) { order.push_back(Input::check("up") ? "down" : "up"); });
    stage->addEventListener("keyDown", late);
    key(SDLK_UP, true);
    EXPECT_EQ(order, std::vector<std::string>{"down"});
}

TEST(KeyTest, NamesOfKeys) {
    struct Case {
        int code;
        std::string name;
    } cases[] = {{65, "A"}, {90, "Z"}, {112, "F1"}, {126, "F15"}, {20, "CAPS LOCK"}, {97, "NUMPAD 1"},
                 {48, "0"}, {13, "ENTER"}, {108, "NUMPAD ENTER"}, {33, "PAGE UP"}, {219, std::string(1, char(219))}};
    // A code with no name gives the character of that code, as 219 does.
    for (const Case& c : cases) EXPECT_EQ(Key::nameOfKey(c.code), c.name) << c.code;
}

TEST(KeyTest, PumpMapsSdlKeysToKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        int code;
    } cases[] = {{SDLK_a, 65},       {SDLK_z, 90},         {SDLK_0, 48},       {SDLK_9, 57},
                 {SDLK_RETURN, 13},  {SDLK_LSHIFT, 16},    {SDLK_RCTRL, 17},   {SDLK_ESCAPE, 27},
                 {SDLK_SPACE, 32},   {SDLK_LEFT, 37},      {SDLK_DOWN, 40},    {SDLK_KP_0, 96},
                 {SDLK_KP_9, 105},   {SDLK_KP_ENTER, 108}, {SDLK_F1, 112},     {SDLK_F15, 126},
                 {SDLK_LEFTBRACKET, 219}, {SDLK_RIGHTBRACKET, 221}, {SDLK_F20, -1}};
    // Numeric-pad digits get their own codes 96 to 105, keypad enter gets 108, and F20 has no
    // code, so it maps to -1.
    for (const Case& c : cases) EXPECT_EQ(platform::keyCodeOf(c.sym), c.code) << SDL_GetKeyName(c.sym);
}
