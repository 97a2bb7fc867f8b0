/*
 * Tests the dynamic Value type and its containers. It covers how doubles box as Int or Float,
 * conversions to number and int with their not-a-number warning, and the equality and ordering
 * rules. It also covers arrays and maps held by reference, the text form of numbers and values,
 * and function values. Containers come from Array::make, the Map::make functions and
 * AnonObject::make, and several checks depend on identity rather than content. TraceCapture
 * collects the warnings that the conversion tests compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/ClassInfo.h"
#include "runtime/NumberFormat.h"
#include "runtime/Trace.h"
#include "runtime/Value.h"

using namespace runtime;

// Only 0, -0 and 1 box as Int; other whole numbers such as 2 and -1 stay Float. Boxing -0 as Int
// drops its sign, so asNumber returns +0.
TEST(Value, BoxingZeroAndOneAsIntegers) {
    struct Case {
        double d;
        Value::Kind kind;
    };
    for (auto c : {Case{0.0, Value::Kind::Int}, Case{-0.0, Value::Kind::Int}, Case{1.0, Value::Kind::Int},
                   Case{2.0, Value::Kind::Float}, Case{-1.0, Value::Kind::Float}, Case{0.5, Value::Kind::Float}}) {
        Value v(c.d);
        EXPECT_EQ(v.kind(), c.kind) << c.d;
        EXPECT_EQ(v.asNumber(), c.d);
    }
    EXPECT_EQ(Value(-0.0).intValue(), 0);
    EXPECT_FALSE(std::signbit(Value(-0.0).asNumber()));
    EXPECT_EQ(Value(std::size_t(5)).kind(), Value::Kind::Int);
    EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
    EXPECT_EQ(Value("s").kind(), Value::Kind::String);
    // A default ArrayRef is null, and a Value made from it is null.
    EXPECT_TRUE(Value(ArrayRef()).isNull());  // a null reference is null
}

// asNumber reads null as 0, booleans as 1 or 0, and text like parseFloat, so " 2.5x" gives 2.5 and
// "abc" gives NaN. asInt also reads hex text and truncates -2.7 toward zero to -2, and the test
// expects 3e10 to give INT_MIN.
TEST(Value, NumberConversions) {
    TraceCapture traces;
    EXPECT_EQ(Value().asNumber(), 0);
    EXPECT_EQ(Value(true).asNumber(), 1);
    EXPECT_EQ(Value(false).asNumber(), 0);
    EXPECT_EQ(Value(" 2.5x").asNumber(), 2.5);
    EXPECT_TRUE(std::isnan(Value("abc").asNumber()));
    EXPECT_EQ(Value("0x1F").asInt(), 31);
    EXPECT_EQ(Value(-2.7).asInt(), -2);
    EXPECT_EQ(Value(3e10).asInt(), std::numeric_limits<std::int32_t>::min());
    // None of those conversions traces anything; an array reads as 0 and traces its text followed
    // by is not a number!.
    EXPECT_TRUE(traces.lines().empty());
    EXPECT_EQ(Value(Array::make({Value(1)})).asNumber(), 0);
    EXPECT_EQ(traces.texts(), std::vector<std::string>{"[1] is not a number!"});
}

// A value that is read every step warns once, not every step; another value warns too.
TEST(Value, AValueThatIsNotANumberIsTracedOnce) {
    // The loop reads the same array a thousand times through both asNumber and asInt, yet its
    // warning appears only twice, matching the two conversions. A second array with other text
    // warns once more.
    TraceCapture traces;
    const Value list(Array::make({Value(1)}));
    for (int step = 0; step < 1000; ++step) {
        EXPECT_EQ(list.asNumber(), 0);
        EXPECT_EQ(list.asInt(), 0);
    }
    EXPECT_EQ(Value(Array::make({Value(2)})).asNumber(), 0);
    EXPECT_EQ(traces.texts(),
              (std::vector<std::string>{"[1] is not a number!", "[1] is not a number!", "[2] is not a number!"}));
    // readsAsNumber is true for null, booleans, numbers and any text, numeric or not, and false
    // for an array.
    for (const Value& v : {Value(), Value(true), Value(2.5), Value("x")}) EXPECT_TRUE(v.readsAsNumber());
    EXPECT_FALSE(list.readsAsNumber());
}

// Null compares false with any number for ==, <, >, <= and >=, in both orders, so only != holds;
// null still equals another null.
TEST(Value, NullNeverEqualsOrOrdersWithNumbers) {
    Value null;
    for (Value n : {Value(0), Value(-1), Value(2.5)}) {
        EXPECT_FALSE(null == n);
        EXPECT_TRUE(null != n);
        EXPECT_FALSE(null < n);
        EXPECT_FALSE(null > n);
        EXPECT_FALSE(null <= n);
        EXPECT_FALSE(null >= n);
        EXPECT_FALSE(n < null);
        EXPECT_FALSE(n >= null);
    }
    EXPECT_TRUE(null == Value());
}

TEST(Value, EqualityAndOrderTable) {
    auto a = Array::make();
    struct Case {
        Value x, y;
        bool equal;
    };
    // Numbers compare by value across Int and Float, and booleans compare as 1 or 0. Text never
    // equals a number, arrays and lists compare by identity, NaN never equals itself, and dates
    // compare by their stored number.
    const Case cases[] = {
        {Value(2), Value(2.0), true},
        {Value(2), Value(2.5), false},
        {Value(true), Value(1), true},  // a boolean compares as 1/0
        {Value(false), Value(0), true},
        {Value("ab"), Value(std::string("ab")), true},
        {Value("1"), Value(1), false},  // text is not a number here
        {Value(a), Value(a), true},     // the same list
        {Value(a), Value(Array::make()), false},  // another, equal-looking list
        {Value::list(a), Value::list(a), true},
        {Value(std::nan("")), Value(std::nan("")), false},
        {Value::date(5), Value::date(5), true},
    };
    // textOrNull is used in the message so that a null side prints visibly as null.
    for (const auto& c : cases) EXPECT_EQ(c.x == c.y, c.equal) << c.x.textOrNull() << " vs " << c.y.textOrNull();
    EXPECT_TRUE(Value(1) < Value(1.5));
    EXPECT_TRUE(Value(true) > Value(0));
    EXPECT_TRUE(Value("abc") < Value("abd"));
    // Text does not order against a number, and an array is not less than itself.
    EXPECT_FALSE(Value("1") < Value(2));
    EXPECT_FALSE(Value(a) < Value(a));
}

TEST(Value, ContainersAreShared) {
    auto list = Array::make();
    // Copying a Value copies the reference, so a push made through two shows up through one.
    Value one(list), two = one;
    two.asArray()->push(Value(5));
    EXPECT_EQ(one.asArray()->length(), 1);
    auto m = Map::makeStringMap();
    Value mv(m);
    mv.asMap()->set("k", one);
    // Reading back through the map reaches the same array, so list grows to [5, null].
    m->get("k").asArray()->push(Value());
    EXPECT_EQ(list->length(), 2);
    EXPECT_EQ(list->get(5), Value());  // out of range reads null
    // Setting index 4 on a length-2 array pads indices 2 and 3 with nulls, which gives the text
    // checked below.
    list->set(4, Value("x"));           // writes past the end grow with nulls
    EXPECT_EQ(Value(list).text(), "[5,null,null,null,x]");
}

TEST(Value, ArrayIndexOfUsesEquality) {
    auto shared = Array::make();
    auto list = Array::make({Value(1), Value("a"), Value(2.5), Value(shared), Value()});
    // indexOf matches with ==, so 1.0 and true both find the Int 1 at index 0. A new empty array
    // finds nothing, and null finds the null at index 4. remove takes out the match and returns
    // true.
    EXPECT_EQ(list->indexOf(Value(1.0)), 0);
    EXPECT_EQ(list->indexOf(Value(true)), 0);
    EXPECT_EQ(list->indexOf(Value(std::string("a"))), 1);
    EXPECT_EQ(list->indexOf(Value(shared)), 3);
    EXPECT_EQ(list->indexOf(Value(Array::make())), -1);
    EXPECT_EQ(list->indexOf(Value()), 4);
    EXPECT_TRUE(list->remove(Value(2.5)));
    EXPECT_EQ(list->length(), 4);
}

TEST(Value, MapKeysByKind) {
    // Setting an existing int key replaces its value in place: 3 keeps its first position, so the
    // keys stay 3 then 1 and the count is 2.
    auto ints = Map::makeIntMap();
    ints->set(Value(3), Value("c"));
    ints->set(Value(1), Value("a"));
    ints->set(Value(3), Value("C"));
    EXPECT_EQ(ints->count(), 2);
    EXPECT_EQ(ints->get(Value(3)), Value("C"));
    EXPECT_EQ(ints->keys(), (std::vector<Value>{Value(3), Value(1)}));

    // An object map keys by identity, so a new empty array is a different key from k1 and reads
    // null.
    auto objects = Map::makeObjectMap();
    auto k1 = Array::make(), k2 = Array::make();
    objects->set(Value(k1), Value(1));
    objects->set(Value(k2), Value(2));
    EXPECT_EQ(objects->get(Value(k1)), Value(1));  // by identity, not by content
    EXPECT_EQ(objects->get(Value(k2)), Value(2));
    EXPECT_TRUE(objects->get(Value(Array::make())).isNull());
    EXPECT_EQ(Value(ints).text(), "{3 => C, 1 => a}");
}

// Plain notation holds up to ten decimals (1/3 gives 0.3333333333) and for 1234567890. 12345678901
// and 1e21 switch to exponent form with a signed three-digit exponent, as does 1e-5, while 1e-4
// stays plain. -0 prints as 0.
TEST(NumberFormat, NumbersToText) {
    struct Case {
        double d;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {2.0, "2"},
        {1.0 / 3.0, "0.3333333333"},
        {0.1, "0.1"},
        {1e21, "1e+021"},
        {2.5e-7, "2.5e-007"},
        {12345678901.0, "1.23456789e+010"},
        {1234567890.0, "1234567890"},
        {0.0001, "0.0001"},
        {0.00001, "1e-005"},
        {1e300, "1e+300"},
        {-1.5e-300, "-1.5e-300"},
        {std::nan(""), "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberToText(c.d), c.text) << c.d;
    EXPECT_EQ(intToText(-7), "-7");
    EXPECT_EQ(intToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(NumberFormat, ValuesToText) {
    auto o = AnonObject::make();
    o->setField("x", Value(2));
    struct Case {
        Value v;
        const char* text;
        const char* textOrNull;
    };
    // text and textOrNull differ only for null, where text is empty and textOrNull gives null.
    // Arrays print in brackets without spaces, lists in braces with a comma and a space, objects
    // as name => value, bytes as their raw characters, and functions as <function>.
    const Case cases[] = {
        {Value(), "", "null"},
        {Value(true), "true", "true"},
        {Value(false), "false", "false"},
        {Value(42), "42", "42"},
        {Value(2.0), "2", "2"},
        {Value(1e21), "1e+021", "1e+021"},
        {Value("h\xC3\xA9"), "h\xC3\xA9", "h\xC3\xA9"},  // UTF-8 bytes pass through
        {Value(Array::make({Value(1), Value(), Value("a")})), "[1,null,a]", "[1,null,a]"},
        {Value::list(Array::make({Value(1), Value(2)})), "{1, 2}", "{1, 2}"},
        {Value(o), "{ x => 2 }", "{ x => 2 }"},
        {Value(std::make_shared<Bytes>(std::vector<std::uint8_t>{'h', 'i'})), "hi", "hi"},
        {Value(makeFunction([](ArgList) {})), "<function>", "<function>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.text(), c.text);
        EXPECT_EQ(c.v.textOrNull(), c.textOrNull);
    }
    // A list that holds itself prints without end-less recursion.
    auto self = Array::make();
    self->push(Value(self));
    EXPECT_NE(Value(self).text().find("..."), std::string::npos);
    // Clearing removes the self reference, so the array no longer holds itself once the test ends.
    self->clear();
}

// Shared parts make a small value stand for a huge tree (here 4^15 leaves, an anonymous
// object on the way): its text stops at a bounded size instead of walking every path.
TEST(NumberFormat, TextOfSharedPartsIsBoundedInSize) {
    Value shared(Array::make({Value("leaf")}));
    // Fifteen levels each wrap four references to the same value, and the object goes in before
    // level 7's array. So the text starts with eight brackets, then the object, then seven more
    // brackets.
    for (int level = 0; level < 15; ++level) {
        if (level == 7) {
            auto o = AnonObject::make();
            o->setField("a", shared);
            o->setField("b", shared);
            shared = Value(o);
        }
        shared = Value(Array::make({shared, shared, shared, shared}));
    }
    const std::string text = shared.text();
    // 4u << 20 is 4 MiB; writing all 4^15 leaves would take over four billion characters.
    EXPECT_LT(text.size(), 4u << 20);
    EXPECT_TRUE(text.starts_with("[[[[[[[[{ a => [[[[[[[")) << text.substr(0, 40);
    EXPECT_NE(text.find("..."), std::string::npos);
    // The bound is per conversion: the next one starts afresh.
    EXPECT_EQ(Value(Array::make({Value(1), Value(2)})).text(), "[1,2]");
}

TEST(Closure, CallsAndNullFunctionPointer) {
    // makeFunction wraps a lambda that takes an ArgList, and callFunction passes the array as the
    // arguments; function values compare by identity.
    auto add = makeFunction([](ArgList a) { return Value(a[0].asNumber() + a[1].asNumber()); });
    Value args[] = {Value(2), Value(3)};
    EXPECT_EQ(callFunction(add, args), Value(5));
    Value f(add);
    EXPECT_EQ(f.asFunction(), add);
    EXPECT_EQ(f, Value(add));  // identity
    EXPECT_NE(f, Value(makeFunction([](ArgList) {})));
    // callFunction on nullptr must throw a TextError with this text; FAIL runs only if the call
    // returns.
    try {
        callFunction(nullptr);
        FAIL();
    } catch (const TextError& e) {
        EXPECT_EQ(e.text(), "Null Function Pointer");
    }
}
