// The hangar: part buttons writing the slots, the pictures following them, and the
// script classes that do nothing.
#include "MenuFixture.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"

namespace menutest {
namespace {

// Drives the menu's hangar through the fixture's scene entry, pointer and attribute helpers. PARTS
// pairs each of nine part buttons with the unlock flag it obeys, the slot attribute it writes and
// the value it writes there, three buttons per slot. The tests press buttons and read back slots
// and animations, then set slots and read the pictures that follow them. They also create the
// inert script classes through the menu scene to check that messages leave them still and silent.
struct Part {
    int type;
    const char* flag;
    const char* slot;
    int value;
};
const Part PARTS[] = {
    {947, "f1unlock", "FSlot", 2}, {949, "f2unlock", "FSlot", 1}, {951, "f3unlock", "FSlot", 3},
    {953, "s1unlock", "Bslot", 1}, {955, "s2unlock", "Bslot", 3}, {957, "s3unlock", "Bslot", 2},
    {959, "d1unlock", "Dslot", 1}, {961, "d2unlock", "Dslot", 2}, {963, "d3unlock", "Dslot", 3},
};

TEST_F(MenuTest, AnAvailablePartWritesItsValueIntoItsSlot) {
    for (int i = 0; i < 9; ++i) {
        const Part& p = PARTS[i];
        // A slot's parts sit in a run of three starting at a multiple of three, so stepping
        // forward from the first of a run and back otherwise stays in it: i = 5 (957, Bslot) picks
        // PARTS[4] (955, Bslot).
        const Part& other = PARTS[i % 3 == 0 ? i + 1 : i - 1];  // the same slot
        SCOPED_TRACE(p.type);
        // Every flag is set on each pass so the partner clicked later is never locked.
        for (const Part& q : PARTS) setAttr(q.flag, Value(true));
        setAttr(p.slot, Value());
        enter(MENU);
        Actor* button = the(p.type);
        step();
        EXPECT_EQ(button->getAnimation(), "idle") << "an unset slot holds no part";
        pointAt(button);
        press();
        EXPECT_EQ(attr(p.slot), Value(p.value));
        // The slot is read right after the press, but the animation only catches up on the step
        // after.
        step();
        EXPECT_EQ(button->getAnimation(), "active");
        pointAway();
        // Another part of the slot takes over; this one falls back to "idle".
        click(the(other.type));
        step();
        EXPECT_EQ(attr(p.slot), Value(other.value));
        EXPECT_EQ(button->getAnimation(), "idle");
        EXPECT_EQ(the(other.type)->getAnimation(), "active");
        pointAway();
    }
}

TEST_F(MenuTest, ALockedPartIgnoresPressesButStillGrowsAndShowsItsSlot) {
    setAttr("f2unlock", Value(false));
    setAttr("FSlot", Value(2));
    enter(MENU);
    Actor* button = the(949);
    EXPECT_EQ(button->getAnimation(), "locked");
    pointAt(button);
    press();
    EXPECT_EQ(attr("FSlot"), Value(2));
    step(25);
    EXPECT_NEAR(button->realScaleX, 1.1, 1e-9);
    // The shrink (0.2 s, quadratic ease-out) is asked for anew every step.
    pointAway();
    step(5);
    double before = button->realScaleX - 1;
    step();
    // Twenty steps of 10 ms make 0.2 s, so each restarted tween covers a twentieth of its time
    // before it is replaced; with a quadratic ease-out the remaining distance is (1 - 0.05)^2 =
    // 0.9025 of what it was.
    EXPECT_NEAR((button->realScaleX - 1) / before, 0.95 * 0.95, 1e-6);

    // Chosen while locked: "active", and it stays so after the slot changes.
    setAttr("FSlot", Value(1));
    step();
    EXPECT_EQ(button->getAnimation(), "active");
    setAttr("FSlot", Value(3));
    step();
    EXPECT_EQ(button->getAnimation(), "active");
    // Unlocked while the menu runs: follows its flag from the next step.
    setAttr("f2unlock", Value(true));
    step();
    EXPECT_EQ(button->getAnimation(), "idle");
}

TEST_F(MenuTest, PicturesMapTheSlotsBackToTheParts) {
    enter(MENU);
    struct Row {
        Value front, rear, drones;
        const char *frontShows, *rearShows, *dronesShow, *ship;
    } rows[] = {
        {Value(1), Value(1), Value(1), "2", "1", "1", "1"}, {Value(2), Value(3), Value(1), "1", "2", "1", "6"},
        {Value(2), Value(3), Value(3), "1", "2", "3", "6"}, {Value(3), Value(2), Value(2), "3", "3", "2", "8"},
        {Value(), Value(1), Value(2), "3", "1", "2", "8"},  // unset: the pictures keep what they show
        {Value(7), Value(1), Value(2), "3", "1", "2", "8"},
    };
    // The front mapping inverts PARTS: FSlot 2 is f1's value, so the front picture shows "1",
    // while 1 shows "2"; drones map straight, and both 984 and 978 follow Dslot.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.front.textOrNull() + "," + r.rear.textOrNull() + "," + r.drones.textOrNull());
        setAttr("FSlot", r.front);
        setAttr("Bslot", r.rear);
        setAttr("Dslot", r.drones);
        step();
        EXPECT_EQ(the(980)->getAnimation(), r.frontShows);
        EXPECT_EQ(the(982)->getAnimation(), r.rearShows);
        EXPECT_EQ(the(984)->getAnimation(), r.dronesShow);
        EXPECT_EQ(the(978)->getAnimation(), r.dronesShow);
        EXPECT_EQ(the(945)->getAnimation(), r.ship);
    }
}

TEST_F(MenuTest, PicturesShowTheirDefaultUntilASlotIsSet) {
    setAttr("FSlot", Value());
    setAttr("Bslot", Value(2));
    enter(MENU);
    step(3);
    EXPECT_EQ(the(980)->getAnimation(), "1");
    EXPECT_EQ(the(945)->getAnimation(), "1");
    EXPECT_EQ(the(982)->getAnimation(), "3");
}

TEST_F(MenuTest, InertClassesAreCreatedByNameAndIgnoreMessages) {
    enter(MENU);
    for (int type : {78, 86, 896, 908, 927, 931, 933, 943, 1032, 1040, 1052, 1054}) {
        SCOPED_TRACE(type);
        s->clearTraces();
        auto& scene = *engine().behaviors->find("SceneEvents_23")->script;
        Actor* a = scene.createRecycledActor(tessark::behavior::Script::getActorType(type), 100, 100,
                                      tessark::behavior::Script::FRONT);
        ASSERT_TRUE(a);
        ASSERT_TRUE(tessark::behavior::ScriptRegistry::find("scripts.ActorEvents_" + std::to_string(type)));
        double x = a->getX();
        a->shout("_customEvent_anything");
        a->say("ActorEvents_" + std::to_string(type), "hello");
        step(3);
        EXPECT_EQ(a->getX(), x);
        // The streamed trace is only built when the expectation fails, so front() is never reached
        // on an empty list.
        EXPECT_TRUE(s->traces().empty()) << s->traces().front();
    }
}

}  // namespace
}  // namespace menutest
