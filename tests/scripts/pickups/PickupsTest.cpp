// Coins, pop-ups, bonus texts, timer rings and collected-bonus effects on the
// generated content.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/models/SoundChannel.h"
#include "scripts/shots/ShotFixture.h"
#include "scripts/pickups/BonusText.h"
#include "scripts/pickups/Coin.h"

namespace pickuptest {
namespace {

using namespace shottest;
using scripts::pickups::BonusText;
using scripts::pickups::Coin;

// The quiet screen scene of the shot tests: its view is the scene's top-left 1024 x 640.
class PickupTest : public ShotFixture {
protected:
    Actor* create(int type, double x, double y, int layer = Script::FRONT) {
        return s->engine().getRecycledActorOfType(Script::getActorType(type), x, y, layer);
    }
    Actor* shipStandIn() { return standIn(0); }
    template <class T>
    T* scriptOf(Actor* a, int type) {
        auto* b = a->behaviors->find("ActorEvents_" + std::to_string(type));
        return b ? dynamic_cast<T*>(b->script.get()) : nullptr;
    }
    static double speedOf(Actor* a) { return std::hypot(a->getXVelocity(), a->getYVelocity()); }
    // The pickup scripts steer by these two game attributes: coins home toward the point written
    // here, and rings are placed from it.
    void shipCentreAt(double x, double y) {
        set("x center", Value(x));
        set("y center", Value(y));
    }
};

// ---------------------------------------------------------------- pop-ups

TEST_F(PickupTest, PopupsPayWithTheRaisedMultiplierAndGoAfter1100Ms) {
    // Each row starts from Multipier 1.1, score 0, Ctime 9 and zero combo counters. For example,
    // creating 265 leaves Multipier 1.6, score 400 and Ctime 1.5, and counts 1 in both combo
    // counters. Creating 263 pays 10 and leaves the multiplier, Ctime and both counters untouched.
    struct Row {
        int type;
        double multiplier;  // from 1.1
        double score;
        double comboWindow;  // "Ctime", 9 untouched
        double counted;      // added to "Combo Time" and "Combo Count"
    } rows[] = {
        {265, 1.6, 400, 1.5, 1}, {146, 1.3, 65, 1.1, 1},          {144, 1.4, 140, 1.2, 1},
        {148, 1.5, 225, 1.3, 1}, {263, 1.1, 10, 9, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        set("Multipier", Value(1.1));
        set("score", Value(0));
        set("Ctime", Value(9));
        set("Combo Time", Value(0));
        set("Combo Count", Value(0));
        // The pay happens during creation itself, so every value is checked before any step.
        Actor* a = create(r.type, 500, 300);
        EXPECT_DOUBLE_EQ(number("Multipier"), r.multiplier);
        EXPECT_DOUBLE_EQ(number("score"), r.score);
        EXPECT_DOUBLE_EQ(number("Ctime"), r.comboWindow);
        EXPECT_EQ(number("Combo Time"), r.counted);
        EXPECT_EQ(number("Combo Count"), r.counted);
        double y = a->getY(false);
        // At 10 ms per step, 99 steps are 990 ms, and the pop-up has risen 0.3 px each step.
        s->step(99);
        EXPECT_NEAR(a->getY(false), y - 0.3 * 99, 1e-6);  // rising at 30 px/s
        EXPECT_EQ(number("Combo Time"), r.counted);
        // Step 100 is the 1000 ms mark: the pop-up takes its count back from Combo Time, while
        // Combo Count keeps it.
        s->step();
        EXPECT_EQ(number("Combo Time"), 0);  // its own count taken back after one second
        EXPECT_EQ(number("Combo Count"), r.counted);
        s->step(9);
        EXPECT_TRUE(a->isAlive());
        s->step();
        // The pop-up is still alive after 109 steps and gone at step 110, which is 1100 ms.
        EXPECT_FALSE(a->isAlive());
    }
}

// The pop-ups are made at steps 0, 10 and 20, all within one second, so both counters reach 3. The
// last one, 146, leaves Ctime at 1.1. Their one-second marks fall at steps 100, 110 and 120, and
// all are reached by the 30 + 90 steps, so Combo Time returns to 0 while Combo Count stays at 3.
TEST_F(PickupTest, ComboPopupsWithinOneSecondCountTogetherAndTheLastSetsTheWindow) {
    set("Combo Time", Value(0));
    set("Combo Count", Value(0));
    for (int type : {265, 144, 146}) {
        create(type, 500, 300);
        s->step(10);
    }
    EXPECT_EQ(number("Combo Time"), 3);
    EXPECT_EQ(number("Combo Count"), 3);
    EXPECT_DOUBLE_EQ(number("Ctime"), 1.1);
    s->step(90);
    EXPECT_EQ(number("Combo Time"), 0);
    EXPECT_EQ(number("Combo Count"), 3);
}

// ---------------------------------------------------------------- coins

TEST_F(PickupTest, CoinsPayWhenTheShipTouchesThem) {
    // Every row starts from combo 3 and CombBSize 40. Only 733 raises combo, to 4, and sets
    // CombBSize to 100 when it is created. Only 733 depends on the "sound" attribute: it plays
    // only when sound is 1. Type 731 plays at either setting, and 847 and 849 never play.
    struct Row {
        int type;
        double sound;
        double score;    // paid
        double bounty;   // paid
        bool played;     // sound 853 on channel 5
        double combo;    // "combo" from 3
    } rows[] = {
        {733, 0, 20, 0, false, 4}, {733, 1, 20, 0, true, 4},   {731, 0, 10, 10, true, 3},
        {731, 1, 10, 10, true, 3}, {847, 1, 10, 10, false, 3}, {849, 1, 20, 20, false, 3},
    };
    Actor* ship = shipStandIn();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " sound " + std::to_string(int(r.sound)));
        set("sound", Value(r.sound));
        set("score", Value(0));
        set("bounty", Value(0));
        set("combo", Value(3));
        set("CombBSize", Value(40));
        // The volume is reset to 1 for each row, so the 0.2 check shows that this row's coin
        // lowered it.
        s->engine().channels.at(Coin::SOUND_CHANNEL)->volume = 1;
        shipCentreAt(512, 300);
        Actor* coin = create(r.type, 500, 300, Script::BACK);
        EXPECT_EQ(number("combo"), r.combo);
        EXPECT_EQ(number("CombBSize"), r.type == 733 ? 100 : 40);
        s->step();
        // The creation step's sounds are cleared, so only sounds caused by the touch are examined.
        s->sounds.clear();
        touch(coin, ship);
        EXPECT_EQ(number("score"), r.score);
        EXPECT_EQ(number("bounty"), r.bounty);
        bool played = std::any_of(s->sounds.begin(), s->sounds.end(),
                                  [](const auto& p) { return p.soundID == 853 && p.channel == 5; });
        EXPECT_EQ(played, r.played);
        double volume = s->engine().channels.at(Coin::SOUND_CHANNEL)->volume;
        EXPECT_DOUBLE_EQ(volume, r.type == 733 || r.type == 731 ? 0.2 : 1);
        // The touch pays at once but leaves the coin alive; its next check, one step later,
        // recycles it.
        EXPECT_TRUE(coin->isAlive());
        s->step();
        EXPECT_FALSE(coin->isAlive());  // recycled by its next check
    }
}

TEST_F(PickupTest, AnotherActorDoesNotCollectACoin) {
    set("score", Value(0));
    Actor* other = standIn(7);
    Actor* coin = create(733, 500, 300, Script::BACK);
    touch(coin, other);
    s->step();
    EXPECT_EQ(number("score"), 0);
    EXPECT_TRUE(coin->isAlive());
}

// The box is square, not round: an offset of 140 on either axis is not pulled, 139 is, and the
// diagonal (-139.5, 139.5) is pulled though it lies about 197 px away.
TEST_F(PickupTest, BonusCoinIsPulledInOnlyFromStrictlyInsideTheBox) {
    struct Row {
        double dx, dy;  // ship centre from the coin's centre at the first homing step
        bool pulled;
    } rows[] = {
        {140, 0, false}, {-140, 0, false}, {0, 140, false}, {0, -140, false},
        {139, 0, true},  {-139.5, 139.5, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.dx) + "," + std::to_string(r.dy));
        // The ship is parked far off, so the coin falls at its starting 25 and is not pulled
        // during the first four steps.
        shipCentreAt(0, 0);
        Actor* coin = create(733, 500, 300, Script::BACK);
        EXPECT_DOUBLE_EQ(coin->getYVelocity(), 25);
        s->step(4);
        double cx = coin->getXCenter(), cy = coin->getYCenter();
        shipCentreAt(cx + r.dx, cy + r.dy);
        s->step();  // the homing step at 50 ms
        if (r.pulled) {
            EXPECT_NEAR(speedOf(coin), 1, 1e-9);
            // The cross product of velocity and offset is zero exactly when the velocity points
            // along the offset.
            EXPECT_NEAR(coin->getXVelocity() * r.dy, coin->getYVelocity() * r.dx, 1e-9);  // straight at the ship
        } else {
            EXPECT_EQ(coin->getXVelocity(), 0);
            EXPECT_EQ(coin->getYVelocity(), 25);
        }
        // The coin is recycled so the next row starts from a fresh creation.
        s->engine().recycleActor(coin);
    }
}

// Samples are taken every 5 steps (50 ms), with the ship 60 px to the right. The speed starts at 1
// and gains 4 per sample: 1 + 4 × 13 = 53 at the 14th sample, and it holds at 53 after that.
TEST_F(PickupTest, HomingSpeedGrowsByFourUpTo53) {
    for (int type : {733, 731}) {
        SCOPED_TRACE(type);
        Actor* coin = create(type, 500, 300, Script::BACK);
        shipCentreAt(coin->getXCenter() + 60, coin->getYCenter());
        std::vector<double> speeds;
        for (int k = 0; k < 15; ++k) {
            s->step(5);
            speeds.push_back(std::round(speedOf(coin) * 1e6) / 1e6);
        }
        EXPECT_EQ(speeds, (std::vector<double>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 53}));
        EXPECT_TRUE(coin->isAlive());
        s->engine().recycleActor(coin);
    }
}

// A coin whose top-left x lies from 315 to 685 survives its first step; 314 and 686 are recycled.
// The ship sits at y 2000 so that homing does not move the coin.
TEST_F(PickupTest, CoinsLeaveOutsideTheBandAndTheBountyCoinBringsTwoCompanions) {
    struct Row {
        double x;
        bool kept;
    } rows[] = {{314, false}, {315, true}, {685, true}, {686, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        set("combo", Value(0));
        shipCentreAt(r.x + 12, 2000);
        Actor* coin = create(733, r.x, 300, Script::BACK);
        EXPECT_EQ(number("combo"), 1);  // counted even when it goes at once
        s->step();
        EXPECT_EQ(coin->isAlive(), r.kept);
        s->engine().recycleActor(coin);
    }

    // The log is cleared so that only the bounty coin's companions, type 847, are collected.
    s->creations.clear();
    shipCentreAt(400, 2000);
    Actor* bounty = create(731, 330, 300, Script::BACK);
    std::vector<Actor*> companions;
    for (const auto& c : s->creations)
        if (c.typeID == 847) companions.push_back(s->engine().getActor(c.actorID));
    ASSERT_EQ(companions.size(), 2u);
    double y = bounty->getYCenter();
    // The companions are placed 25 px left and 50 px right of the coin's x of 330. The one at 305
    // is below the band's lower edge of 315, so it leaves after one step, while the one at 380
    // stays.
    EXPECT_EQ(companions[0]->getX(false), 305);
    EXPECT_EQ(companions[0]->getY(false), y);
    EXPECT_EQ(companions[1]->getX(false), 380);
    EXPECT_EQ(companions[1]->getY(false), y);
    EXPECT_EQ(companions[0]->layerID, bounty->layerID);
    s->step();
    EXPECT_FALSE(companions[0]->isAlive());
    EXPECT_TRUE(companions[1]->isAlive());
    EXPECT_TRUE(bounty->isAlive());
}

// Ship is placed 30 px below the coin, and the value is read after 20 steps (200 ms). From there
// it may fall by at most 1 per step and must end at 2.
TEST_F(PickupTest, BountyValueFallsByOneEveryTenthOfASecondDownToTwo) {
    struct Row {
        int type;
        double start;
    } rows[] = {{731, 10}, {847, 10}, {849, 20}};
    Actor* ship = shipStandIn();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        Actor* coin = create(r.type, 500, 300, Script::BACK);
        shipCentreAt(coin->getXCenter(), coin->getYCenter() + 30);
        Coin* c = scriptOf<Coin>(coin, r.type);
        ASSERT_TRUE(c);
        s->step(20);
        EXPECT_EQ(c->_bonus, r.start);
        // Records the first step at which _bonus equals 2; -1 means it never got there.
        int reachedFloor = -1;
        for (int step = 21; step <= 300; ++step) {
            double before = c->_bonus;
            s->step();
            ASSERT_TRUE(before - c->_bonus == 0 || before - c->_bonus == 1);
            if (c->_bonus == 2 && reachedFloor < 0) reachedFloor = step;
        }
        EXPECT_EQ(c->_bonus, 2);
        // The decay timer starts at 200 ms and ticks at 290 ms, 390 ms, ...: eight
        // ticks from 10 (eighteen from 20) reach the floor.
        EXPECT_EQ(reachedFloor, 19 + int(r.start - 2) * 10);
        set("score", Value(0));
        set("bounty", Value(0));
        touch(coin, ship);
        // A coin touched at the floor pays 2 to both score and bounty.
        EXPECT_EQ(number("score"), 2);
        EXPECT_EQ(number("bounty"), 2);
        // This extra step lets the touched coin be recycled before the next row.
        s->step();
    }
}

// ---------------------------------------------------------------- bonus texts and rings

TEST_F(PickupTest, BonusTextsPayTheirChainAndDrawTheAmount) {
    // Each row writes the chain attribute, creates the text and expects the chain value copied
    // into the bonus attribute at once. For example, combo 4 on 988 gives bonus 4 and then _bvalue
    // 16.
    struct Row {
        int type;
        const char* chain;
        double length;
        const char* bonus;
        double paid;
        std::vector<std::string> texts;
    } rows[] = {
        {988, "combo", 4, "bonus", 16, {"+", "16"}},
        {995, "grazecombo", 7, "grazebonus", 70, {"+", "70", "GRAZE"}},
        {988, "combo", 0, "bonus", 0, {"+", "0"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " " + std::to_string(r.length));
        set(r.chain, Value(r.length));
        set("score", Value(100));
        Actor* a = create(r.type, 500, 300);
        BonusText* b = scriptOf<BonusText>(a, r.type);
        ASSERT_TRUE(b);
        EXPECT_EQ(number(r.bonus), r.length);
        EXPECT_EQ(number(r.chain), r.length);  // cleared only when the value is taken
        // After 2 steps the chain is cleared and _bvalue is set, but score is paid only after 2
        // more steps.
        s->step(2);
        EXPECT_EQ(number(r.chain), 0);
        EXPECT_EQ(b->_bvalue, r.paid);
        EXPECT_EQ(number("score"), 100);
        s->step(2);
        EXPECT_EQ(number("score"), 100 + r.paid);

        s->drawn.clear();
        s->engine().draw();
        std::vector<std::string> drawn;
        for (const auto& d : s->drawn) drawn.push_back(d.text);
        // The drawn texts must contain the row's texts in consecutive order, for example "+" then
        // "16".
        EXPECT_NE(std::search(drawn.begin(), drawn.end(), r.texts.begin(), r.texts.end()), drawn.end());

        // Step 100 is one second after creation. The text is still alive at step 299 and gone at
        // step 300, which is 3 s.
        s->step(96);  // one second
        EXPECT_NEAR(b->_opacity, 70, 1e-6);
        s->step(199);
        EXPECT_TRUE(a->isAlive());
        s->step();
        EXPECT_FALSE(a->isAlive());
        EXPECT_NEAR(b->_opacity, 10.3, 1e-6);  // the recycle ends the fade before its last tick
    }
}

// Each ring takes a Y scale of the timer value divided by 100 and keeps an X scale of 1. It sits
// at the ship centre's y, with its x offset right of it by dx: 35 px for 986 and 40 px for 992. A
// move of the centre is followed within one step.
TEST_F(PickupTest, TimerRingsFollowTheShipAndTheirTimer) {
    struct Row {
        int type;
        const char* timer;
        double value;
        double dx;
    } rows[] = {{986, "CombBSize", 50, 35}, {992, "Gcombtime", 0, 40}, {986, "CombBSize", 100, 35}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        set(r.timer, Value(r.value));
        shipCentreAt(500, 300);
        Actor* ring = create(r.type, 0, 0);
        s->step(4);
        EXPECT_NEAR(ring->realScaleY, r.value / 100, 1e-9);
        EXPECT_NEAR(ring->realScaleX, 1, 1e-9);
        EXPECT_EQ(ring->getX(), 500 + r.dx);
        EXPECT_EQ(ring->getY(), 300);
        shipCentreAt(450, 250);
        s->step();
        EXPECT_EQ(ring->getX(), 450 + r.dx);
        EXPECT_EQ(ring->getY(), 250);
        s->engine().recycleActor(ring);
    }
}

// ---------------------------------------------------------------- collected-bonus effects

TEST_F(PickupTest, CollectedBonusEffectsPayAtOnceWithoutACapOnTheShield) {
    set("Multipier", Value(1));
    set("bounty", Value(0));
    set("score", Value(0));
    set("Shield", Value(100));
    // All five are created from Multipier 1, bounty 0, score 0 and Shield 100, and pay during
    // creation. The Shield ends at 184, above its starting 100, which shows there is no cap.
    std::vector<Actor*> effects;
    for (int type : {134, 136, 138, 140, 142}) effects.push_back(create(type, 500, 300));
    EXPECT_DOUBLE_EQ(number("Multipier"), 9);
    EXPECT_EQ(number("bounty"), 625);
    EXPECT_EQ(number("score"), 625);
    EXPECT_EQ(number("Shield"), 184);
    s->step(50);
    EXPECT_NEAR(effects[0]->realScaleX, 1.5, 1e-6);
    EXPECT_NEAR(effects[0]->realAngle, 30, 1.5);  // the angle follows its tween a step late
    // The effects are alive after 99 steps and all gone at step 100, which is 1 s.
    s->step(49);
    for (Actor* e : effects) EXPECT_TRUE(e->isAlive());
    s->step();
    for (Actor* e : effects) EXPECT_FALSE(e->isAlive());

    struct Row {
        int type;
        double multiplier;  // from 1.1
    } rows[] = {{136, 2.1}, {134, 1.6}};
    for (const Row& r : rows) {
        set("Multipier", Value(1.1));
        create(r.type, 500, 300);
        EXPECT_DOUBLE_EQ(number("Multipier"), r.multiplier) << r.type;
    }
}

}  // namespace
}  // namespace pickuptest
