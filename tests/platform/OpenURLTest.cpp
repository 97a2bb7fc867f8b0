// Web addresses go to the system's browser through xdg-open on Linux; where none can be
// started, the click is traced with the reason instead of passing as done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/OpenURL.h"
#include "runtime/Trace.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own empty directory named by process id and a PATH it may replace. The hook
// is cleared so openURL runs its real path.
class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::openURLHook = nullptr;
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        dir_ = fs::temp_directory_path() / ("ondric-openurl-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // PATH is restored from the saved copy before the directory is removed.
        setenv("PATH", savedPath_.c_str(), 1);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string savedPath_;
};

#ifdef __linux__
TEST_F(OpenURLTest, WithoutABrowserStarterTheAddressIsTracedAsNotOpened) {
    // PATH holds only the empty directory, so xdg-open cannot be found.
    setenv("PATH", dir_.c_str(), 1);
    runtime::TraceCapture capture;
    EXPECT_FALSE(platform::openURL("https://example.com/music"));
    EXPECT_TRUE(capture.contains("Could not open address https://example.com/music: no xdg-open"));
}

TEST_F(OpenURLTest, TheAddressReachesTheBrowserStarterOnThePath) {
    const fs::path received = dir_ / "received";
    const fs::path starter = dir_ / "xdg-open";
    // The starter writes its first argument to a .part file and renames it, so the poll below
    // never reads a half-written result.
    std::ofstream(starter) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << received.string() << ".part'\nmv '"
                           << received.string() << ".part' '" << received.string() << "'\n";
    // owner_all makes the script executable, and /bin and /usr/bin stay on PATH for sh, printf and
    // mv.
    fs::permissions(starter, fs::perms::owner_all);
    setenv("PATH", (dir_.string() + ":/bin:/usr/bin").c_str(), 1);
    runtime::TraceCapture capture;
    EXPECT_TRUE(platform::openURL("https://example.com/catalogue"));
    // The starter finishes on its own time, so the file is polled for up to 100 × 50 ms = 5 s.
    for (int i = 0; i < 100 && !fs::exists(received); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(received);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "https://example.com/catalogue");
    // A successful open traces nothing.
    EXPECT_TRUE(capture.lines().empty());
}
#endif

}  // namespace
