// Contact damage of a boss on its entry, climbing in turned and growing: one brush
// costs one contact, and only a ship that stays inside the boss pays again.
#include "BossFixture.h"

namespace {

using namespace bosstest;

constexpr int SHIP = 2;

class EntryContactTest : public BossTest {
protected:
    // Mission 1 places its own ship (scriptless here) at (492, 9330), where boss 869
    // coming from 9500 climbs through in its first second: out of the way with it.
    void setPlacedShipAside() {
        for (auto& a : s->engine().getActorsOfType(Script::getActorType(SHIP))) a->setY(0);
    }
    void fullShield() {
        setGame("Shield", 100);
        setGame("hull", 100);
    }
};

TEST_F(EntryContactTest, OneBrushAtAnyMomentOfTheEntryCostsOneContact) {
    for (int at : {10, 40, 80, 150, 250, 390}) {
        SCOPED_TRACE(at);
        s.reset();
        SetUp();
        enter(MISSION_1);
        setPlacedShipAside();
        ASSERT_TRUE(spawn(869, 410, 9500));
        Actor* ship = make(SHIP);
        run(at);
        EXPECT_NEAR(actor->getAngleInDegrees(), 180, 1e-9);
        EXPECT_LT(actor->realScaleX, 1);
        fullShield();
        touch({ship});
        EXPECT_EQ(gameNumber("Shield"), 85);
        run(50);
        EXPECT_EQ(gameNumber("Shield"), 85);
        EXPECT_EQ(gameNumber("hull"), 100);
    }
}

TEST_F(EntryContactTest, AShipInsideTheBossPaysEveryStepUntilItLeaves) {
    enter(MISSION_1);
    setPlacedShipAside();
    ASSERT_TRUE(spawn(869, 410, 9500));
    Actor* ship = make(SHIP);
    run(80);
    fullShield();
    std::vector<double> shield;
    for (int i = 0; i < 3; ++i) {
        ship->setX(actor->getXCenter());
        ship->setY(actor->getYCenter());
        run(1);
        shield.push_back(gameNumber("Shield"));
    }
    ship->setY(8000);
    run(20);
    shield.push_back(gameNumber("Shield"));
    EXPECT_EQ(shield, (std::vector<double>{85, 70, 55, 55}));
}

}  // namespace
