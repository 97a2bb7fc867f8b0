/*
 * Drives unattended test runs from environment variables. fromEnvironment parses the settings, and
 * install stores them in one static State, optionally swaps in a sped-up clock and listens for the
 * stage's ENTER_FRAME. onFrame then re-applies held attributes, traces pause changes, takes one
 * picture per scene once it has stayed put for SETTLE_FRAMES frames, and quits the window after
 * the last scene or the frame limit. resetStatics removes the listener and clock and empties the
 * state.
 */
#include "app/TestHook.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/models/Scene.h"
#include "platform/BitmapData.h"
#include "platform/Lib.h"
#include "platform/Renderer.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"
#include "runtime/Value.h"

namespace tessark {

namespace {
// Real time sped up from the moment it is installed on, so the time read never jumps.
class FastClock final : public runtime::Clock {
public:
    // Members initialise in declaration order, so real_ exists before start_ reads it.
    explicit FastClock(double factor) : factor_(factor), start_(real_.milliseconds()) {}
    std::int64_t milliseconds() const override {
        // Elapsed real time is scaled from the install moment, e.g. factor 4 and 250 ms later
        // returns start_ + 1000, so the reading starts at the real value and never jumps.
        return start_ + std::int64_t(double(real_.milliseconds() - start_) * factor_);
    }

private:
    runtime::SteadyClock real_;
    double factor_;
    std::int64_t start_;
};

struct State {
    TestHook::Settings settings;
    platform::EventListener listener;
    int frames = 0;
    // -1 means no scene seen yet; shot holds the IDs already pictured.
    int settledScene = -1;
    int settledFrames = 0;
    std::set<int> shot;
    std::unique_ptr<FastClock> clock;
    bool paused = false;
};
State& state() {
    // A function-local static, created on first use and replaced as a whole by install and
    // resetStatics.
    static State s;
    return s;
}

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    // The whole string must be a number: unset, empty or trailing text such as "30x" gives the
    // fallback.
    return (end && *end == '\0') ? int(n) : fallback;
}

double envNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    double n = std::strtod(v, &end);
    return (end && *end == '\0') ? n : fallback;
}

void takeShot(int sceneID) {
    State& s = state();
    platform::Window* w = platform::Lib::window();
    platform::Stage* st = platform::Lib::stage();
    if (!w || !st) return;
    // Draw the current state now, so the picture does not depend on what a swap left behind.
    w->renderer().renderFrame(*st, st->stageWidth, st->stageHeight);
    std::string path = s.settings.shotFolder + "/scene-" + std::to_string(sceneID) + ".png";
    auto picture = w->screenshot();
    // A missing picture, a zero width or a failed write only changes the trace; the scene still
    // counts as shot.
    bool saved = picture && picture->width() > 0 && picture->savePNG(path);
    runtime::trace("Test hook: scene " + std::to_string(sceneID) + (saved ? " saved to " + path : " not saved"));
}

void onFrame() {
    State& s = state();
    ++s.frames;
    Engine* e = Engine::engine;
    if (e) {
        // Held attributes are set again every frame, overriding whatever the game wrote since.
        for (const auto& [name, value] : s.settings.held) e->setGameAttribute(name, runtime::Value(value));
        if (Engine::paused != s.paused) {
            s.paused = Engine::paused;
            runtime::trace(s.paused ? "Test hook: paused" : "Test hook: running again");
        }
    }
    if (!s.settings.shotFolder.empty() && e && e->scene) {
        int id = e->scene->getID();
        // Any transition or scene change restarts the count, so only a scene left untouched for
        // SETTLE_FRAMES frames counts as settled.
        if (e->isTransitioning() || id != s.settledScene) {
            s.settledScene = id;
            s.settledFrames = 0;
        } else if (++s.settledFrames == TestHook::SETTLE_FRAMES && s.shot.count(id)) {
            runtime::trace("Test hook: scene " + std::to_string(id) + " settled again");
        } else if (s.settledFrames == TestHook::SETTLE_FRAMES) {
            s.shot.insert(id);
            takeShot(id);
            if (id == s.settings.lastScene) {
                if (platform::Window* w = platform::Lib::window()) w->quit();
                // Returns after quitting so the frame-limit check does not run too.
                return;
            }
        }
    }
    // The frame count includes frames before the engine exists.
    if (s.settings.maxFrames > 0 && s.frames >= s.settings.maxFrames) {
        runtime::trace("Test hook: frame limit reached");
        if (platform::Window* w = platform::Lib::window()) w->quit();
    }
}
}  // namespace

TestHook::Settings TestHook::fromEnvironment() {
    Settings s;
    s.maxFrames = envInt("ONDRIC_TEST_FRAMES", 0);
    if (const char* f = std::getenv("ONDRIC_TEST_SHOTS")) s.shotFolder = f;
    s.lastScene = envInt("ONDRIC_TEST_LAST_SCENE", -1);
    s.speed = envNumber("ONDRIC_TEST_SPEED", 1);
    // The negated test also turns NaN into 1.
    if (!(s.speed > 0)) s.speed = 1;
    if (const char* h = std::getenv("ONDRIC_TEST_HOLD")) s.held = parseHeld(h);
    return s;
}

std::vector<std::pair<std::string, double>> TestHook::parseHeld(const std::string& text) {
    std::vector<std::pair<std::string, double>> held;
    std::size_t start = 0;
    // Items split at ';' and each at its last '=', so "a=b=3" gives name "a=b" and 3; an empty
    // name or a number with trailing text is skipped, and empty text yields nothing.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        std::size_t eq = item.rfind('=');
        if (eq != std::string::npos && eq > 0) {
            std::string number = item.substr(eq + 1);
            char* stop = nullptr;
            double value = std::strtod(number.c_str(), &stop);
            if (!number.empty() && stop && *stop == '\0') held.push_back({item.substr(0, eq), value});
        }
        start = end + 1;
    }
    return held;
}

void TestHook::installFromEnvironment() { install(fromEnvironment()); }

void TestHook::install(const Settings& settings) {
    State& s = state();
    // With nothing asked for, no listener is added and the state is left as it was.
    if (settings.maxFrames <= 0 && settings.shotFolder.empty() && settings.speed == 1 && settings.held.empty())
        return;
    platform::Stage* st = platform::Lib::stage();
    if (!st) return;
    // The state is rebuilt from scratch before the new settings are stored.
    s = State();
    s.settings = settings;
    if (settings.speed != 1) {
        s.clock = std::make_unique<FastClock>(settings.speed);
        // State owns the clock; the runtime gets only a raw pointer to it.
        runtime::Clock::setCurrent(s.clock.get());
    }
    s.listener = platform::makeListener([](platform::Event&) { onFrame(); });
    st->addEventListener(platform::Event::ENTER_FRAME, s.listener);
}

void TestHook::resetStatics() {
    State& s = state();
    if (s.listener)
        if (platform::Stage* st = platform::Lib::stage()) st->removeEventListener(platform::Event::ENTER_FRAME, s.listener);
    // The runtime clock is cleared before the state that owns the fast clock is replaced.
    if (s.clock) runtime::Clock::setCurrent(nullptr);
    s = State();
}

}  // namespace tessark
