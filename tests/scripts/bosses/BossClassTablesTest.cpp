// The second-template and spiral bosses name their attributes in one order (the name
// map the behaviour data is read through) and list their fields in another (the class
// table that reflection and the serializer walk).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behavior/ScriptClass.h"
#include "scripts/bosses/BossClasses.h"

namespace {

using tessark::behavior::ScriptRegistry;
using Names = std::vector<std::string>;

// Display order of the second-template bosses' attributes; the name map must keep the same order.
const Names SECOND_NAMED{"HP",      "explo",  "velocity", "fire",    "delay dead", "delay",  "speed",
                         "phase",   "uhel",   "uhel2",    "angplus", "angdva",     "inistep", "kilrep",
                         "force",   "count2", "count",    "count4",  "count3",     "uhel3"};
// The same twenty attributes as fields: reversed order, an underscore prefix, and no spaces.
const Names SECOND_FIELDS{"_uhel3",  "_count3", "_count4", "_count", "_count2",    "_force", "_kilrep",
                          "_inistep", "_angdva", "_angplus", "_uhel2", "_uhel",     "_phase", "_speed",
                          "_delay",   "_delaydead", "_fire", "_velocity", "_explo", "_HP"};
// The spiral bosses use the first thirteen of the second-template names, in the same order.
const Names SPIRAL_NAMED{"HP",    "explo", "velocity", "fire",  "delay dead", "delay",  "speed",
                         "phase", "uhel",  "uhel2",    "angplus", "angdva",   "inistep"};
const Names SPIRAL_FIELDS{"_inistep", "_angdva", "_angplus", "_uhel2", "_uhel",     "_phase", "_speed",
                          "_delay",   "_delaydead", "_fire", "_velocity", "_explo", "_HP"};

TEST(BossClassTablesTest, NameMapKeepsTheNamingOrderAndTheClassTableItsOwn) {
    // Registers the boss classes so that find returns their script classes below.
    scripts::bosses::registerBossClasses();
    struct Case {
        const char* className;
        const Names& named;
        const Names& fields;
    };
    // Two classes per template, each checked against its template's name and field lists.
    for (const Case& c : {Case{"scripts.ActorEvents_717", SECOND_NAMED, SECOND_FIELDS},
                          Case{"scripts.ActorEvents_1008", SECOND_NAMED, SECOND_FIELDS},
                          Case{"scripts.ActorEvents_746", SPIRAL_NAMED, SPIRAL_FIELDS},
                          Case{"scripts.ActorEvents_1046", SPIRAL_NAMED, SPIRAL_FIELDS}}) {
        SCOPED_TRACE(c.className);
        const auto* cls = ScriptRegistry::find(c.className);
        ASSERT_NE(cls, nullptr);

        Names shown, mapped;
        for (const auto& a : cls->attributes) shown.push_back(a.displayName);
        for (const auto& entry : cls->nameMap) mapped.push_back(entry.key);
        EXPECT_EQ(shown, c.named);
        EXPECT_EQ(mapped, c.named);
        for (const auto& a : cls->attributes) {
            // Each display name maps to that attribute's own field name, and every attribute's
            // type is number.
            const std::string* field = cls->nameMap.find(a.displayName);
            ASSERT_NE(field, nullptr) << a.displayName;
            EXPECT_EQ(*field, a.fieldName);
            EXPECT_EQ(a.type, "number");
        }

        // The class's own fields come after the inherited ones.
        const auto& all = cls->info.fields();
        ASSERT_GE(all.size(), c.fields.size());
        Names own;
        // Takes the last c.fields.size() entries, which must be the class's own fields in table
        // order.
        for (auto it = all.end() - std::ptrdiff_t(c.fields.size()); it != all.end(); ++it) own.push_back(it->name);
        EXPECT_EQ(own, c.fields);
        // Parent fields plus own fields must make up the whole table; with no parent, the
        // inherited count is zero.
        const std::size_t inherited = cls->info.parent() ? cls->info.parent()->fields().size() : 0;
        EXPECT_EQ(all.size(), inherited + c.fields.size());
    }
}

}  // namespace
