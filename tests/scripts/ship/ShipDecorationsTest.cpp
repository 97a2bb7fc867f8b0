// The shield bubble and the torpedo-bay indicators that follow the ship's published state.
#include "ShipFixture.h"

namespace shiptest {
namespace {

// On each of 30 steps moving right and down, both indicators sit 10 px below the ship: the left
// one 5 px left of it, the right one 45 px right. The bubble sits 41 px left of the ship and 20 px
// above it. All of them match in the same step as the ship's move.
TEST_F(ShipTest, DecorationsFollowTheShipInTheSameStep) {
    makeShip(0, 0);
    // As the mission scenes do at the start.
    Actor* left = make(116, num("x of ship"), num("y of ship"));
    Actor* right = make(114, num("x of ship"), num("y of ship"));
    Actor* bubble = s->engine().getActor(of(150).at(0).c.actorID);
    ASSERT_TRUE(left && right && bubble);
    hold("right");
    hold("down");
    for (int i = 0; i < 30; ++i) {
        step();
        double x = ship->getX(), y = ship->getY();
        ASSERT_EQ(num("x of ship"), x);
        EXPECT_EQ(left->getX(), x - 5) << i;
        EXPECT_EQ(left->getY(), y + 10) << i;
        EXPECT_EQ(right->getX(), x + 45) << i;
        EXPECT_EQ(right->getY(), y + 10) << i;
        EXPECT_EQ(bubble->getX(), x - 41) << i;
        EXPECT_EQ(bubble->getY(), y - 20) << i;
    }
    EXPECT_GT(ship->getX(), 492);
    EXPECT_TRUE(left->alwaysSimulates() && right->alwaysSimulates());
    EXPECT_FALSE(bubble->alwaysSimulates());
}

// Only the number 1 shows "ready". The values 0 and 0.5, a missing value and the string "1" all
// show "loading".
TEST_F(ShipTest, IndicatorsShowReadyOnlyForAFlagOfExactlyOne) {
    Actor* left = make(116, 400, 300);
    Actor* right = make(114, 400, 300);
    struct Case {
        Value l, r;
        const char* leftShows;
        const char* rightShows;
    } cases[] = {
        {1, 1, "ready", "ready"},    {0, 1, "loading", "ready"}, {0.5, 0, "loading", "loading"},
        {1, Value(), "ready", "loading"}, {"1", 1, "loading", "ready"},
    };
    for (const Case& c : cases) {
        setAttr("L torp CD", c.l);
        setAttr("R torp CD", c.r);
        step();
        EXPECT_EQ(left->getAnimation(), c.leftShows) << c.l.text();
        EXPECT_EQ(right->getAnimation(), c.rightShows) << c.r.text();
    }
}

// A tap of action1 turns the left indicator to "loading" while the right stays "ready". After Key
// 2, both show "loading" from the following step.
TEST_F(ShipTest, IndicatorsFollowTheBaysOfTheShip) {
    makeShip(0, 0);
    Actor* left = make(116, num("x of ship"), num("y of ship"));
    Actor* right = make(114, num("x of ship"), num("y of ship"));
    step();
    EXPECT_EQ(left->getAnimation(), "ready");
    tap("action1");
    EXPECT_EQ(left->getAnimation(), "loading");
    EXPECT_EQ(right->getAnimation(), "ready");
    tap("Key 2");
    step();  // the bays lock from the step after the pods leave
    EXPECT_EQ(left->getAnimation(), "loading");
    EXPECT_EQ(right->getAnimation(), "loading") << "the pods lock both bays";
}

// The bubble's scale in both axes is Shield divided by 100, and 0 when the attribute is missing.
// Each case gets 20 steps to settle.
TEST_F(ShipTest, BubbleGrowsWithTheShield) {
    Actor* bubble = make(150, 400, 300);
    struct Case {
        Value shield;
        double scale;
    } cases[] = {{100, 1}, {50, 0.5}, {0, 0}, {75, 0.75}, {Value(), 0}};
    for (const Case& c : cases) {
        setAttr("Shield", c.shield);
        step(20);
        EXPECT_NEAR(bubble->realScaleX, c.scale, 1e-9) << c.shield.text();
        EXPECT_NEAR(bubble->realScaleY, c.scale, 1e-9) << c.shield.text();
    }
}

}  // namespace
}  // namespace shiptest
