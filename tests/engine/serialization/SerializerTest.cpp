/*
 * Checks the exact text Serializer::run produces for each kind of value: numbers, URL-encoded
 * strings with back-references, arrays with runs of nulls, the map kinds, class instances, enums,
 * bytes and dates. It also covers the optional object cache and enum indices, and the errors
 * raised for functions and cycles. The fixture registers the test types before each test and
 * resets the static options afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SerializationTestSupport.h"
#include "app/DefaultAssetLibrary.h"
#include "runtime/Closure.h"
#include "runtime/Object.h"

using namespace serialization_test;
using runtime::Array;
using runtime::Map;
using runtime::Value;
using tessark::serialization::Serializer;

namespace {

struct SerializerTest : ::testing::Test {
    void SetUp() override { setUpRegistry(); }
    // OptionalBackReferencesAndEnumIndices sets USE_CACHE and USE_ENUM_INDEX, which are static and
    // would otherwise carry into later tests.
    void TearDown() override { Serializer::resetStatics(); }
};

Value arrayOf(std::vector<Value> items) { return Value(Array::make(std::move(items))); }

// Fields are set in the order they are listed.
Value objectWith(std::initializer_list<std::pair<const char*, Value>> fields) {
    auto o = runtime::AnonObject::make();
    for (const auto& [name, value] : fields) o->setField(name, value);
    return Value(o);
}

}  // namespace

// 1.0 comes out as "i1" but 2.0 as "d2". Exponents use three digits, as in "d1e+021". NaN,
// negative infinity and infinity each get their own one-letter tag.
TEST_F(SerializerTest, NumbersTakeTheirDynamicKind) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Value value;
        const char* text;
    };
    for (const Case& c : {
             Case{Value(), "n"},
             {Value(true), "t"},
             {Value(false), "f"},
             {Value(0), "z"},
             {Value(-7), "i-7"},
             {Value(2147483647), "i2147483647"},
             {Value(1.0), "i1"},  // the floats 0, -0 and 1 are held as integers
             {Value(0.0), "z"},
             {Value(-0.0), "z"},
             {Value(2.0), "d2"},
             {Value(0.1), "d0.1"},
             {Value(1.0 / 3.0), "d0.3333333333"},
             {Value(0.5), "d0.5"},
             {Value(2.5e-7), "d2.5e-007"},
             {Value(1e21), "d1e+021"},
             {Value(12345678901.0), "d1.23456789e+010"},
             {Value(-2.25), "d-2.25"},
             {Value(std::nan("")), "k"},
             {Value(-inf), "m"},
             {Value(inf), "p"},
         })
        EXPECT_EQ(Serializer::run(c.value), c.text);
}

// A string is written as "y", the length of its encoded text, ":", then the text; "a b" becomes
// "a%20b", hence "y5:". A repeat is written as "R" with the index of its first writing, so
// ["abc","abc"] gives "ay3:abcR0h".
TEST_F(SerializerTest, StringsAreUrlEncodedAndWrittenOnceThenReferredTo) {
    struct Case {
        Value value;
        const char* text;
    };
    for (const Case& c : {
             Case{Value("a b"), "y5:a%20b"},
             {Value("a b/+"), "y11:a%20b%2F%2B"},
             {Value("-_.09azAZ"), "y9:-_.09azAZ"},
             {Value("%:"), "y6:%25%3A"},
             {Value("\xC3\xA9"), "y6:%C3%A9"},  // one escape per UTF-8 byte
             {Value(""), "y0:"},
             {arrayOf({Value("abc"), Value("abc")}), "ay3:abcR0h"},
             // A field name already written as a value is referred to.
             {arrayOf({Value("x"), objectWith({{"x", Value("y")}})}), "ay1:xoR0y1:ygh"},
         })
        EXPECT_EQ(Serializer::run(c.value), c.text);

    auto map = Map::makeStringMap();
    map->set(Value("k"), Value("k"));
    // The key "k" is written in full, and the equal value refers back to it as R0.
    EXPECT_EQ(Serializer::run(Value(map)), "by1:kR0h");

    // A second call on the same writer carries the numbering on.
    Serializer s;
    s.serialize(Value("a"));
    s.serialize(Value("a"));
    // One Serializer keeps its string table and output across calls; toString returns everything
    // written so far.
    EXPECT_EQ(s.toString(), "y1:aR0");
}

TEST_F(SerializerTest, ContainersObjectsAndNullRuns) {
    auto intMap = Map::makeIntMap();
    intMap->set(Value(1), Value());
    intMap->set(Value(-3), Value(4));
    auto objectMap = Map::makeObjectMap();
    objectMap->set(Value(2), Value(true));
    auto list = Value::list(Array::make({Value(1), Value(), Value("x")}));
    struct Case {
        Value value;
        const char* text;
    };
    for (const Case& c : {
             // Consecutive nulls inside an array collapse to "u" and their count, but a single
             // null stays "n": [1,null,null,"x",null] gives "i1", "u2", "y1:x", "n".
             Case{arrayOf({Value(1), Value(), Value(), Value("x"), Value()}), "ai1u2y1:xnh"},
             {arrayOf({Value(), Value(), Value()}), "au3h"},
             {arrayOf({Value()}), "anh"},
             {arrayOf({}), "ah"},
             {objectWith({}), "og"},
             {objectWith({{"x", Value(2)}}), "oy1:xi2g"},
             {Value(intMap), "q:1n:-3i4h"},
             {Value(objectMap), "Mi2th"},
             {list, "li1ny1:xh"},
         })
        EXPECT_EQ(Serializer::run(c.value), c.text);
}

TEST_F(SerializerTest, ClassInstancesEnumsDatesAndBytes) {
    auto point = std::make_shared<Point>();
    point->x = 3;
    point->label = "p";
    auto custom = std::make_shared<Custom>();
    custom->a = 1;
    custom->b = 2;
    auto bytes = [](std::vector<std::uint8_t> b) { return Value(std::make_shared<runtime::Bytes>(std::move(b))); };
    struct Case {
        Value value;
        const char* text;
    };
    for (const Case& c : {
             // A reflective instance is written as "c", the class name, then name/value pairs,
             // then "g". A custom instance is "C", the name, whatever customSerialize writes, then
             // "g". An enum is "w", the enum name, the constructor name, then ":" followed by the
             // parameter count and the parameters.
             Case{Value(point), "cy10:test.Pointy1:xi3y5:labely1:pg"},
             {Value(custom), "Cy11:test.Customi1i2g"},
             {tessark::DefaultAssetLibrary::assetTypeValue(tessark::AssetType::IMAGE),
              "wy16:openfl.AssetTypey5:IMAGE:0"},
             {shapeEnum().create("Box", {Value(2), Value(0.5)}), "wy10:test.Shapey3:Box:2i2d0.5"},
             {bytes({}), "s0:"},
             {bytes({'a'}), "s2:YQ"},
             {bytes({'a', 'b'}), "s3:YWI"},
             {bytes({'a', 'b', 'c'}), "s4:YWJj"},
             {bytes({0xFF, 0xFE, 0xFB}), "s4:::77"},
         })
        EXPECT_EQ(Serializer::run(c.value), c.text);

    std::string date = Serializer::run(Value::date(0));
    // Only the "v" tag and the total length of 20 (a 19-character date and time after the tag) are
    // checked.
    EXPECT_EQ(date.size(), 20u);
    EXPECT_EQ(date[0], 'v');
}

TEST_F(SerializerTest, OptionalBackReferencesAndEnumIndices) {
    auto shared = runtime::AnonObject::make();
    Value box = shapeEnum().create("Circle", {Value(1)});
    Value twice = arrayOf({Value(shared), Value(shared), box, box});
    // By default the shared object is written in full twice, and the repeated enum reuses its name
    // strings (R0, R1).
    EXPECT_EQ(Serializer::run(twice), "aogogwy10:test.Shapey6:Circle:1i1wR0R1:1i1h");

    Serializer::USE_CACHE = true;
    Serializer::USE_ENUM_INDEX = true;
    // Array 0, object 1, enum value 2 (numbered after its parameters).
    EXPECT_EQ(Serializer::run(twice), "aogr1jy10:test.Shape:1:1i1r2h");
}

TEST_F(SerializerTest, RefusesFunctionsAndSelfContainingValues) {
    auto fn = runtime::makeFunction([](runtime::ArgList) {});
    Value nested = arrayOf({Value(1), objectWith({{"f", Value(fn)}})});
    EXPECT_EQ(errorOf([&] { Serializer::run(nested); }), "Cannot serialize function");

    auto loop = Array::make();
    loop->push(Value(loop));
    // A self-containing array is caught as nesting that goes too deep.
    EXPECT_EQ(errorOf([&] { Serializer::run(Value(loop)); }), "Cannot serialize: nesting too deep");
    loop->clear();  // break the cycle
}
