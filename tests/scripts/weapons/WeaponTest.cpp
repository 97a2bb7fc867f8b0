// The player's shots, torpedo and companions on the generated content.
#include <cmath>

#include "../shots/ShotFixture.h"
#include "engine/input/Input.h"

namespace {

using namespace shottest;
using tessark::Input;

// Radians per degree (pi / 180); dividing an atan2 result by it gives degrees, compared against
// directions written as degrees minus 360.
constexpr double RAD = 0.017453292519943295;

class WeaponTest : public ShotFixture {
protected:
    // Several tests press "Key 1" to keep beam shots alive; releasing it here, before the base
    // teardown, leaves no test ending with it held.
    void TearDown() override {
        Input::simulateKeyRelease("Key 1");
        ShotFixture::TearDown();
    }
    // The shot stays where it is put: no own speed, no leaving the screen.
    Actor* parked(int type, double x = 500, double y = 300) {
        // create() applies the shot's own scripts, so the velocities are zeroed afterwards to keep
        // the position changing only through those scripts.
        Actor* a = create(type, x, y);
        a->setXVelocity(0);
        a->setYVelocity(0);
        a->killLeaveScreen = false;
        return a;
    }
};

// Kind of mark a hit leaves; the tests map DEBRIS, SPARK and EXPLODE to actor types 209, 80 and
// 207.
enum Hit { DEBRIS, SPARK, EXPLODE };

// Each player shot as the game describes it (not read back from the scripts' table).
struct Expected {
    int type;
    // Checked straight after create(), before any step runs.
    double yVelocity;  // at creation
    // The shot is alive after lifetimeSteps - 1 steps and dead after one more.
    int lifetimeSteps;
    Hit hit;
    // Steps from touching an enemy until the shot dies and its mark appears; 0 means both happen
    // inside the touch itself.
    int hitSteps;
    // Inclusive range of the rounded left x in which a parked shot survives a step.
    int bandLow, bandHigh;  // 0, 0: none
};

// For example {1016, 0, 100, DEBRIS, 5, 280, 720}: no vertical speed of its own, dead on its 100th
// step, a debris mark 5 steps after a hit, and kept only while its rounded left x is 280 to 720.
const Expected SHOTS[] = {
    {805, -100, 80, DEBRIS, 5, 0, 0},     {660, -100, 90, DEBRIS, 5, 0, 0},     {670, -95, 80, DEBRIS, 5, 0, 0},
    {694, -95, 80, DEBRIS, 5, 0, 0},      {650, -130, 50, DEBRIS, 5, 0, 0},     {823, -130, 50, DEBRIS, 1, 0, 0},
    {803, -80, 50, DEBRIS, 1, 0, 0},      {1014, -130, 50, DEBRIS, 5, 0, 0},    {1018, -130, 50, DEBRIS, 5, 0, 0},
    {1020, -130, 50, DEBRIS, 5, 0, 0},    {33, -100, 100, DEBRIS, 5, 0, 0},     {1016, 0, 100, DEBRIS, 5, 280, 720},
    {680, 0, 100, DEBRIS, 5, 0, 0},       {489, 0, 100, DEBRIS, 5, 0, 0},       {462, 0, 100, DEBRIS, 5, 0, 0},
    {676, 0, 100, DEBRIS, 5, 280, 720},   {821, 0, 100, DEBRIS, 1, 280, 720},   {881, 0, 150, DEBRIS, 5, 270, 730},
    {674, 0, 150, DEBRIS, 5, 280, 720},   {452, -75, 100, DEBRIS, 5, 0, 0},     {807, -100, 100, DEBRIS, 5, 0, 0},
    {124, -70, 100, SPARK, 5, 0, 0},      {815, 0, 300, EXPLODE, 0, 280, 720}, {813, 0, 300, EXPLODE, 0, 280, 720},
    {811, 0, 300, EXPLODE, 0, 280, 720},
};

TEST_F(WeaponTest, EveryPlayerShotFollowsItsRowOfTheSharedRules) {
    Input::simulateKeyPress("Key 1");  // the beam shots live only while it is held
    set("x center", 500);
    // The one actor every row's shot is touched against.
    Actor* enemy = standIn(7);
    for (const Expected& e : SHOTS) {
        // Failures name the row's shot type.
        SCOPED_TRACE("shot " + std::to_string(e.type));
        // Own speed, then the lifetime (torpedoes drift sideways: start them where they stay in the band).
        double x = e.type == 813 ? 700 : e.type == 811 ? 300 : 500;
        Actor* shot = create(e.type, x);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->getYVelocity(), e.yVelocity);
        // Zeroing the speed and turning off killLeaveScreen leaves the lifetime as the only thing
        // that can end the shot; e.g. 805 is alive after 79 steps and dead after 80.
        shot->setYVelocity(0);
        shot->killLeaveScreen = false;
        s->step(e.lifetimeSteps - 1);
        EXPECT_TRUE(shot->isAlive());
        s->step();
        EXPECT_FALSE(shot->isAlive());

        // The hit on an enemy.
        s->creations.clear();
        shot = parked(e.type);
        // Read before the touch, because an EXPLODE mark is placed from the shot's centre.
        double centreX = shot->getXCenter();
        touch(shot, enemy);
        int mark = e.hit == DEBRIS ? 209 : e.hit == SPARK ? 80 : 207;
        // For a delayed hit, the shot must survive and no mark may exist until the final step;
        // with hitSteps 0 the assertions after this block check that the touch alone did both.
        if (e.hitSteps > 0) {
            s->step(e.hitSteps - 1);
            EXPECT_TRUE(shot->isAlive());
            EXPECT_EQ(created(mark), 0);
            s->step();
        }
        EXPECT_FALSE(shot->isAlive());
        ASSERT_EQ(created(mark), 1);
        auto [mx, my] = corner(*lastOf(mark));
        if (e.hit == EXPLODE) {
            EXPECT_EQ(mx, centreX - 20);
        } else {
            // Debris and sparks land near the enemy's centre at a whole-number offset: dx from -10
            // (spark -3) to 3, dy from -6 (spark -3) to 3.
            double dx = mx - enemy->getXCenter(), dy = my - enemy->getYCenter();
            EXPECT_EQ(dx, std::trunc(dx));
            EXPECT_GE(dx, e.hit == SPARK ? -3 : -10);
            EXPECT_LE(dx, 3);
            EXPECT_GE(dy, e.hit == SPARK ? -3 : -6);
            EXPECT_LE(dy, 3);
        }

        // Side band on the rounded left x.
        if (e.bandHigh == 0) continue;
        // With band 280..720 the lefts are 279.4, 279.6, 720.4 and 720.6, rounding to 279, 280,
        // 720 and 721, so only the middle two are kept.
        const double lefts[] = {e.bandLow - 0.6, e.bandLow - 0.4, e.bandHigh + 0.4, e.bandHigh + 0.6};
        const bool kept[] = {false, true, true, false};
        for (int k = 0; k < 4; ++k) {
            shot = parked(e.type, lefts[k]);
            s->step();
            EXPECT_EQ(shot->isAlive(), kept[k]) << "left x " << lefts[k];
            // Survivors are recycled so they do not stay in the scene for the next probe or row.
            if (shot->isAlive()) s->engine().recycleActor(shot);
        }
    }
}

TEST_F(WeaponTest, ADelayedHitMarksTheLatestCollidedActorOrNothing) {
    Actor* first = standIn(7, 100, 500);
    Actor* second = standIn(7, 300, 500);
    // Two contacts within the delay: one mark, on the actor of the latest collision anywhere.
    Actor* shot = parked(660);
    touch(shot, first);
    s->step(2);
    touch(shot, second);
    s->step(3);
    ASSERT_FALSE(shot->isAlive());
    ASSERT_EQ(created(209), 1);
    EXPECT_NEAR(corner(*lastOf(209)).first, second->getXCenter(), 10);
    // Five more steps show the second contact did not queue a mark of its own.
    s->step(5);
    EXPECT_EQ(created(209), 1);
    // With no last collided actor left when the delay ends, no mark, but the shot still goes.
    shot = parked(660);
    touch(shot, first);
    // Clearing the static leaves no last collided actor when the delay ends.
    Actor::lastCollided = nullptr;
    s->step(5);
    EXPECT_FALSE(shot->isAlive());
    EXPECT_EQ(created(209), 1);
    // Touching anything but an enemy does nothing.
    shot = parked(660);
    // standIn(8) is not treated as an enemy: after the full delay the shot is still alive.
    touch(shot, standIn(8));
    s->step(5);
    EXPECT_TRUE(shot->isAlive());
}

TEST_F(WeaponTest, BeamSegmentsKeepToTheirColumnsAndDieTheStepAfterTheKeyIsReleased) {
    Input::simulateKeyPress("Key 1");
    set("x center", 500);
    // Each beam type with its expected left x while "x center" is 500; they are created at 300
    // regardless.
    const std::pair<int, double> columns[] = {{1014, 480}, {1018, 510}, {1020, 450}, {650, 481}, {803, 479}};
    std::vector<Actor*> beams;
    for (auto [type, left] : columns) beams.push_back(create(type, 300, 500));
    s->step();
    set("x center", 400);
    // After "x center" drops to 400, each beam's x is its column minus 100, e.g. 1014 goes to 380,
    // so beams keep a fixed offset from the centre.
    s->step();
    for (std::size_t k = 0; k < beams.size(); ++k) {
        EXPECT_TRUE(beams[k]->isAlive());
        EXPECT_EQ(beams[k]->getX(), columns[k].second - 100) << columns[k].first;
    }
    Input::simulateKeyRelease("Key 1");
    // One step after the release every segment is dead.
    s->step();
    for (Actor* beam : beams) EXPECT_FALSE(beam->isAlive());
    // Created while the key is up: gone at its first update.
    Actor* late = create(1014);
    s->step();
    EXPECT_FALSE(late->isAlive());
}

TEST_F(WeaponTest, MainGunShotsRollTheirLaunchFlashAndTheFirstFollowsTheShip) {
    set("x of ship", 480);
    set("y of ship", 400);
    set("x center", 500);
    // A roll of 1 shows 662 and 666, 2 shows 664, 3 shows 666; all three come up.
    int rolls[4] = {};
    // Sixty creations make it very likely that each of the three rolls shows up at least once.
    for (int k = 0; k < 60; ++k) {
        s->creations.clear();
        Actor* shot = create(660);
        // The roll is read back from which flash types this creation made.
        int roll = created(662) == 1 && created(666) == 1 ? 1 : created(664) == 1 ? 2 : 3;
        ++rolls[roll];
        EXPECT_EQ(created(662) + created(664) + created(666), roll == 1 ? 2 : 1);
        // The flash, 664 on a roll of 2 and 666 otherwise, is placed at (481, 385) with the ship
        // at (480, 400).
        EXPECT_EQ(corner(*lastOf(roll == 2 ? 664 : 666)), std::make_pair(481.0, 385.0));
        // Recycled so each iteration starts from a single shot.
        s->engine().recycleActor(shot);
    }
    // The product is nonzero only if every roll came up at least once.
    EXPECT_GT(rolls[1] * rolls[2] * rolls[3], 0);
    Actor* gun = create(805, 300);
    s->step();
    // Created at x 300, the first main-gun shot is at x 476 after one step, placed from the ship
    // rather than where it was created.
    EXPECT_EQ(gun->getX(), 476);
}

TEST_F(WeaponTest, PlainBulletsFaceTheirFlightOnce) {
    Actor* up = create(1016);
    up->applyImpulseInDirection(270, 100);
    Actor* right = create(680, 400);
    right->applyImpulseInDirection(0, 10);
    Actor* late = create(821, 600);
    late->applyImpulseInDirection(270, 80);
    s->step();
    // After one step 1016 flying up faces -360 and 680 flying right faces -270, while 821 still
    // faces 0 and only turns after four more steps.
    EXPECT_NEAR(up->getAngleInDegrees(), -360, 1e-9);
    EXPECT_NEAR(right->getAngleInDegrees(), -270, 1e-9);
    EXPECT_EQ(late->getAngleInDegrees(), 0);
    s->step(4);
    EXPECT_NEAR(late->getAngleInDegrees(), -360, 1e-9);
    // The heading changes but the angle stays at -270: the shot faces its flight only once.
    right->setVelocity(90, 10);
    s->step();
    EXPECT_NEAR(right->getAngleInDegrees(), -270, 1e-9);
}

TEST_F(WeaponTest, TorpedoClimbsFasterEveryFiftyMillisecondsAndExplodesOnAnEnemy) {
    set("sound", 0);
    Actor* torpedo = create(25, 500, 500);
    // Creating the torpedo sets "torp dmg" to 110.
    EXPECT_EQ(Script::asNumber(get("torp dmg")), 110);
    // No climb for four steps; from step 5 (50 ms) the y velocity drops by 6 every five steps: -6
    // at step 5, -12 at step 10, -60 at step 50.
    s->step(4);
    EXPECT_EQ(torpedo->getYVelocity(), 0);
    s->step();
    EXPECT_NEAR(torpedo->getYVelocity(), -6, 1e-9);
    EXPECT_NEAR(torpedo->getXVelocity(), 0, 1e-9);
    // Type 446 appears with the first climb and 74 only with the second.
    EXPECT_EQ(created(446), 1);
    EXPECT_EQ(created(74), 0);
    s->step(5);
    EXPECT_NEAR(torpedo->getYVelocity(), -12, 1e-9);
    EXPECT_EQ(created(74), 1);
    s->step(40);
    EXPECT_NEAR(torpedo->getYVelocity(), -60, 1e-9);
    EXPECT_TRUE(s->sounds.empty());  // silent launch with "sound" 0

    // Position read before the touch: the explosion 854 is placed at (x - 80, y - 130).
    double x = torpedo->getX(), y = torpedo->getY();
    touch(torpedo, standIn(7));
    // The touch ends the torpedo at once and starts sound 863 on channel 9, the only sound in this
    // test.
    EXPECT_FALSE(torpedo->isAlive());
    ASSERT_EQ(s->sounds.size(), 1u);
    EXPECT_EQ(s->sounds[0].soundID, 863);
    EXPECT_EQ(s->sounds[0].channel, 9);
    EXPECT_EQ(corner(*lastOf(854)), std::make_pair(x - 80, y - 130));
    EXPECT_EQ(created(892), 1);
}

TEST_F(WeaponTest, OrbitDronesCircleTheShipAndFireWithTheGun) {
    set("x center", 500);
    set("y center", 400);
    Actor* left = create(120);
    Actor* right = create(122);
    s->step();
    // One step places the two drones around the centre (500, 400) at these points.
    EXPECT_NEAR(right->getX(false), 551.975, 1e-3);
    EXPECT_NEAR(right->getY(false), 401.719, 1e-3);
    EXPECT_NEAR(left->getX(false), 441.803, 1e-3);
    EXPECT_NEAR(left->getY(false), 432.867, 1e-3);
    EXPECT_EQ(Script::asNumber(get("drone dmg")), 2);
    // "autofire" held from the start: the first bullet when the gun first re-arms, then every 80 ms.
    set("autofire", 1);
    // Both drones fire one bullet each on step 7, none before.
    s->step(6);
    EXPECT_EQ(created(124), 0);
    s->step();
    EXPECT_EQ(created(124), 2);
    set("autofire", 2);
    // Eighty steps with "autofire" 2 add 20 bullets: 10 per drone, one every 8 steps (80 ms).
    s->step(80);
    EXPECT_EQ(created(124), 22);
    set("autofire", 0);
    // With "autofire" 0 no bullet is added.
    s->step(80);
    EXPECT_EQ(created(124), 22);
}

TEST_F(WeaponTest, FollowDronesFireAVolleyPerRearmPeriod) {
    set("x center", 500);
    set("y center", 400);
    set("autofire", 1);
    Actor* pair2 = create(499);
    // The first 680 comes on step 15 at speed -100; with "autofire" 2 the next comes 15 steps
    // later at -130.
    s->step(14);
    EXPECT_EQ(created(680), 0);
    s->step();
    ASSERT_EQ(created(680), 1);
    Actor* shot = s->engine().getActor(lastOf(680)->actorID);
    EXPECT_NEAR(shot->getYVelocity(), -100, 1e-9);
    set("autofire", 2);
    s->step(15);
    ASSERT_EQ(created(680), 2);
    shot = s->engine().getActor(lastOf(680)->actorID);
    EXPECT_NEAR(shot->getYVelocity(), -130, 1e-9);
    // Placed beside the ship's centre from 100 ms on.
    EXPECT_EQ(pair2->getX(), 467);
    EXPECT_EQ(pair2->getY(), 389);
    // Creating 499 sets "drone dmg" to 3.8.
    EXPECT_NEAR(Script::asNumber(get("drone dmg")), 3.8, 1e-12);
    // Recycled so its shots do not count toward 819's.
    s->engine().recycleActor(pair2);

    s->creations.clear();
    set("autofire", 1);
    Actor* pair3 = create(819);
    s->step(40);
    // In 40 steps 819 makes six 821 shots; the loop below checks only the first three against 270,
    // 275 and 280 degrees.
    ASSERT_EQ(created(821), 6);
    // The right drone fans out from straight up to 10 degrees right.
    const double angles[] = {270, 275, 280};
    int k = 0;
    for (const auto& c : s->creations) {
        if (c.typeID != 821 || k == 3) continue;
        shot = s->engine().getActor(c.actorID);
        EXPECT_NEAR(std::atan2(shot->getYVelocity(), shot->getXVelocity()) / RAD, angles[k++] - 360, 1e-9);
    }
    EXPECT_TRUE(pair3->isAlive());
}

TEST_F(WeaponTest, WingPodFiresItsRearWeaponAndRetreatsOnce) {
    set("Bslot", 3);
    set("autofire", 1);
    set("x of ship", 500);
    set("y center", 400);
    Actor* pod = create(888);
    s->step(10);
    ASSERT_EQ(created(881), 1);
    Actor* shot = s->engine().getActor(lastOf(881)->actorID);
    // The first 881 comes within ten steps, heading 255 degrees.
    EXPECT_NEAR(std::atan2(shot->getYVelocity(), shot->getXVelocity()) / RAD, 255 - 360, 1e-9);
    // Placed beside the ship by the first update's follow task, 100 ms later.
    EXPECT_EQ(pod->getX(), 500);
    s->step();
    EXPECT_EQ(pod->getX(), 430);
    s->step(89);
    // Ten shots by step 100: one every ten steps.
    EXPECT_EQ(created(881), 10);

    set("L torp CD", 0);
    set("wingmenalive", true);
    pod->say("ActorEvents_888", "_customEvent_retreat");
    s->step(50);
    // Sent again 50 steps after the first; the pod still dies exactly 100 steps after the first
    // event, so the second one did not restart the retreat.
    pod->say("ActorEvents_888", "_customEvent_retreat");
    s->step(49);
    EXPECT_TRUE(pod->isAlive());
    s->step();
    EXPECT_FALSE(pod->isAlive());
    // Leaving sets "L torp CD" to 1 and "wingmenalive" to false.
    EXPECT_EQ(Script::asNumber(get("L torp CD")), 1);
    EXPECT_FALSE(get("wingmenalive").asBool());
    set("L torp CD", 0);
    // "L torp CD" is not set again afterwards: 60 steps later it is still 0.
    s->step(60);
    EXPECT_EQ(Script::asNumber(get("L torp CD")), 0);
}

TEST_F(WeaponTest, APodWithoutAKnownRearWeaponNeverFires) {
    set("autofire", 1);
    set("Bslot", 0);
    // "Bslot" is 0 when the pod is created; setting it to 1 afterwards still gives no 676 shot in
    // 50 steps.
    create(890);
    set("Bslot", 1);
    s->step(50);
    EXPECT_EQ(created(676), 0);
}

TEST_F(WeaponTest, ShieldWingmanRegeneratesTheShieldAndLeavesAfterFourteenSeconds) {
    set("x of ship", 450);
    set("y of ship", 400);
    set("Shield", 97);
    Actor* wingman = create(450, 507, 438);
    // The shield rises by 1 every ten steps: 97 to 98 after 10 steps and 100 after 30.
    s->step(10);
    EXPECT_EQ(Script::asNumber(get("Shield")), 98);
    s->step(20);
    EXPECT_EQ(Script::asNumber(get("Shield")), 100);
    set("Shield", 99.5);
    // From 99.5 it reaches 100.5, so the wingman's regeneration does not stop at 100.
    s->step(10);
    EXPECT_EQ(Script::asNumber(get("Shield")), 100.5);
    EXPECT_EQ(created(454), 0);
    // While regenerating, "sccd" is 30 and "wingman X" follows the wingman's centre.
    EXPECT_EQ(Script::asNumber(get("sccd")), 30);
    EXPECT_EQ(Script::asNumber(get("wingman X")), wingman->getXCenter());
    // 1399 steps after creation it is alive; on step 1400 (14 s) it is gone.
    s->step(1399 - 40);
    EXPECT_TRUE(wingman->isAlive());
    s->step();
    EXPECT_FALSE(wingman->isAlive());
}

TEST_F(WeaponTest, WingmanGunFiresOnlyWhileActionTwoIsHeld) {
    set("x of ship", 450);
    set("y of ship", 400);
    set("autofire", 2);
    create(534, 380, 438);
    // With "autofire" 2 the gun fires no 452 in 40 steps.
    s->step(40);
    EXPECT_EQ(created(452), 0);
    // The gun stayed ready: it fires in the first step of "autofire" 1, then every 200 ms.
    set("autofire", 1);
    s->step(40);
    // Three shots in the 40 steps after "autofire" becomes 1.
    EXPECT_EQ(created(452), 3);
}

}  // namespace
