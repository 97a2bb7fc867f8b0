/*
 * Tests DefaultAssetLibrary, which reads a manifest of serialized asset records into a static
 * registry, and Assets, the front end that the game reads files through. Fixtures reset the
 * library's statics before and after each test so that registries cannot leak between tests.
 * Manifests are built as serialized text from record and typeValue, written to a per-test file and
 * loaded, and the file is removed right away. The checks cover which requested types each listed
 * type satisfies, duplicate ids, warnings for damaged, empty, missing or unreadable manifests,
 * getters that load listed files, and Assets finding files only through the manifest.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/ApplicationMain.h"
#include "app/Assets.h"
#include "app/DefaultAssetLibrary.h"
#include "engine/io/AssetSource.h"
#include "platform/BitmapData.h"
#include "platform/Font.h"
#include "platform/Sound.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/SerializationTestSupport.h"
#include "runtime/Trace.h"

using tessark::AssetType;
using tessark::DefaultAssetLibrary;

namespace {

// One record whose id is "pic", whose type is IMAGE and whose path reads back as "img/pic.png", as
// the first test's expectations show.
const char* kExample =
    "acy16:openfl.AssetDatay4:typewy16:openfl.AssetTypey5:IMAGE:0y4:pathy13:img%2Fpic.pngy2:idy3:picgh";
const char* kWarning = "Warning: Could not load asset manifest";
// All eight asset types, so that exists can be checked against each one.
constexpr AssetType kAll[] = {AssetType::BINARY, AssetType::FONT,     AssetType::IMAGE,    AssetType::MOVIE_CLIP,
                              AssetType::MUSIC,  AssetType::SOUND,    AssetType::TEMPLATE, AssetType::TEXT};

// A manifest of records (id, path, type written as the given value text).
std::string record(const std::string& type, const std::string& path, const std::string& id) {
    // The path and id go through the Serializer so that their escaping and lengths match what the
    // reader expects; the type text is inserted unchanged, which lets tests pass types that are
    // not enum values.
    return "cy16:openfl.AssetDatay4:type" + type + "y4:path" +
           tessark::serialization::Serializer::run(runtime::Value(path)) + "y2:id" +
           tessark::serialization::Serializer::run(runtime::Value(id)) + "g";
}
std::string typeValue(const char* name) {
    // For "IMAGE" this gives "wy16:openfl.AssetTypey5:IMAGE:0": the name's length, 5, comes from
    // strlen.
    return "wy16:openfl.AssetTypey" + std::to_string(std::strlen(name)) + ":" + name + ":0";
}

struct AssetLibraryTest : ::testing::Test {
    // entries() is static, so it is cleared both before and after each test.
    void SetUp() override { DefaultAssetLibrary::resetStatics(); }
    void TearDown() override { DefaultAssetLibrary::resetStatics(); }

    // Writes the manifest into a fresh file and builds the registry from it.
    DefaultAssetLibrary load(const std::string& text) {
        // One file per test: ctest runs tests in parallel processes.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The counter makes each load within a test use a new file name.
        path = std::filesystem::path(ONDRIC_BUILD_DIR) / ("asset-library-" + test + "-" + std::to_string(++n));
        std::ofstream(path, std::ios::binary) << text;
        DefaultAssetLibrary lib(path.string());
        // The file is gone before any query, so the constructor must have read everything it
        // needs.
        std::filesystem::remove(path);
        return lib;
    }
    // Kept so that tests can build the expected warning from the file name.
    std::filesystem::path path;
    int n = 0;
};

}  // namespace

TEST_F(AssetLibraryTest, ExampleLineReadsAsItsRecords) {
    runtime::TraceCapture traces;
    auto lib = load(kExample);
    EXPECT_TRUE(lib.exists("pic", AssetType::IMAGE));
    EXPECT_FALSE(lib.exists("pic", AssetType::SOUND));
    EXPECT_EQ(lib.getPath("pic"), "img/pic.png");
    EXPECT_EQ(DefaultAssetLibrary::entries().size(), 1u);

    // The second record refers back to the strings of the first.
    std::string two = std::string(kExample);
    // Inserts before the last character, which closes the list, so the new record joins the same
    // list.
    two.insert(two.size() - 1, "cR0R1wR2y5:SOUND:0R4y13:snd%2Fhit.wavR6y3:sndg");
    // Clears the registry so that the count below reflects only the second manifest.
    DefaultAssetLibrary::resetStatics();
    lib = load(two);
    EXPECT_EQ(DefaultAssetLibrary::entries().size(), 2u);
    EXPECT_EQ(lib.getPath("snd"), "snd/hit.wav");
    EXPECT_TRUE(lib.exists("snd", AssetType::SOUND));
    EXPECT_TRUE(lib.exists("pic", AssetType::IMAGE));
    // Neither load may trace a warning.
    EXPECT_TRUE(traces.lines().empty());
}

TEST_F(AssetLibraryTest, RequestedTypesAcceptedPerListedType) {
    // The font record writes its type in another enum form and still reads as FONT; the "text"
    // record's type is a plain string, not an asset type.
    auto lib = load("a" + record(typeValue("MUSIC"), "m.ogg", "music") + record(typeValue("SOUND"), "s.ogg", "sound") +
                    record("jy16:openfl.AssetType:1:0", "f.ttf", "font") + record("y5:IMAGE", "i.png", "text") + "h");
    struct Case {
        const char* id;
        std::vector<AssetType> accepted;  // besides none (any)
    };
    // MUSIC satisfies MUSIC, SOUND and BINARY; SOUND satisfies SOUND and BINARY; FONT satisfies
    // FONT and BINARY. For each of the eight types, exists must be true exactly for the listed
    // ones.
    for (const Case& c : {Case{"music", {AssetType::MUSIC, AssetType::SOUND, AssetType::BINARY}},
                          Case{"sound", {AssetType::SOUND, AssetType::BINARY}},
                          Case{"font", {AssetType::FONT, AssetType::BINARY}}}) {
        EXPECT_TRUE(lib.exists(c.id, std::nullopt)) << c.id;
        for (AssetType t : kAll)
            EXPECT_EQ(lib.exists(c.id, t), std::count(c.accepted.begin(), c.accepted.end(), t) > 0)
                << c.id << " " << int(t);
    }
    // isMusic is true only for a record whose type is MUSIC, and false for unlisted ids.
    EXPECT_TRUE(lib.isMusic("music"));
    EXPECT_FALSE(lib.isMusic("sound"));
    EXPECT_FALSE(lib.isMusic("nothing"));

    // A type that is not an asset type: listed path, but never exists.
    EXPECT_EQ(lib.getPath("text"), "i.png");
    EXPECT_FALSE(lib.exists("text", std::nullopt));
    for (AssetType t : kAll) EXPECT_FALSE(lib.exists("text", t));

    // Unlisted ids.
    EXPECT_FALSE(lib.exists("nothing", std::nullopt));
    EXPECT_EQ(lib.getPath("nothing"), std::nullopt);
    // An unlisted id still counts as local.
    EXPECT_TRUE(lib.isLocal("nothing", std::nullopt));
}

TEST_F(AssetLibraryTest, LaterRecordOfAnIdReplacesTheEarlier) {
    // Both records use id "x"; the later one decides both the path and the type.
    auto lib = load("a" + record(typeValue("IMAGE"), "a.png", "x") + record(typeValue("TEXT"), "b.txt", "x") + "h");
    EXPECT_EQ(lib.getPath("x"), "b.txt");
    EXPECT_TRUE(lib.exists("x", AssetType::TEXT));
    EXPECT_FALSE(lib.exists("x", AssetType::IMAGE));
}

namespace {
// The warning names the manifest file and what is wrong with it.
std::string manifestWarning(const std::filesystem::path& file, const std::string& problem) {
    return std::string(kWarning) + " \"" + file.string() + "\": " + problem;
}
}  // namespace

// Each damaged text must give exactly one "damaged (reason)" warning. Only the case whose text
// parses whole but holds a non-record keeps the record before it; every case that fails while
// parsing enters none.
TEST_F(AssetLibraryTest, BadManifestsWarnOnceAndKeepWhatWasRead) {
    struct Case {
        std::string text;
        std::size_t entries;  // records entered before the failure
        std::string reason;   // why the text is damaged
    };
    const std::string good = record(typeValue("IMAGE"), "a.png", "a");
    for (const Case& c : {
             Case{"not a manifest", 0, "not a list of assets"},
             {"oy1:xi1g", 0, "not a list of assets"},
             {"a" + good + "i5h", 1, "not an asset record"},
             {"a" + good + "cy16:openfl.AssetDatay5:extrazgh", 0, "Invalid field:extra"},  // a field records lack
             {"a" + good + "cy9:test.Evilgh", 0, "Class not found test.Evil"},  // only the manifest's names resolve
             {"a" + good + "wy10:other.Enumy1:A:0h", 0, "Enum not found other.Enum"},
             {"a" + good, 0, "Invalid char  at position 85"},                   // truncated
             {std::string(100000, 'a'), 0, "Nesting too deep at position 512"},
             {"a" + serialization_test::sharedReferenceArray(16, 1) + "h", 0,  // 4^16 values in ~230 bytes
              "The text stands for too much data (more than 16777216 values and characters)"},
         }) {
        // Resets per case so that entries counts only this case's records.
        DefaultAssetLibrary::resetStatics();
        runtime::TraceCapture traces;
        load(c.text);
        EXPECT_EQ(traces.texts(), std::vector<std::string>{manifestWarning(path, "damaged (" + c.reason + ")")})
            << c.text.substr(0, 60);
        EXPECT_EQ(DefaultAssetLibrary::entries().size(), c.entries) << c.text.substr(0, 60);
    }
    // A text read without its file is named as the manifest.
    runtime::TraceCapture traces;
    // Reading text alone returns false, and the warning names the file "manifest".
    EXPECT_FALSE(DefaultAssetLibrary::readManifest("oy1:xi1g"));
    EXPECT_EQ(traces.texts(), std::vector<std::string>{manifestWarning("manifest", "damaged (not a list of assets)")});
}

// An empty file is read quietly; a missing path and a directory each give one warning, and neither
// registers anything.
TEST_F(AssetLibraryTest, EmptyManifestIsQuietAndAMissingOrUnreadableOneSaysWhich) {
    {
        runtime::TraceCapture traces;
        load("");
        EXPECT_TRUE(traces.lines().empty());
    }
    const auto missing = std::filesystem::path(ONDRIC_BUILD_DIR) / "no-such-manifest";
    const auto folder = std::filesystem::path(ONDRIC_BUILD_DIR) / "asset-library-manifest-folder";
    std::filesystem::create_directories(folder);
    for (const auto& [file, problem] : {std::pair{missing, std::string("missing")},
                                        std::pair{folder, std::string("unreadable (Is a directory)")}}) {
        runtime::TraceCapture traces;
        // Built directly rather than through load, because load would create the file.
        DefaultAssetLibrary lib(file.string());
        EXPECT_EQ(traces.texts(), std::vector<std::string>{manifestWarning(file, problem)});
        EXPECT_FALSE(lib.exists("pic", std::nullopt));
    }
    std::filesystem::remove_all(folder);
}

TEST_F(AssetLibraryTest, GettersLoadTheListedFile) {
    const auto dir = std::filesystem::path(ONDRIC_BUILD_DIR) / "asset-library-getter-files";
    std::filesystem::create_directories(dir);
    // The explicit length keeps the embedded zero byte in the file.
    std::ofstream(dir / "data.bin", std::ios::binary) << std::string("a\0b", 3);
    auto lib = load("a" + record(typeValue("BINARY"), (dir / "data.bin").string(), "bin") +
                    record(typeValue("IMAGE"), (dir / "missing.png").string(), "pic") + "h");
    auto bytes = lib.getBytes("bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->data, (std::vector<std::uint8_t>{'a', 0, 'b'}));
    // An unlisted id gives a null byte reference.
    EXPECT_EQ(lib.getBytes("nothing"), nullptr);
    {
        runtime::TraceCapture traces;
        // A listed image whose file does not exist yields null, as does an unlisted id.
        EXPECT_EQ(lib.getBitmapData("pic"), nullptr);
        EXPECT_EQ(lib.getBitmapData("nothing"), nullptr);
    }
    std::filesystem::remove_all(dir);
}

// Music streams; sound effects are decoded whole.
TEST_F(AssetLibraryTest, MusicIsStreamedAndEffectsDecoded) {
    const auto assets = std::filesystem::path(ONDRIC_BUILD_DIR) / "assets";
    // Takes the first file by sorted path, so the build's assets/music and assets/sfx folders each
    // need at least one file.
    auto first = [](const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found.front().string();
    };
    // The final 0 leaves any driver already set in the environment in place.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto lib = load("a" + record(typeValue("MUSIC"), first(assets / "music"), "music") +
                    record(typeValue("SOUND"), first(assets / "sfx"), "effect") + "h");
    auto music = lib.getSound("music"), effect = lib.getSound("effect");
    ASSERT_TRUE(music && effect);
    EXPECT_TRUE(music->streamed());
    EXPECT_FALSE(effect->streamed());
    EXPECT_GT(music->length(), 10);
    // Closes audio so that later tests start without an open device.
    platform::closeSound();
}

// ---- The front end the running game reads every file through ----

namespace {

// A folder with a manifest and some files, made the working directory while the test runs.
struct AssetsTest : AssetLibraryTest {
    std::filesystem::path dir, old;
    void SetUp() override {
        AssetLibraryTest::SetUp();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id keeps parallel test processes out of each other's folders.
        dir = std::filesystem::path(ONDRIC_BUILD_DIR) / ("assets-" + test + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "img");
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
        // Clears the global source that TheStartReadsThroughTheManifest installs.
        tessark::io::AssetSource::setCurrent(nullptr);
        AssetLibraryTest::TearDown();
    }
    static void write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

}  // namespace

TEST_F(AssetsTest, FilesAreFoundThroughTheManifestOnly) {
    // Ids equal the file paths here; Assets reads the file named "manifest" from the working
    // directory.
    write("manifest", "a" + record(typeValue("TEXT"), "notes.txt", "notes.txt") +
                          record(typeValue("IMAGE"), "img/pic.png", "img/pic.png") +
                          record(typeValue("BINARY"), "data.bin", "data.bin") +
                          record(typeValue("FONT"), "face.ttf", "face.ttf") + "h");
    write("notes.txt", "hello");
    write("data.bin", std::string("\0\1\2", 3));
    write("unlisted.txt", "never read");
    // Writes a real 3 by 2 PNG so that the image getter decodes an actual file.
    platform::BitmapData(3, 2, true, 0xFF00FF00u).savePNG("img/pic.png");

    runtime::TraceCapture traces;
    tessark::Assets assets;
    EXPECT_EQ(assets.getText("notes.txt"), "hello");
    EXPECT_EQ(assets.getBytes("data.bin"), std::string("\0\1\2", 3));
    EXPECT_TRUE(assets.getBytes("img/pic.png"));  // any listed file reads as bytes
    auto pic = assets.getBitmapData("img/pic.png");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 3);
    auto face = assets.getFont("face.ttf");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->path, "face.ttf");
    EXPECT_TRUE(traces.lines().empty());

    // On disk but not listed, or listed as another kind: missing.
    struct Row {
        std::function<bool()> ask;
        const char* trace;
    } rows[] = {
        {[&] { return bool(assets.getText("unlisted.txt")); }, "There is no text asset with an ID of \"unlisted.txt\""},
        {[&] { return bool(assets.getText("manifest")); }, "There is no text asset with an ID of \"manifest\""},
        {[&] { return bool(assets.getText("img/pic.png")); }, "There is no text asset with an ID of \"img/pic.png\""},
        {[&] { return bool(assets.getBitmapData("notes.txt")); }, "There is no image asset with an ID of \"notes.txt\""},
        {[&] { return bool(assets.getSound("notes.txt")); }, "There is no sound asset with an ID of \"notes.txt\""},
        {[&] { return bool(assets.getFont("notes.txt")); }, "There is no font asset with an ID of \"notes.txt\""},
    };
    for (const Row& r : rows) {
        // Cleared so that each row's trace is checked on its own.
        traces.clear();
        EXPECT_FALSE(r.ask()) << r.trace;
        EXPECT_TRUE(traces.contains(r.trace)) << r.trace;
    }

    // The handler forms answer at once with the getter's result.
    int calls = 0;
    // The four callbacks must all have run before the count is checked, so each load form calls
    // back synchronously; the unlisted sound gets null.
    auto& lib = assets.library();
    lib.loadBitmapData("img/pic.png", [&](std::shared_ptr<platform::BitmapData> b) { calls += b && b->height() == 2; });
    lib.loadBytes("data.bin", [&](runtime::BytesRef b) { calls += b && b->data.size() == 3; });
    lib.loadFont("face.ttf", [&](std::shared_ptr<platform::Font> f) { calls += bool(f); });
    lib.loadSound("nothing", [&](std::shared_ptr<platform::Sound> s) { calls += !s; });
    EXPECT_EQ(calls, 4);
}

TEST_F(AssetsTest, WithoutAManifestEveryRequestIsMissing) {
    write("notes.txt", "hello");
    runtime::TraceCapture traces;
    tessark::Assets assets;
    EXPECT_FALSE(assets.getText("notes.txt"));
    EXPECT_FALSE(assets.getText("notes.txt"));
    // Two reads through one Assets give a single missing-manifest warning.
    EXPECT_EQ(std::count_if(traces.lines().begin(), traces.lines().end(),
                            [](const auto& l) { return l.text == manifestWarning("manifest", "missing"); }),
              1);  // the manifest is read once
    EXPECT_TRUE(traces.contains("There is no text asset with an ID of \"notes.txt\""));
}

// The start switches every later read of the engine to the registry.
TEST_F(AssetsTest, TheStartReadsThroughTheManifest) {
    write("manifest", "a" + record(typeValue("TEXT"), "notes.txt", "listed") + "h");
    write("notes.txt", "hello");
    // Installs an Assets as the current AssetSource; after that, text is found by its listed id
    // "listed", and its file name no longer works.
    tessark::ApplicationMain::useAssetRegistry();
    auto& source = tessark::io::AssetSource::current();
    EXPECT_NE(dynamic_cast<tessark::Assets*>(&source), nullptr);
    EXPECT_EQ(source.getText("listed"), "hello");
    runtime::TraceCapture traces;
    EXPECT_FALSE(source.getText("notes.txt"));
    EXPECT_TRUE(traces.contains("There is no text asset with an ID of \"notes.txt\""));
}
