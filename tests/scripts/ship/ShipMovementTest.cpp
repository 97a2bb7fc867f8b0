// Steering, the playfield limits, the fire state and the gamepad bindings of the ship.
#include "ShipFixture.h"

#include "platform/InputEvents.h"

namespace shiptest {
namespace {

// Builds an "axisMove" event whose axis values keep the given order. In the bindings below, index
// 0 steers horizontally, index 1 vertically, and index 2 pulled negative is normal fire.
platform::JoystickEvent axes(std::vector<double> values) {
    platform::JoystickEvent e("axisMove");
    e.axis = std::move(values);
    return e;
}

// Builds a "buttonDown" or "buttonUp" event for one button id. The bindings below map button 0 to
// laser fire, 4 to torpedo and 2 to the wing pods.
platform::JoystickEvent button(int id, bool down) {
    platform::JoystickEvent e(down ? "buttonDown" : "buttonUp");
    e.id = id;
    return e;
}

// Each case resets the controls, the velocity and the position, then runs one step. Steering only
// works while x lies in 282..701. Left of that band the x speed drifts to +1, and right of it to
// -1, whatever is held. For example, x 281 with left held gives Xsp 1, not -30.
TEST_F(ShipTest, VelocityFollowsTheHeldControlsTheTopSpeedAndTheBand) {
    struct Case {
        const char* what;
        std::vector<std::string> held;
        double x;
        bool wingmen;
        // Written to "block control". Nonzero ignores the held controls, but the drift outside the
        // band still applies.
        int block;
        // Expected Xsp, y velocity and top speed. The top speed is 30, or 25 with the pods out, or
        // 10 under laser fire, and laser fire wins over the pods.
        double xsp, ysp, top;
    } cases[] = {
        {"nothing held stops at once", {}, 492, false, 0, 0, 0, 30},
        {"left and right: right wins", {"left", "right"}, 492, false, 0, 30, 0, 30},
        {"up and down: down wins", {"up", "down"}, 492, false, 0, 0, 30, 30},
        {"diagonal at full speed", {"left", "up"}, 492, false, 0, -30, -30, 30},
        {"laser fire is slow", {"Key 1", "right"}, 492, false, 0, 10, 0, 10},
        {"pods out", {"right"}, 492, true, 0, 25, 0, 25},
        {"laser fire beats pods", {"Key 1", "left"}, 492, true, 0, -10, 0, 10},
        {"281.5 counts as 282", {"left"}, 281.5, false, 0, -30, 0, 30},
        {"281 drifts back", {"left"}, 281, false, 0, 1, 0, 30},
        {"701 steers", {"right"}, 701, false, 0, 30, 0, 30},
        {"701.5 counts as 702", {"right"}, 701.5, false, 0, -1, 0, 30},
        {"blocked controls", {"right", "down"}, 492, false, 1, 0, 0, 30},
        {"blocked outside the band still drifts", {"left"}, 250, false, 1, 1, 0, 30},
    };
    makeShip();
    for (const Case& c : cases) {
        setAttr("wingmenalive", c.wingmen);
        setAttr("block control", c.block);
        // All five controls are released first, so keys held for an earlier case cannot leak into
        // this one.
        for (const char* control : {"left", "right", "up", "down", "Key 1"}) release(control);
        for (const std::string& control : c.held) hold(control);
        ship->setXVelocity(0);
        ship->setYVelocity(0);
        ship->setX(c.x);
        ship->setY(330);
        step();
        EXPECT_EQ(num("Xsp"), c.xsp) << c.what;
        EXPECT_EQ(ship->getYVelocity(), c.ysp) << c.what;
        EXPECT_EQ(ship->getValue("ActorEvents_2", "MAXspeed").asNumber(), c.top) << c.what;
        // After the step, the published "x of ship", "x center" and "y of ship" must match the
        // ship's real position.
        EXPECT_EQ(num("x of ship"), ship->getX()) << c.what;
        EXPECT_EQ(num("x center"), ship->getXCenter()) << c.what;
        EXPECT_EQ(num("y of ship"), 330) << c.what;
    }
}

// The first step only sets the velocity, so x is still 492. Each of the next 10 steps moves 3
// pixels, giving 492 + 30 = 522.
TEST_F(ShipTest, HeldControlsMoveTheShipByVelocityFromTheNextStep) {
    makeShip();
    hold("left");
    hold("right");
    step();
    EXPECT_EQ(ship->getX(), 492);
    step(10);
    // 30 units are 3 pixels a step.
    EXPECT_EQ(ship->getX(), 522);
    EXPECT_EQ(num("x of ship"), 522);
    release("left");
    release("right");
    // After the release, the first step still moves 3 pixels on the old velocity (522 to 525), and
    // then the ship stands.
    step(2);
    EXPECT_EQ(ship->getX(), 525);
    EXPECT_EQ(num("Xsp"), 0);
}

// Each push is tested where the ship then stands: a ship just at an edge is pushed
// once, one 2 pixels or more past it twice when inside the band.
TEST_F(ShipTest, ScreenEdgesPushTheShipBackTwiceAsFarInsideTheBand) {
    makeShip();
    const double bottom = 640 - ship->getHeight() - 1;  // first screen y that counts as touching the bottom
    struct Case {
        double x, y, after;
    } cases[] = {
        {492, bottom + 2, bottom - 2}, {250, bottom + 2, bottom}, {492, bottom, bottom - 2},
        {492, bottom - 1, bottom - 1}, {492, -1, 3}, {250, -1, 1}, {492, 1, 3}, {492, 2, 2},
    };
    // Traced from the table: at x 492 a ship at y -1 is pushed twice by 2 pixels to 3. At x 250,
    // outside the band, it is pushed once to 1. At y 2 it is not touching and stays.
    for (const Case& c : cases) {
        // Only the x velocity is reset here. With nothing held, the step itself stops the ship, so
        // any change in y comes from the edge push.
        ship->setXVelocity(0);
        ship->setX(c.x);
        ship->setY(c.y);
        step();
        EXPECT_EQ(ship->getY(), c.after) << c.x << ", " << c.y;
    }
}

// "autofire" is 0 with no fire, 1 with "action2" (normal fire) and 2 with "Key 1" (laser). Laser
// wins while both are held, and releasing it falls back to 1.
TEST_F(ShipTest, FireStateFollowsTheControlsUntilTheyAreBlocked) {
    makeShip();
    step();
    EXPECT_EQ(attr("autofire"), Value(0));
    hold("action2");
    step();
    EXPECT_EQ(attr("autofire"), Value(1));
    hold("Key 1");
    step();
    EXPECT_EQ(attr("autofire"), Value(2));
    release("Key 1");
    step();
    EXPECT_EQ(attr("autofire"), Value(1));
    // Blocked: the last state stays whatever is held, and the position is still published.
    setAttr("block control", 1);
    release("action2");
    hold("Key 1");
    ship->setX(400);
    step();
    // Blocked: "action2" was released and "Key 1" is held, yet the state stays 1 and the ship does
    // not move.
    EXPECT_EQ(attr("autofire"), Value(1));
    EXPECT_EQ(num("x of ship"), 400);
    EXPECT_EQ(num("Xsp"), 0);
}

// The eight bindings must appear in exactly this order. A strict sensitivity of 0.4 means an axis
// must go past 0.4 to count.
TEST_F(ShipTest, GamepadBindingsAreMadeOnceWithTheStrictSensitivity) {
    makeShip();
    const std::vector<std::pair<std::string, std::string>> bindings = {
        {"0, -axis 0", "left"},    {"0, +axis 0", "right"}, {"0, -axis 1", "up"},     {"0, +axis 1", "down"},
        {"0, -axis 2", "action2"}, {"0, 0", "Key 1"},       {"0, 4", "action1"},      {"0, 2", "Key 2"},
    };
    EXPECT_EQ(Input::joySensitivity, 0.4);
    EXPECT_EQ(Input::_joyControlMap, bindings);
    // The next ship binds the same inputs again without doubling them.
    script->recycleActor(ship);
    makeShip();
    EXPECT_EQ(Input::_joyControlMap, bindings);
    // After the second ship, each control still holds a single button, so a repeated binding
    // replaces rather than appends.
    EXPECT_EQ(Input::_controlButtonMap["left"].size(), 1u);
    EXPECT_EQ(Input::_controlButtonMap["action2"].size(), 1u);
}

TEST_F(ShipTest, GamepadAxesAndButtonsSteerAndFire) {
    makeShip();
    Input::onJoyAxisMove(axes({0.4, 0, 0}));
    step();
    // The threshold is strict: 0.4 is ignored, while 0.41 steers right at the full 30.
    EXPECT_EQ(num("Xsp"), 0) << "0.4 is not pushed";
    Input::onJoyAxisMove(axes({0.41, 0, 0}));
    step();
    EXPECT_EQ(num("Xsp"), 30);
    // Axis 0 back to 0 stops the x motion. Axis 1 at -0.5 steers up at -30, and axis 2 at -0.5
    // pulls normal fire.
    Input::onJoyAxisMove(axes({0, -0.5, -0.5}));
    step();
    EXPECT_EQ(num("Xsp"), 0);
    EXPECT_EQ(ship->getYVelocity(), -30);
    EXPECT_EQ(attr("autofire"), Value(1)) << "axis 2 pulled is normal fire";
    Input::onJoyButtonDown(button(0, true));
    step();
    EXPECT_EQ(attr("autofire"), Value(2)) << "button 0 is laser fire";
    Input::onJoyButtonUp(button(0, false));
    // Zeroing the axes ends normal fire and steering before the torpedo button is tested.
    Input::onJoyAxisMove(axes({0, 0, 0}));
    Input::onJoyButtonDown(button(4, true));
    step();
    // of(25) collects the actors of type 25 created so far; exactly one torpedo is expected.
    EXPECT_EQ(of(25).size(), 1u) << "button 4 launches a torpedo";
    Input::onJoyButtonUp(button(4, false));
    Input::onJoyButtonDown(button(2, true));
    step();
    EXPECT_EQ(of(888).size(), 1u) << "button 2 calls the wing pods";
    Input::onJoyButtonUp(button(2, false));
}

}  // namespace
}  // namespace shiptest
