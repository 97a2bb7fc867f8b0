#include <gtest/gtest.h>

#include "app/TestHook.h"

namespace {

using Held = std::vector<std::pair<std::string, double>>;

TEST(TestHookHeld, ReadsNameNumberPairsAndSkipsWhatIsNot) {
    const struct {
        const char* text;
        Held expected;
    } cases[] = {
        {"", {}},
        {"Shield=100", {{"Shield", 100}}},
        // Names keep their blanks; the last '=' splits, so a name may not end the item.
        {"max shield=1e6;Weapon slot 1 dmg=2.5", {{"max shield", 1e6}, {"Weapon slot 1 dmg", 2.5}}},
        {"a=1;;b=x;=3;c=;d=-4;e", {{"a", 1}, {"d", -4}}},
        {"a=1;", {{"a", 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(tessark::TestHook::parseHeld(c.text), c.expected) << c.text;
}

}  // namespace
