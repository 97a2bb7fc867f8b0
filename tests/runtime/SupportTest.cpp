/*
 * Unit tests for the runtime support helpers: text parsing of integers, floats, booleans and
 * dates, the insertion-ordered map, the replaceable clock and the seeded random generator. Most
 * tests run a table of inputs through a helper, compare each result, and print the input when a
 * check fails. The clock and random tests change process-wide state, namely the current clock and
 * the shared generator. They then call resetStatics, which the assertions show returns both to
 * their defaults, so later tests do not inherit that state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "runtime/Clock.h"
#include "runtime/NumberFormat.h"
#include "runtime/OrderedMap.h"
#include "runtime/Parse.h"
#include "runtime/Random.h"
#include "runtime/Statics.h"

using namespace runtime;

// parseInt skips leading whitespace, reads an optional sign and digits, stops at the first other
// character and clamps decimal overflow to INT_MAX. A 0x or 0X prefix at the very start reads hex,
// and 0xFFFFFFFF wraps to -1.
TEST(Parse, Integers) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"42", 42},
        {"  -17xyz", -17},
        {"+5", 5},
        {"\t\n8", 8},
        {"3.9", 3},
        {"0x1F", 31},
        {"0XfF", 255},
        {"0xFFFFFFFF", -1},
        {"0x", 0},
        {"0xZ", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"99999999999999", 2147483647},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {" 0x10", 0},  // hex only at the very start
        {"- 5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInt(c.text), c.value) << '"' << c.text << '"';
        // readInt gives the same number, but gives 0 where parseInt finds no digits, as for "" or
        // "abc".
        EXPECT_EQ(readInt(c.text), c.value.value_or(0)) << '"' << c.text << '"';
    }
}

// floatPrefixLength counts the characters a float read consumes, leading whitespace included: "
// -2.5e3px" gives 2 spaces plus 6 characters, so 8. An exponent with no digits is left unread, so
// "1e+" stops after the 1.
TEST(Parse, Floats) {
    struct Case {
        const char* text;
        double value;  // NaN: no number
        std::size_t prefix;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"1.5", 1.5, 3},
        {"  -2.5e3px", -2500, 8},
        {"+.5", 0.5, 3},
        {"5.", 5, 2},
        {"1e", 1, 1},
        {"1e+", 1, 1},
        {"1,5", 1, 1},
        {"0.1", 0.1, 3},
        {"1e400", INFINITY, 5},
        {"", nan, 0},
        {".", nan, 0},
        {"abc", nan, 0},
        {"inf", nan, 0},
        {"nan", nan, 0},
        {"-", nan, 0},
    };
    for (const auto& c : cases) {
        double v = parseFloat(c.text);
        // NaN never equals itself, so a no-number case is checked with isnan rather than
        // EXPECT_EQ.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << c.text;
        else
            EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(floatPrefixLength(c.text), c.prefix) << c.text;
    }
}

TEST(Parse, Booleans) {
    EXPECT_TRUE(parseBool("true"));
    // Only the exact lowercase text true parses as true; case changes, padding and 1 do not.
    for (const char* t : {"True", "TRUE", "1", "", "true ", " true", "yes"}) EXPECT_FALSE(parseBool(t)) << t;
}

// parseDate accepts a full date-time, a date alone, which reads as midnight, or a time alone;
// dateToText always writes the full form.
TEST(Parse, DatesRoundTripThroughText) {
    auto d = parseDate("2024-02-29 13:05:09");
    ASSERT_TRUE(d);
    EXPECT_EQ(dateToText(*d), "2024-02-29 13:05:09");
    auto day = parseDate("2024-02-29");
    ASSERT_TRUE(day);
    EXPECT_EQ(dateToText(*day), "2024-02-29 00:00:00");
    auto time = parseDate("13:05:09");
    ASSERT_TRUE(time);
    // Only the time part, from index 11, is checked, because the date that a time alone receives
    // is not asserted.
    EXPECT_EQ(dateToText(*time).substr(11), "13:05:09");
    for (const char* bad : {"2024-02-29 13:05", "2024/02/29", "13-05-09", "abcd-ef-gh 00:00:00", ""})
        EXPECT_FALSE(parseDate(bad)) << bad;
}

TEST(OrderedMap, IteratesInInsertionOrder) {
    OrderedMap<std::string, int> m;
    // Each key gets the map size before its insert, so c=0, a=1, b=2 and d=3.
    for (const char* k : {"c", "a", "b", "d"}) m.set(k, int(m.size()));
    m.set("a", 10);  // keeps its place
    m.remove("b");
    m.set("b", 20);  // goes to the end
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "a", "d", "b"}));
    EXPECT_EQ(m.get("a"), 10);
    EXPECT_EQ(m.get("zz"), 0);
    EXPECT_EQ(m.find("zz"), nullptr);
    EXPECT_EQ(m.size(), 4u);
}

TEST(OrderedMap, OrderSurvivesManyRemovals) {
    // Removals leave holes that later insertions compact; order and lookups must hold throughout.
    OrderedMap<int, int> m;
    std::vector<int> expected;
    // On every third key, counting from 0, the middle one of the kept keys is removed: at i=0 the
    // list is [0], the middle index is 0, so 0 itself goes.
    for (int i = 0; i < 200; ++i) {
        m.set(i, i * 2);
        expected.push_back(i);
        if (i % 3 == 0) {
            int victim = expected[expected.size() / 2];
            m.remove(victim);
            expected.erase(expected.begin() + std::ptrdiff_t(expected.size() / 2));
        }
    }
    std::vector<int> keys = m.keys();
    EXPECT_EQ(keys, expected);
    for (int k : expected) EXPECT_EQ(m.get(k), k * 2);
    // Removing during iteration is allowed.
    for (auto& e : m)
        if (e.key % 2) m.remove(e.key);
    for (const auto& e : m) EXPECT_EQ(e.key % 2, 0);
    // Removing every entry while iterating must leave an empty map whose begin equals its end, and
    // the map must still accept a new key afterwards.
    for (auto& e : m) m.remove(e.key);
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.begin(), m.end());
    m.set(1, 1);
    EXPECT_EQ(m.keys(), std::vector<int>{1});
}

TEST(Clock, ManualClockDrivesCurrent) {
    ManualClock manual(100);
    {
        // ScopedClock makes manual the current clock for this block: now reads 100, then 115, and
        // seconds gives 115 / 1000.
        ScopedClock use(manual);
        EXPECT_EQ(Clock::now(), 100);
        manual.advance(15);
        EXPECT_EQ(Clock::now(), 115);
        EXPECT_DOUBLE_EQ(Clock::current().seconds(), 0.115);
    }
    // Leaving the block restores the clock that was current before it.
    EXPECT_NE(&Clock::current(), &manual);
    // A clock set with setCurrent stays current until resetStatics replaces it.
    Clock::setCurrent(&manual);
    resetStatics();
    EXPECT_NE(&Clock::current(), &manual);
}

TEST(Random, SeedMakesRunsRepeatable) {
    // Equal seeds must give equal sequences, and a different seed must give a different one.
    Random a(42), b(42), c(43);
    std::vector<double> xa, xb, xc;
    for (int i = 0; i < 50; ++i) {
        xa.push_back(a.nextDouble());
        xb.push_back(b.nextDouble());
        xc.push_back(c.nextDouble());
    }
    EXPECT_EQ(xa, xb);
    EXPECT_NE(xa, xc);

    Random::seed(7);
    double first = Random::shared().nextDouble();
    Random::seed(7);
    EXPECT_EQ(Random::shared().nextDouble(), first);
    // After resetStatics, the shared generator yields the same first value as a freshly
    // default-constructed Random.
    resetStatics();
    Random fresh;
    EXPECT_EQ(Random::shared().next(), fresh.next());
}

TEST(Random, RangesStayInBounds) {
    Random r(1);
    bool seenLow = false, seenHigh = false;
    // nextDouble stays in [0, 1), nextInt(5) stays in [0, 5), and intRange(-3, 3) stays in [-3,
    // 3], with both ends reached within 2000 draws.
    for (int i = 0; i < 2000; ++i) {
        double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        int n = r.nextInt(5);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5);
        int k = r.intRange(-3, 3);
        ASSERT_GE(k, -3);
        ASSERT_LE(k, 3);
        seenLow |= k == -3;
        seenHigh |= k == 3;
    }
    EXPECT_TRUE(seenLow && seenHigh);
    // For empty and single-value ranges, nextInt(0) gives 0 and intRange(4, 4) gives 4. The full
    // int range spans 2^32 values and must be drawn without overflow.
    EXPECT_EQ(r.nextInt(0), 0);
    EXPECT_EQ(r.intRange(4, 4), 4);
    int extreme = r.intRange(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    (void)extreme;  // no overflow
}
