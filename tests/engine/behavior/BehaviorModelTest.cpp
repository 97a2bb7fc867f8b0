/*
 * Checks how a behaviour turns its stored attributes into typed fields on a freshly made script,
 * and how BehaviorManager and SceneScript find, enable, disable and message behaviours by name.
 * Each test builds Behavior objects through the fixture helpers. It calls initScript or
 * initScripts to create the script and apply attributes. It then reads the fields of the resulting
 * Toy, Quiet or SceneScript, or the traces the Scenario collected. Toy's static failingInits
 * counter makes the next inits throw, and SetUp resets it to 0 so no failure leaks between tests.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "ToyScripts.h"
#include "engine/behavior/Attribute.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/SceneScript.h"
#include "engine/data/Data.h"
#include "runtime/Map.h"
#include "support/Scenario.h"

namespace behaviortest {

using runtime::Value;

namespace {

// Holds a Scenario named "behavior" whose engine every Behavior made here points at, so scene
// lookups and traces go through it.
class BehaviorModelTest : public ::testing::Test {
protected:
    testsupport::Scenario sc{"behavior"};
    Engine& engine = sc.engine();

    void SetUp() override {
        // Toy classes must be registered before any behaviour names "scripts.Toy" or another toy
        // class, or initScript would fall back to a plain SceneScript.
        registerToyScripts();
        Toy::failingInits = 0;
        // Resources 40 and 41 are a font and a sound, so the rows below can test a resource ID of
        // the right kind against one of the wrong kind.
        auto& res = Data::get()->resources;
        res[40] = std::make_shared<models::Font>(40, 0, "Face", false);
        res[41] = std::make_shared<models::Sound>(41, "Boom", false, false, 0, 1, "effect");
    }

    // Uses one string as both field and display name, so each test picks the name its conversion
    // reads; the default value is null.
    static std::shared_ptr<Attribute> attr(const std::string& field, const std::string& type, Value v) {
        return std::make_shared<Attribute>(1, field, field, std::move(v), type, Value(), false);
    }
    std::shared_ptr<Behavior> behavior(const std::string& name, const std::string& cls,
                                       std::vector<std::shared_ptr<Attribute>> attrs = {}) {
        Behavior::AttributeMap m;
        // Attributes are keyed "0", "1", … in the order given; only the values matter to the
        // script, the keys only need to differ.
        int key = 0;
        for (auto& a : attrs) m.set(std::to_string(key++), a);
        return std::make_shared<Behavior>(Value(), &engine, 1, name, cls, true, false, std::move(m), "scene", false);
    }
    // The cast holds only when the behaviour's class resolved to scripts.Toy and initScript ran;
    // any other script makes this undefined.
    Toy& toyOf(Behavior& b) { return static_cast<Toy&>(*b.script); }
};

}  // namespace

// Each row stores one raw value under one attribute type and names the typed value the script
// field should get. For color, the expected values show the parts packed with the fourth as the
// top byte: "10,20,30" gives 0x0A,0x14,0x1E with a zero top byte, and an empty string gives only
// 0xFF at the top.
TEST_F(BehaviorModelTest, AttributesConvertByTypeIntoTypedFields) {
    auto font = Data::get()->resources[40];
    auto sound = Data::get()->resources[41];
    struct Row {
        const char* display;
        const char* type;
        Value stored;
        Value expected;
    } rows[] = {
        {"Count", "int", Value("12abc"), Value(12)},
        {"Count", "int", Value("none"), Value(0)},  // no integer: the field gets 0 from null
        {"Speed", "number", Value("2.5"), Value(2.5)},
        {"On", "boolean", Value("true"), Value(true)},
        {"On", "boolean", Value("True"), Value(false)},
        {"Tint", "color", Value("255,0,0,255"), Value(std::int32_t(0xFFFF0000u))},
        {"Tint", "color", Value(""), Value(std::int32_t(0xFF000000u))},
        {"Tint", "color", Value("10,20,30"), Value(std::int32_t(0x000A141E))},
        {"Label", "text", Value("hi"), Value("hi")},
        {"Key", "control", Value("esc"), Value("esc")},
        {"Boom", "sound", Value("41"), Value(sound)},
        {"Boom", "sound", Value("40"), Value()},  // a font is no sound
        {"Boom", "sound", Value("null"), Value()},
        {"Face", "font", Value("40"), Value(font)},
        {"Kind", "actortype", Value("41"), Value()},
    };
    for (const Row& r : rows) {
        auto b = behavior("Toy", "scripts.Toy", {attr(r.display, r.type, r.stored)});
        b->initScript();
        // The field read is "_" plus the name, because attr gave the attribute that name as its
        // field.
        Value got = b->script->getField(std::string("_") + r.display);
        // Resources compare by identity; plain values compare by equality.
        EXPECT_TRUE(Value::identical(got, r.expected) || got == r.expected)
            << r.type << " " << r.stored.text() << " gave " << got.text();
    }
}

TEST_F(BehaviorModelTest, ListsAndMapsAreCopiedPerInstance) {
    auto shared = runtime::Array::make({Value(1), Value(2)});
    auto table = runtime::Map::makeStringMap();
    table->set(Value("k"), Value(3));
    auto a = behavior("A", "scripts.Toy", {attr("Items", "list", Value(shared)), attr("Table", "map", Value(table))});
    auto b = behavior("B", "scripts.Toy", {attr("Items", "list", Value(shared)), attr("Table", "map", Value(table))});
    // An empty string for a list and a null for a map still give the script an empty container,
    // not a null one.
    auto c = behavior("C", "scripts.Toy", {attr("Items", "list", Value("")), attr("Table", "map", Value())});
    a->initScript();
    b->initScript();
    c->initScript();
    ASSERT_TRUE(toyOf(*a)._Items && toyOf(*b)._Items);
    // Each instance gets its own copy, so a push on A's list must leave B's and the shared source
    // at two items.
    EXPECT_NE(toyOf(*a)._Items, toyOf(*b)._Items);
    EXPECT_NE(toyOf(*a)._Items, shared);
    EXPECT_EQ(toyOf(*a)._Items->length(), 2);
    toyOf(*a)._Items->push(Value(9));
    EXPECT_EQ(toyOf(*b)._Items->length(), 2);
    EXPECT_NE(toyOf(*a)._Table, table);
    EXPECT_EQ(toyOf(*a)._Table->get(Value("k")), Value(3));
    ASSERT_TRUE(toyOf(*c)._Items && toyOf(*c)._Table);
    EXPECT_EQ(toyOf(*c)._Items->length(), 0);
    EXPECT_EQ(toyOf(*c)._Table->count(), 0);
}

TEST_F(BehaviorModelTest, AnUnknownFieldIsTracedAndTheOthersAreStillSet) {
    auto b = behavior("Toy", "scripts.Toy",
                      {attr("Count", "int", Value("4")), attr("f", "text", Value("x")), attr("Label", "text", Value("y"))});
    // The bad attribute "f" is traced but does not stop the attributes around it from being set.
    b->initScript();
    EXPECT_TRUE(sc.traced("Could not init attribute: f - Invalid field:f"));
    EXPECT_EQ(toyOf(*b)._Count, 4);
    EXPECT_EQ(toyOf(*b)._Label, "y");
    // After init, the script points back to the behaviour that owns it.
    EXPECT_EQ(toyOf(*b).wrapper, b.get());
    // Only a known display name gains the "_" prefix; an unknown name is returned unchanged.
    EXPECT_EQ(toyOf(*b).toInternalName("Count"), "_Count");
    EXPECT_EQ(toyOf(*b).toInternalName("Other"), "Other");
}

TEST_F(BehaviorModelTest, AnUnknownClassGetsAPlainSceneScript) {
    auto b = behavior("Lost", "scripts.Nowhere");
    // The class is looked up when the behaviour is built, so an unknown name already leaves cls
    // null before init.
    EXPECT_EQ(b->cls, nullptr);
    b->initScript();
    EXPECT_TRUE(sc.traced("Could not init Behavior: Lost with scripts.Nowhere"));
    ASSERT_TRUE(b->script);
    // The fallback script has no wrapper, so it cannot reach the behaviour that failed.
    EXPECT_EQ(b->script->className(), "com.tessark.behavior.SceneScript");
    EXPECT_EQ(b->script->wrapper, nullptr);
}

TEST_F(BehaviorModelTest, AnInitThatThrowsRunsAgainOnTheNextEnable) {
    BehaviorManager m;
    auto b = behavior("Toy", "scripts.Toy");
    m.add(b);
    // The next single init throws, so initScripts traces the error and leaves scriptInit false.
    Toy::failingInits = 1;
    m.initScripts();
    EXPECT_TRUE(sc.traced("Error in when created for behavior: Toy"));
    EXPECT_TRUE(sc.traced("init failed"));
    EXPECT_FALSE(b->script->scriptInit);

    m.disableBehavior("Toy");
    m.enableBehavior("Toy");
    EXPECT_TRUE(b->script->scriptInit);
    // Enabling again reruns the failed init, so the count includes the one that threw.
    EXPECT_EQ(toyOf(*b).inits, 2);
    m.disableBehavior("Toy");
    // Once scriptInit is true, a disable and enable pair does not call init again.
    m.enableBehavior("Toy");  // init ran: only the flag changes
    EXPECT_EQ(toyOf(*b).inits, 2);
    EXPECT_TRUE(m.isBehaviorEnabled("Toy"));
}

TEST_F(BehaviorModelTest, ADisabledBehaviourGetsItsScriptButNoInit) {
    BehaviorManager m;
    auto b = behavior("Toy", "scripts.Toy", {attr("Count", "int", Value("7"))});
    b->enabled = false;
    m.add(b);
    // Attributes are applied even while disabled; only the init is held back until enableBehavior.
    m.initScripts();
    EXPECT_EQ(toyOf(*b)._Count, 7);
    EXPECT_EQ(toyOf(*b).inits, 0);
    EXPECT_FALSE(b->script->scriptInit);
    m.enableBehavior("Toy");
    EXPECT_EQ(toyOf(*b).inits, 1);
}

TEST_F(BehaviorModelTest, MessagesReachEnabledBehavioursByName) {
    BehaviorManager m;
    auto first = behavior("First", "scripts.Toy", {attr("Count", "int", Value("1"))});
    auto quiet = behavior("Quiet", "scripts.Quiet");
    auto third = behavior("Third", "scripts.Toy", {attr("Count", "int", Value("3"))});
    auto off = behavior("Off", "scripts.Toy", {attr("Count", "int", Value("100"))});
    // Insertion order sets the order of the shout: First, Quiet, Third, Off.
    for (auto& b : {first, quiet, third, off}) m.add(b);
    m.initScripts();
    m.disableBehavior("Off");
    auto args = runtime::Array::make({Value(10)});

    // The last behaviour with the method gives the result; one without it is forwarded the message.
    EXPECT_EQ(m.call("_customEvent_ping", args), Value(13));
    EXPECT_EQ(static_cast<Quiet&>(*quiet->script).forwarded, std::vector<std::string>{"_customEvent_ping"});
    EXPECT_EQ(m.call2("First", "_customEvent_ping", args), Value(11));
    // A named call to a disabled or unknown behaviour gives null, not an error.
    EXPECT_TRUE(m.call2("Off", "_customEvent_ping", args).isNull());
    EXPECT_TRUE(m.call2("Nobody", "_customEvent_ping", args).isNull());

    // A throwing method is forwarded, untraced, and the shout goes on.
    sc.clearTraces();
    // fail throws in each Toy. The throw is handed to the script's forwarding path instead of
    // being traced, so both enabled Toys record it and the disabled one does not.
    EXPECT_TRUE(m.call("_customEvent_fail", nullptr).isNull());
    EXPECT_EQ(toyOf(*first).forwarded, std::vector<std::string>{"_customEvent_fail"});
    EXPECT_EQ(toyOf(*third).forwarded, std::vector<std::string>{"_customEvent_fail"});
    EXPECT_TRUE(toyOf(*off).forwarded.empty());
    EXPECT_TRUE(sc.traces().empty());

    m.destroy();
    // destroy empties the manager, so a later shout finds no receiver and gives null.
    EXPECT_FALSE(m.hasBehavior("First"));
    EXPECT_TRUE(m.call("_customEvent_ping", args).isNull());
}

TEST_F(BehaviorModelTest, TheScenesBehavioursAnswerAScript) {
    auto late = behavior("Late", "scripts.Toy");
    auto first = behavior("First", "scripts.Toy", {attr("Count", "int", Value("1"))});
    auto third = behavior("Third", "scripts.Toy", {attr("Count", "int", Value("3"))});
    for (auto& b : {late, first, third}) engine.behaviors->add(b);
    // Late is added first, so it takes the one failing init, while First and Third start normally.
    Toy::failingInits = 1;  // Late's start throws
    engine.behaviors->initScripts();
    auto script = std::make_shared<SceneScript>(&engine);
    auto args = runtime::Array::make({Value(10)});

    EXPECT_EQ(script->shoutToScene("_customEvent_ping", args), Value(13));  // the last answer
    EXPECT_EQ(script->sayToScene("First", "_customEvent_ping", args), Value(11));
    script->disableBehaviorForScene("Third");
    EXPECT_FALSE(script->isBehaviorEnabledForScene("Third"));
    EXPECT_TRUE(script->sayToScene("Third", "_customEvent_ping", args).isNull());
    // With Third disabled, First's 11 is the last answer left.
    EXPECT_EQ(script->shoutToScene("_customEvent_ping", args), Value(11));

    // A start that threw runs again when the behaviour is enabled again.
    EXPECT_FALSE(late->script->scriptInit);
    script->disableBehaviorForScene("Late");
    script->enableBehaviorForScene("Late");
    EXPECT_TRUE(late->script->scriptInit);
    EXPECT_EQ(toyOf(*late).inits, 2);

    // Writes use the "_" field name; the read below shows that the display name also works for
    // reads.
    script->setValueForScene("First", "_Speed", Value(2.5));
    EXPECT_EQ(script->getValueForScene("First", "Speed"), Value(2.5));
}

TEST_F(BehaviorModelTest, AttributesByNameThroughTheManager) {
    BehaviorManager m;
    auto b = behavior("Toy", "scripts.Toy");
    m.add(b);
    m.initScripts();
    m.setAttribute("Toy", "_Speed", Value(4.5));
    EXPECT_EQ(toyOf(*b)._Speed, 4.5);
    EXPECT_EQ(m.getAttribute("Toy", "Speed"), Value(4.5));  // display names are accepted on reads
    // Writes accept only field names, so the display name throws instead of being traced.
    EXPECT_THROW(m.setAttribute("Toy", "Speed", Value(1)), runtime::TextError);
    EXPECT_TRUE(m.getAttribute("Toy", "Nope").isNull());
    EXPECT_TRUE(sc.traced("Get Warning: Attribute Nope does not exist for Toy"));
    // An unknown behaviour on a write is traced as a warning and nothing throws.
    m.setAttribute("Ghost", "_Speed", Value(1));
    EXPECT_TRUE(sc.traced("Warning: Behavior does not exist - Ghost"));
}

// A scene attribute is stored as the scene's ID and reaches the script as the scene.
TEST_F(BehaviorModelTest, SceneAttributesArriveAsTheScene) {
    const auto& scenes = engine.getScenes();
    ASSERT_TRUE(scenes.count(1));
    struct Row {
        Value stored;
        models::Scene* expected;
    } rows[] = {
        {Value("1"), scenes.at(1).get()},
        {Value(0), scenes.at(0).get()},
        {Value("7"), nullptr},  // no such scene
        {Value(), nullptr},
    };
    // The ID may be stored as text or as a number; an ID with no scene, or a null, leaves the
    // field null.
    for (const Row& r : rows) {
        auto b = behavior("Toy", "scripts.Toy", {attr("Stage", "scene", r.stored)});
        b->initScript();
        EXPECT_EQ(toyOf(*b)._Stage, r.expected) << r.stored.text();
    }
    auto b = behavior("Toy", "scripts.Toy", {attr("Stage", "scene", Value("1"))});
    b->initScript();
    // getField gives back the scene's ID rather than the scene object the typed field holds.
    EXPECT_EQ(b->script->getField("_Stage"), Value(1));
}

TEST_F(BehaviorModelTest, ScriptClassesPublishTheirAttributesAndEvents) {
    // The registry publishes each class's attributes and events without creating a script.
    const ScriptClass* c = ScriptRegistry::find("scripts.Mover");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->actorScript);
    ASSERT_EQ(c->attributes.size(), 1u);
    EXPECT_EQ(c->attributes[0].fieldName, "_Leftspeed");
    // The field name is the display name with its space removed and "_" put in front.
    EXPECT_EQ(c->attributes[0].displayName, "Left speed");
    EXPECT_EQ(c->attributes[0].type, "number");
    const ScriptClass* toy = ScriptRegistry::find("scripts.Toy");
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->events, (std::vector<std::string>{"ping", "fail"}));
    EXPECT_EQ(toy->attributes[4].type, "color");
    EXPECT_EQ(toy->attributes[11].type, "actorgroup");
    EXPECT_EQ(toy->attributes[13].type, "scene");
    // An underscore inside the name is dropped as well before the "_" prefix is added.
    EXPECT_EQ(attributeFieldName("med_max"), "_medmax");
}

}  // namespace behaviortest
