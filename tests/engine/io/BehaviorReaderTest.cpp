/*
 * Loads the test data and checks the behaviour definitions read from it: name, class name, type
 * and flags, and each behaviour's attributes keyed by their ID as text.
 */
#include <gtest/gtest.h>

#include "engine/behavior/Behavior.h"
#include "engine/data/DataTestSupport.h"

using namespace tessark;
using namespace tessark::behavior;

namespace {

class BehaviorDefinitions : public datatest::DataTest {};

std::vector<std::string> keys(const Behavior& b) { return b.attributes.keys(); }

}  // namespace

TEST_F(BehaviorDefinitions, ReadsDefinitionsAndAttributes) {
    Data* data = load();
    // Behaviour 4 is a non-event actor behaviour, and no engine is attached to it at load.
    const Behavior& blink = *data->behaviors.at(4);
    EXPECT_EQ(blink.ID, 4);
    EXPECT_EQ(blink.name, "Blink");
    EXPECT_EQ(blink.classname, "scripts.Design_4_Blink");
    EXPECT_EQ(blink.type, "actor");
    EXPECT_FALSE(blink.isEvent);
    EXPECT_TRUE(blink.enabled && blink.drawable);
    EXPECT_EQ(blink.engine, nullptr);
    EXPECT_EQ(keys(blink), (std::vector<std::string>{"1", "2"}));  // snippets, blocks, events passed over

    // The default value is kept as the text 3, even though the type is int.
    const Attribute& count = *blink.attributes.get("1");
    EXPECT_EQ(count.ID, 1);
    EXPECT_EQ(count.fieldName, "count");
    EXPECT_EQ(count.fullName, "Count");
    EXPECT_EQ(count.type, "int");
    EXPECT_EQ(count.value.text(), "3");
    EXPECT_FALSE(count.hidden);
    // The later attribute with the same key stays; a missing default is the empty text.
    const Attribute& label = *blink.attributes.get("2");
    EXPECT_EQ(label.fieldName, "label");
    EXPECT_EQ(label.type, "text");
    EXPECT_TRUE(label.value.isString());
    EXPECT_EQ(label.value.text(), "");
    EXPECT_TRUE(label.hidden);

    // Behaviour 12 is an event behaviour whose class name is the empty text.
    const Behavior& events = *data->behaviors.at(12);
    EXPECT_TRUE(events.isEvent);
    EXPECT_EQ(events.classname, "");
    EXPECT_TRUE(events.attributes.get("7")->hidden);  // no hidden attribute needed

    // A behaviour can load with no attributes at all.
    EXPECT_TRUE(data->behaviors.at(13)->attributes.empty());
}
