// Formation generators and the entries, timetables and fire of the first enemies.
#include <cmath>
#include <vector>

#include "EnemyFixture.h"
#include "scripts/enemies/Enemy.h"

namespace enemytest {
namespace {

using scripts::Enemy;

// Adds creationSteps to the shared setup; each test starts in the quiet scene with empty records.
class EnemyPathTest : public EnemyFixture {
protected:
    // The step (counted from now) of every creation of the type during n steps.
    std::vector<int> creationSteps(int type, int n) {
        // Step numbers are 1-based, and a step that creates the type twice appears twice.
        std::vector<int> steps;
        for (int i = 1; i <= n; ++i) {
            // Only the creations added by this step are scanned, starting from the size recorded
            // before it.
            std::size_t before = s->creations.size();
            s->step();
            for (std::size_t k = before; k < s->creations.size(); ++k)
                if (s->creations[k].typeID == type) steps.push_back(i);
        }
        return steps;
    }
};

// For each generator, collects the steps on which it creates its type, until it is recycled or 400
// steps pass. lastWaveWithRecycle says whether the last creation falls on the recycling step.
TEST_F(EnemyPathTest, GeneratorsEmitTheirWavesAndTheLastOneBeforeTheyGo) {
    struct Case {
        int generator, emits, count;
        bool lastWaveWithRecycle;
    };
    for (const Case& c : {Case{885, 735, 6, true}, Case{883, 721, 9, false}, Case{843, 841, 9, false},
                          Case{839, 837, 12, true}, Case{835, 833, 12, true}, Case{831, 829, 12, true}}) {
        SCOPED_TRACE(c.generator);
        // Each case starts a fresh scenario so that one generator's actors cannot affect the next.
        start();
        Actor* g = spawn(c.generator, 500, 400);
        int recycledAt = 0;
        std::vector<int> steps;
        for (int i = 1; i <= 400 && !recycledAt; ++i) {
            std::size_t before = s->creations.size();
            s->step();
            for (std::size_t k = before; k < s->creations.size(); ++k)
                if (s->creations[k].typeID == c.emits) steps.push_back(i);
            if (g->recycled) recycledAt = i;
        }
        // ASSERT ends the case before steps.back() could be read on a list of the wrong size.
        ASSERT_EQ(int(steps.size()), c.count);
        EXPECT_EQ(steps.back() == recycledAt, c.lastWaveWithRecycle);
    }
}

TEST_F(EnemyPathTest, Generator883ClimbsBetweenWavesAnd843FliesAV) {
    spawn(883, 500, 400);
    s->step(170);
    std::vector<testsupport::Creation> wave;
    // Collects the creations of type 721 in order, so wave[0] is the first and the offsets are
    // measured from it.
    for (const auto& c : s->creations)
        if (c.typeID == 721) wave.push_back(c);
    ASSERT_EQ(wave.size(), 9u);
    // Relative to the first creation, the fourth sits at y - 50, the seventh at y - 100, the
    // second at x + 30 and the third at y - 60.
    EXPECT_EQ(wave[3].y - wave[0].y, -50);
    EXPECT_EQ(wave[6].y - wave[0].y, -100);
    EXPECT_EQ(wave[1].x - wave[0].x, 30);
    EXPECT_EQ(wave[2].y - wave[0].y, -60);

    // Restarts before the second generator so that its 841 creations are not mixed with the first
    // generator's.
    start();
    spawn(843, 500, 400);
    s->step(60);
    wave.clear();
    for (const auto& c : s->creations)
        if (c.typeID == 841) wave.push_back(c);
    // Three creations: relative to the first, the second is 25 to the right and 50 less in y, and
    // the third is 25 to the left.
    ASSERT_EQ(wave.size(), 3u);
    EXPECT_EQ(wave[1].x - wave[0].x, 25);
    EXPECT_EQ(wave[2].x - wave[0].x, -25);
    EXPECT_EQ(wave[1].y - wave[0].y, -50);
}

TEST_F(EnemyPathTest, FormationDiveDriftsTowardTheMiddleAndTurnsAwayAt2000) {
    // Both spawn at y 100, so only x decides the sideways drift: 2 for the left one and 0 at the
    // middle.
    Actor* left = spawn(841, 400 - 8, 100);
    Actor* middle = spawn(841, 512 - 8, 100);
    EXPECT_EQ(left->getXVelocity(), 2);
    EXPECT_EQ(middle->getXVelocity(), 0);
    EXPECT_EQ(left->getYVelocity(), 32);
    // After 195 steps the y velocity has stopped but the drift holds. Ten steps later the left
    // one's x and y velocities are both -2, while the middle one still has no x velocity.
    s->step(195);
    EXPECT_EQ(left->getYVelocity(), 0);
    EXPECT_EQ(left->getXVelocity(), 2);
    s->step(10);
    EXPECT_EQ(left->getXVelocity(), -2);
    EXPECT_EQ(left->getYVelocity(), -2);
    EXPECT_EQ(middle->getXVelocity(), 0);
}

TEST_F(EnemyPathTest, DiagonalEntriesChooseTheirSideByTheLeftEdge) {
    // Spawned left of the middle, 833 enters moving right at 13; spawned right of it, it moves
    // left at 13; 837 does not move.
    Actor* left = spawn(833, 300, 100);
    Actor* right = spawn(833, 700, 100);
    Actor* still = spawn(837, 512, 300);
    EXPECT_EQ(left->getXVelocity(), 13);
    EXPECT_EQ(right->getXVelocity(), -13);
    EXPECT_EQ(still->getXVelocity(), 0);
    EXPECT_EQ(still->getYVelocity(), 0);
    // At 205 steps the entries have stopped moving sideways. Ten steps later each heads back at 8
    // the other way, with a y velocity of 8.
    s->step(205);
    EXPECT_EQ(left->getXVelocity(), 0);
    EXPECT_EQ(right->getXVelocity(), 0);
    s->step(10);
    EXPECT_EQ(left->getXVelocity(), -8);
    EXPECT_EQ(right->getXVelocity(), 8);
    EXPECT_EQ(left->getYVelocity(), 8);
    EXPECT_EQ(still->getXVelocity(), 0);
}

TEST_F(EnemyPathTest, EachFormationEnemyFiresTwoTimedShots) {
    Actor* e = spawn(829, 512, 100);
    // Expects two creations of type 41 within 450 steps, 200 steps apart, the first near step 200,
    // with the enemy still alive.
    std::vector<int> steps = creationSteps(41, 450);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1] - steps[0], 200);
    EXPECT_NEAR(steps[0], 200, 1);
    EXPECT_FALSE(e->recycled);
}

TEST_F(EnemyPathTest, AnAimedBurstKeepsItsAngleWhenTheShipMoves) {
    setNumber("x of ship", 492);
    setNumber("y of ship", 500);
    Actor* e = spawn(721, 492, 100);
    // The first aimed shot comes within 101 steps; moving the ship afterwards must not change the
    // angle of the next two.
    s->step(101);
    ASSERT_EQ(created(418), 1);
    setNumber("x of ship", 100);
    s->step(35);
    ASSERT_EQ(created(418), 3);
    std::vector<Actor*> shots;
    for (const auto& c : s->creations)
        if (c.typeID == 418) shots.push_back(engine().getActor(c.actorID));
    double first = std::atan2(shots[0]->getYVelocity(), shots[0]->getXVelocity());
    for (Actor* shot : shots) {
        // Each shot keeps the first shot's angle and a speed of 25, within 1e-9.
        EXPECT_NEAR(std::atan2(shot->getYVelocity(), shot->getXVelocity()), first, 1e-9);
        EXPECT_NEAR(std::hypot(shot->getXVelocity(), shot->getYVelocity()), 25, 1e-9);
    }
    EXPECT_FALSE(e->recycled);
}

TEST_F(EnemyPathTest, A735AtExactly470NeitherDartsNorWeaves) {
    // At exactly x 470 neither velocity is set, even after 730 steps. At x 600 it moves at x -15,
    // and its y velocity is later 15.
    Actor* still = spawn(735, 470, 200);
    Actor* right = spawn(735, 600, 200);
    EXPECT_EQ(still->getXVelocity(), 0);
    EXPECT_EQ(right->getXVelocity(), -15);
    s->step(730);
    EXPECT_EQ(still->getYVelocity(), 0);
    EXPECT_EQ(right->getYVelocity(), 15);
}

TEST_F(EnemyPathTest, Gunship517FiresPairsAlongItsFacing) {
    Actor* e = spawn(517, 500, 100);
    // x center is set to the gunship's own centre before it starts firing.
    setNumber("x center", e->getXCenter());
    // No shots in 185 steps, six by step 215 and twelve by step 385; the last shot moves at y 30
    // with x near 0.
    s->step(185);
    EXPECT_EQ(created(404), 0);
    s->step(30);
    EXPECT_EQ(created(404), 6);
    s->step(170);
    EXPECT_EQ(created(404), 12);
    Actor* shot = engine().getActor(s->creations.back().actorID);
    EXPECT_NEAR(shot->getYVelocity(), 30, 1e-3);
    EXPECT_NEAR(shot->getXVelocity(), 0, 0.05);
}

TEST_F(EnemyPathTest, Gunship508FiresAt2And2Point5And3Seconds) {
    spawn(508, 500, 100);
    // Three creations of type 41 in 400 steps: the first near step 200, then each 50 steps after
    // the one before.
    std::vector<int> steps = creationSteps(41, 400);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[0], 200, 1);
    EXPECT_EQ(steps[1] - steps[0], 50);
    EXPECT_EQ(steps[2] - steps[1], 50);
}

TEST_F(EnemyPathTest, Gunship504SideStepsTowardItsSide) {
    Actor* centred = spawn(504, 512 - 8, 100);  // centre exactly 512: counts as right
    Actor* left = spawn(504, 400, 100);
    // After 795 steps neither has side-stepped. By step 805 each moves at 2 toward its side, and
    // by step 855 at 4, with six type-41 creations in all.
    s->step(795);
    EXPECT_EQ(centred->getXVelocity(), 0);
    s->step(10);
    EXPECT_EQ(centred->getXVelocity(), 2);
    EXPECT_EQ(left->getXVelocity(), -2);
    s->step(50);
    EXPECT_EQ(centred->getXVelocity(), 4);
    EXPECT_EQ(left->getXVelocity(), -4);
    EXPECT_EQ(created(41), 6);
}

TEST_F(EnemyPathTest, MinionLaunchesAlongItsLastAimAndVanishesInAScreenClear) {
    Actor* m = spawn(440, 500, 100);
    // The ship starts at the minion's own centre x and is then moved to x 100 while the minion
    // still aims.
    setNumber("x of ship", m->getXCenter());
    setNumber("y of ship", 400);
    s->step(150);
    setNumber("x of ship", 100);  // still aiming: follows the ship
    s->step(60);
    // It has not moved before the launch, so its last aim is from where it stands.
    double aim = std::atan2(400 - m->getYCenter(), 100 - m->getXCenter());
    EXPECT_NEAR(std::atan2(m->getYVelocity(), m->getXVelocity()), aim, 1e-9);
    EXPECT_NEAR(std::hypot(m->getXVelocity(), m->getYVelocity()), 45, 1e-9);
    EXPECT_GT(created(442), 0);
    double vx = m->getXVelocity();
    setNumber("x of ship", 900);  // launched: the aim is frozen
    s->step(5);
    EXPECT_EQ(m->getXVelocity(), vx);
    // Setting killkill to 1 recycles the minion on the next step, with one creation of type 207.
    setNumber("killkill", 1);
    s->step();
    EXPECT_TRUE(m->recycled);
    EXPECT_EQ(created(207), 1);
}

TEST_F(EnemyPathTest, MinionStraightAboveTheShipFliesStraightDown) {
    // With the ship at the minion's centre x, after 205 steps the velocity is 45 in y and 0 in x.
    Actor* m = spawn(440, 500, 100);
    setNumber("x of ship", m->getXCenter());
    setNumber("y of ship", 400);
    s->step(205);
    EXPECT_NEAR(m->getYVelocity(), 45, 1e-9);
    EXPECT_NEAR(m->getXVelocity(), 0, 1e-9);
}

TEST_F(EnemyPathTest, MinionDrainsShieldOnEveryContactAndIgnoresTheLaser) {
    setNumber("Shield", 100);
    setNumber("weapon slot 1s dmg", 10);
    Actor* m = spawn(440, 500, 100);
    // A laser over the minion leaves _HP at 10 and is not recycled, so the test recycles it by
    // hand.
    Actor* laser = touch(LASER_SHOT, m);
    s->step(3);
    EXPECT_EQ(scriptOf<Enemy>(m)->_HP, 10);
    EXPECT_FALSE(laser->recycled);
    engine().recycleActor(laser);
    setNumber("hull", 70);
    Actor* ship = touch(SHIP, m);
    // Each contact step drains the shield until it reaches -50. The loop stops there or after 10
    // steps, and the hull must stay at 70 with the minion alive.
    for (int i = 0; i < 10 && number("Shield") > -50; ++i) s->step();
    EXPECT_EQ(number("Shield"), -50);
    EXPECT_FALSE(m->recycled);
    EXPECT_EQ(number("hull"), 70);
    engine().recycleActor(ship);
}

}  // namespace
}  // namespace enemytest
