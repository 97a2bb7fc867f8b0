// The real executable started on a copy of the built content with one start-up file
// missing or damaged: the error ends the process with a failure status. The copy shares
// the pictures and sounds through links; the executable is hard-linked beside it, since
// the game runs in its own folder. Without a display no error box waits for a click.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path BUILD = ONDRIC_BUILD_DIR;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void truncate(const fs::path& p, std::size_t bytes) {
    std::string text = readFile(p).substr(0, bytes);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

struct Outcome {
    int status = -1;  // the exit status; -1 when the process did not exit by itself
    std::string errors;
};

class StartupExitTest : public ::testing::Test {
protected:
    fs::path game;

    void SetUp() override {
        if (!fs::exists(BUILD / "ondric") || !fs::exists(BUILD / "manifest")) GTEST_SKIP() << "game not built";
    }
    void TearDown() override {
        if (!game.empty()) fs::remove_all(game);
    }

    // A fresh copy of the game to break; the data folder and the manifest are real copies.
    void copyGame(const std::string& name) {
        if (!game.empty()) fs::remove_all(game);
        game = BUILD / ("startup-exit-" + name);
        fs::remove_all(game);
        fs::create_directories(game / "assets");
        fs::create_directories(game / "saves");
        std::error_code linked;
        fs::create_hard_link(BUILD / "ondric", game / "ondric", linked);
        if (linked) fs::copy_file(BUILD / "ondric", game / "ondric");
        for (const auto& entry : fs::directory_iterator(BUILD / "assets")) {
            const fs::path target = game / "assets" / entry.path().filename();
            if (entry.path().filename() == "data")
                fs::copy(entry.path(), target, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), target);
        }
        fs::copy_file(BUILD / "manifest", game / "manifest");
    }

    Outcome start() {
        // Saves go to a private folder; no box can show.
        const std::string command = "cd '" + game.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" +
                                    (game / "saves").string() +
                                    "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ONDRIC_TEST_FRAMES=30 "
                                    "timeout -s KILL 60 ./ondric >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        Outcome run;
        if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
        run.errors = readFile(game / "err.txt");
        return run;
    }
};

TEST_F(StartupExitTest, AnErrorThatEndsTheStartEndsTheProcessWithAFailure) {
    const fs::path data = "assets/data";
    const std::string firstScene = "assets/data/scene-28.xml";
    struct Case {
        std::string name;
        std::function<void(const fs::path& game)> breakIt;
        std::string error;     // the line on standard error that ends the start
        std::string manifest;  // the warning that names the manifest, if any
    };
    const Case cases[] = {
        {"game-missing", [&](const fs::path& g) { fs::remove(g / data / "game.xml"); },
         "Error: Data - Could not read assets/data/game.xml\n", ""},
        {"game-damaged", [&](const fs::path& g) { truncate(g / data / "game.xml", 100); },
         "Error: Could not parse assets/data/game.xml", ""},
        {"resources-missing", [&](const fs::path& g) { fs::remove(g / data / "resources.xml"); },
         "Error: Data - Could not read assets/data/resources.xml", ""},
        {"resources-damaged", [&](const fs::path& g) { truncate(g / data / "resources.xml", 100); },
         "Error: Could not parse assets/data/resources.xml", ""},
        {"first-scene-damaged", [&](const fs::path& g) { truncate(g / firstScene, 100); },
         "Error: Could not parse " + firstScene, ""},
        {"manifest-missing", [](const fs::path& g) { fs::remove(g / "manifest"); },
         "Error: Data - Could not read assets/data/game.xml: the asset manifest \"manifest\" is missing\n",
         "Warning: Could not load asset manifest \"manifest\": missing"},
        {"manifest-damaged", [](const fs::path& g) { truncate(g / "manifest", 500); },
         "Error: Data - Could not read assets/data/game.xml: the asset manifest \"manifest\" is damaged (",
         "Warning: Could not load asset manifest \"manifest\": damaged ("},
        {"manifest-unreadable",
         [](const fs::path& g) {
             fs::remove(g / "manifest");
             fs::create_directory(g / "manifest");
         },
         "Error: Data - Could not read assets/data/game.xml: the asset manifest \"manifest\" is unreadable (Is a "
         "directory)",
         "Warning: Could not load asset manifest \"manifest\": unreadable (Is a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        copyGame(c.name);
        c.breakIt(game);
        const Outcome run = start();
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.status, -1) << "it did not end by itself";
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
        if (!c.manifest.empty()) {
            EXPECT_NE(run.errors.find(c.manifest), std::string::npos) << run.errors;
        }
    }

    // The same copy unbroken plays its frames and ends well.
    copyGame("intact");
    const Outcome run = start();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors.find("Error:"), std::string::npos) << run.errors;
}

}  // namespace
