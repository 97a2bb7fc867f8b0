// The ship's shield: regeneration, clamp, hits by the shot group, the readout and the death.
#include "ShipFixture.h"

#include <cmath>

#include "engine/models/actor/Collision.h"

namespace shiptest {
namespace {

// With the Shield at 99, the regeneration tick lands at step 50. There it reaches 100 and is
// clamped in the same step, so no step ever reads above 100.
TEST_F(ShipTest, ShieldRegeneratesByFireStateAndIsClampedInTheSameStep) {
    makeShip(0, 0);
    setAttr("Shield", 99);
    setAttr("shield regen", 0.1);  // the period was read at creation
    for (int i = 1; i <= 60; ++i) {
        step();
        EXPECT_LE(num("Shield"), 100) << "step " << i;
        EXPECT_EQ(num("Shield"), i < 50 ? 99 : 100) << "step " << i;
    }
    // Clearing first leaves only the strings of this one frame.
    s->drawn.clear();
    s->engine().draw();
    ASSERT_FALSE(s->drawn.empty());
    EXPECT_EQ(s->drawn[0].text, "100%");

    struct Case {
        const char* fire;
        double after;  // four ticks from 50
    } cases[] = {{nullptr, 58}, {"action2", 54}, {"Key 1", 50}};
    for (const Case& c : cases) {
        // start() gives each case a fresh scene, so the regeneration timer starts again from the
        // new ship's creation.
        start();
        makeShip(0, 0);
        setAttr("Shield", 50);
        if (c.fire) hold(c.fire);
        step(200);
        EXPECT_EQ(num("Shield"), c.after) << (c.fire ? c.fire : "no fire");
    }
}

// 100 is drawn as the single string "100%". Values from 0 to below 100 are drawn as the number at
// x -45 and "%" at x -12, both at y 35, with decimals kept ("12.5"). Above 100 or null draws
// nothing.
TEST_F(ShipTest, ReadoutShowsTheShieldInPercentBesideTheShip) {
    makeShip(0, 0);
    step();
    struct Case {
        Value shield;
        std::vector<testsupport::DrawnString> drawn;
    } cases[] = {
        {100, {{"100%", -45, 35}}},
        {73, {{"73", -45, 35}, {"%", -12, 35}}},
        {12.5, {{"12.5", -45, 35}, {"%", -12, 35}}},
        {0, {{"0", -45, 35}, {"%", -12, 35}}},
        {101, {}},
        {Value(), {}},
    };
    for (const Case& c : cases) {
        setAttr("Shield", c.shield);
        s->drawn.clear();
        s->engine().draw();
        // ASSERT stops the case on a wrong count, so the indexed loop below stays in range.
        ASSERT_EQ(s->drawn.size(), c.drawn.size()) << c.shield.text();
        for (std::size_t i = 0; i < c.drawn.size(); ++i) {
            EXPECT_EQ(s->drawn[i].text, c.drawn[i].text);
            EXPECT_EQ(s->drawn[i].x, c.drawn[i].x);
            EXPECT_EQ(s->drawn[i].y, c.drawn[i].y);
        }
    }
}

TEST_F(ShipTest, ShotGroupHitAtFortyKillsTheShipOnceAndReturnsToTheMenu) {
    makeShip(0, 0);
    // Simple collisions are found by moving: the ship flies down into a shot.
    hold("down");
    step();
    setAttr("Shield", 40);
    setAttr("CombBSize", 60);
    const double px = num("x of ship"), py = num("y of ship");
    // The shot starts 10 pixels inside the ship's corner, so the next downward move overlaps it.
    Actor* shot = make(398, ship->getX() + 10, ship->getY() + 10);
    step();
    // The shot is recycled right after the hit step, so it cannot hit a second time.
    script->recycleActor(shot);
    release("down");
    // The death step anchors the blast schedule and the later timings.
    const int death = now();
    EXPECT_EQ(num("Shield"), 0) << "-10, clamped in the step of the hit";
    EXPECT_EQ(attr("block control"), Value(1));
    EXPECT_EQ(attr("killkill"), Value(1));
    EXPECT_EQ(attr("CombBSize"), Value(0));
    ASSERT_EQ(of(303).size(), 1u);
    // The big explosion (type 303) sits 60 left and 35 above the position published before the
    // hit.
    EXPECT_EQ(of(303)[0].x, px - 60) << "at the position published before the hit";
    EXPECT_EQ(of(303)[0].y, py - 35);
    EXPECT_EQ(of(303)[0].c.layerID, s->engine().getTopLayer());
    const double x0 = ship->getX(), y0 = ship->getY();
    // The velocity of the step of death still moves the ship once; then it stands.
    step();
    const double x = ship->getX(), y = ship->getY();
    // 30 units of downward velocity are 3 pixels.
    EXPECT_EQ(y, y0 + 3);

    // Steps are 10 ms each. 1 + 98 steps after death there is no switch yet, and the 100th step,
    // at 1000 ms, switches.
    step(98);
    EXPECT_FALSE(s->traced("Switching to scene 23"));
    step();
    EXPECT_TRUE(s->traced("Switching to scene 23")) << "at 1000 ms";
    EXPECT_TRUE(s->engine().isTransitioning());
    step(10);
    double angle = ship->getAngleInDegrees();
    EXPECT_LE(std::abs(angle), 45);
    EXPECT_NEAR(angle, std::round(angle), 1e-6) << "a whole number of degrees";
    // 100 + 10 + 49 steps after death the ship is still there. The next step, at 1600 ms, recycles
    // it.
    step(49);
    EXPECT_FALSE(ship->recycled);
    step();
    EXPECT_TRUE(ship->recycled) << "at 1600 ms";
    const int recycledAt = now();
    // 300 more steps confirm that no further blasts, exhaust or switches follow.
    step(300);

    // Four type 854 blasts are expected, 40 steps apart. The first is offset from the position at
    // death (x0, y0), and the other three from where the ship stood after its last move (x, y).
    struct Blast {
        int step;
        double x, y;
    } blasts[] = {{death, x0 - 80, y0 - 20}, {death + 40, x - 110, y - 30}, {death + 80, x - 50, y - 50},
                  {death + 120, x - 50, y - 50}};
    std::vector<Made> explosions = of(854);
    ASSERT_EQ(explosions.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(explosions[i].step, blasts[i].step) << i;
        EXPECT_EQ(explosions[i].x, blasts[i].x) << i;
        EXPECT_EQ(explosions[i].y, blasts[i].y) << i;
        EXPECT_EQ(explosions[i].c.layerID, s->engine().getTopLayer()) << i;
    }
    for (const Made& m : of(755)) EXPECT_LE(m.step, recycledAt) << "no exhaust after recycling";
    int switching = 0;
    // The trace must contain the switch message exactly once.
    for (const auto& line : s->traces()) switching += line == "Switching to scene 23";
    EXPECT_EQ(switching, 1);
    EXPECT_EQ(s->switches, std::vector<int>{23});
}

// While blocked, a shield of -20 is clamped to 0, but no death follows. The first step after
// unblocking makes one blast and sets "block control" back to 1.
TEST_F(ShipTest, BlockedControlsKeepTheShipAliveUntilTheyReturn) {
    makeShip(0, 0);
    setAttr("block control", 1);
    setAttr("Shield", -20);
    step(30);
    EXPECT_EQ(num("Shield"), 0);
    EXPECT_TRUE(of(854).empty());
    setAttr("block control", 0);
    step();
    EXPECT_EQ(of(854).size(), 1u);
    EXPECT_EQ(attr("block control"), Value(1));
}

TEST_F(ShipTest, CollisionsOutsideTheShotGroupDoNothing) {
    makeShip(0, 0);
    step();
    ASSERT_FALSE(of(755).empty());
    // The newest exhaust (type 755) is looked up as a live actor to serve as a collider outside
    // the shot group.
    Actor* exhaust = s->engine().getActor(of(755).back().c.actorID);
    ASSERT_NE(exhaust, nullptr);
    tessark::models::actor::Collision c;
    c.thisActor = ship;
    c.otherActor = exhaust;
    setAttr("killkill", 0);
    // The collision is delivered directly to the ship's listeners, with no movement needed.
    ship->collisionListeners.invoke(&c);
    EXPECT_EQ(num("Shield"), 100);
    EXPECT_EQ(attr("killkill"), Value(0));
    EXPECT_TRUE(of(303).empty());
}

}  // namespace
}  // namespace shiptest
