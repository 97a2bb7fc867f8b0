// The mini-boss template over its seven rows: damage by group, torpedo latch,
// ramming, reward drop, death burst and leave timer.
#include <limits>

#include "MiniBossFixture.h"

namespace minibosstest {
namespace {

constexpr int COMBO_POPUP = 146;
constexpr int HIT_DEBRIS = 209;
constexpr int SEQUENCE_514 = 514;
constexpr int LARGE_SEQUENCE = 525;
constexpr int DEBRIS_PIECE = 622;
constexpr int SMALL_EXPLOSION = 207;
constexpr int SHAKING_EXPLOSION = 205;

struct Row {
    int type;
    double hp;
    int leaveStep;
    bool reward;
    double laserTimes;  // 0: a secondary shot does no harm
    bool takesShots;
    int sound, channel;
    double coinDx;
};
constexpr Row ROWS[] = {
    {913, 600, 2200, true, 2, true, 861, 7, 0},    {915, 400, 3500, true, 2, true, 860, 6, -20},
    {793, 500, 2000, true, 2, true, 861, 7, 0},    {748, 450, 3500, true, 2, true, 860, 6, 0},
    {797, 150, 3500, false, 1, true, 860, 7, 0},   {715, 400, 3500, true, 2, true, 860, 6, 20},
    {799, 1500, 2000, false, 0, false, 70, 3, 0},
};

class MiniBossTemplateTest : public MiniBossTest {};

TEST_F(MiniBossTemplateTest, EachRowTakesItsDamageByGroupAndDropsItsRewards) {
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.type);
        start();
        setGame("Weapon slot 1 dmg", 3);
        setGame("weapon slot 1s dmg", 5);
        setGame("Weapon slot 2", 7);
        setGame("drone dmg", 11);
        setGame("torp dmg", 13);
        ASSERT_TRUE(spawn(r.type, 450, 300));
        EXPECT_EQ(boss->_HP, r.hp);
        EXPECT_EQ(boss->_delaydead, 1);
        run(2);
        struct Hit {
            int type;
            double cost;
            bool taken;
        };
        const Hit hits[] = {{MAIN_GUN, 3, r.takesShots},
                            {LASER, 5 * r.laserTimes, r.takesShots && r.laserTimes > 0},
                            {POD_SHOT, 7, r.takesShots},
                            {DRONE_SHOT, 11, r.takesShots},
                            {TRAIL_TORPEDO, 0, false}};
        for (const Hit& h : hits) {
            SCOPED_TRACE(h.type);
            double before = boss->_HP;
            EXPECT_EQ(touch(h.type), h.taken);
            EXPECT_EQ(before - boss->_HP, h.cost);
        }
        // 110 more lost: one coin at centre x - 50 where the row has the reward drop.
        setGame("Weapon slot 1 dmg", 110);
        touch(MAIN_GUN);
        run(3);
        auto coins = of(BONUS_COIN);
        ASSERT_EQ(int(coins.size()), r.reward ? 1 : 0);
        if (r.reward) {
            EXPECT_NEAR(coins[0].x - coins[0].bossX, -50, 4);
            EXPECT_EQ(boss->_inistep, boss->_HP);
        }
    }
}

TEST_F(MiniBossTemplateTest, AKillPlaysTheBurstOnceAndRecyclesTheMiniBoss200MsLater) {
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.type);
        start();
        setGame("sound", 1);
        setGame("Multipier", 10);  // 799's coin by the multiplier: one bonus coin
        setGame("Weapon slot 1 dmg", r.hp);
        ASSERT_TRUE(spawn(r.type, 450, 300));
        run(5);
        touch(MAIN_GUN);
        EXPECT_EQ(boss->_HP, 0);
        // Shots that keep hitting the dying mini-boss lower its hit points further.
        touch(MAIN_GUN);
        EXPECT_EQ(boss->_HP, -r.hp);
        Actor* a = actor;
        int death = of(COMBO_POPUP).empty() ? -1 : of(COMBO_POPUP)[0].step;
        for (int n = 0; n < 40 && !a->recycled; ++n) run(1);
        ASSERT_TRUE(a->recycled);
        EXPECT_EQ(now() - death, 20);
        EXPECT_TRUE(played(r.sound, r.channel));
        EXPECT_EQ(s->sounds.size(), 1u);

        auto popups = of(COMBO_POPUP);
        ASSERT_EQ(popups.size(), 1u);
        // The reward drop also sees the loss of the whole hit points and gives its coin.
        auto coins = of(BONUS_COIN);
        ASSERT_EQ(int(coins.size()), r.reward ? 2 : 1);
        int deathCoins = 0;
        for (const Made& c : coins) {
            if (c.step != popups[0].step) continue;
            ++deathCoins;
            EXPECT_EQ(c.x - popups[0].x, r.coinDx);
            EXPECT_EQ(c.layer, s->engine().getBottomLayer());
        }
        EXPECT_EQ(deathCoins, 1);
        int debrisType = r.type == 799 ? SEQUENCE_514 : HIT_DEBRIS;
        auto debris = of(debrisType);
        ASSERT_EQ(debris.size(), 1u);
        EXPECT_EQ(debris[0].x - popups[0].x, -20);
        EXPECT_EQ(debris[0].y - popups[0].y, -14);
        EXPECT_EQ(count(r.type == 799 ? HIT_DEBRIS : SEQUENCE_514), 0);
        EXPECT_EQ(count(LARGE_SEQUENCE), 1);
        // Ten small explosions, one per step from 100 ms on, then the shaking one with the recycle.
        auto sparks = stepsOf(SMALL_EXPLOSION);
        ASSERT_EQ(sparks.size(), 10u);
        EXPECT_EQ(sparks.front() - death, 10);
        EXPECT_EQ(count(SMALL_EXPLOSION), 10);
        EXPECT_EQ(count(DEBRIS_PIECE), 2);
        ASSERT_EQ(count(SHAKING_EXPLOSION), 1);
        EXPECT_EQ(of(SHAKING_EXPLOSION)[0].step - death, 20);
    }
}

TEST_F(MiniBossTemplateTest, DeathIsSilentWhileSoundIsOff) {
    setGame("sound", 0);
    setGame("Weapon slot 1 dmg", 600);
    spawn(913, 450, 300);
    run(2);
    touch(MAIN_GUN);
    run(25);
    EXPECT_TRUE(actor->recycled);
    EXPECT_TRUE(s->sounds.empty());
    EXPECT_EQ(count(COMBO_POPUP), 1);
}

// The game data leaves "explo" at 0: nothing in the first 200 ms, then once per window.
TEST_F(MiniBossTemplateTest, TorpedoesCostOncePer200MsAndFlyOn) {
    setGame("torp dmg", 10);
    spawn(793, 450, 300);
    Actor* torpedo = s->engine().getRecycledActorOfType(Script::getActorType(TORPEDO), 0, 0, Script::FRONT);
    std::vector<double> hp;
    for (int n = 1; n <= 45; ++n) {
        torpedo->setX(actor->getXCenter() - torpedo->getWidth() / 2);
        torpedo->setY(actor->getYCenter() - torpedo->getHeight() / 2);
        torpedo->setYVelocity(-1);
        run(1);
        if (n % 5 == 0) hp.push_back(boss->_HP);
    }
    EXPECT_FALSE(torpedo->recycled);
    EXPECT_EQ(hp, (std::vector<double>{500, 500, 500, 490, 490, 490, 490, 480, 480}));
}

// Ramming costs 15 from "Shield", the rest from "hull"; the mini-boss vanishes with nothing left behind.
TEST_F(MiniBossTemplateTest, RammingHurtsTheShipAndRemovesTheMiniBossSilently) {
    struct Case {
        double shield, shieldAfter, hullAfter;
    };
    for (const Case& c : {Case{40, 25, 100}, Case{15, 0, 100}, Case{10, 0, 95}}) {
        SCOPED_TRACE(c.shield);
        start();
        setGame("sound", 1);
        setGame("Shield", c.shield);
        setGame("hull", 100);
        spawn(715, 450, 300);
        run(2);
        touch(SHIP);
        EXPECT_TRUE(actor->recycled);
        EXPECT_EQ(boss->_HP, 0);
        EXPECT_EQ(game("Shield"), c.shieldAfter);
        EXPECT_EQ(game("hull"), c.hullAfter);
        run(30);
        EXPECT_EQ(count(BONUS_COIN) + count(COMBO_POPUP) + count(SMALL_EXPLOSION), 0);
        EXPECT_TRUE(s->sounds.empty());
    }
}

TEST_F(MiniBossTemplateTest, ContactWhileDyingTakesNothingFromTheShip) {
    setGame("Shield", 40);
    setGame("Weapon slot 1 dmg", 1500);
    spawn(799, 450, 300);
    run(2);
    touch(MAIN_GUN);
    touch(SHIP);
    EXPECT_EQ(game("Shield"), 40);
    EXPECT_FALSE(actor->recycled);
}

// One check makes one coin however far the hit points fell, and the excess is not carried.
TEST_F(MiniBossTemplateTest, RewardDropGivesOneCoinPerCheckAndForgetsTheExcess) {
    spawn(913, 450, 300);
    run(2);
    setGame("Weapon slot 1 dmg", 350);
    touch(MAIN_GUN);
    run(3);
    EXPECT_EQ(count(BONUS_COIN), 1);
    EXPECT_EQ(boss->_inistep, 250);
    setGame("Weapon slot 1 dmg", 99);
    touch(MAIN_GUN);
    run(3);
    EXPECT_EQ(count(BONUS_COIN), 1);
    setGame("Weapon slot 1 dmg", 1);
    touch(MAIN_GUN);
    run(3);
    EXPECT_EQ(count(BONUS_COIN), 2);
    EXPECT_EQ(boss->_inistep, 150);
}

// The leave timer recycles at once, with no drop, sound or burst; also in the middle of a death.
TEST_F(MiniBossTemplateTest, LeaveTimerRecyclesAtItsTimeWhateverTheState) {
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.type);
        start();
        setGame("sound", 1);
        spawn(r.type, 450, 300);
        int leftAt = -1;
        for (int n = 0; n < 4000 && leftAt < 0; ++n) {
            run(1);
            if (actor->recycled) leftAt = now();
        }
        EXPECT_EQ(leftAt, r.leaveStep);
        EXPECT_EQ(count(BONUS_COIN) + count(COMBO_POPUP) + count(SMALL_EXPLOSION), 0);
        EXPECT_TRUE(s->sounds.empty());
    }
    start();
    setGame("Weapon slot 1 dmg", 600);
    spawn(913, 450, 300);
    run(2200 - 12);
    touch(MAIN_GUN);  // dies 110 ms before it leaves
    run(11);
    EXPECT_TRUE(actor->recycled);
    EXPECT_EQ(count(COMBO_POPUP), 1);
    EXPECT_EQ(count(SHAKING_EXPLOSION), 0);
}

// The multiplier decides 799's coins: a bounty coin above 4.9 and below 10, a bonus coin above 9.9.
TEST_F(MiniBossTemplateTest, Mini799DropsCoinsByTheMultiplier) {
    struct Case {
        double multiplier;  // NaN: unset
        int bounty, bonus;
    };
    const double unset = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{4.9, 0, 0}, Case{5, 1, 0}, Case{9.95, 1, 1}, Case{10, 0, 1}, Case{unset, 0, 0}}) {
        SCOPED_TRACE(c.multiplier);
        start();
        if (!std::isnan(c.multiplier)) setGame("Multipier", c.multiplier);
        setGame("Weapon slot 1 dmg", 1500);
        spawn(799, 450, 300);
        run(2);
        touch(MAIN_GUN);
        run(25);
        EXPECT_EQ(count(BOUNTY_COIN), c.bounty);
        EXPECT_EQ(count(BONUS_COIN), c.bonus);
    }
}

// Hit points that are not a number do not count as dead: the mini-boss flies on and leaves.
TEST_F(MiniBossTemplateTest, HitPointsThatAreNotANumberAreNotADeath) {
    setGame("Weapon slot 1 dmg", std::numeric_limits<double>::quiet_NaN());
    spawn(797, 450, 300);
    run(2);
    touch(MAIN_GUN);
    EXPECT_TRUE(std::isnan(boss->_HP));
    run(30);
    EXPECT_FALSE(actor->recycled);
    EXPECT_EQ(count(COMBO_POPUP) + count(BONUS_COIN), 0);
}

}  // namespace
}  // namespace minibosstest
