// The results actors: booking at 2 s, best score at 2.5 s, the return to the menu at 3 s;
// and mission 1's boss, whose death leads there.
#include "ResultsFixture.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "scripts/bosses/BossScript.h"

namespace resultstest {
namespace {

// Tests the results actors created per mission, and mission 1's boss. A results actor books at 200
// steps (2 s): the score is added to Totalscore and becomes the mission's last score, and two
// unlock flags turn true. At 250 steps the booked last score replaces the best when strictly
// higher. At 300 steps a return to the menu is asked for, and asked again while a transition
// refuses it. The boss test reaches the same actor through the death chain that starts when the
// boss script's hit points are zeroed.
class MissionResultsTest : public ResultsFixture {};

TEST_F(MissionResultsTest, BooksTheScoreAndUnlocksThenReturnsToTheMenuAt3Seconds) {
    set("score", Value(1234));
    set("Totalscore", Value(100));
    set("M1last", Value(7));
    set("M1best", Value(1000));
    set("M2unlock", Value(false));
    create(997, 500, 300);
    s->step(199);
    EXPECT_EQ(number("Totalscore"), 100);
    EXPECT_EQ(number("M1last"), 7);
    s->step();
    EXPECT_EQ(number("Totalscore"), 1334);
    EXPECT_EQ(get("M1last"), Value(1234));
    // The flags must become booleans, not just truthy numbers.
    EXPECT_TRUE(get("M2unlock").isBool() && get("M2unlock") == Value(true));
    EXPECT_TRUE(get("f2unlock").isBool() && get("f2unlock") == Value(true));
    EXPECT_EQ(number("M1best"), 1000);  // compared half a second later
    set("score", Value(5000));          // too late to be booked
    s->step(50);
    // The best takes the booked 1234, not the 5000 now in score, so it is compared against the
    // last score rather than read anew.
    EXPECT_EQ(number("M1best"), 1234);
    EXPECT_EQ(number("M1last"), 1234);
    s->step(49);
    EXPECT_EQ(switchesTo(MENU), 0);
    s->step();
    EXPECT_EQ(switchesTo(MENU), 1);
    expectFades(1, BLACK, 2, WHITE);
    settle();
    EXPECT_EQ(engine().scene->ID, MENU);
    // Entering the menu books nothing again: Totalscore stays at 100 + 1234.
    EXPECT_EQ(number("Totalscore"), 1334);
}

TEST_F(MissionResultsTest, EachMissionBooksItsOwnRowAndTheBestOnlyWhenStrictlyHigher) {
    struct Row {
        int type;
        const char *last, *best, *unlock1, *unlock2;
        Value bestBefore;
        Value bestAfter;
    } rows[] = {
        {997, "M1last", "M1best", "M2unlock", "f2unlock", Value(0), Value(500)},
        {999, "M2last", "M2best", "M3unlock", "s2unlock", Value(500), Value(500)},
        {1001, "M3last", "M3best", "M4unlock", "d2unlock", Value(800), Value(800)},
        {1003, "M4last", "M4best", "M5unlock", "M6unlock", Value(), Value()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        set("score", Value(500));
        set("Totalscore", Value(1000));
        set(r.best, r.bestBefore);
        set(r.unlock1, Value(false));
        set(r.unlock2, Value(false));
        Actor* a = create(r.type, 500, 300);
        // 250 steps pass both the booking and the best check but stay short of the 300-step
        // return; with a score of 500, a best of 500 or 800 stays, and an unset best stays unset.
        s->step(250);
        EXPECT_EQ(number("Totalscore"), 1500);
        EXPECT_EQ(get(r.last), Value(500));
        EXPECT_EQ(get(r.best), r.bestAfter);
        EXPECT_EQ(get(r.unlock1), Value(true));
        EXPECT_EQ(get(r.unlock2), Value(true));
        engine().recycleActor(a);  // before it returns to the menu
    }
}

TEST_F(MissionResultsTest, AReturnRefusedDuringATransitionIsAskedForAgainUntilAccepted) {
    enter(QUIET_SCENE, 5);  // the scene's enter fade runs for five seconds
    ASSERT_TRUE(engine().isTransitioning());
    create(997, 500, 300);
    // Three seconds pass inside the five-second fade, so the return due at 300 steps is refused;
    // the step after the fade ends asks again and is taken.
    s->step(300);
    EXPECT_EQ(switchesTo(MENU), 0);  // refused while the fade runs
    ASSERT_TRUE(engine().isTransitioning());
    for (int i = 0; i < 300 && engine().isTransitioning(); ++i) s->step();
    s->step();
    EXPECT_EQ(switchesTo(MENU), 1);
    settle();
    EXPECT_EQ(engine().scene->ID, MENU);
}

TEST_F(MissionResultsTest, MissionOnesBossDeathBooksTheResultsAndReturnsToTheMenu) {
    enter(MISSION_1);
    set("Totalscore", Value(0));
    set("M1best", Value(0));
    set("M2unlock", Value(false));
    set("f2unlock", Value(false));
    Actor* boss = create(869, 410, 9000);
    ASSERT_TRUE(boss);
    auto* b = boss->behaviors->find("ActorEvents_869");
    auto* script = b ? dynamic_cast<scripts::bosses::BossScript*>(b->script.get()) : nullptr;
    ASSERT_TRUE(script);
    s->step(450);
    script->_HP = 0;
    s->step(401);  // the death chain creates the results actor 4 s after the death step
    ASSERT_NE(createdActor(997), nullptr);
    s->step(200);
    double booked = number("Totalscore");
    EXPECT_GT(booked, 0);  // the boss's combo pop-ups paid in
    EXPECT_EQ(number("M1last"), booked);
    EXPECT_EQ(get("M2unlock"), Value(true));
    EXPECT_EQ(get("f2unlock"), Value(true));
    s->step(50);
    EXPECT_EQ(number("M1best"), booked);
    for (int i = 0; i < 600 && engine().scene->ID != MENU; ++i) s->step();
    EXPECT_EQ(engine().scene->ID, MENU);
    EXPECT_EQ(number("Totalscore"), booked);
}

}  // namespace
}  // namespace resultstest
