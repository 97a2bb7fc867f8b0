// The menu scene: score state cleared and saved, music, screen filter, ship name, reload.
#include "SceneFixture.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/graphics/G.h"
#include "engine/graphics/shaders/BloomShader.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/FadeOutTransition.h"
#include "engine/input/Input.h"
#include "engine/models/Font.h"
#include "engine/models/SoundChannel.h"

namespace scripttest {
namespace {

using runtime::Value;

class MenuSceneTest : public SceneFixture {
protected:
    std::vector<testsupport::DrawnString> namesDrawn() {
        // The list is cleared first so only this frame's strings are kept. y 595 is the row the
        // ship name is drawn on.
        s->drawn.clear();
        engine().draw();
        std::vector<testsupport::DrawnString> out;
        for (const auto& d : s->drawn)
            if (d.y == 595) out.push_back(d);
        return out;
    }
};

TEST_F(MenuSceneTest, EnteringClearsTheMissionStateAndSavesIt) {
    const char* cleared[] = {"grazecombo", "combo", "Gcombtime", "CombBSize", "score", "block control"};
    // Each field is set to 7, so reading 0 after entering shows the scene cleared it. M1best is
    // left alone.
    for (const char* name : cleared) setAttr(name, Value(7));
    setAttr("M1best", Value(1234));
    enter(23);
    for (const char* name : cleared) EXPECT_EQ(attr(name), Value(0)) << name;

    // The save already holds the cleared values and the results.
    for (const char* name : cleared) setAttr(name, Value(7));
    setAttr("M1best", Value(0));
    // Reloading the save restores the zeros and the 1234. This shows entering wrote them before
    // the fields were set again.
    engine().behaviors->find("SceneEvents_23")->script->loadGame("mySave", nullptr);
    for (const char* name : cleared) EXPECT_EQ(attr(name), Value(0)) << name;
    EXPECT_EQ(attr("M1best"), Value(1234));
}

TEST_F(MenuSceneTest, MusicStartsAfter100MillisecondsOnlyWhenItIsOn) {
    // Only the value 1 turns the music on. Zero, a fraction and null all stay silent.
    for (Value music : {Value(1), Value(0), Value(0.5), Value()}) {
        SCOPED_TRACE(music.textOrNull());
        setAttr("music", music);
        enter(23);
        // Sounds played while entering are dropped, so only the delayed start is checked.
        s->sounds.clear();
        runTo(90);
        EXPECT_TRUE(s->sounds.empty());
        runTo(100);
        if (music == Value(1)) {
            ASSERT_EQ(s->sounds.size(), 1u);
            EXPECT_EQ(s->sounds[0].soundID, 562);
            EXPECT_EQ(s->sounds[0].channel, 15);
            EXPECT_DOUBLE_EQ(engine().channels.at(15)->volume, 0.7);
        } else {
            EXPECT_TRUE(s->sounds.empty());
        }
    }
}

TEST_F(MenuSceneTest, FilterIsAppliedAfter100Milliseconds) {
    auto installOne = [&] { tessark::graphics::shaders::BloomShader().enable(); };
    struct Row {
        Value filter;
        bool clearedAtOnce;
        std::size_t after100;  // shaders installed after 100 ms
    } rows[] = {
        {Value(0), true, 0}, {Value(1), true, 1}, {Value(2), true, 1}, {Value(3), false, 1}, {Value(), false, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.filter.textOrNull());
        // Entering another scene first gives each row a fresh entry into the menu.
        enter(OTHER_SCENE);
        engine().clearShaders();
        installOne();  // an effect a previous scene left on
        ASSERT_EQ(engine().shaders.size(), 1u);
        setAttr("filter", r.filter);
        enter(23);
        EXPECT_EQ(engine().shaders.size(), r.clearedAtOnce ? 0u : 1u);
        runTo(100);
        EXPECT_EQ(engine().shaders.size(), r.after100);
    }
}

TEST_F(MenuSceneTest, ShipNameComesFromTheLoadout) {
    enter(23);
    struct Row {
        Value front, rear, drones;
        const char* name;  // nullptr: no name
        double x;
    } rows[] = {
        {Value(2), Value(2), Value(2), "Shredder", 493},  {Value(3), Value(2), Value(2), "Devastator", 477},
        {Value(2), Value(1), Value(1), "Razor", 510},     {Value(1), Value(3), Value(1), "Vagabond", 483},
        {Value(3), Value(3), Value(3), "Ogre", 515},      {Value(4), Value(2), Value(2), nullptr, 0},
        {Value(2.5), Value(2), Value(2), nullptr, 0},     {Value(), Value(2), Value(2), nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.front.textOrNull() + "," + r.rear.textOrNull() + "," + r.drones.textOrNull());
        setAttr("FSlot", r.front);
        setAttr("Bslot", r.rear);
        setAttr("Dslot", r.drones);
        auto names = namesDrawn();
        if (!r.name) {
            EXPECT_TRUE(names.empty());
            continue;
        }
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].text, r.name);
        EXPECT_EQ(names[0].x, r.x);
        // The name is drawn in font 887.
        ASSERT_TRUE(engine().g->font);
        EXPECT_EQ(engine().g->font->ID, 887);
    }
}

TEST_F(MenuSceneTest, KeyZeroReloadsTheMenuWithOneSecondFades) {
    enter(23);
    runTo(500);
    s->clearTraces();
    tessark::Input::simulateKeyPress("Key 0");
    step();
    tessark::Input::simulateKeyRelease("Key 0");
    // The reload is seen once in the trace log, and both fades last one second.
    EXPECT_EQ(traceCount("Switching to scene 23"), 1);
    auto leave = std::dynamic_pointer_cast<tessark::graphics::transitions::FadeOutTransition>(engine().leave);
    auto enterT = std::dynamic_pointer_cast<tessark::graphics::transitions::FadeInTransition>(engine().enter);
    ASSERT_TRUE(leave && enterT);
    EXPECT_EQ(leave->duration, 1);
    EXPECT_EQ(enterT->duration, 1);
    // A second press during the fade-out starts no second switch.
    step(20);
    tessark::Input::simulateKeyPress("Key 0");
    step();
    tessark::Input::simulateKeyRelease("Key 0");
    EXPECT_EQ(traceCount("Switching to scene 23"), 1);
}

}  // namespace
}  // namespace scripttest
