/*
 * Drives the script runtime through a Scenario engine, one 10 ms step at a time as the row
 * comments count them. It covers timed tasks, game attributes and their save files, listener lists
 * and their ties to actors, value helpers, number tweens, platform-service listeners and
 * whole-number conversions. Most tests use one SceneScript bound to the engine and watch engine
 * state, callbacks or captured traces after sc.step. Engine::events is a static queue, so the test
 * that fills it clears it afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "support/Scenario.h"
#include "ToyScripts.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/ScriptTiles.h"
#include "engine/behavior/TimedTask.h"
#include "platform/SharedObject.h"
#include "runtime/Map.h"

namespace behaviortest {

using runtime::Value;

namespace {

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An actor noting the closures tied to it, and taking them out as its end would.
class TyingActor : public models::Actor {
public:
    using Actor::Actor;
    // Keeps each record handed to the actor, so endLife can remove every tied listener the way the
    // actor's own end would.
    std::vector<ListenerRecord> records;
    void registerListenerRecord(ListenerRecord r) override { records.push_back(std::move(r)); }
    void endLife() {
        for (auto& r : records) r.remove();
        records.clear();
    }
};

class ScriptRuntimeTest : public ::testing::Test {
protected:
    testsupport::Scenario sc{"behavior"};
    Engine& engine = sc.engine();
    // A plain scene script with no wrapper, so errors it traces carry no behaviour class.
    std::shared_ptr<SceneScript> script = std::make_shared<SceneScript>(&engine);

    std::shared_ptr<models::Actor> makeActor(int id) {
        models::Actor::Args a;
        a.engine = &engine;
        a.ID = id;
        auto actor = std::make_shared<models::Actor>(a);
        actor->selfRef = actor;  // owned the way the engine owns its actors
        return actor;
    }
    // The steps (counted from 1) in which `fired` grew.
    std::vector<int> firingSteps(int steps, const int& fired) {
        // fired is read by reference, so growth made by a task's callback during sc.step shows up
        // in the comparison.
        std::vector<int> out;
        for (int s = 1; s <= steps; ++s) {
            int before = fired;
            sc.step();
            if (fired != before) out.push_back(s);
        }
        return out;
    }
};

}  // namespace

// ---- Timed tasks ----

TEST_F(ScriptRuntimeTest, TasksRunInTheStepTheirDelayIsReached) {
    // A one-shot task fires in the first step whose elapsed time reaches its delay. With 10 ms
    // steps, 25 ms fires in step 3 at 30 ms and 2000 ms fires in step 200. A periodic task keeps
    // its overshoot and fires on reaching each multiple of its delay, so at 25 ms it fires at 30,
    // 50, 80 and 100 ms.
    struct Row {
        double delay;
        bool periodic;
        int steps;
        std::vector<int> expected;
    } rows[] = {
        {2000, false, 210, {200}},
        {25, false, 10, {3}},
        {12.9, false, 5, {2}},  // the delay's integer part: 12 ms
        {0, false, 3, {1}},
        {25, true, 10, {3, 5, 8, 10}},  // 30, 50, 80, 100 ms
        {0, true, 3, {1, 2, 3}},
    };
    for (const Row& r : rows) {
        int fired = 0;
        auto f = [&fired](TimedTask&) { ++fired; };
        auto task = r.periodic ? script->runPeriodically(r.delay, f) : script->runLater(r.delay, f);
        EXPECT_EQ(firingSteps(r.steps, fired), r.expected) << r.delay << (r.periodic ? " periodic" : "");
        if (!r.periodic) {
            // A one-shot task leaves the engine's list once it has run.
            EXPECT_TRUE(engine.tasks.empty());
        }
        // Periodic tasks stay listed until removed, so each row clears its own before the next row
        // counts steps.
        engine.removeTask(task);
    }
}

TEST_F(ScriptRuntimeTest, ATaskMadeInsideATaskRunsOneStepEarly) {
    std::vector<std::pair<std::string, int>> log;
    script->runLater(20, [&](TimedTask&) {
        // sc.steps() has not been advanced yet while a task runs, so adding 1 names the step in
        // progress.
        log.push_back({"outer", sc.steps() + 1});
        script->runLater(20, [&](TimedTask&) { log.push_back({"inner", sc.steps() + 1}); });
    });
    script->runLater(30, [&](TimedTask&) { log.push_back({"a", sc.steps() + 1}); });
    script->runLater(30, [&](TimedTask&) { log.push_back({"b", sc.steps() + 1}); });
    // outer fires in step 2, at 20 ms. inner is made there and counted down in that same step, so
    // it reaches 20 ms in step 3 and runs after a and b, which were registered earlier.
    sc.step(5);
    // Counted down in the step it was made in: 20 + 20 ms runs in step 3, not 4;
    // same-step tasks keep their registration order.
    std::vector<std::pair<std::string, int>> expected{{"outer", 2}, {"a", 3}, {"b", 3}, {"inner", 3}};
    EXPECT_EQ(log, expected);
}

TEST_F(ScriptRuntimeTest, UnboundTasksStandStillWhileTheEngineIsPaused) {
    // The start's fade-in refuses pausing, so without these 60 steps the pause below would do
    // nothing.
    sc.step(60);  // past the start's fade-in, which refuses pausing
    ASSERT_EQ(engine.enter, nullptr);
    int fired = 0;
    script->runPeriodically(25, [&](TimedTask&) { ++fired; });
    std::vector<int> steps;
    for (int s = 1; s <= 12; ++s) {
        if (s == 5) engine.pause();
        if (s == 11) engine.unpause();
        int before = fired;
        sc.step();
        if (fired != before) steps.push_back(s);
    }
    // The task reaches 40 ms by step 4. Steps 5 to 10 are paused and add no time, so 50 ms is
    // reached only in step 11.
    EXPECT_EQ(steps, (std::vector<int>{3, 11}));
}

TEST_F(ScriptRuntimeTest, ATaskBoundToADeadActorNeverRuns) {
    auto actor = makeActor(7);
    int fired = 0;
    // Binding the task to an actor makes the actor's death cancel it.
    auto task = script->runLater(15, [&](TimedTask&) { ++fired; }, actor.get());
    actor->dead = true;
    sc.step(5);
    EXPECT_EQ(fired, 0);
    // The dead actor's task is marked done and removed without its callback ever running.
    EXPECT_TRUE(task->done);
    EXPECT_TRUE(engine.tasks.empty());

    auto alive = makeActor(8);
    script->runLater(15, [&](TimedTask&) { ++fired; }, alive.get());
    sc.step(2);
    EXPECT_EQ(fired, 1);
}

// ---- Game attributes and saving ----

TEST_F(ScriptRuntimeTest, SavedListsAndMapsComeBack) {
    auto list = runtime::Array::make({Value(1.5), Value("two"), Value(true)});
    auto map = runtime::Map::makeStringMap();
    map->set(Value("hull"), Value(30));
    map->set(Value("names"), Value(runtime::Array::make({Value("a")})));
    script->setGameAttribute("Weapons", Value(list));
    script->setGameAttribute("Ship", Value(map));
    script->setGameAttribute("Score", Value(42));

    std::vector<bool> saved;
    // The callback runs once with true, after the write has been flushed.
    script->saveGame("mySave", [&](bool ok) { saved.push_back(ok); });
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_TRUE(sc.traced("FLUSHED"));
    EXPECT_TRUE(sc.traced("Saved Game: mySave"));

    // Each attribute is overwritten with a different kind of value, so the load must replace all
    // three.
    script->setGameAttribute("Weapons", Value());
    script->setGameAttribute("Ship", Value(0));
    script->setGameAttribute("Score", Value(1));
    std::vector<bool> loaded;
    script->loadGame("mySave", [&](bool ok) { loaded.push_back(ok); });
    EXPECT_EQ(loaded, std::vector<bool>{true});
    EXPECT_TRUE(sc.traced("Loaded Save: mySave"));
    // Each loaded entry is traced as its name and value.
    EXPECT_TRUE(sc.traced("Score - 42"));

    auto l = script->getGameAttribute("Weapons").asArray();
    ASSERT_TRUE(l);
    ASSERT_EQ(l->length(), 3);
    EXPECT_EQ(l->get(0), Value(1.5));
    EXPECT_EQ(l->get(1), Value("two"));
    EXPECT_EQ(l->get(2), Value(true));
    auto m = script->getGameAttribute("Ship").asMap();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->get(Value("hull")), Value(30));
    ASSERT_TRUE(m->get(Value("names")).asArray());
    EXPECT_EQ(m->get(Value("names")).asArray()->get(0), Value("a"));
    EXPECT_EQ(script->getGameAttribute("Score"), Value(42));
}

// A save that does not parse must fail the load and leave every game attribute as it was.
TEST_F(ScriptRuntimeTest, ACorruptSaveLoadsAsFailureAndChangesNothing) {
    script->setGameAttribute("Score", Value(7));
    {
        std::ofstream out(platform::SaveFiles::pathFor("mySave"), std::ios::binary);
        out << "o5:Scorei9";  // truncated
    }
    std::vector<bool> loaded;
    script->loadGame("mySave", [&](bool ok) { loaded.push_back(ok); });
    EXPECT_EQ(loaded, std::vector<bool>{false});
    // The trace names the file's path and must carry a non-empty reason after it.
    const std::string head = "Could not unserialize SharedObject " + platform::SaveFiles::pathFor("mySave") + ": ";
    bool named = false;
    for (const std::string& line : sc.traces()) named = named || (line.starts_with(head) && line.size() > head.size());
    EXPECT_TRUE(named);
    EXPECT_FALSE(sc.traced("Loaded Save: mySave"));
    EXPECT_EQ(script->getGameAttribute("Score"), Value(7));
}

// The menu saves right after the title's failed load: the player's unreadable file is kept
// beside the save, byte for byte, and never replaced by a later unreadable one.
TEST_F(ScriptRuntimeTest, AnUnreadableSaveIsMovedAsideBeforeTheFirstSave) {
    // A good save made first gives readable bytes that the "cut in half" case truncates.
    script->setGameAttribute("Score", Value(42));
    script->saveGame("mySave");
    const std::string path = platform::SaveFiles::pathFor("mySave");
    const std::string readable = readBytes(path);
    // A fixed seed makes the random-bytes case the same on every run.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = char(random());
    const struct {
        const char* what;
        std::string bytes;
    } broken[] = {
        {"empty", ""},
        {"cut in half", readable.substr(0, readable.size() / 2)},
        {"huge string", "oy1:ay2000000000:" + std::string(1 << 20, 'x') + "g"},
        {"deep nesting", "oy1:a" + std::string(5000, 'l')},
        {"random bytes", noise},
    };
    std::vector<std::string> kept;
    // Each case writes a broken file, loads it, which fails, then saves. The save must move the
    // broken file aside first.
    for (const auto& c : broken) {
        { std::ofstream(path, std::ios::binary) << c.bytes; }
        std::vector<bool> results;
        script->loadGame("mySave", [&](bool ok) { results.push_back(ok); });
        sc.clearTraces();
        script->saveGame("mySave", [&](bool ok) { results.push_back(ok); });
        EXPECT_EQ(results, (std::vector<bool>{false, true})) << c.what;
        // The first file kept is named ".unreadable"; the ones after get ".1", ".2" and so on, so
        // no earlier kept file is overwritten.
        const std::string aside = path + ".unreadable" + (kept.empty() ? "" : "." + std::to_string(kept.size()));
        EXPECT_TRUE(sc.traced("Kept the unreadable save " + path + " as " + aside)) << c.what;
        EXPECT_EQ(readBytes(aside), c.bytes) << c.what;
        kept.push_back(aside);
        results.clear();
        // The fresh save written after the move must load.
        script->loadGame("mySave", [&](bool ok) { results.push_back(ok); });
        EXPECT_EQ(results, std::vector<bool>{true}) << c.what;
    }
    // After every case has run, each aside file still holds its own broken bytes.
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(readBytes(kept[i]), broken[i].bytes) << broken[i].what;

    // A readable save is replaced as usual; nothing more is moved.
    sc.clearTraces();
    // The file is now readable, so two saves replace it in place and no further aside file
    // appears.
    script->saveGame("mySave");
    script->saveGame("mySave");
    for (const std::string& line : sc.traces()) EXPECT_FALSE(line.starts_with("Kept the unreadable save")) << line;
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable." + std::to_string(kept.size())));
}

// A save that was never written loads as success, leaves set attributes alone and keeps values
// from the game description; an unknown name stays null.
TEST_F(ScriptRuntimeTest, AMissingSaveLoadsAsSuccessWithNoEntries) {
    script->setGameAttribute("Score", Value(7));
    std::vector<bool> loaded;
    script->loadGame("neverSaved", [&](bool ok) { loaded.push_back(ok); });
    EXPECT_EQ(loaded, std::vector<bool>{true});
    EXPECT_EQ(script->getGameAttribute("Score"), Value(7));
    EXPECT_EQ(script->getGameAttribute("Pilot"), Value("Ada"));  // from the game description
    EXPECT_TRUE(script->getGameAttribute("Unknown").isNull());
}

TEST_F(ScriptRuntimeTest, AFailedWriteCallsBackOnceWithFalse) {
    // A plain file sits where the save folder should be, so the write fails.
    platform::SaveFiles::folderOverride = sc.saveFolder() + "/file";
    { std::ofstream(sc.saveFolder() + "/file") << "x"; }  // a file where the folder should be
    std::vector<bool> saved;
    script->saveGame("mySave", [&](bool ok) { saved.push_back(ok); });
    EXPECT_EQ(saved, std::vector<bool>{false});
    bool reported = false;
    for (const auto& t : sc.traces()) reported |= t.rfind("Error: Failed to save - mySave - ", 0) == 0;
    EXPECT_TRUE(reported);
}

// ---- Listeners ----

TEST_F(ScriptRuntimeTest, ListenersLandInTheOwnersLists) {
    auto other = makeActor(5);
    models::Actor::Args args;
    args.engine = &engine;
    args.ID = 6;
    auto own = std::make_shared<TyingActor>(args);
    // An actor script owned by `own`; its listeners tie to that actor.
    auto mover = std::make_shared<Mover>(0, own.get(), &engine);

    // With no actor given, a scene script's listener goes into the engine's own list.
    script->addWhenUpdatedListener(nullptr, [](double, auto&) {});
    EXPECT_EQ(engine.whenUpdatedListeners.length(), 1);
    // An actor script with no actor given falls back to its owner's list.
    mover->addWhenUpdatedListener(nullptr, [](double, auto&) {});
    EXPECT_EQ(own->whenUpdatedListeners.length(), 1);
    // These three, and the one above, each leave a record with own, which makes the four records
    // checked below.
    mover->addWhenUpdatedListener(other.get(), [](double, auto&) {});
    mover->addCollisionListener(other.get(), [](models::actor::Collision*, auto&) {});
    mover->addCollisionListener(other.get(), [](models::actor::Collision*, auto&) {});
    EXPECT_EQ(other->collisionListenerCount, 2);

    // Tied: the calling actor's end takes them out of the other actor's lists.
    EXPECT_EQ(own->records.size(), 4u);
    // Ending own removes the listeners it tied into the other actor's lists.
    own->endLife();
    EXPECT_EQ(other->whenUpdatedListeners.length(), 0);
    EXPECT_EQ(other->collisionListeners.length(), 0);

    sc.clearTraces();
    auto b = std::make_shared<Behavior>(Value(), &engine, 1, "Toy", "scripts.Toy", true, false, Behavior::AttributeMap(),
                                        "scene", false);
    // A wrapper lets the error trace name the behaviour's class.
    script->wrapper = b.get();
    // A collision listener on a null actor is refused, traced, and gives nullptr.
    EXPECT_EQ(script->addCollisionListener(nullptr, [](models::actor::Collision*, auto&) {}), nullptr);
    EXPECT_TRUE(sc.traced("Error in scripts.Toy: Cannot add listener function to null actor."));
    script->addActorEntersRegionListener(nullptr, [](models::Actor*, auto&) {});
    EXPECT_TRUE(sc.traced("Error in scripts.Toy: Cannot add listener function to null region."));
    script->wrapper = nullptr;

    // A scene collision listener for groups 3 and 5 creates an entry for both groups; the listener
    // itself is stored only under 3 then 5.
    script->addSceneCollisionListener(3, 5, [](models::actor::Collision*, auto&) {});
    ASSERT_TRUE(engine.collisionListeners.contains(5));
    EXPECT_EQ(engine.collisionListeners.find(5)->size(), 0u);
    EXPECT_EQ(engine.collisionListeners.find(3)->at(5).length(), 1);

    script->addKeyStateListener("up", [](bool, bool, auto&) {});
    // Listeners for the same key pile up in one list, and any key listener sets the engine's flag.
    script->addKeyStateListener("up", [](bool, bool, auto&) {});
    EXPECT_TRUE(engine.hasKeyPressedListeners);
    EXPECT_EQ(engine.whenKeyPressedListeners.at("up").length(), 2);
}

TEST_F(ScriptRuntimeTest, PropertyListenersWalkByTheEngineRule) {
    std::vector<std::string> log;
    script->propertyChangeListeners.set("_a", std::make_shared<Script::PropertyListeners>());
    // An empty list set in advance must not fail when a change is reported.
    script->propertyChanged("_a", Value(1));  // nothing before the first listener is added
    std::string key2 = "_b";
    Script::PropertyListenerRef both;
    // Passing key2 also registers this listener under "_b"; removing it through l takes it out of
    // both lists, as the "_b" check shows.
    both = script->addPropertyChangeListener("_a", &key2, [&](const Value& v, Script::PropertyListeners& l) {
        log.push_back("both " + v.text());
        l.remove(both);
    });
    script->addPropertyChangeListener("_a", nullptr, [&](const Value& v, auto&) { log.push_back("next " + v.text()); });
    // The throw is traced with its message; the two listeners before it have already run.
    script->addPropertyChangeListener("_a", nullptr, [&](const Value&, auto&) { throw runtime::TextError("bad"); });
    script->propertyChanged("_a", Value(2));
    EXPECT_EQ(log, (std::vector<std::string>{"both 2", "next 2"}));
    EXPECT_TRUE(sc.traced("bad"));
    EXPECT_EQ((*script->propertyChangeListeners.find("_b"))->length(), 0);
    EXPECT_TRUE(script->equalityPairs.empty());
}

// ---- Value helpers ----

TEST_F(ScriptRuntimeTest, ValueHelpers) {
    // Only 1, true or the exact text "true" count as true; 2 and "false" do not.
    EXPECT_TRUE(Script::asBoolean(Value(1)));
    EXPECT_TRUE(Script::asBoolean(Value(true)));
    EXPECT_TRUE(Script::asBoolean(Value("true")));
    EXPECT_FALSE(Script::asBoolean(Value(2)));
    EXPECT_FALSE(Script::asBoolean(Value("false")));
    EXPECT_FALSE(Script::asBoolean(Value()));
    EXPECT_EQ(Script::asNumber(Value("3.5")), 3.5);
    EXPECT_EQ(Script::asNumber(Value(true)), 1);
    EXPECT_EQ(Script::asNumber(Value(runtime::Array::make())), 0);
    EXPECT_TRUE(Script::sameAs(Value(), Value()));
    auto a = makeActor(1), b = makeActor(2);
    EXPECT_FALSE(Script::sameAs(Value(std::shared_ptr<models::Actor>(a)), Value(std::shared_ptr<models::Actor>(b))));
    // The first value is compared with each of the rest, and 3 equals 3.0.
    EXPECT_TRUE(Script::sameAsAny(Value(3), Value("x"), Value(3.0)));
    EXPECT_TRUE(Script::strCompareBefore(Value("ab"), Value("abc")));
    // Null sorts before any text.
    EXPECT_TRUE(Script::strCompareBefore(Value(), Value("a")));
    EXPECT_TRUE(Script::strCompare(Value("b"), Value("a"), 1));
    bool low = false, high = false;
    for (int i = 0; i < 200; ++i) {
        // The bounds may come in either order, and both ends are reachable in 200 draws.
        int r = Script::randomInt(5, 1);
        ASSERT_TRUE(r >= 1 && r <= 5);
        low |= r == 1;
        high |= r == 5;
        // Fractional bounds are truncated, so 2.9 and 2.1 both become 2.
        EXPECT_EQ(Script::randomInt(2.9, 2.1), 2);
    }
    EXPECT_TRUE(low && high);
}

// ---- Number tweens and platform-service listeners ----

TEST_F(ScriptRuntimeTest, TweenNumberMovesANumberAttributeAndALaterOneReplacesIt) {
    auto toy = std::make_shared<Toy>(0, &engine);
    // The class's name map lets tweenNumber accept a display name.
    toy->nameMap = &Toy::scriptClass().nameMap;
    toy->_Speed = 1;
    toy->tweenNumber("Speed", 5, 1.0);  // by display name
    // 50 steps is half of the 1 s tween, so Speed has gone from 1 to about 3.
    sc.step(50);
    EXPECT_NEAR(toy->_Speed, 3, 0.1);
    // The new tween replaces the old one and starts from the current value, about 3. After 0.25 s
    // of its 0.5 s it is near 1.5, and after it finishes it rests at exactly 0.
    toy->tweenNumber("_Speed", 0, 0.5);  // by field name, from where it stands
    sc.step(25);
    EXPECT_NEAR(toy->_Speed, 1.5, 0.1);
    sc.step(40);
    EXPECT_EQ(toy->_Speed, 0);

    // A text attribute or an unknown name is traced and left untouched.
    toy->tweenNumber("Label", 2);  // text: left alone
    toy->tweenNumber("Nothing", 2);
    EXPECT_EQ(toy->_Label, "none");
    EXPECT_TRUE(sc.traced("tweenNumber: Label is not a number"));
    EXPECT_TRUE(sc.traced("tweenNumber: Nothing is not a number"));
    // A script that goes away takes its tween with it.
    toy->tweenNumber("Speed", 9, 1.0);
    // Stepping after the script is freed must not touch it.
    toy.reset();
    sc.step(120);
}

TEST_F(ScriptRuntimeTest, PlatformServiceListenersRegisterUntilTheNextSceneLoad) {
    using event::EventMaster;
    using event::TessarkEvent;
    int ads = 0;
    std::vector<std::string> texts;
    script->addMobileAdListener(TessarkEvent::AD_LOADED, [&] { ++ads; });
    script->addGameCenterListener(TessarkEvent::GAME_CENTER_SCORE, [&](const std::string& t) { texts.push_back(t); });
    script->addMobileKeyboardListener(TessarkEvent::KEYBOARD_DONE, [&](const std::string& t) { texts.push_back(t); });
    // Each add puts one listener on the engine, in call order, with its service kind and event
    // code.
    ASSERT_EQ(engine.nativeListeners.size(), 3u);
    struct Row {
        int kind, code;
    } rows[] = {{EventMaster::TYPE_ADS, TessarkEvent::AD_LOADED},
                {EventMaster::TYPE_GAMECENTER, TessarkEvent::GAME_CENTER_SCORE},
                {EventMaster::TYPE_KEYBOARD, TessarkEvent::KEYBOARD_DONE}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.nativeListeners[i]->metaType, rows[i].kind);
        EXPECT_EQ(engine.nativeListeners[i]->type, rows[i].code);
    }
    // Nothing here feeds the queue; were a service to, the handlers get its events.
    sc.step(5);
    EXPECT_EQ(ads, 0);
    EXPECT_TRUE(Engine::events.eventTable[EventMaster::TYPE_ADS].empty());
    // Events are queued by hand and delivered by calling checkEvents directly.
    Engine::events.addAdEvent(std::make_shared<TessarkEvent>(TessarkEvent::AD_LOADED));
    Engine::events.addGameCenterEvent(std::make_shared<TessarkEvent>(TessarkEvent::GAME_CENTER_SCORE, "42"));
    for (auto& l : engine.nativeListeners) l->checkEvents(Engine::events);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(texts, std::vector<std::string>{"42"});
    // The queue is static, so it is cleared to keep these events out of later tests.
    Engine::events.clear();

    // A scene switch made during the start's transition may not take, so the loop waits for the
    // transition to end.
    for (int i = 0; i < 300 && engine.isTransitioning(); ++i) sc.step();
    engine.switchScene(1);
    sc.step();
    ASSERT_EQ(engine.scene->ID, 1);
    // Loading another scene drops every platform-service listener.
    EXPECT_TRUE(engine.nativeListeners.empty());
}

// Without a window the flag alone switches; "leave" always ends full screen.
TEST_F(ScriptRuntimeTest, FullScreenToggleTakesTheLeaveArgument) {
    engine.isFullScreen = false;
    script->toggleFullScreen();
    EXPECT_TRUE(engine.isFullScreen);
    // With true passed, the call leaves full screen even when it is already off; false flips the
    // flag.
    engine.toggleFullscreen(true);
    EXPECT_FALSE(engine.isFullScreen);
    engine.toggleFullscreen(true);
    EXPECT_FALSE(engine.isFullScreen);
    engine.toggleFullscreen(false);
    EXPECT_TRUE(engine.isFullScreen);
}

}  // namespace behaviortest

namespace behaviortest {

// Numbers a save or a script may hold where whole numbers are made: each call is defined
// (the sanitizer build checks the conversions) and gives the int range's own answer.
TEST_F(ScriptRuntimeTest, NumbersThatAreNotNumbersMakeDefinedWholeNumbers) {
    // NaN becomes 0, infinities and out-of-range values clamp to the int limits, and -2.5
    // truncates to -2 or floors to -3.
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double v;
        int trunc, floor;
    } cases[] = {{nan, 0, 0},           {inf, INT_MAX, INT_MAX},    {-inf, INT_MIN, INT_MIN},
                 {1e308, INT_MAX, INT_MAX}, {-1e308, INT_MIN, INT_MIN}, {-2.5, -2, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(script->randomInt(c.v, c.v), c.trunc);
        // The value is divided by 1000 so the timer, read back truncated, equals the row's trunc.
        engine.shakeScreen(1, c.v / 1000);
        EXPECT_EQ(engine.shakeTimer, c.trunc);
        script->setOffscreenTolerance(c.v, -c.v, c.v, -c.v);
        EXPECT_EQ(engine.paddingTop, c.trunc);
        EXPECT_EQ(engine.paddingBottom, c.trunc);
        // Scaling by the 32-wide tile makes the tile index the value's floor: -2.5 × 32 = -80 lies
        // in tile -3.
        EXPECT_EQ(tessark::behavior::tiles::getTilePosition(0, c.v * 32, 32, 32), c.floor);
    }
}

// A game attribute that holds a list or a map where a number is read reads as 0 and is
// traced once, by its name, however often it is read.
TEST_F(ScriptRuntimeTest, AGameAttributeThatIsNotANumberIsNamedOnce) {
    runtime::MapRef map = runtime::Map::makeStringMap();
    map->set(Value("a"), Value(1));
    script->setGameAttribute("x of ship", Value(map));
    script->setGameAttribute("y of ship", Value(runtime::Array::make({Value(1)})));
    script->setGameAttribute("score", Value("12"));
    // Collects the traces made inside this scope, so the count below covers only the reads in the
    // loop.
    runtime::TraceCapture traces;
    for (int step = 0; step < 100; ++step) {
        // Read 100 times, but each non-number attribute is traced just once; text that parses
        // reads as its number, and an unset name reads as 0 with no trace.
        EXPECT_EQ(script->getGameAttributeNumber("x of ship"), 0);
        EXPECT_EQ(script->getGameAttributeNumber("y of ship"), 0);
        EXPECT_EQ(script->getGameAttributeNumber("score"), 12);
        EXPECT_EQ(script->getGameAttributeNumber("unset"), 0);
    }
    EXPECT_EQ(traces.texts(), (std::vector<std::string>{"Game attribute \"x of ship\": {a => 1} is not a number!",
                                                        "Game attribute \"y of ship\": [1] is not a number!"}));
}

}  // namespace behaviortest
