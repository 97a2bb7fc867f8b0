#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "SerializationTestSupport.h"
#include "engine/serialization/BaseCode.h"
#include "runtime/TextError.h"

using serialization_test::errorOf;
using tessark::serialization::BaseCode;

namespace {
const char* kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

TEST(BaseCode, RefusesAlphabetsThatAreNotPowersOfTwo) {
    for (std::string base : {std::string(""), std::string("a"), std::string("abc"), std::string(257, 'x')})
        EXPECT_EQ(errorOf([&] { BaseCode c(base); }), "BaseCode : base length must be a power of two.")
            << base.size();
    for (int len : {2, 4, 8, 16, 32, 64, 128, 256}) {
        std::string base;
        for (int i = 0; i < len; ++i) base.push_back(char(i));
        EXPECT_EQ(BaseCode(base).bitsPerChar(), std::countr_zero(unsigned(len)));
    }
}

TEST(BaseCode, StandardAlphabetRoundTrips) {
    BaseCode code(kStandard);
    struct Case {
        std::string plain, encoded;
    };
    // No fill characters: 1 and 2 trailing bytes give 2 and 3 characters.
    for (const Case& c : {Case{"abc", "YWJj"}, Case{"a", "YQ"}, Case{"ab", "YWI"}, Case{"", ""},
                          Case{"hello world", "aGVsbG8gd29ybGQ"}}) {
        EXPECT_EQ(code.encodeString(c.plain), c.encoded);
        EXPECT_EQ(code.decodeString(c.encoded), c.plain);
    }
    // A single character holds six bits: not one whole byte.
    EXPECT_EQ(code.decodeString("Y"), "");
}

TEST(BaseCode, RejectsCharactersOutsideTheAlphabet) {
    BaseCode code(kStandard);
    EXPECT_EQ(errorOf([&] { code.decodeString("YW="); }), "BaseCode : invalid encoded char");
}

TEST(BaseCode, OddBitWidthsCarryLeftoverBitsIntoALastCharacter) {
    // 32 characters: 5 bits each; two bytes are 16 bits, so 3 full characters and one of 1 bit.
    BaseCode code("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    std::string enc = code.encodeString("\xff\x01");
    EXPECT_EQ(enc, "74AQ");  // 11111 11100 00000 1(0000)
    EXPECT_EQ(code.decodeString(enc), std::string("\xff\x01"));
    // Every byte value survives with a 2-character alphabet too.
    BaseCode bits("01");
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(char(i));
    EXPECT_EQ(bits.decodeString(bits.encodeString(all)), all);
    EXPECT_EQ(bits.encodeString("\x05"), "00000101");
}
