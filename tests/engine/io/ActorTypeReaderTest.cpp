/*
 * Checks how ActorTypeReader turns an actor element into an ActorType: the body type and gravity
 * flags, fields that read leniently, the behaviour map with its event behaviour, lists built from
 * order attributes, nested values of each kind, and body numbers that are never left as NaN. The
 * fixture wraps the given attributes and snippet elements into an actor document and reads it as
 * type 5 in atlas 2, named Enemy. It keeps the parsed document in a member for as long as the
 * returned node is used. The static readers readList and readBehavior are called on bare parsed
 * elements.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/behavior/BehaviorInstance.h"
#include "engine/data/DataTestSupport.h"
#include "engine/io/ActorTypeReader.h"
#include "physics/dynamics/PhysBodyDef.h"
#include "runtime/Trace.h"

using namespace tessark;
using namespace tessark::io;
using namespace tessark::models::actor;
using runtime::Value;

namespace {

class ActorTypeReading : public datatest::DataTest {
protected:
    std::shared_ptr<XmlDocument> doc;
    // The actor element always gets a snippets child, empty when no snippets are given; ID 5 and
    // atlas 2 come back as ID and atlasID.
    std::shared_ptr<ActorType> read(const std::string& attributes, const std::string& snippets = "") {
        doc = XmlDocument::parse("<actor " + attributes + "><snippets>" + snippets + "</snippets></actor>", "actor");
        return std::static_pointer_cast<ActorType>(ActorTypeReader().read(5, 2, "actor", "Enemy", doc->root()));
    }
    pugi::xml_node parse(const std::string& xml) {
        doc = XmlDocument::parse(xml, "value");
        return doc->root();
    }
    // Turns each entry into its textOrNull so that list order can be compared as plain strings.
    static std::vector<std::string> texts(const runtime::ArrayRef& list) {
        std::vector<std::string> out;
        for (const Value& v : *list) out.push_back(v.textOrNull());
        return out;
    }
};

}  // namespace

TEST_F(ActorTypeReading, BodyTypesAndGravity) {
    struct Case {
        const char* attributes;
        int type;
        bool ignoreGravity;
    };
    // Types 0 and 1 ignore gravity and type 2 does not; the word dynamic and a missing bodytype
    // both give 2, and ignoreg set to true turns gravity off even for type 2.
    for (const Case& c : std::vector<Case>{{"bodytype=\"0\"", 0, true},
                                           {"bodytype=\"1\"", 1, true},
                                           {"bodytype=\"2\"", 2, false},
                                           {"bodytype=\"dynamic\"", 2, false},
                                           {"", 2, false},
                                           {"bodytype=\"2\" ignoreg=\"true\"", 2, true}}) {
        SCOPED_TRACE(c.attributes);
        auto t = read(c.attributes);
        EXPECT_EQ(t->bodyDef->type, c.type);
        EXPECT_EQ(t->ignoreGravity, c.ignoreGravity);
        // Whatever the type, the bullet flag is off, sleeping is not allowed, and the body starts
        // awake and active.
        EXPECT_FALSE(t->bodyDef->bullet);
        EXPECT_FALSE(t->bodyDef->allowSleep);
        EXPECT_TRUE(t->bodyDef->awake && t->bodyDef->active);
    }
    // Only continuous set to true turns on the bullet flag.
    EXPECT_TRUE(read("continuous=\"true\"")->bodyDef->bullet);
}

TEST_F(ActorTypeReading, TypeFieldsAreLenient) {
    // Nothing here fails: fric x reads as 0, and adamp, which is not given, is 0 as well.
    auto t = read("sprite=\"12\" gid=\"4\" physicsMode=\"1\" ascale=\"true\" pausable=\"true\" fixedrot=\"true\" "
                  "ldamp=\"0.5\" fric=\"x\" mass=\"3\" inertia=\"2\" rest=\"0.1\"");
    EXPECT_EQ(t->ID, 5);
    EXPECT_EQ(t->atlasID, 2);
    EXPECT_EQ(t->spriteID, 12);
    EXPECT_EQ(t->groupID, 4);
    EXPECT_EQ(t->bodyDef->groupID, 3);  // the body definition keeps its own group
    EXPECT_EQ(t->physicsMode, 1);
    EXPECT_TRUE(t->autoScale && t->pausable && t->bodyDef->fixedRotation);
    EXPECT_EQ(t->bodyDef->linearDamping, 0.5);
    // A non-number gives 0 here, not NaN.
    EXPECT_EQ(t->bodyDef->friction, 0);
    EXPECT_EQ(t->bodyDef->angularDamping, 0);
    EXPECT_EQ(t->bodyDef->mass, 3);
    EXPECT_EQ(t->bodyDef->aMass, 2);
    EXPECT_EQ(t->bodyDef->bounciness, 0.1);
    auto bare = read("");
    EXPECT_EQ(bare->spriteID, 0);
    EXPECT_FALSE(bare->pausable);
}

TEST_F(ActorTypeReading, BehavioursAndTheEventBehaviour) {
    const std::string snippets =
        "<s id=\"4\" enabled=\"true\"><a id=\"1\" val=\"5\"/><a id=\"2\"/></s>"
        "<s id=\"5\" enabled=\"false\"/><s id=\"6\"/><s id=\"12\" enabled=\"true\"><a id=\"1\" val=\"x\"/></s>";
    struct Case {
        const char* event;
        std::vector<std::string> keys;
        int eventID;  // behaviour ID under the last key
    };
    // An empty, negative or matching eventsnippetid leaves the keys 4 and 12, with behaviour 12
    // last. The snippets with enabled false (5) and with no enabled attribute (6) are left out. An
    // eventsnippetid of x adds a key x whose behaviour ID reads as 0.
    for (const Case& c : std::vector<Case>{{"eventsnippetid=\"\"", {"4", "12"}, 12},
                                           {"eventsnippetid=\"-1\"", {"4", "12"}, 12},
                                           {"eventsnippetid=\"12\"", {"4", "12"}, 12},
                                           {"eventsnippetid=\"x\"", {"4", "12", "x"}, 0}}) {
        SCOPED_TRACE(c.event);
        auto t = read(c.event, snippets);
        EXPECT_EQ(t->behaviorValues.keys(), c.keys);
        EXPECT_EQ(t->behaviorValues.get(c.keys.back())->behaviorID, c.eventID);
    }
    auto t = read("eventsnippetid=\"12\"", snippets);
    // The type's own event behaviour replaces a listed one with the same key.
    EXPECT_EQ(t->behaviorValues.get("12")->values->count(), 0);
    const auto& blink = *t->behaviorValues.get("4");
    EXPECT_TRUE(blink.enabled);
    // The val attribute becomes the text 5; an a element without val still makes a key, whose
    // value is null.
    EXPECT_EQ(blink.values->get(Value("1")).text(), "5");
    EXPECT_TRUE(blink.values->exists(Value("2")));
    EXPECT_TRUE(blink.values->get(Value("2")).isNull());
}

// The order attribute is the position at which an element is inserted into the list built so far,
// not a sort key. In the shuffled case, first goes in at 2 giving [first], second at 0 giving
// [second, first], then third at 1 giving [second, third, first].
TEST_F(ActorTypeReading, ListOrderIsAnInsertPosition) {
    auto inOrder = ActorTypeReader::readList(parse(
        "<a><text order=\"0\" value=\"first\"/><text order=\"1\" value=\"second\"/><text order=\"2\" value=\"third\"/></a>"));
    EXPECT_EQ(texts(inOrder), (std::vector<std::string>{"first", "second", "third"}));
    auto shuffled = ActorTypeReader::readList(parse(
        "<a><text order=\"2\" value=\"first\"/><text order=\"0\" value=\"second\"/><text order=\"1\" value=\"third\"/></a>"));
    EXPECT_EQ(texts(shuffled), (std::vector<std::string>{"second", "third", "first"}));
    auto edges = ActorTypeReader::readList(parse(
        "<a><text order=\"0\" value=\"a\"/><text order=\"2000000000\" value=\"far\"/><text order=\"-1\" value=\"neg\"/>"
        "<odd order=\"0\" value=\"skipped\"/></a>"));
    // Order 2000000000 appends to [a], order -1 then lands before the last entry, and the element
    // named odd is skipped.
    EXPECT_EQ(texts(edges), (std::vector<std::string>{"a", "neg", "far"}));
}

TEST_F(ActorTypeReading, NestedValuesKeepTheirKinds) {
    // Attribute 1 has list 1 and becomes an array, ignoring its val. List 2 makes a map keyed by
    // each child's key. List 7, and list 1 with no children, both fall back to val as text.
    auto behavior = ActorTypeReader::readBehavior(parse(
        "<s id=\"9\">"
        "<a id=\"1\" list=\"1\" val=\"ignored\">"
        "<number order=\"0\" value=\"2.5\"/><bool order=\"1\" value=\"TRUE\"/><bool order=\"2\" value=\"true\"/>"
        "<list order=\"3\"><e order=\"0\" value=\"5\"/></list>"
        "<map order=\"4\"><e key=\"k\" value=\"6\"/></map>"
        "</a>"
        "<a id=\"2\" list=\"2\"><text key=\"t\" value=\"hi\"/><number key=\"n\" value=\"x\"/><list key=\"l\"/></a>"
        "<a id=\"3\" list=\"7\" val=\"plain\"><number order=\"0\" value=\"1\"/></a>"
        "<a id=\"4\" list=\"1\" val=\"no children\"/>"
        "</s>"));
    EXPECT_EQ(behavior->behaviorID, 9);
    auto list = behavior->values->get(Value("1")).asArray();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->length(), 5);
    EXPECT_EQ(list->get(0).asNumber(), 2.5);
    // A bool reads true only from lowercase true, so TRUE gives false.
    EXPECT_EQ(list->get(1), Value(false));
    EXPECT_EQ(list->get(2), Value(true));
    auto nested = list->get(3).asArray();
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->get(0).isString());  // nested entries stay texts
    EXPECT_EQ(nested->get(0).text(), "5");
    EXPECT_EQ(list->get(4).asMap()->get(Value("k")).text(), "6");

    auto map = behavior->values->get(Value("2")).asMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->get(Value("t")).text(), "hi");
    // A number child whose value is x reads as NaN inside a map too.
    EXPECT_TRUE(std::isnan(map->get(Value("n")).asNumber()));
    EXPECT_EQ(map->get(Value("l")).asArray()->length(), 0);

    EXPECT_EQ(behavior->values->get(Value("3")).text(), "plain");
    EXPECT_EQ(behavior->values->get(Value("4")).text(), "no children");
}

// Each body number that is missing, empty, not a number, infinite or NaN ends up as 0. A bad given
// value is traced with the type's name and the attribute, and an absent one traces nothing.
TEST_F(ActorTypeReading, BodyNumbersAreNeverNotANumber) {
    struct Case {
        const char* attributes;
        const char* traced;  // nullptr: nothing traced
    };
    for (const Case& c : std::vector<Case>{{"", nullptr},
                                           {"fric=\"x\"", "Actor type Enemy: fric \"x\" is not a number; 0 is used"},
                                           {"mass=\"\"", "Actor type Enemy: mass \"\" is not a number; 0 is used"},
                                           {"inertia=\"1e999\"", "Actor type Enemy: inertia"},
                                           {"ldamp=\"nan\" adamp=\"-inf\" rest=\"q\"", "Actor type Enemy: rest"}}) {
        SCOPED_TRACE(c.attributes);
        runtime::TraceCapture traces;
        auto d = read(c.attributes)->bodyDef;
        // Checks all six body numbers, including those not named in the case.
        for (double v : {d->linearDamping, d->angularDamping, d->friction, d->bounciness, d->mass, d->aMass})
            EXPECT_EQ(v, 0);
        if (c.traced)
            EXPECT_TRUE(traces.contains(c.traced)) << (traces.texts().empty() ? "" : traces.texts().front());
        else
            EXPECT_TRUE(traces.texts().empty());
    }
}
