/*
 * Tests for the static helpers in Utils, using tables of inputs and expected results. They cover
 * distances, angles, clamping and scaling; moving any type that has x and y fields; colour packing
 * and blending; searches over standard containers, runtime arrays and maps; and static state such
 * as volume, pan, time and camera. They also cover the display-tree helpers. Utils keeps shared
 * statics, including a scratch point, so each test runs between two resets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/utils/Utils.h"
#include "platform/Sprite.h"
#include "runtime/Clock.h"
#include "runtime/OrderedMap.h"
#include "runtime/Value.h"

using tessark::utils::Utils;

namespace {

// Used to check which helpers let NaN through and which map it to a fixed answer.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Resetting in both SetUp and TearDown gives each test volume 1, pan 0 and the camera at the
// origin, whatever ran before it. Nothing is left behind for other suites either.
class UtilsTest : public testing::Test {
protected:
    void SetUp() override { Utils::resetStatics(); }
    void TearDown() override { Utils::resetStatics(); }
};

// Anything with x and y fields works with the object helpers.
struct Mover {
    double x = 0;
    double y = 0;
    // Stays 7 after the helpers run, which shows they write only x and y.
    int tag = 7;
};

}  // namespace

TEST_F(UtilsTest, FixedConstants) {
    EXPECT_EQ(Utils::INTEGER_MAX, 100000000);
    // The literal is rounded slightly below the true double maximum, so the next line expects it
    // to be strictly less.
    EXPECT_EQ(Utils::NUMBER_MAX_VALUE, 1.79769313486231e+308);
    EXPECT_LT(Utils::NUMBER_MAX_VALUE, std::numeric_limits<double>::max());
    // Both factors are exact fixed literals. The angle test's expected values depend on these
    // exact bits.
    EXPECT_EQ(Utils::DEGREES_PER_RADIAN, 57.29577951308402);
    EXPECT_EQ(Utils::RADIANS_PER_DEGREE, 0.01745329251994278);
}

TEST_F(UtilsTest, Distances) {
    EXPECT_EQ(Utils::distance(1, 1, 4, 5), 5);
    EXPECT_EQ(Utils::distanceSquared(1, 1, 4, 5), 25);
    EXPECT_TRUE(std::isnan(Utils::distance(NaN, 0, 1, 1)));

    // Second rectangle against a 10 x 10 one at the origin.
    struct Case { double x2, y2, w2, h2, expected; const char* what; };
    // Worked: "below" starts at y 13 and the first rectangle ends at y 10, a gap of 3. The corner
    // case has gaps of 3 and 4, giving 5. Touching edges count as 0.
    for (auto c : {Case{5, 5, 10, 10, 0, "overlap"},
                   Case{2, 13, 4, 4, 3, "below"},
                   Case{2, -6, 4, 4, 2, "above"},
                   Case{14, 2, 4, 4, 4, "right"},
                   Case{-9, 2, 4, 4, 5, "left"},
                   Case{13, 14, 2, 2, 5, "corner right below"},
                   Case{-5, -6, 2, 2, 5, "corner left above"},
                   Case{10, 0, 5, 5, 0, "touching edges"}}) {
        EXPECT_EQ(Utils::distanceRects(0, 0, 10, 10, c.x2, c.y2, c.w2, c.h2), c.expected) << c.what;
    }
    // The first rectangle right of and below the second: measured from its own top-left corner.
    EXPECT_EQ(Utils::distanceRects(13, 14, 2, 2, 0, 0, 10, 10), 5);
    // The first rectangle is right of and above the second. Its bottom at -4 is 4 short of the
    // second's top, and its left at 13 is 3 past the right edge at 10, giving 5.
    EXPECT_EQ(Utils::distanceRects(13, -6, 2, 2, 0, 0, 10, 10), 5);

    struct PointCase { double px, py, expected; const char* what; };
    // A point on the border or corner counts as 0. The point (-3, -4) is measured to the corner
    // (0, 0), giving 5.
    for (auto c : {PointCase{5, 5, 0, "inside"}, PointCase{10, 10, 0, "on the corner"},
                   PointCase{5, 13, 3, "below"}, PointCase{5, -2, 2, "above"},
                   PointCase{14, 5, 4, "right"}, PointCase{-1, 5, 1, "left"},
                   PointCase{13, 14, 5, "past the far corner"}, PointCase{-3, -4, 5, "before the origin"}}) {
        EXPECT_EQ(Utils::distanceRectPoint(c.px, c.py, 0, 0, 10, 10), c.expected) << c.what;
    }
}

TEST_F(UtilsTest, AngleUsesTheFixedFactorAndStaysInRange) {
    // Exact results of the engine's factor, not of 180 / pi.
    struct Case { double dx, dy, expected; };
    // The angle is measured from (2, 3) and lands in 0..360, so straight down (0, -1) reads about
    // 270 rather than -90. The small excess over 45 and 90 comes from the fixed factor.
    for (auto c : {Case{1, 0, 0.0}, Case{1, 1, 45.000000000001336}, Case{0, 1, 90.00000000000267},
                   Case{-1, 0, 180.00000000000534}, Case{0, -1, 269.9999999999973},
                   Case{-1, -1, 224.999999999996}, Case{3, -4, 306.86989764584246}}) {
        EXPECT_EQ(Utils::angle(2, 3, 2 + c.dx, 3 + c.dy), c.expected) << c.dx << "," << c.dy;
    }
    EXPECT_TRUE(std::isnan(Utils::angle(0, 0, NaN, 1)));
}

TEST_F(UtilsTest, SignApproachLerp) {
    struct SignCase { double value; int expected; };
    // Zero, negative zero and NaN all give 0, and infinity gives its own sign.
    for (auto c : {SignCase{-3.5, -1}, SignCase{0.001, 1}, SignCase{0, 0}, SignCase{-0.0, 0},
                   SignCase{NaN, 0}, SignCase{-std::numeric_limits<double>::infinity(), -1}}) {
        EXPECT_EQ(Utils::sign(c.value), c.expected) << c.value;
    }

    struct ApproachCase { double value, target, amount, expected; };
    // approach moves by at most the amount and never overshoots. From 8 toward 10 by 3 it gives
    // 10, not 11. From 10 toward 0 by 4 it gives 6.
    for (auto c : {ApproachCase{5, 5, 1, 5}, ApproachCase{0, 10, 3, 3}, ApproachCase{10, 0, 30, 0},
                   ApproachCase{8, 10, 3, 10}, ApproachCase{10, 0, 4, 6}}) {
        EXPECT_EQ(Utils::approach(c.value, c.target, c.amount), c.expected)
            << c.value << " to " << c.target << " by " << c.amount;
    }

    EXPECT_EQ(Utils::lerp(2, 6, 0.25), 3);
    // With the amount left out, the result is the end value.
    EXPECT_EQ(Utils::lerp(2, 6), 6);
}

TEST_F(UtilsTest, ClampWorksWithEitherBoundFirst) {
    struct Case { double value, min, max, expected; };
    // Either order of bounds works. With bounds 10 and 0, the value 5 stays 5 and -1 becomes 0.
    // NaN gives the larger bound, 10, in both orders. This differs from Mathematics::clamp, where
    // the first bound wins.
    for (auto c : {Case{5, 10, 0, 5}, Case{-1, 10, 0, 0}, Case{11, 0, 10, 10}, Case{11, 10, 0, 10},
                   Case{-1, 0, 10, 0}, Case{3, 3, 3, 3}, Case{NaN, 0, 10, 10}, Case{NaN, 10, 0, 10}}) {
        EXPECT_EQ(Utils::clamp(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
    }
}

TEST_F(UtilsTest, ScaleAndScaleClamp) {
    struct Case { double value, min, max, min2, max2, scaled, clamped; };
    // Worked: 2 in 0..10 maps onto 100..0 as 80, and -5 maps to 150. scaleClamp then limits the
    // result to the target range whichever end is larger, so 150 becomes 100 and -20 becomes 0.
    for (auto c : {Case{5, 0, 10, 0, 100, 50, 50}, Case{15, 0, 10, 0, 100, 150, 100},
                   Case{-5, 0, 10, 0, 100, -50, 0}, Case{2, 0, 10, 100, 0, 80, 80},
                   Case{-5, 0, 10, 100, 0, 150, 100}, Case{12, 0, 10, 100, 0, -20, 0}}) {
        EXPECT_EQ(Utils::scale(c.value, c.min, c.max, c.min2, c.max2), c.scaled) << c.value;
        EXPECT_EQ(Utils::scaleClamp(c.value, c.min, c.max, c.min2, c.max2), c.clamped) << c.value;
    }
}

TEST_F(UtilsTest, ObjectHelpersMoveAnythingWithXY) {
    Mover m;
    // Places m 2 units from (1, 1) at 90 degrees, giving (1, 3), so y grows as the angle grows.
    Utils::angleXY(m, 90, 2, 1, 1);
    EXPECT_NEAR(m.x, 1, 1e-12);
    EXPECT_NEAR(m.y, 3, 1e-12);
    EXPECT_EQ(m.tag, 7);

    tessark::utils::Point anchor{1, 1};
    // The point (3, 1) sits at angle 0 and radius 2 around the anchor. A relative 90 moves it to
    // (1, 3). An absolute 180 then gives (-1, 1).
    m = {3, 1};
    Utils::rotateAround(m, anchor, 90);  // relative: a quarter turn further
    EXPECT_NEAR(m.x, 1, 1e-12);
    EXPECT_NEAR(m.y, 3, 1e-12);
    Utils::rotateAround(m, anchor, 180, false);  // absolute
    EXPECT_NEAR(m.x, -1, 1e-12);
    EXPECT_NEAR(m.y, 1, 1e-12);

    // Pulled in to the distance; already inside stays put. The scratch point is overwritten.
    m = {11, 1};
    // (11, 1) lies 10 from the anchor, beyond the limit of 4, so it is pulled in to (5, 1). The
    // shared Utils::point then reads 4, so callers must not keep values in it across this call.
    Utils::anchorTo(m, anchor, 4);
    EXPECT_EQ(m.x, 5);
    EXPECT_EQ(m.y, 1);
    EXPECT_EQ(Utils::point.x, 4);
    m = {2, 2};
    Utils::anchorTo(m, anchor, 4);
    EXPECT_EQ(m.x, 2);
    EXPECT_EQ(m.y, 2);
    Utils::anchorTo(m, anchor);  // distance 0 snaps onto the anchor
    EXPECT_EQ(m.x, 1);
    EXPECT_EQ(m.y, 1);

    m = {0, 0};
    // Without a step argument, m moves one unit along the direction to (3, 4), whose length is 5,
    // which gives (0.6, 0.8).
    Utils::stepTowards(m, 3, 4);
    EXPECT_DOUBLE_EQ(m.x, 0.6);
    EXPECT_DOUBLE_EQ(m.y, 0.8);
    Utils::stepTowards(m, 3, 4, 10);  // within reach: lands exactly
    EXPECT_EQ(m.x, 3);
    EXPECT_EQ(m.y, 4);

    m = {-5, 50};
    // With a margin of 2 inside 0..100 by 0..40, x -5 rises to 2 and y 50 drops to 38.
    Utils::clampInRect(m, 0, 0, 100, 40, 2);
    EXPECT_EQ(m.x, 2);
    EXPECT_EQ(m.y, 38);
}

TEST_F(UtilsTest, Colours) {
    const int black = static_cast<int>(0xFF000000u);
    const int blue = static_cast<int>(0xFF0000FFu);
    // Each channel is blended on its own. Blue 255 at 0.5 gives 0x7F. The amount is held in 0..1,
    // so -1 gives black and 2 gives blue, and leaving it out means 1.
    EXPECT_EQ(Utils::colorLerp(black, blue, 0.5), static_cast<int>(0xFF00007Fu));
    EXPECT_EQ(Utils::colorLerp(black, blue, 0), black);
    EXPECT_EQ(Utils::colorLerp(black, blue, -1), black);
    EXPECT_EQ(Utils::colorLerp(black, blue), blue);
    EXPECT_EQ(Utils::colorLerp(black, blue, 2), blue);
    // Alpha is taken unsigned; a falling channel truncates toward zero (255 - 127).
    EXPECT_EQ(Utils::colorLerp(static_cast<int>(0xFFFF0000u), 0x0000FF00, 0.5), static_cast<int>(0x80807F00u));

    // Channels are packed as red, green and blue without masking. A red of 256 spills into the
    // next bit, giving 16777216, and no arguments give 0.
    EXPECT_EQ(Utils::getColorRGB(255, 255, 255), 16777215);
    EXPECT_EQ(Utils::getColorRGB(256, 0, 0), 16777216);
    EXPECT_EQ(Utils::getColorRGB(), 0);
    const int c = static_cast<int>(0xFF123456u);
    EXPECT_EQ(Utils::getRed(c), 0x12);
    EXPECT_EQ(Utils::getGreen(c), 0x34);
    EXPECT_EQ(Utils::getBlue(c), 0x56);
    // For this value, alpha included, the colour comes back unchanged.
    EXPECT_EQ(Utils::convertColor(c), c);
}

TEST_F(UtilsTest, ListSearchByIdentityAndEquality) {
    // Handles are found by identity, never by what they point at.
    auto f = std::make_shared<std::function<void()>>([] {});
    auto g = std::make_shared<std::function<void()>>([] {});
    // Shared pointers are matched by identity, or by the raw pointer via f.get(). A new handle to
    // an identical lambda is not found. Removal drops every copy of f, so four entries become two.
    std::vector<std::shared_ptr<std::function<void()>>> listeners{g, f, g, f};
    EXPECT_EQ(Utils::indexOf(listeners, f), 1);
    EXPECT_EQ(Utils::indexOf(listeners, f.get()), 1);
    EXPECT_EQ(Utils::indexOf(listeners, std::make_shared<std::function<void()>>([] {})), -1);
    EXPECT_TRUE(Utils::contains(listeners, g));
    Utils::removeValueFromArray(listeners, f);
    ASSERT_EQ(listeners.size(), 2u);
    EXPECT_EQ(Utils::indexOf(listeners, f), -1);
    EXPECT_FALSE(Utils::contains(listeners, f));

    struct Actor { int id; };
    // a and b hold equal data, but the pointer to b is found at 1, not 0.
    Actor a{1}, b{1};
    std::vector<Actor*> actors{&a, &b};
    EXPECT_EQ(Utils::indexOf(actors, &b), 1);

    // Numbers and strings by value; NaN equals nothing.
    std::vector<double> numbers{3, 1.5, 3, NaN};
    EXPECT_EQ(Utils::indexOf(numbers, 3), 0);
    EXPECT_EQ(Utils::indexOf(numbers, NaN), -1);
    EXPECT_FALSE(Utils::contains(numbers, NaN));
    Utils::removeValueFromArray(numbers, 3);
    EXPECT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0], 1.5);
    std::vector<std::string> names{"a", "b"};
    EXPECT_EQ(Utils::indexOf(names, std::string("b")), 1);
    // A C string is compared with the stored strings by content.
    EXPECT_EQ(Utils::indexOf(names, "c"), -1);
    Utils::clear(names);
    EXPECT_TRUE(names.empty());
}

TEST_F(UtilsTest, NextPrevAndSwap) {
    const std::vector<std::string> opts{"a", "b", "c"};
    struct Case { const char* current; bool loop; const char* next; const char* prev; };
    // Without looping, next and prev stop at the ends. An unknown current value gives "a" for next
    // either way, while prev gives "b" with looping and "a" without.
    for (auto c : {Case{"a", true, "b", "c"}, Case{"a", false, "b", "a"}, Case{"c", true, "a", "b"},
                   Case{"c", false, "c", "b"}, Case{"x", true, "a", "b"}, Case{"x", false, "a", "a"}}) {
        EXPECT_EQ(Utils::next(std::string(c.current), opts, c.loop), c.next) << c.current << " " << c.loop;
        EXPECT_EQ(Utils::prev(std::string(c.current), opts, c.loop), c.prev) << c.current << " " << c.loop;
    }
    const std::vector<int> none;
    // An empty option list returns the current value unchanged.
    EXPECT_EQ(Utils::next(4, none), 4);
    EXPECT_EQ(Utils::prev(4, none, false), 4);

    // swap returns the other of the two values. Anything matching neither gives the first.
    EXPECT_EQ(Utils::swap(1, 1, 2), 2);
    EXPECT_EQ(Utils::swap(2, 1, 2), 1);
    EXPECT_EQ(Utils::swap(9, 1, 2), 1);
}

TEST_F(UtilsTest, Frames) {
    struct Case { int from, to, skip; std::vector<int> expected; };
    // A skip of n keeps every (n+1)th frame and never passes the end. 0..7 with skip 2 gives 0, 3,
    // 6. Descending ranges work, and a negative skip behaves like 0.
    for (const auto& c : {Case{1, 5, 1, {1, 3, 5}}, Case{5, 1, 0, {5, 4, 3, 2, 1}}, Case{3, 3, 0, {3}},
                          Case{0, 6, 2, {0, 3, 6}}, Case{0, 7, 2, {0, 3, 6}}, Case{9, 0, 3, {9, 5, 1}},
                          Case{1, 3, -5, {1, 2, 3}}}) {
        EXPECT_EQ(Utils::frames(c.from, c.to, c.skip), c.expected) << c.from << ".." << c.to << " skip " << c.skip;
    }
    // No overflow at the top of the integer range.
    EXPECT_EQ(Utils::frames(2147483646, 2147483647, 5), std::vector<int>{2147483646});
}

TEST_F(UtilsTest, DynamicListsUseTheValueModelsEquality) {
    using runtime::Array;
    using runtime::Value;
    auto inner = Array::make();
    // Matching uses Value equality, so int 2 and float 2.0 are equal. Removing 2 later drops both
    // and leaves 4 of the 6 items.
    auto list = Array::make({Value(2), Value("two"), Value(inner), Value(2.0), Value(2.5), Value()});
    EXPECT_EQ(Utils::indexOf(list, 2), 0);          // first of two equal numbers (int and float)
    EXPECT_EQ(Utils::indexOf(list, Value(2.5)), 4);
    EXPECT_EQ(Utils::indexOf(list, "two"), 1);      // strings by content
    EXPECT_EQ(Utils::indexOf(list, Value(inner)), 2);
    EXPECT_EQ(Utils::indexOf(list, Value(Array::make())), -1);  // an equal but other list
    EXPECT_EQ(Utils::indexOf(list, Value()), 5);    // null equals only null
    EXPECT_TRUE(Utils::contains(list, Value(inner)));
    EXPECT_FALSE(Utils::contains(list, "TWO"));

    Utils::removeValueFromArray(list, 2);
    ASSERT_EQ(list->length(), 4);
    EXPECT_EQ(list->get(0), Value("two"));
    // clear empties the shared array itself, so every handle to it sees length 0.
    auto alias = list;  // the same list object is emptied
    Utils::clear(list);
    EXPECT_EQ(alias->length(), 0);

    auto options = Array::make({Value("x"), Value("y"), Value("z")});
    // Runtime arrays follow the same next and prev rules as typed lists, looping by default.
    EXPECT_EQ(Utils::next("z", options), Value("x"));
    EXPECT_EQ(Utils::next("z", options, false), Value("z"));
    EXPECT_EQ(Utils::prev("q", options), Value("y"));
    EXPECT_EQ(Utils::next("q", Array::make()), Value("q"));

    // A missing list holds nothing.
    runtime::ArrayRef none;
    // A null array reference acts as empty: nothing is found, removing and clearing do nothing,
    // and next returns the current value.
    EXPECT_EQ(Utils::indexOf(none, 1), -1);
    EXPECT_FALSE(Utils::contains(none, 1));
    Utils::removeValueFromArray(none, 1);
    Utils::clear(none);
    EXPECT_EQ(Utils::next(1, none), Value(1));
}

TEST_F(UtilsTest, Maps) {
    using runtime::Value;
    auto m = runtime::Map::makeStringMap();
    m->set("b", 2);
    m->set("a", Value("one"));
    m->set("c", 2.5);
    // Values are matched with Value equality, so 2.0 finds the stored int 2.
    EXPECT_TRUE(Utils::mapContainsValue(m, "one"));
    EXPECT_TRUE(Utils::mapContainsValue(m, 2.0));
    EXPECT_FALSE(Utils::mapContainsValue(m, "b"));  // keys are not values
    EXPECT_EQ(Utils::mapCount(m), 3);

    // Keys for "key", values for anything else, in insertion order.
    auto keys = Utils::mapToList(m, "key");
    // Only the exact word "key" yields keys; "Key", "value" and "" all yield values. Both lists
    // keep insertion order b, a, c.
    EXPECT_EQ(keys->items(), (std::vector<Value>{"b", "a", "c"}));
    for (std::string_view type : {"value", "Key", ""}) {
        EXPECT_EQ(Utils::mapToList(m, type)->items(), (std::vector<Value>{2, "one", 2.5})) << type;
    }
    // A null map reference gives an empty list and a count of 0.
    EXPECT_EQ(Utils::mapToList(runtime::MapRef(), "key")->length(), 0);
    EXPECT_EQ(Utils::mapCount(runtime::MapRef()), 0);

    // Typed maps, both pair-style and ordered ones.
    std::map<std::string, int> typed{{"a", 1}, {"b", 2}, {"c", 2}};
    EXPECT_TRUE(Utils::mapContainsValue(typed, 2));
    EXPECT_FALSE(Utils::mapContainsValue(typed, 3));
    EXPECT_EQ(Utils::mapCount(typed), 3);
    runtime::OrderedMap<int, double> ordered;
    ordered.set(4, 0.5);
    EXPECT_TRUE(Utils::mapContainsValue(ordered, 0.5));
    EXPECT_EQ(Utils::mapCount(ordered), 1);
}

TEST_F(UtilsTest, ToBooleanIsExactlyLowerCaseTrue) {
    EXPECT_TRUE(Utils::toBoolean("true"));
    // Only the exact lower-case word counts as true, so case, digits and surrounding spaces all
    // give false.
    for (const char* text : {"True", "TRUE", "1", "", "true ", " true", "yes", "false"}) {
        EXPECT_FALSE(Utils::toBoolean(text)) << '"' << text << '"';
    }
}

TEST_F(UtilsTest, VolumeAndPanSettersKeepTheirLimits) {
    // These are the defaults after resetStatics.
    EXPECT_EQ(Utils::get_volume(), 1);
    EXPECT_EQ(Utils::get_pan(), 0);
    struct Case { double set, stored; };
    // Volume is held only at 0 from below, so 3 is kept. Pan is held to -1..1. Each setter returns
    // what it stored in _soundTransform.
    for (auto c : {Case{0.5, 0.5}, Case{-0.5, 0}, Case{3, 3}}) {
        EXPECT_EQ(Utils::set_volume(c.set), c.stored) << c.set;
        EXPECT_EQ(Utils::_soundTransform.volume, c.stored) << c.set;
    }
    for (auto c : {Case{0.25, 0.25}, Case{2, 1}, Case{-3, -1}, Case{-1, -1}}) {
        EXPECT_EQ(Utils::set_pan(c.set), c.stored) << c.set;
        EXPECT_EQ(Utils::_soundTransform.pan, c.stored) << c.set;
    }
    EXPECT_EQ(Utils::get_volume(), 3);
    EXPECT_EQ(Utils::get_pan(), -1);
}

TEST_F(UtilsTest, TimeFlagAndCamera) {
    // Worked: _time starts at 0, so the first call at 1000 returns 1000 and records 1000. At 1250
    // the call returns 250. set_time(1200) makes the next call return 50, and _time ends at 1250.
    runtime::ManualClock clock(1000);
    runtime::ScopedClock use(clock);
    EXPECT_EQ(Utils::timeFlag(), 1000);
    clock.set(1250);
    EXPECT_EQ(Utils::timeFlag(), 250);
    EXPECT_EQ(Utils::set_time(1200), 1200);
    EXPECT_EQ(Utils::timeFlag(), 50);
    EXPECT_EQ(Utils::_time, 1250);

    // setCamera stores both coordinates as given, and resetCamera puts them back to 0.
    Utils::setCamera(-40, 12.5);
    EXPECT_EQ(Utils::camera.x, -40);
    EXPECT_EQ(Utils::camera.y, 12.5);
    Utils::resetCamera();
    EXPECT_EQ(Utils::camera.x, 0);
    EXPECT_EQ(Utils::camera.y, 0);
}

TEST_F(UtilsTest, RemoveAllChildrenEmptiesNestedContainers) {
    auto root = std::make_shared<platform::Sprite>();
    auto outer = std::make_shared<platform::Sprite>();
    auto inner = std::make_shared<platform::Sprite>();
    auto shape = std::make_shared<platform::Shape>();
    auto leaf = std::make_shared<platform::Shape>();
    inner->addChild(leaf);
    outer->addChild(shape);
    outer->addChild(inner);
    root->addChild(outer);
    root->addChild(std::make_shared<platform::Shape>());

    // Removal goes down through nested sprites. Every child is detached, so its parent becomes
    // null. Calling again on an empty root, or with nullptr, does nothing.
    Utils::removeAllChildren(root.get());
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(outer->numChildren(), 0);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_EQ(leaf->parent(), nullptr);
    Utils::removeAllChildren(root.get());  // already empty
    Utils::removeAllChildren(nullptr);
}

TEST_F(UtilsTest, DemouseLeavesChildlessContainersAlone) {
    auto root = std::make_shared<platform::Sprite>();
    auto withChild = std::make_shared<platform::Sprite>();
    auto empty = std::make_shared<platform::Sprite>();
    withChild->addChild(std::make_shared<platform::Shape>());
    root->addChild(withChild);
    root->addChild(empty);

    // Mouse input is turned off on the root and on sprites that have children. A sprite with no
    // children keeps both flags true.
    Utils::demouse(root.get());
    EXPECT_FALSE(root->mouseChildren);
    EXPECT_FALSE(root->mouseEnabled);
    EXPECT_FALSE(withChild->mouseChildren);
    EXPECT_FALSE(withChild->mouseEnabled);
    EXPECT_TRUE(empty->mouseChildren);
    EXPECT_TRUE(empty->mouseEnabled);
}
