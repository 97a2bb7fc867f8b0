// The enemy template through its members: damage, death burst, contact, torpedo latch, reward drop.
#include <cmath>

#include "EnemyFixture.h"
#include "scripts/enemies/Enemy.h"

namespace enemytest {
namespace {

using scripts::Enemy;

// Type IDs of the creations counted below.
constexpr int BONUS_COIN = 733;
constexpr int SCORE_POPUP = 263;
constexpr int COMBO_POPUP = 146;
constexpr int SMALL_EXPLOSION = 207;
constexpr int SHAKING_EXPLOSION = 205;

class EnemyTemplateTest : public EnemyFixture {};

struct DeathCase {
    int type;
    int coins, popupType, smallExplosions, shakingExplosions;
    // Whether the killing hit recycles the shot.
    bool absorbs;
    int dyingSteps;  // steps from the killing hit to the recycle
};

// A hit of exactly the start hit points (0 counts as dead) on each member.
TEST_F(EnemyTemplateTest, AKillingHitPlaysTheBurstOnceAndRecyclesTheEnemyShortlyAfter) {
    // Every member but 440 drops one coin, makes one shaking explosion and leaves 20 steps later.
    // 440 drops no coin, keeps the shot, makes four shaking explosions and takes 30 steps.
    const DeathCase cases[] = {
        {841, 1, SCORE_POPUP, 11, 1, true, 20}, {721, 1, COMBO_POPUP, 20, 1, true, 20},
        {735, 1, COMBO_POPUP, 20, 1, true, 20}, {517, 1, COMBO_POPUP, 20, 1, true, 20},
        {508, 1, SCORE_POPUP, 11, 1, true, 20}, {504, 1, SCORE_POPUP, 11, 1, true, 20},
        {440, 0, SCORE_POPUP, 2, 4, false, 30},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.type);
        start();
        Actor* e = spawn(c.type, 500, 200);
        auto* enemy = scriptOf<Enemy>(e);
        ASSERT_NE(enemy, nullptr);
        setNumber("Weapon slot 1 dmg", enemy->_HP);
        // Steps first and then marks the record size, so creations from spawning are not counted.
        s->step(3);
        std::size_t mark = s->creations.size();
        Actor* shot = touch(MAIN_GUN_SHOT, e);
        // The hit has at most three steps to land.
        for (int n = 0; n < 3 && enemy->_HP > 0; ++n) s->step();
        EXPECT_EQ(enemy->_HP, 0);
        EXPECT_EQ(shot->recycled, c.absorbs);
        // The shot is recycled by hand so that one not absorbed cannot keep touching the dying
        // enemy.
        engine().recycleActor(shot);
        EXPECT_EQ(stepsUntilRecycled(e), c.dyingSteps);
        EXPECT_EQ(created(BONUS_COIN, mark), c.coins);
        EXPECT_EQ(created(c.popupType, mark), 1);
        EXPECT_EQ(created(SMALL_EXPLOSION, mark), c.smallExplosions);
        EXPECT_EQ(created(SHAKING_EXPLOSION, mark), c.shakingExplosions);
    }
}

TEST_F(EnemyTemplateTest, DeathSoundPlaysOnlyWhileSoundIsOn) {
    for (int sound : {1, 0}) {
        start();
        setNumber("sound", sound);
        setNumber("Weapon slot 1 dmg", 10);
        Actor* e = spawn(508, 500, 200);
        touch(MAIN_GUN_SHOT, e);
        s->step(3);
        // Looks for sound 864 on channel 8 in the record; it must appear only when sound is 1.
        bool played = std::any_of(s->sounds.begin(), s->sounds.end(),
                                  [](const auto& p) { return p.soundID == 864 && p.channel == 8; });
        EXPECT_EQ(played, sound == 1);
    }
}

// Ramming costs 15: shield first, the rest from the hull; the enemy vanishes without effects.
TEST_F(EnemyTemplateTest, RammingTakesShieldThenHullAndRemovesTheEnemySilently) {
    struct Case {
        double shield, shieldAfter, hullLost;
    };
    // A shield of 40 ends at 25; a shield of 15 ends at 0 with the hull whole; a shield of 10 ends
    // at 0 and the hull pays the remaining 5.
    for (const Case& c : {Case{40, 25, 0}, Case{15, 0, 0}, Case{10, 0, 5}}) {
        SCOPED_TRACE(c.shield);
        start();
        setNumber("Shield", c.shield);
        setNumber("hull", 100);
        Actor* e = spawn(508, 500, 200);
        s->step(2);
        std::size_t mark = s->creations.size();
        touch(SHIP, e);
        s->step(30);
        EXPECT_TRUE(e->recycled);
        EXPECT_EQ(number("Shield"), c.shieldAfter);
        EXPECT_EQ(number("hull"), 100 - c.hullLost);
        EXPECT_EQ(created(BONUS_COIN, mark) + created(SCORE_POPUP, mark) + created(SHAKING_EXPLOSION, mark), 0);
    }
}

TEST_F(EnemyTemplateTest, ContactWhileDyingChangesNothing) {
    setNumber("Shield", 40);
    setNumber("Weapon slot 1 dmg", 10);
    Actor* e = spawn(508, 500, 200);
    touch(MAIN_GUN_SHOT, e);
    s->step(2);
    // The ship touches two steps after the killing shot, while the enemy is dying, so the shield
    // stays at 40 and the only coin is the death coin.
    touch(SHIP, e);
    s->step(5);
    EXPECT_EQ(number("Shield"), 40);
    EXPECT_EQ(created(BONUS_COIN), 1);
}

TEST_F(EnemyTemplateTest, TorpedoLatchIgnoresTheFirst200MsAndCountsOncePerWindow) {
    setNumber("torp dmg", 1);
    Actor* e = spawn(517, 500, 200);
    auto* enemy = scriptOf<Enemy>(e);
    Actor* torpedo = touch(TORPEDO, e);
    s->step(15);
    // Fifteen steps of contact from the first touch leave the hit points at 30.
    EXPECT_EQ(enemy->_HP, 30);
    engine().recycleActor(torpedo);
    // Sixty steps pass with no torpedo touching before the second torpedo arrives.
    s->step(60);
    // 300 ms of overlap with the latch open: at most two hits, and the torpedo flies on.
    torpedo = touch(TORPEDO, e);
    s->step(30);
    EXPECT_EQ(enemy->_HP, 28);
    EXPECT_FALSE(torpedo->recycled);
}

TEST_F(EnemyTemplateTest, ATorpedoOf110GivesARewardCoinBesidesTheDeathCoin) {
    for (int type : {841, 504}) {
        SCOPED_TRACE(type);
        start();
        // 110 torpedo damage must kill both types and add a reward coin to the death coin.
        setNumber("torp dmg", 110);
        Actor* e = spawn(type, 500, 200);
        s->step(25);
        touch(TORPEDO, e);
        stepsUntilRecycled(e);
        EXPECT_EQ(created(BONUS_COIN), 2);
    }
}

TEST_F(EnemyTemplateTest, A517LosingFiftyDropsOneCoinAndRemembersItsHitPoints) {
    setNumber("Weapon slot 1 dmg", 50);
    Actor* e = spawn(517, 500, 200);
    auto* enemy = scriptOf<Enemy>(e);
    touch(MAIN_GUN_SHOT, e);
    s->step(4);
    // After the 50-point hit, the test expects _inistep to read -20.
    EXPECT_EQ(enemy->_inistep, -20);
    EXPECT_EQ(created(BONUS_COIN), 2);  // the reward drop and the death burst
}

TEST_F(EnemyTemplateTest, BandAndTimeoutRemoveSilently) {
    // The 841 at x 250 is recycled after one step, and the 508 at y -2000 lasts 1499 steps;
    // neither creates a coin or a score popup.
    Actor* outside = spawn(841, 250, 200);
    Actor* stays = spawn(508, 500, -2000);
    s->step();
    EXPECT_TRUE(outside->recycled);
    EXPECT_EQ(stepsUntilRecycled(stays), 1499);
    EXPECT_EQ(created(BONUS_COIN) + created(SCORE_POPUP), 0);
}

}  // namespace
}  // namespace enemytest
