// Thousands of random and mutated texts through the reader and the manifest
// reader: each either reads or is rejected with a text error; nothing else.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SerializationTestSupport.h"
#include "app/DefaultAssetLibrary.h"
#include "engine/serialization/SaveStore.h"
#include "runtime/Trace.h"

using namespace serialization_test;
using tessark::serialization::NullResolver;
using tessark::serialization::Serializer;
using tessark::serialization::Unserializer;

namespace {

const std::vector<std::string> kCorpus = {
    "acy16:openfl.AssetDatay4:typewy16:openfl.AssetTypey5:IMAGE:0y4:pathy13:img%2Fpic.pngy2:idy3:picgcR0R1wR2y5:"
    "SOUND:0R4y13:snd%2Fhit.wavR6y3:sndgh",
    "acy16:openfl.AssetDatay4:typejy16:openfl.AssetType:4:0y4:pathy9:m%2Fa.oggy2:idR4gh",
    "oy14:_joyControlMapby8:0%2C%201y7:action1y6:axis-1y2:uphy14:joySensitivityd0.15g",
    "oy4:listai1u2y1:xnhy3:mapq:1n:-3i4hy1:oMi2ty1:athy1:dv2024-03-05 06:07:08y1:bs4:YWJjy1:fd2.5e-007g",
    "aoy1:xi1gr1lhbhkmpzntf",
    "cy10:test.Pointy1:xi3y5:labely1:pg",
    "Cy11:test.Customi1i2g",
    "wy10:test.Shapey3:Box:2i2d0.5",
    "jy10:test.Shape:1:1li1h",
    "ay3:abcR0R0y3:a+bR1y2:%4h",
};

// Characters that mean something to the reader, and a few that do not.
const std::string kAlphabet = "ntfzidkmpyRraulbqMocCwjvsxhg:0123456789-+.,e%ABYWJj ";

struct Fuzzer {
    std::mt19937 rng;
    explicit Fuzzer(unsigned seed) : rng(seed) {}

    std::size_t below(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0; }
    char anyChar() { return below(8) == 0 ? char(below(256)) : kAlphabet[below(kAlphabet.size())]; }

    std::string randomText() {
        std::string s(below(120), ' ');
        for (char& c : s) c = anyChar();
        return s;
    }

    std::string mutate(std::string s) {
        const int edits = 1 + int(below(4));
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = below(s.size() + 1);
            // Deep nesting is rare: each such text unwinds hundreds of levels.
            const std::size_t roll = below(100);
            switch (roll == 0 ? 6 : roll % 7 == 6 ? 7 : roll % 7) {
                case 0:  // replace a character
                    if (!s.empty()) s[below(s.size())] = anyChar();
                    break;
                case 1:  // insert one
                    s.insert(at, 1, anyChar());
                    break;
                case 2:  // delete a range
                    s.erase(at, below(8));
                    break;
                case 3:  // truncate
                    s.resize(at);
                    break;
                case 4: {  // duplicate a range
                    const std::string part = s.substr(at, below(24));
                    s.insert(below(s.size() + 1), part);
                    break;
                }
                case 5: {  // a large or negative number
                    static const char* numbers[] = {"2147483647", "2147483648", "-2147483648", "99999999999",
                                                    "-1", "0", "1000000", "19"};
                    s.insert(at, numbers[below(std::size(numbers))]);
                    break;
                }
                case 6: {  // deep nesting
                    static const char* openers[] = {"a", "l", "b", "oy1:x", "q:1", "M"};
                    const char* opener = openers[below(std::size(openers))];
                    std::string run;
                    for (std::size_t i = 0, n = 400 + below(300); i < n; ++i) run += opener;
                    s.insert(at, run);
                    break;
                }
                default: {  // a tag where a value may begin
                    static const char tags[] = "ntfzidkmpyRralbqMocCwjvsx";
                    s.insert(at, 1, tags[below(sizeof(tags) - 1)]);
                }
            }
        }
        return s;
    }

    std::string next(int i) { return i % 3 == 0 ? randomText() : mutate(kCorpus[below(kCorpus.size())]); }
};

// Reads the text; true when it read, false when it was rejected with a text error.
bool readsOrRejects(const std::string& text, bool restricted) {
    try {
        Unserializer u(text);
        if (restricted) u.setResolver(std::make_shared<NullResolver>());
        runtime::Value v = u.unserialize();
        EXPECT_LE(u.pos, int(text.size()) + 19) << text;
        // What was read can be written again.
        Serializer::run(v);
        return true;
    } catch (const runtime::TextError&) {
        return false;
    }
}

struct UnserializerFuzzTest : ::testing::Test {
    void SetUp() override {
        setUpRegistry();
        tessark::DefaultAssetLibrary::resetStatics();
    }
    void TearDown() override { tessark::DefaultAssetLibrary::resetStatics(); }
};

}  // namespace

TEST_F(UnserializerFuzzTest, RandomAndMutatedTextsReadOrAreRejected) {
    Fuzzer fuzz(20261216);
    runtime::TraceCapture quiet;  // class fields given odd values trace
    int read = 0, rejected = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string text = fuzz.next(i);
        for (bool restricted : {false, true}) (readsOrRejects(text, restricted) ? read : rejected)++;
    }
    // Both outcomes occur, so the inputs reach past the first character.
    EXPECT_GT(read, 500);
    EXPECT_GT(rejected, 500);
}

TEST_F(UnserializerFuzzTest, ManifestAndSaveReadersNeverThrow) {
    Fuzzer fuzz(7);
    runtime::TraceCapture quiet;
    tessark::DefaultAssetLibrary library("");
    for (int i = 0; i < 3000; ++i) {
        const std::string text = fuzz.next(i);
        EXPECT_NO_THROW(tessark::DefaultAssetLibrary::readManifest(text)) << text;
        for (const auto& [id, entry] : tessark::DefaultAssetLibrary::entries()) {
            library.exists(id, std::nullopt);
            library.getPath(id);
        }
        runtime::AnonObject data;
        bool ok = true;
        EXPECT_NO_THROW(ok = tessark::serialization::unserializeSaveData(text, data)) << text;
        if (ok) {
            EXPECT_NO_THROW(tessark::serialization::serializeSaveData(data)) << text;
        }
    }
}
