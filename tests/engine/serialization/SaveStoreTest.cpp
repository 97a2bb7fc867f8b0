/*
 * Tests that Utils::saveMap and Utils::loadMap keep a string-keyed map as one serialized anonymous
 * object in a ".sol" file, and checks the file text, the success flags passed to the callbacks and
 * the trace lines captured by runtime::TraceCapture. Each test sets
 * platform::SaveFiles::folderOverride to its own fresh temporary folder in SetUp and clears it in
 * TearDown, so saves and loads land only there. The cases cover round trips, later saves merging
 * into the store, a missing file, rejected file contents, a failed write, and the store format
 * itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "SerializationTestSupport.h"
#include "engine/serialization/SaveStore.h"
#include "engine/utils/Utils.h"
#include "runtime/Map.h"
#include "runtime/Trace.h"

using namespace serialization_test;
using runtime::Map;
using runtime::Value;
using tessark::utils::Utils;

namespace {

struct SaveStoreTest : ::testing::Test {
    std::filesystem::path folder;
    runtime::TraceCapture quiet;  // tests that look at traces capture their own

    void SetUp() override {
        setUpRegistry();
        // Per test and process: tests of several checkouts may run at once.
        folder = std::filesystem::temp_directory_path() /
                 ("ondric-savemap-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        // Clears anything left from an earlier run with the same test name and process id, so each
        // test starts with no store file; NothingSavedLoadsNothing relies on that.
        std::filesystem::remove_all(folder);
        // Every save and load path below is resolved against this folder, including the one that
        // platform::SaveFiles::pathFor reports in rejection traces.
        platform::SaveFiles::folderOverride = folder.string();
    }
    void TearDown() override {
        platform::SaveFiles::folderOverride.clear();
        std::error_code ec;
        // The error_code overload cannot throw, so a folder that cannot be removed does not fail
        // the test from TearDown.
        std::filesystem::remove_all(folder, ec);
    }

    // The tests assume each store is the file name plus ".sol", directly inside the folder.
    std::filesystem::path file(const std::string& name) { return folder / (name + ".sol"); }
    void writeFile(const std::string& name, const std::string& text) {
        // SetUp removed the folder, and writeFile can run before any save has created it.
        std::filesystem::create_directories(folder);
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string readFile(const std::string& name) {
        // Binary mode, so the text is compared byte for byte with what the store wrote.
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Entries are set in the order they are listed.
runtime::MapRef mapOf(std::initializer_list<std::pair<const char*, Value>> entries) {
    auto m = Map::makeStringMap();
    for (const auto& [k, v] : entries) m->set(Value(k), v);
    return m;
}

}  // namespace

TEST_F(SaveStoreTest, SavedMapLoadsBackEqual) {
    auto controls = mapOf({{"0, 1", Value("action1")}, {"axis-1", Value("up")}});
    auto saved = mapOf({{"_joyControlMap", Value(controls)},
                        {"joySensitivity", Value(0.15)},
                        {"one", Value(1.0)},
                        {"third", Value(1.0 / 3.0)},
                        {"list", Value(runtime::Array::make({Value(), Value(true), Value("x y")}))}});
    runtime::TraceCapture traces;
    std::vector<bool> results;
    // A save emits "FLUSHED" and then "Saved Map: <name>". The file starts with the object tag
    // "o", and the key "0, 1" is URL-encoded to "0%2C%201", which is 8 characters, hence "y8:".
    Utils::saveMap(saved, "_jc-pad", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(traces.texts(), (std::vector<std::string>{"FLUSHED", "Saved Map: _jc-pad"}));
    EXPECT_TRUE(readFile("_jc-pad").starts_with("oy14:_joyControlMapby8:0%2C%201y7:action1"));

    traces.clear();
    auto loaded = Map::makeStringMap();
    // An entry already in the target shows that loading adds fields to the map without clearing it
    // first.
    loaded->set(Value("untouched"), Value(5));
    Utils::loadMap(loaded, "_jc-pad", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(traces.texts(), std::vector<std::string>{"Loaded Map: _jc-pad"});
    EXPECT_EQ(results, (std::vector<bool>{true, true}));

    EXPECT_EQ(loaded->get(Value("untouched")), Value(5));
    // The nested map is compared through its serialized text, so its content is checked rather
    // than its identity.
    EXPECT_EQ(tessark::serialization::Serializer::run(loaded->get(Value("_joyControlMap"))),
              tessark::serialization::Serializer::run(Value(controls)));
    EXPECT_EQ(loaded->get(Value("joySensitivity")), Value(0.15));
    // 1.0 is written as "i1", so it is read back as an integer.
    EXPECT_TRUE(loaded->get(Value("one")).isInt());
    // 1/3 is written as "d0.3333333333", so the reloaded value is that shorter number, not 1/3.
    EXPECT_EQ(loaded->get(Value("third")).floatValue(), 0.3333333333);  // ten significant digits
    EXPECT_EQ(loaded->get(Value("list")).asArray()->get(2), Value("x y"));
}

TEST_F(SaveStoreTest, LaterSavesAddToTheStore) {
    Utils::saveMap(mapOf({{"a", Value(1)}, {"b", Value(2)}}), "mySave");
    Utils::saveMap(mapOf({{"b", Value(3)}, {"c", Value("z")}}), "mySave");
    // Later saves overwrite matching keys and keep the others: b goes from 2 to 3, a stays, c is
    // added.
    EXPECT_EQ(readFile("mySave"), "oy1:ai1y1:bi3y1:cy1:zg");

    bool reported = false;
    // Saving an empty map still reports success and leaves the text unchanged.
    Utils::saveMap(Map::makeStringMap(), "mySave", [&](bool ok) { reported = ok; });
    EXPECT_TRUE(reported);
    EXPECT_EQ(readFile("mySave"), "oy1:ai1y1:bi3y1:cy1:zg");
}

TEST_F(SaveStoreTest, NothingSavedLoadsNothing) {
    runtime::TraceCapture traces;
    auto loaded = Map::makeStringMap();
    bool reported = false;
    Utils::loadMap(loaded, "never", [&](bool ok) { reported = ok; });
    EXPECT_TRUE(reported);
    EXPECT_TRUE(loaded->empty());
    EXPECT_EQ(traces.texts(), std::vector<std::string>{"Loaded Map: never"});
    // Loading a missing store reports success, adds nothing and creates no file.
    EXPECT_FALSE(std::filesystem::exists(file("never")));
}

// Each bad text is written raw, then loaded into a map holding one entry. The load must report
// success, trace the reason and then "Loaded Map", keep the map's entry and leave the file bytes
// as they were.
TEST_F(SaveStoreTest, RejectedSavesOpenEmptyAndStayOnDiskUntilTheGameSaves) {
    for (const std::string& text : {
             std::string("oy1:ai1"),                       // truncated
             std::string("oy1:ai1y1:bay1:"),               // truncated inside a value
             std::string("i5"),                            // not an object
             std::string("ay1:ah"),                        // not an object
             std::string("cy10:test.Pointy1:xi1g"),        // classes are not resolved in saves
             std::string("oy1:pcy10:test.Pointy1:xi1gg"),  // not even nested
             std::string("oy1:awy10:test.Shapey3:Dot:0g"),  // nor enumerations
             std::string("oy1:ajy10:test.Shape:0:0g"),
             std::string("oy1:aCy11:test.Customi1i2gg"),
             "oy1:a" + std::string(5000, 'l'),  // nested beyond the limit
             std::string("oy1:axy1:eg"),
             "oy1:a" + sharedReferenceArray(16, 1) + "g",  // ~200 bytes standing for 4^16 values
             std::string("oai1hi1g"),                      // a key that is not a plain value
             std::string(""),
             std::string("\xff\xfe garbage"),
         }) {
        writeFile("mySave", text);
        runtime::TraceCapture traces;
        auto loaded = mapOf({{"kept", Value(1)}});
        bool reported = false;
        Utils::loadMap(loaded, "mySave", [&](bool ok) { reported = ok; });
        // The trace names the file and why it was rejected.
        const std::vector<std::string> lines = traces.texts();
        ASSERT_EQ(lines.size(), 2u) << text.substr(0, 40);
        // The reason must follow the full store path and the colon, so the first line is longer
        // than this head.
        const std::string head = "Could not unserialize SharedObject " + platform::SaveFiles::pathFor("mySave") + ": ";
        EXPECT_TRUE(lines[0].starts_with(head) && lines[0].size() > head.size()) << lines[0];
        EXPECT_EQ(lines[1], "Loaded Map: mySave");
        EXPECT_TRUE(reported);
        EXPECT_EQ(loaded->count(), 1);
        EXPECT_EQ(readFile("mySave"), text);
    }
    // The next save starts from an empty store.
    Utils::saveMap(mapOf({{"x", Value(2)}}), "mySave");
    EXPECT_EQ(readFile("mySave"), "oy1:xi2g");
}

TEST_F(SaveStoreTest, FailedWriteIsReportedNotThrown) {
    // The save folder is a file, so nothing can be written below it.
    std::filesystem::create_directories(folder.parent_path());
    // With a regular file at the folder path, the store cannot create its file under it.
    std::ofstream(folder) << "in the way";
    runtime::TraceCapture traces;
    std::vector<bool> results;
    Utils::saveMap(mapOf({{"a", Value(1)}}), "mySave", [&](bool ok) { results.push_back(ok); });
    // A failed write calls the callback exactly once, with false, and emits one error trace
    // instead of throwing.
    EXPECT_EQ(results, std::vector<bool>{false});
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_TRUE(traces.lines()[0].text.starts_with("Error: Failed to save - mySave - ")) << traces.lines()[0].text;
    std::filesystem::remove(folder);
}

TEST_F(SaveStoreTest, StoreTextIsOneAnonymousObject) {
    runtime::AnonObject data;
    data.setField("a b", Value(0.5));
    data.setField("n", Value());
    // The field name "a b" becomes "a%20b" (5 characters, hence "y5:"), 0.5 becomes "d0.5", null
    // becomes "n", and "g" closes the object.
    EXPECT_EQ(tessark::serialization::serializeSaveData(data), "oy5:a%20bd0.5y1:nng");
    runtime::AnonObject back;
    ASSERT_TRUE(tessark::serialization::unserializeSaveData("oy5:a%20bd0.5y1:nng", back));
    // Field order survives the round trip.
    EXPECT_EQ(back.fieldNames(), (std::vector<std::string>{"a b", "n"}));
}
