// Mission 2 ends with its boss: every game script runs, the mission-2 boss comes
// as the mission brings it, is shot down, and the results return to the menu.
#include "BossFixture.h"
#include "scripts/bosses/SecondTemplateBosses.h"

namespace {

using namespace bosstest;
using scripts::bosses::SecondTemplateBoss;

constexpr int MISSION_2 = 8;

class Mission2EndTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (!s) return;
        s.reset();
        tessark::behavior::ScriptRegistry::resetStatics();
        scripts::registerClasses();
        s = std::make_unique<Scenario>(CONTENT);
    }
};

TEST_F(Mission2EndTest, TheBossShotDownBringsOnTheMissionResults) {
    enter(MISSION_2);
    auto* b = spawn<SecondTemplateBoss>(717, 370, 8600);
    ASSERT_TRUE(b);
    run(500);  // at rest from 3.5 s
    setGame("Weapon slot 1 dmg", 13000);
    setGame("score", 4321);
    // A main-gun shot flying up into the boss from below.
    Actor* shot = make(805);
    shot->setX(actor->getXCenter());
    shot->setY(actor->getY() + 220);
    shot->setYVelocity(-200);
    run(3);
    EXPECT_FALSE(shot->isAlive());
    EXPECT_EQ(b->_HP, 0);
    EXPECT_EQ(gameNumber("killkill"), 1);
    run(430);
    EXPECT_EQ(count(999), 1);
    EXPECT_FALSE(actor->isAlive());
    // The results book the mission and return to the menu hub.
    constexpr int MENU_HUB = 23;
    for (int i = 0; i < 1000 && !(s->engine().scene->ID == MENU_HUB && !s->engine().isTransitioning()); ++i) run(1);
    EXPECT_EQ(s->engine().scene->ID, MENU_HUB);
    EXPECT_GE(gameNumber("M2last"), 4321) << "the score at the booking, with the boss's own points";
    EXPECT_EQ(gameNumber("M2best"), gameNumber("M2last"));
    EXPECT_EQ(s->engine().getGameAttribute("M3unlock"), runtime::Value(true));
}

}  // namespace
