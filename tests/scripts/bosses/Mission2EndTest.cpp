// Mission 2 ends with its boss: every game script runs, the mission-2 boss comes
// as the mission brings it and is shot down.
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
}

}  // namespace
