#include <gtest/gtest.h>

#include <cmath>

#include "SerializationTestSupport.h"
#include "app/DefaultAssetLibrary.h"
#include "runtime/Object.h"

using namespace serialization_test;
using runtime::Value;
using tessark::serialization::NullResolver;
using tessark::serialization::Serializer;
using tessark::serialization::Unserializer;

namespace {

struct UnserializerTest : ::testing::Test {
    void SetUp() override { setUpRegistry(); }
    void TearDown() override { Unserializer::resetStatics(); }
};

// What the text reads as, written back out: a compact picture of kinds and structure.
std::string readBack(const std::string& text) { return Serializer::run(Unserializer::run(text)); }

}  // namespace

TEST_F(UnserializerTest, ReadsEveryValueKind) {
    struct Case {
        const char* text;
        const char* readsAs;
    };
    for (const Case& c : {
             Case{"n", "n"},
             {"t", "t"},
             {"f", "f"},
             {"z", "z"},
             {"i-7", "i-7"},
             {"i", "z"},
             {"i-", "z"},
             {"i4294967297", "i1"},  // 32-bit wrap
             {"d2", "d2"},
             {"d1", "i1"},
             {"d2.5e-007", "d2.5e-007"},
             {"d1e+021", "d1e+021"},
             {"d1,5h", "i1"},  // the whole run is consumed, the number is its prefix
             {"d-2.25", "d-2.25"},
             {"dh", "k"},
             {"k", "k"},
             {"m", "m"},
             {"p", "p"},
             {"ny1:x", "n"},  // text after the value is ignored
             {"y5:a%20b", "y5:a%20b"},
             {"y3:a+b", "y5:a%20b"},
             {"y2:%4", "y3:%40"},
             {"y1:%", "y0:"},
             {"y6:%c3%a9", "y6:%C3%A9"},
             {"y3:%zz", "y3:%00"},
             {"ai1u2y1:xnh", "ai1u2y1:xnh"},
             {"au3h", "au3h"},
             {"anh", "anh"},
             {"aih", "azh"},  // "i" without digits reads 0 and leaves the next character
             {"ay3:abcR0h", "ay3:abcR0h"},
             {"li1ny1:xh", "li1ny1:xh"},
             {"by1:kR0h", "by1:kR0h"},
             {"bi1tnfh", "by1:1ty4:nullfh"},
             {"q:1nh", "q:1nh"},
             {"qh", "qh"},
             {"Mi2ty1:ath", "Mi2ty1:ath"},
             {"oi1i2g", "oy1:1i2g"},
             {"oy1:xi1R0i2g", "oy1:xi2g"},  // a repeated name replaces the earlier value
             {"oy1:xtg", "oy1:xtg"},
             {"s1:A", "s0:"},
             {"s4:YWJj", "s4:YWJj"},
             {"s3:YW*", "s3:YWA"},  // characters outside the alphabet count as 0
             {"cy10:test.Pointy5:labely1:pg", "cy10:test.Pointy1:xzy5:labely1:pg"},
             {"Cy11:test.Customi1i2g", "Cy11:test.Customi1i2g"},
             {"wy16:openfl.AssetTypey5:IMAGE:0", "wy16:openfl.AssetTypey5:IMAGE:0"},
             {"jy16:openfl.AssetType:2:0", "wy16:openfl.AssetTypey5:IMAGE:0"},
             {"jy10:test.ShapeX2:2i1i2", "wy10:test.Shapey3:Box:2i1i2"},  // the character after the name is skipped
         })
        EXPECT_EQ(readBack(c.text), c.readsAs) << c.text;
}

TEST_F(UnserializerTest, LeavesThePositionBehindTheValue) {
    struct Case {
        const char* text;
        int pos;
    };
    for (const Case& c : {Case{"y2:abc", 5}, {"ix", 1}, {"d1,5h", 4}, {"ny1:x", 1}, {"v2024-01-02", 20}}) {
        Unserializer u(c.text);
        u.unserialize();
        EXPECT_EQ(u.pos, c.pos) << c.text;
    }
}

TEST_F(UnserializerTest, DatesInTheirThreeForms) {
    EXPECT_EQ(readBack("v2024-03-05 06:07:08"), "v2024-03-05 06:07:08");
    EXPECT_EQ(readBack("v2024-03-05"), "v2024-03-05 00:00:00");
    Value t = Unserializer::run("v06:07:08");
    EXPECT_TRUE(t.isDate());
    EXPECT_EQ(Serializer::run(t).substr(12), "06:07:08");
}

TEST_F(UnserializerTest, ObjectReferencesFollowTheNumberingOrder) {
    // array 0, object 1; "r1" is the same object, not a copy.
    auto a = Unserializer::run("aoy1:xi1gr1h").asArray();
    ASSERT_EQ(a->length(), 2);
    EXPECT_EQ(a->get(0).identity(), a->get(1).identity());

    // A class instance is numbered when its name has been read; an enum value after its parameters.
    auto b = Unserializer::run("acy10:test.Pointy1:xi3gr1wy10:test.Shapey6:Circle:1lhr2r3h").asArray();
    ASSERT_EQ(b->length(), 5);
    EXPECT_EQ(b->get(1).identity(), b->get(0).identity());
    EXPECT_TRUE(b->get(3).isList());
    EXPECT_EQ(b->get(4).identity(), b->get(2).identity());

    // Dates and byte buffers are numbered too.
    auto c = Unserializer::run("as2:YQr1h").asArray();
    EXPECT_EQ(c->get(1).identity(), c->get(0).identity());
}

TEST_F(UnserializerTest, RejectsMalformedTextWithItsMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{"", "Invalid char  at position 0"},
             {"ai--1h", "Invalid char - at position 3"},
             {"ai1", "Invalid char  at position 3"},  // unterminated array
             {"l", "Invalid char  at position 1"},
             {"bi1", "Invalid char  at position 3"},
             {"y3:ab", "Invalid string length"},
             {"y3ab", "Invalid string length"},
             {"y-1:a", "Invalid string length"},
             {"R0", "Invalid string reference"},
             {"ay1:aR1h", "Invalid string reference"},
             {"R-1", "Invalid string reference"},
             {"r0", "Invalid reference"},
             {"ar1h", "Invalid reference"},
             // A value that would contain itself (a reference to a value still being read).
             {"ar0h", "Invalid reference"},
             {"oy1:aaar0hhg", "Invalid reference"},
             {"cy10:test.Pointy5:labelr0g", "Invalid reference"},
             {"oy1:an", "Invalid object"},
             {"onng", "Invalid object key"},
             {"v2024", "Invalid date format : 2024"},
             {"cy3:Foog", "Class not found Foo"},
             {"Cy3:Foog", "Class not found Foo"},
             {"cng", "Class not found null"},
             {"cy10:test.Pointy4:nopeng", "Invalid field:nope"},
             {"Cy10:test.Pointg", "Null Function Pointer"},
             {"Cy11:test.Customi1i2h", "Invalid custom data"},
             {"wy3:Bary1:A:0", "Enum not found Bar"},
             {"jy3:Bar:0:0", "Enum not found Bar"},
             {"jy16:openfl.AssetType:9:0", "Unknown enum index openfl.AssetType@9"},
             {"jy16:openfl.AssetType:-1:0", "Unknown enum index openfl.AssetType@-1"},
             {"wy16:openfl.AssetTypey5:IMAGE0", "Invalid enum format"},
             {"wy16:openfl.AssetTypey3:FOO:0", "Invalid constructor"},
             {"wy16:openfl.AssetTypey5:IMAGE:1n", "Invalid Arg Count"},
             {"wy10:test.Shapey6:Circle:0", "Invalid Arg Count"},
             {"q:1n", "Invalid IntMap format"},
             {"qx", "Invalid IntMap format"},
             {"q:1nx", "Invalid IntMap format"},
             {"s3:AB", "Invalid bytes length"},
             {"s2AB", "Invalid bytes length"},
             {"xy4:oops", "oops"},
             // Null runs that would write before the array's start or exhaust memory.
             {"au0h", "Invalid array length"},
             {"ai1u-1h", "Invalid array length"},
             {"au2000000000h", "Invalid array length"},
             {"aau600000hau600000hh", "Invalid array length"},  // the limit holds for the whole text
         })
        EXPECT_EQ(errorOf([&] { Unserializer::run(c.text); }), c.message) << c.text;
}

TEST_F(UnserializerTest, NestingIsLimited) {
    const int limit = Unserializer::MAX_DEPTH;
    std::string ok = std::string(limit - 1, 'a') + "n" + std::string(limit - 1, 'h');
    EXPECT_EQ(errorOf([&] { Unserializer::run(ok); }), "");
    std::string deep(100000, 'a');
    EXPECT_EQ(errorOf([&] { Unserializer::run(deep); }), "Nesting too deep at position " + std::to_string(limit));
}

// Shared references let a few hundred bytes stand for billions of values; the reader
// refuses a text once what it stands for passes the limit, and names are plain values
// only (a container as a key would be turned into text path by path).
TEST_F(UnserializerTest, WhatReferencesStandForIsLimited) {
    const std::string bomb = sharedReferenceArray(16);
    EXPECT_LT(bomb.size(), 250u);
    EXPECT_NE(errorOf([&] { Unserializer::run(bomb); }).find("too much data"), std::string::npos);
    // Sharing below the limit reads as before, the same array four times.
    auto small = Unserializer::run(sharedReferenceArray(3)).asArray();
    ASSERT_EQ(small->length(), 4);
    EXPECT_EQ(small->get(3).asArray()->get(0).identity(), small->get(2).identity());
    // A long string referenced again counts its length each time.
    const std::string longString = "y1000000:" + std::string(1000000, 'x');
    std::string manyRefs = "a" + longString;
    for (int i = 0; i < 20; ++i) manyRefs += "R0";
    EXPECT_NE(errorOf([&] { Unserializer::run(manyRefs + "h"); }).find("too much data"), std::string::npos);

    for (const char* text : {"oai1hi1g", "bai1hi1h", "cai1hg", "wai1hy1:A:0"})
        EXPECT_EQ(errorOf([&] { Unserializer::run(text); }), "Invalid key: not a plain value") << text;
    EXPECT_EQ(Unserializer::run("oi1i2g").asObject()->getField("1"), Value(2));  // a number names a field
}

TEST_F(UnserializerTest, ResolverDecidesWhichClassesAndEnumsExist) {
    for (const char* text : {"cy10:test.Pointg", "Cy11:test.Customi1i2g", "wy10:test.Shapey3:Dot:0",
                             "jy10:test.Shape:0:0"}) {
        Unserializer u(text);
        u.setResolver(nullptr);
        std::string error = errorOf([&] { u.unserialize(); });
        EXPECT_TRUE(error.starts_with("Class not found test.") || error.starts_with("Enum not found test."))
            << text << ": " << error;
    }
    // Plain values still read.
    Unserializer plain("oy1:abi1i2hg");
    plain.setResolver(std::make_shared<NullResolver>());
    EXPECT_EQ(Serializer::run(plain.unserialize()), "oy1:aby1:1i2hg");

    // A changed default applies to readers made afterwards.
    Unserializer::DEFAULT_RESOLVER = std::make_shared<NullResolver>();
    EXPECT_EQ(errorOf([] { Unserializer::run("cy10:test.Pointg"); }), "Class not found test.Point");
}

TEST_F(UnserializerTest, WrittenValuesReadBackEqual) {
    auto o = runtime::AnonObject::make();
    auto m = runtime::Map::makeStringMap();
    m->set(Value("a b"), Value(0.25));
    m->set(Value("list"), Value(runtime::Array::make({Value(), Value(-1), Value("\xE2\x82\xAC"), Value(1e-300)})));
    o->setField("map", Value(m));
    o->setField("flag", Value(false));
    o->setField("big", Value(1.5e300));
    o->setField("shape", shapeEnum().create("Box", {Value(1), Value("z")}));
    o->setField("when", Value::date(1700000000));
    std::string text = Serializer::run(Value(o));
    EXPECT_EQ(Serializer::run(Unserializer::run(text)), text);
}
