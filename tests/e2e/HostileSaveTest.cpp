// Saves whose numbers are not numbers, played from the title screen into mission 1 by the
// autoplay tool (the real engine and game scripts). Under the sanitizer build any undefined
// conversion on the way stops the run with a report.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "engine/models/GameModel.h"
#include "engine/serialization/SaveStore.h"
#include "runtime/Array.h"
#include "runtime/Map.h"
#include "runtime/Object.h"

namespace fs = std::filesystem;
using runtime::Value;

namespace {

const std::string BUILD = ONDRIC_BUILD_DIR;
constexpr int MISSION_1 = 24;

struct PlayResult {
    int exitCode = -1;
    std::string out;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game's own attributes with every number replaced by the value.
runtime::AnonObject saveWithNumbersAs(const Value& hostile) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((BUILD + "/assets/data/game.xml").c_str()));
    runtime::MapRef defaults = tessark::models::GameModel::readGameAttributes(doc.first_child().child("attributes"));
    runtime::AnonObject save;
    for (const auto& entry : *defaults) save.setField(entry.key.text(), entry.value.isNumber() ? hostile : entry.value);
    EXPECT_GT(save.fieldCount(), 40);
    return save;
}

class HostileSave : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        if (!fs::exists(BUILD + "/autoplay") || !fs::exists(BUILD + "/assets/data/game.xml"))
            GTEST_SKIP() << "autoplay or content not built";
        dir = fs::temp_directory_path() / ("ondric-hostile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir);
    }
    // The save written as the game writes it, loaded by the title screen, then mission 1
    // played for a few seconds; a sanitizer report ends the run at once.
    PlayResult playMission1From(const runtime::AnonObject& save) {
        const fs::path file = dir / "mySave.sol";
        std::ofstream(file, std::ios::binary) << tessark::serialization::serializeSaveData(save);
        const fs::path out = dir / "out.txt";
        const std::string cmd =
            "env UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 SDL_AUDIODRIVER=dummy timeout -s KILL 300 '" + BUILD +
            "/autoplay' --save '" + file.string() + "' --scene " + std::to_string(MISSION_1) +
            " --seconds 6 --quiet --seed 7 --expect-scene " + std::to_string(MISSION_1) + " >'" + out.string() +
            "' 2>&1";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out)};
    }
};

void expectNoSanitizerReport(const PlayResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.out;
    for (const char* report : {"runtime error:", "AddressSanitizer", "LeakSanitizer"})
        EXPECT_EQ(r.out.find(report), std::string::npos) << r.out;
}

TEST_F(HostileSave, NumbersThatAreNotNumbersPlayMission1WithNothingUndefined) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Value value;
    } cases[] = {
        {"NaN", Value::rawFloat(std::numeric_limits<double>::quiet_NaN())},
        {"infinity", Value::rawFloat(inf)},
        {"minus infinity", Value::rawFloat(-inf)},
        {"1e308", Value::rawFloat(1e308)},
        {"text", Value("ship")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayResult r = playMission1From(saveWithNumbersAs(c.value));
        expectNoSanitizerReport(r);
        const std::size_t loaded = r.out.find("trace: Loaded Save: mySave");
        ASSERT_NE(loaded, std::string::npos) << r.out;
        EXPECT_NE(r.out.find("trace: Switching to scene 24", loaded), std::string::npos) << r.out;
    }
}

// Lists and maps where numbers belong warn once, naming the game attribute, instead of at
// every step of the mission.
TEST_F(HostileSave, ListsAndMapsWhereNumbersBelongAreTracedOnceByName) {
    runtime::MapRef map = runtime::Map::makeStringMap();
    map->set(Value("a"), Value(1));
    const struct {
        const char* name;
        Value value;
    } cases[] = {
        {"map", Value(map)},
        {"list", Value(runtime::Array::make({Value(1), Value(2)}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayResult r = playMission1From(saveWithNumbersAs(c.value));
        expectNoSanitizerReport(r);
        // The summary lists each distinct trace line with how often it came.
        EXPECT_NE(r.out.find("  1x Game attribute \"x of ship\": " + c.value.textOrNull() + " is not a number!"),
                  std::string::npos)
            << r.out;
        std::istringstream lines(r.out);
        int warnings = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("is not a number!") == std::string::npos || line.rfind("  ", 0) != 0) continue;
            ++warnings;
            EXPECT_EQ(line.rfind("  1x ", 0), 0u) << line;
        }
        EXPECT_GT(warnings, 1);
    }
}

}  // namespace
