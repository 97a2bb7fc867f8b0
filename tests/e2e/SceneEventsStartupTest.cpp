// Runs the real game executable headless on the generated content.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/DefaultAssetLibrary.h"
#include "engine/serialization/Serializer.h"
#include "platform/BitmapData.h"
#include "runtime/Array.h"

namespace fs = std::filesystem;

namespace {

const std::string BUILD = ONDRIC_BUILD_DIR;
const char* ERROR_TEXT =
    "Data - Could not load game. Check your logs for a possible cause (likely a bad MP3 file).";

struct GameResult {
    int exitCode = -1;
    std::string err;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game with a hard time bound; it is expected to end by itself well before.
// With a display it gets a virtual screen of its own size, so nothing is scaled.
GameResult runGame(const std::string& env, const fs::path& exe, const fs::path& dir, bool display) {
    fs::path errFile = dir / "stderr.txt";
    std::string screen = display ? "xvfb-run -a -s '-screen 0 1024x640x24' " : "";
    std::string cmd = "env " + env + " SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 timeout -s KILL 150 " + screen +
                      "'" + exe.string() + "' >'" + (dir / "stdout.txt").string() + "' 2>'" + errFile.string() + "'";
    int status = std::system(cmd.c_str());
    GameResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readFile(errFile);
    return r;
}

class GameRun : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        if (!fs::exists(BUILD + "/ondric") || !fs::exists(BUILD + "/manifest")) GTEST_SKIP() << "game not built";
        dir = fs::temp_directory_path() /
              ("ondric-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "shots");
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir);
    }
    // The game on the built content, saves in a private folder, ending once the title was seen.
    GameResult playToTitle() {
        std::string env = "XDG_DATA_HOME='" + (dir / "data").string() + "' ONDRIC_TEST_SHOTS='" +
                          (dir / "shots").string() + "' ONDRIC_TEST_LAST_SCENE=26 ONDRIC_TEST_FRAMES=4000";
        return runGame(env, BUILD + "/ondric", dir, true);
    }
    fs::path saveFolder() const { return dir / "data" / "Tessark" / "ondric"; }
};

struct Picture {
    std::shared_ptr<platform::BitmapData> bd;
    size_t colours() const {
        std::set<uint32_t> seen;
        for (int y = 0; y < bd->height(); y += 2)
            for (int x = 0; x < bd->width(); x += 2) seen.insert(bd->getPixel(x, y));
        return seen.size();
    }
    // Pixels of the box [x0, x1) x [y0, y1) that pass the test.
    template <class F>
    int count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint32_t c = bd->getPixel(x, y);
                n += test(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255));
            }
        return n;
    }
};

bool light(int r, int g, int b) { return r > 180 && g > 180 && b > 180; }

Picture shot(const fs::path& p) {
    Picture pic{platform::BitmapData::load(p.string())};
    return pic;
}

void expectNoMissingFiles(const std::string& err) {
    for (const char* bad : {"Could not load", "Could not find", "not found", "missing", "Warning:", "Error in"})
        EXPECT_EQ(err.find(bad), std::string::npos) << "trace mentions \"" << bad << "\":\n" << err;
}

TEST_F(GameRun, WarningScreenFadesToTheTitleWhichDrawsItsTexts) {
    GameResult r = playToTitle();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    size_t warning = r.err.find("Test hook: scene 28 saved");
    size_t title = r.err.find("Test hook: scene 26 saved");
    ASSERT_NE(warning, std::string::npos) << r.err;
    ASSERT_NE(title, std::string::npos) << r.err;
    EXPECT_LT(warning, title);
    // One switch, to the title, between the two pictures.
    size_t sw = r.err.find("Switching to scene 26");
    EXPECT_TRUE(sw > warning && sw < title) << r.err;
    EXPECT_EQ(r.err.find("Switching to scene", sw + 1), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Loaded Save: mySave"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Test hook: frame limit reached"), std::string::npos);
    expectNoMissingFiles(r.err);

    Picture w = shot(dir / "shots" / "scene-28.png"), t = shot(dir / "shots" / "scene-26.png");
    ASSERT_TRUE(w.bd && t.bd);
    ASSERT_EQ(w.bd->width(), 1024);
    ASSERT_EQ(t.bd->width(), 1024);
    ASSERT_EQ(t.bd->height(), 640);
    // Neither screen is a blank frame, and they are not the same picture.
    EXPECT_GT(w.colours(), 2u);
    EXPECT_GT(t.colours(), 2u);
    size_t differing = 0;
    for (int y = 0; y < t.bd->height(); y += 8)
        for (int x = 0; x < t.bd->width(); x += 8) differing += w.bd->getPixel(x, y) != t.bd->getPixel(x, y);
    EXPECT_GT(differing, 100u);
    // The warning's heading is red; the title's credits line starts at x 5 and "Ver. 1.0" at x 950, both
    // on the row at y 625, in the bottom band that the title picture keeps quiet.
    EXPECT_GT(w.count(0, 0, 1024, 640, [](int r, int g, int b) { return r > 200 && g < 120 && b < 120; }), 500);
    EXPECT_GT(t.count(5, 622, 360, 640, light), 100);
    EXPECT_GT(t.count(950, 622, 1024, 640, light), 20);
    EXPECT_LT(t.count(0, 622, 4, 640, light) + t.count(380, 622, 940, 640, light), 10);
}

TEST_F(GameRun, CorruptSaveIsTracedAndTheTitleStillComesUp) {
    fs::create_directories(saveFolder());
    std::ofstream(saveFolder() / "mySave.sol", std::ios::binary) << "o\x01\xff garbage {{{";
    GameResult r = playToTitle();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Could not unserialize SharedObject"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Test hook: scene 26 saved"), std::string::npos) << r.err;
}

TEST_F(GameRun, ARunEndedWhileTheTitleMusicPlaysExitsCleanly) {
    // Sound, textures, input and the engine are all live when the frame loop ends.
    std::string env = "XDG_DATA_HOME='" + (dir / "data").string() + "' ONDRIC_TEST_FRAMES=1000";
    GameResult r = runGame(env, BUILD + "/ondric", dir, true);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Switching to scene 26"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Test hook: frame limit reached"), std::string::npos) << r.err;
}

// A copy of the game with one data file damaged, run without a display: the error goes to
// stderr and the run ends instead of waiting on a box or showing a black screen.
TEST_F(GameRun, DamagedStartupDataEndsInTheErrorReport) {
    const struct {
        const char* file;
        bool truncateHalf;  // otherwise emptied
        std::string error;
    } cases[] = {
        {"game.xml", false, std::string("Error: ") + ERROR_TEXT},
        {"scene-28.xml", true, "Error: Could not parse assets/data/scene-28.xml"},
    };
    for (const auto& c : cases) {
        fs::path game = dir / "game";
        fs::remove_all(game);
        fs::create_directories(game);
        fs::copy_file(BUILD + "/ondric", game / "ondric");
        fs::copy_file(BUILD + "/manifest", game / "manifest");
        fs::copy(BUILD + "/assets", game / "assets", fs::copy_options::recursive);
        const fs::path damaged = game / "assets" / "data" / c.file;
        const std::string text = readFile(damaged);
        std::ofstream(damaged, std::ios::trunc) << (c.truncateHalf ? text.substr(0, text.size() / 2) : "");
        GameResult r = runGame("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ONDRIC_TEST_FRAMES=200 "
                               "XDG_DATA_HOME='" + (dir / "data").string() + "'",
                               game / "ondric", dir, false);
        EXPECT_EQ(r.exitCode, EXIT_FAILURE) << c.file << "\n" << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.file << "\n" << r.err;
        EXPECT_EQ(r.err.find("Test hook: frame limit reached"), std::string::npos) << c.file << "\n" << r.err;
    }
}

// Every file comes through the manifest: an entry taken out of it is missing although
// the file is there, and without a manifest the game data is not found at all.
TEST_F(GameRun, TheGameFindsItsFilesThroughTheManifest) {
    fs::path game = dir / "game";
    fs::create_directories(game);
    fs::copy_file(BUILD + "/ondric", game / "ondric");
    fs::copy(BUILD + "/assets", game / "assets", fs::copy_options::recursive);
    const std::string dropped = "assets/graphics/1x/sprite-3-0.png";
    ASSERT_TRUE(fs::exists(game / dropped));
    tessark::DefaultAssetLibrary::resetStatics();
    ASSERT_TRUE(tessark::DefaultAssetLibrary::readManifest(readFile(BUILD + "/manifest")));
    runtime::ArrayRef records = runtime::Array::make();
    for (const auto& [id, entry] : tessark::DefaultAssetLibrary::entries()) {
        if (id == dropped) continue;
        auto r = std::make_shared<tessark::AssetData>();
        r->id = id;
        r->path = entry.path;
        r->type = entry.type;
        records->push(runtime::Value(r));
    }
    tessark::DefaultAssetLibrary::resetStatics();
    std::ofstream(game / "manifest", std::ios::binary) << tessark::serialization::Serializer::run(runtime::Value(records));
    const std::string env = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ONDRIC_TEST_FRAMES=100 XDG_DATA_HOME='" +
                            (dir / "data").string() + "'";

    GameResult r = runGame(env, game / "ondric", dir, false);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("There is no image asset with an ID of \"" + dropped + "\""), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Warning: Could not load asset manifest"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Error: "), std::string::npos) << r.err;

    fs::remove(game / "manifest");
    r = runGame(env, game / "ondric", dir, false);
    EXPECT_EQ(r.exitCode, EXIT_FAILURE) << r.err;
    EXPECT_NE(r.err.find("Warning: Could not load asset manifest"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("There is no text asset with an ID of \"assets/data/game.xml\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Error: Data - Could not read assets/data/game.xml"), std::string::npos) << r.err;
}

}  // namespace
