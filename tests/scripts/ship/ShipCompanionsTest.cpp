// Torpedo bays, wing pods, the ship's set-up creations, its periodic upkeep and the ship
// placed in a mission scene.
#include "ShipFixture.h"

namespace shiptest {
namespace {

// A held press launches only at step 1, from x 488. The tap at step 16 uses the other bay, at x
// 516. The tap after 20 more steps finds the left bay reloading, so nothing is launched.
TEST_F(ShipTest, TorpedoPressesAlternateBaysAndWaitForTheReload) {
    makeShip(0, 0);
    auto turn = [&] { return ship->getValue("ActorEvents_2", "Levy nebo pravy"); };
    hold("action1");
    step(15);  // held: one torpedo only
    release("action1");
    ASSERT_EQ(stepsOf(25), std::vector<int>{1});
    EXPECT_EQ(of(25)[0].x, 488);
    EXPECT_EQ(of(25)[0].y, 330);
    EXPECT_EQ(of(25)[0].c.layerID, s->engine().getMiddleLayer());
    EXPECT_EQ(attr("L torp CD"), Value(0));
    EXPECT_EQ(turn(), Value(1)) << "the turn passed 100 ms after the launch";
    tap("action1");  // step 16
    ASSERT_EQ(stepsOf(25), (std::vector<int>{1, 16}));
    EXPECT_EQ(of(25)[1].x, 516);
    EXPECT_EQ(attr("R torp CD"), Value(0));
    step(20);
    tap("action1");  // the left bay reloads until 6 s after its launch
    EXPECT_EQ(of(25).size(), 2u);
    EXPECT_EQ(turn(), Value(0)) << "the turn stays with the reloading bay";
    // This lands exactly on step 600 since the ship was made. A launch at step 1 plus 600 steps of
    // 10 ms gives 6000 ms at step 601.
    step(600 - now());
    EXPECT_EQ(attr("L torp CD"), Value(0));
    step();
    EXPECT_EQ(attr("L torp CD"), Value(1)) << "6000 ms after the launch";
    tap("action1");
    EXPECT_EQ(stepsOf(25), (std::vector<int>{1, 16, 602}));
}

// Key 2 is refused while "block control" is 1, but torpedoes still fire. Once the block is lifted,
// pods 888 and 890 appear at x 422 and 547, 10 px below the ship's centre, and wingmenalive
// becomes true.
TEST_F(ShipTest, WingPodsLockBothBaysAndComeOncePerCall) {
    makeShip(0, 0);
    setAttr("block control", 1);
    tap("Key 2");
    EXPECT_TRUE(of(888).empty()) << "not while controls are blocked";
    tap("action1");
    EXPECT_EQ(of(25).size(), 1u) << "torpedoes ignore the block";
    setAttr("block control", 0);
    tap("Key 2");
    ASSERT_EQ(of(888).size(), 1u);
    ASSERT_EQ(of(890).size(), 1u);
    EXPECT_EQ(of(888)[0].x, 422);
    EXPECT_EQ(of(888)[0].y, ship->getYCenter() + 10);
    EXPECT_EQ(of(890)[0].x, 547);
    EXPECT_EQ(of(890)[0].y, ship->getYCenter() + 10);
    EXPECT_EQ(of(888)[0].c.layerID, s->engine().getMiddleLayer());
    EXPECT_EQ(attr("wingmenalive"), Value(true));
    // Locked every step, even after a reload timer ends.
    for (int i = 0; i < 700; ++i) {
        step();
        ASSERT_EQ(attr("L torp CD"), Value(0)) << i;
        ASSERT_EQ(attr("R torp CD"), Value(0)) << i;
    }
    tap("Key 2");
    tap("action1");
    EXPECT_EQ(of(888).size(), 1u);
    EXPECT_EQ(of(25).size(), 1u);
    // The pods leave: they free the flag and their bays.
    setAttr("wingmenalive", false);
    setAttr("L torp CD", 1);
    setAttr("R torp CD", 1);
    tap("action1");
    EXPECT_EQ(of(25).size(), 2u);
    tap("Key 2");
    EXPECT_EQ(of(888).size(), 2u);
}

// The values written beforehand are all overwritten by the ship's set-up. Bubble 150 is created at
// the ship's own corner (400, 300) in the bottom layer, and ring 986 in the top layer.
TEST_F(ShipTest, SetUpResetsTheSharedStateAndCreatesBubbleAndRing) {
    setAttr("x of ship", 0);
    setAttr("wingmenalive", true);
    setAttr("Multipier", 3);
    setAttr("Shield", 12);
    setAttr("L torp CD", 0);
    makeShip(1, 1, 1, 400, 300);
    struct Want {
        const char* name;
        Value value;
    } wants[] = {
        {"wingmenalive", false}, {"left_wing_a", 1}, {"right_wing_a", 1}, {"Multipier", 1.1},
        {"autofire", 0},         {"L torp CD", 1},   {"R torp CD", 1},    {"max shield", 100},
        {"Shield", 100},         {"shield regen", 0.5}, {"hull", 100},
    };
    for (const Want& w : wants) EXPECT_EQ(attr(w.name), w.value) << w.name;
    EXPECT_EQ(ship->getValue("ActorEvents_2", "Torpedo reload"), Value(6));
    // At the ship's own corner, before "x of ship" is first written.
    ASSERT_EQ(of(150).size(), 1u);
    EXPECT_EQ(of(150)[0].x, 400);
    EXPECT_EQ(of(150)[0].y, 300);
    EXPECT_EQ(of(150)[0].c.layerID, s->engine().getBottomLayer());
    ASSERT_EQ(of(986).size(), 1u);
    EXPECT_EQ(of(986)[0].x, 400);
    EXPECT_EQ(of(986)[0].c.layerID, s->engine().getTopLayer());
}

TEST_F(ShipTest, UpkeepSpawnsExhaustClearsTheScreenClearAndRunsTheComboTimer) {
    makeShip(0, 0);
    setAttr("CombBSize", 100);
    setAttr("combo", 2);
    step(5);
    setAttr("killkill", 1);
    step(10);
    std::vector<int> everyStep;
    for (int i = 1; i <= 15; ++i) everyStep.push_back(i);
    ASSERT_EQ(stepsOf(755), everyStep);
    EXPECT_EQ(of(755)[0].x, 502);
    EXPECT_EQ(of(755)[0].y, 384);
    step(84);
    EXPECT_EQ(attr("killkill"), Value(1));
    step();
    EXPECT_EQ(attr("killkill"), Value(0)) << "the 1000 ms tick";
    step(99);
    EXPECT_EQ(num("CombBSize"), 0.5);
    EXPECT_TRUE(of(988).empty());
    step();
    EXPECT_EQ(num("CombBSize"), 0);
    ASSERT_EQ(stepsOf(988), std::vector<int>{200});
    EXPECT_EQ(of(988)[0].x, num("x center"));
    EXPECT_EQ(of(988)[0].y, 330);
    step(299);
    EXPECT_EQ(of(988).size(), 1u) << "latched for 3000 ms";
}

// With combo 0, CombBSize 1 runs down to 0 within the 10 steps without creating 988, and the
// script's "block" value stays false.
TEST_F(ShipTest, ComboTimerRunningOutWithoutAChainCreatesNoBonus) {
    makeShip(0, 0);
    setAttr("CombBSize", 1);
    setAttr("combo", 0);
    step(10);
    EXPECT_EQ(num("CombBSize"), 0);
    EXPECT_TRUE(of(988).empty());
    EXPECT_EQ(ship->getValue("ActorEvents_2", "block"), Value(false));
}

// The mission scenes place the ship; the view is put on their camera anchor as the
// mission frame does.
TEST_F(ShipTest, TheShipPlacedInAMissionSceneRunsItsScript) {
    // Scene 24 is entered directly and the camera follows actor 8. After 3 steps the ship has
    // published its position and the set-up values.
    ASSERT_TRUE(s->switchNow(24));
    s->engine().cameraFollow(s->engine().getActor(8));
    s->step(3);
    EXPECT_EQ(num("x of ship"), 492);
    EXPECT_EQ(num("y of ship"), 9330);
    EXPECT_EQ(attr("Xsp"), Value(0));
    EXPECT_EQ(attr("max shield"), Value(100));
}

}  // namespace
}  // namespace shiptest
