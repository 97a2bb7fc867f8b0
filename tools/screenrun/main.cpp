// screenrun: plays the real game executable in a virtual X screen of its own, with
// real X input events, along title -> menu -> hangar -> mission 1 -> pause -> resume
// -> results -> menu. It takes a picture of the screen at each step and fails unless
// every picture shows something and differs from the one before; the pictures are
// kept as PNG files in the output folder.
//
//   screenrun GAME OUTPUT-FOLDER
//
// The route is waited for, never slept through: each step polls the game's trace
// output and the screen until what it expects has happened, within a time limit.
// The engine's headers come before Xlib's, whose macros (Bool, None, ...) would clash.
#include "engine/serialization/SaveStore.h"
#include "platform/BitmapData.h"
#include "runtime/Object.h"
#include "runtime/TextError.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int WIDTH = 1024, HEIGHT = 640;
// The long part of the route (mission 1 to its boss, about 190 s of game time) runs
// sped up, with the weapons hitting hard and the shield held, as the autoplay's --hard.
constexpr const char* SPEED = "4";
constexpr const char* HELD =
    "Weapon slot 1 dmg=100000;weapon slot 1s dmg=100000;Weapon slot 2=100000;drone dmg=100000;torp dmg=100000;"
    "max shield=1000000;Shield=1000000";

struct Picture {
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * WIDTH + x]; }
};

// Blank: one or two colours over the whole screen (a cleared or faded-out frame).
bool blank(const Picture& p) {
    std::vector<std::uint32_t> seen;
    for (int y = 0; y < HEIGHT; y += 4)
        for (int x = 0; x < WIDTH; x += 4) {
            std::uint32_t c = p.at(x, y);
            bool known = false;
            for (std::uint32_t s : seen) known = known || s == c;
            if (!known) seen.push_back(c);
            if (seen.size() > 2) return false;
        }
    return true;
}

// Share of the screen (sampled every other pixel) that changed.
double changed(const Picture& a, const Picture& b) {
    int n = 0, total = 0;
    for (int y = 0; y < HEIGHT; y += 2)
        for (int x = 0; x < WIDTH; x += 2, ++total) n += a.at(x, y) != b.at(x, y);
    return double(n) / total;
}
constexpr double DIFFERENT = 0.002;

void savePNG(const Picture& p, const fs::path& path) {
    platform::BitmapData picture(WIDTH, HEIGHT, false, 0xFF000000);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) picture.setPixel32(x, y, 0xFF000000 | p.at(x, y));
    picture.savePNG(path.string());
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class Failure : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Run {
public:
    Run(fs::path game, fs::path out) : game_(std::move(game)), out_(std::move(out)) {}
    ~Run() { stop(); }

    void start() {
        fs::create_directories(out_ / "data" / "Tessark" / "ondric");
        fs::create_directories(out_ / "hook");
        writeSave();
        startServer();
        display_ = XOpenDisplay((":" + std::to_string(displayNumber_)).c_str());
        if (!display_) throw Failure("cannot open the virtual screen");
        int ev, err, major, minor;
        if (!XTestQueryExtension(display_, &ev, &err, &major, &minor)) throw Failure("no XTest on the virtual screen");
        startGame();
    }

    // Waits for the n-th trace line holding the text, while the game runs.
    void awaitTrace(const std::string& text, int n, double seconds) {
        poll(seconds, "trace \"" + text + "\" #" + std::to_string(n), [&] { return count(traces(), text) >= n; });
    }

    // Waits for a picture that shows something and differs from the last one taken;
    // with `still`, also for the screen to stop changing (two grabs 300 ms apart agree).
    Picture awaitChange(bool still, double seconds, const std::string& what) {
        Picture now;
        poll(seconds, what, [&] {
            now = grab();
            if (blank(now) || (!shots_.empty() && changed(now, shots_.back()) < DIFFERENT)) return false;
            if (!still) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            Picture later = grab();
            bool settled = changed(now, later) == 0;
            now = later;
            return settled;
        });
        return now;
    }

    void keep(const Picture& p, const std::string& name) {
        if (blank(p)) throw Failure(name + ": the screen is blank");
        if (!shots_.empty() && changed(p, shots_.back()) < DIFFERENT)
            throw Failure(name + ": the screen did not change");
        std::string file = std::to_string(shots_.size() + 1) + "-" + name + ".png";
        savePNG(p, out_ / file);
        std::cout << "picture " << file << (shots_.empty() ? "" : ", changed " + percent(changed(p, shots_.back())))
                  << "\n";
        shots_.push_back(p);
    }

    void click(int x, int y) {
        XTestFakeMotionEvent(display_, 0, x, y, CurrentTime);
        XFlush(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XFlush(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }
    void key(KeySym k, bool down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, k), down ? True : False, CurrentTime);
        XFlush(display_);
    }
    void tap(KeySym k) {
        key(k, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        key(k, false);
    }

    std::string traces() const { return readFile(out_ / "game-stderr.txt"); }
    bool gameRunning() {
        if (game_pid_ <= 0) return false;
        int status;
        if (waitpid(game_pid_, &status, WNOHANG) == game_pid_) {
            game_pid_ = -1;
            return false;
        }
        return true;
    }

    // The save the menu wrote on its last start.
    runtime::AnonObject readSave() {
        runtime::AnonObject data;
        std::string text = readFile(saveFile());
        tessark::serialization::readSaveData(text, data);
        return data;
    }

private:
    static std::string percent(double share) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f%%", share * 100);
        return buf;
    }
    fs::path saveFile() const { return out_ / "data" / "Tessark" / "ondric" / "mySave.sol"; }

    // A save as a player has it after mission 1 once: the third front weapon open, so
    // the hangar has a part to pick.
    void writeSave() {
        runtime::AnonObject data;
        data.setField("f3unlock", runtime::Value(true));
        std::ofstream(saveFile(), std::ios::binary) << tessark::serialization::serializeSaveData(data);
    }

    void startServer() {
        int fds[2];
        if (pipe(fds) != 0) throw Failure("no pipe");
        server_pid_ = fork();
        if (server_pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::string fd = std::to_string(fds[1]);
            std::string screen = std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", (char*)nullptr);
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) throw Failure("the virtual screen did not start (is Xvfb installed?)");
        displayNumber_ = std::stoi(number);
    }

    void startGame() {
        game_pid_ = fork();
        if (game_pid_ == 0) {
            std::string err = (out_ / "game-stderr.txt").string();
            int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 2);
            dup2(fd, 1);
            setenv("DISPLAY", (":" + std::to_string(displayNumber_)).c_str(), 1);
            setenv("XDG_DATA_HOME", (out_ / "data").c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("ONDRIC_TEST_SHOTS", (out_ / "hook").c_str(), 1);
            setenv("ONDRIC_TEST_SPEED", SPEED, 1);
            setenv("ONDRIC_TEST_HOLD", HELD, 1);
            unsetenv("WAYLAND_DISPLAY");
            execl(game_.c_str(), game_.c_str(), (char*)nullptr);
            _exit(127);
        }
    }

    Picture grab() {
        Picture p;
        p.pixels.resize(std::size_t(WIDTH) * HEIGHT);
        XImage* img = XGetImage(display_, DefaultRootWindow(display_), 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
        if (!img) throw Failure("cannot read the screen");
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) p.pixels[std::size_t(y) * WIDTH + x] = XGetPixel(img, x, y) & 0xFFFFFF;
        XDestroyImage(img);
        return p;
    }

    void poll(double seconds, const std::string& what, const std::function<bool()>& done) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (!done()) {
            if (!gameRunning()) throw Failure("the game ended while waiting for " + what);
            if (Clock::now() > end) {
                savePNG(grab(), out_ / "timed-out.png");
                throw Failure("timed out waiting for " + what + " (the screen then: timed-out.png)");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    void stop() {
        if (display_) XCloseDisplay(display_);
        display_ = nullptr;
        for (pid_t* pid : {&game_pid_, &server_pid_})
            if (*pid > 0) {
                kill(*pid, SIGTERM);
                for (int i = 0; i < 50 && waitpid(*pid, nullptr, WNOHANG) == 0; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                kill(*pid, SIGKILL);
                waitpid(*pid, nullptr, 0);
                *pid = -1;
            }
    }

    fs::path game_, out_;
    int displayNumber_ = -1;
    pid_t server_pid_ = -1, game_pid_ = -1;
    Display* display_ = nullptr;
    std::vector<Picture> shots_;
};

// Where the scene data puts the buttons (top-left corner + half their size).
constexpr int CONTINUE_X = 412 + 100, CONTINUE_Y = 470 + 25;
constexpr int FRONT_WEAPON_3_X = 880 + 32, FRONT_WEAPON_3_Y = 100 + 32;
constexpr int MISSION_1_X = 40 + 125, MISSION_1_Y = 100 + 20;

void play(Run& run) {
    run.start();
    // The game's own test hook says when a scene has settled after its transition.
    run.awaitTrace("Test hook: scene 28 saved", 1, 60);
    run.keep(run.awaitChange(true, 30, "the warning screen"), "warning");
    run.click(WIDTH / 2, HEIGHT / 2);

    run.awaitTrace("Test hook: scene 26 saved", 1, 30);
    run.keep(run.awaitChange(true, 30, "the title"), "title");
    run.click(CONTINUE_X, CONTINUE_Y);

    run.awaitTrace("Test hook: scene 23 saved", 1, 30);
    Picture menu = run.awaitChange(true, 30, "the menu");
    run.keep(menu, "menu");
    run.click(FRONT_WEAPON_3_X, FRONT_WEAPON_3_Y);
    run.keep(run.awaitChange(true, 15, "the hangar's new part"), "hangar");

    run.click(MISSION_1_X, MISSION_1_Y);
    run.awaitTrace("Test hook: scene 24 saved", 1, 30);
    run.keep(run.awaitChange(false, 10, "mission 1"), "mission");

    run.tap(XK_Escape);
    run.awaitTrace("Test hook: paused", 1, 10);
    run.keep(run.awaitChange(false, 10, "the pause"), "pause");
    run.tap(XK_Return);
    run.awaitTrace("Test hook: running again", 1, 10);
    run.keep(run.awaitChange(false, 10, "the mission going on"), "resume");

    // Fire held until the boss falls and the results hand back to the menu.
    run.key(XK_x, true);
    run.awaitTrace("Switching to scene 23", 2, 400);
    run.keep(run.awaitChange(false, 5, "the results"), "results");
    run.key(XK_x, false);

    run.awaitTrace("Test hook: scene 23 settled again", 1, 30);
    Picture back = run.awaitChange(true, 30, "the menu again");
    run.keep(back, "menu-again");
    if (changed(back, menu) < DIFFERENT) throw Failure("the menu after the results looks as before the mission");

    // The menu saved on its start: the results were booked and the picked part kept.
    runtime::AnonObject save = run.readSave();
    std::string unlocked = save.getField("M2unlock").text(), last = save.getField("M1last").text(),
                front = save.getField("FSlot").text();
    std::cout << "save: M2unlock=" << unlocked << " M1last=" << last << " FSlot=" << front << "\n";
    if (unlocked != "true") throw Failure("mission 2 was not unlocked by the results");
    if (last == "0" || last == "null") throw Failure("no score was booked for mission 1");
    if (front != "3") throw Failure("the hangar's pick was not kept");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: screenrun GAME OUTPUT-FOLDER\n";
        return 2;
    }
    Run run(fs::absolute(argv[1]), fs::absolute(argv[2]));
    try {
        play(run);
    } catch (const std::exception& e) {
        std::cerr << "screenrun: FAILED: " << e.what() << "\n--- game traces ---\n" << run.traces();
        return 1;
    }
    std::cout << "screenrun: the route was played and every picture differs from the one before\n";
    return 0;
}
