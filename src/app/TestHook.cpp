#include "app/TestHook.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/Engine.h"
#include "engine/models/Scene.h"
#include "platform/BitmapData.h"
#include "platform/Lib.h"
#include "platform/Renderer.h"
#include "runtime/Trace.h"

namespace tessark {

namespace {
struct State {
    TestHook::Settings settings;
    platform::EventListener listener;
    int frames = 0;
    int settledScene = -1;
    int settledFrames = 0;
    std::set<int> shot;
};
State& state() {
    static State s;
    return s;
}

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return (end && *end == '\0') ? int(n) : fallback;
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
    bool saved = picture && picture->width() > 0 && picture->savePNG(path);
    runtime::trace("Test hook: scene " + std::to_string(sceneID) + (saved ? " saved to " + path : " not saved"));
}

void onFrame() {
    State& s = state();
    ++s.frames;
    Engine* e = Engine::engine;
    if (!s.settings.shotFolder.empty() && e && e->scene) {
        int id = e->scene->getID();
        if (e->isTransitioning() || id != s.settledScene) {
            s.settledScene = id;
            s.settledFrames = 0;
        } else if (++s.settledFrames == TestHook::SETTLE_FRAMES && !s.shot.count(id)) {
            s.shot.insert(id);
            takeShot(id);
            if (id == s.settings.lastScene) {
                if (platform::Window* w = platform::Lib::window()) w->quit();
                return;
            }
        }
    }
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
    return s;
}

void TestHook::installFromEnvironment() { install(fromEnvironment()); }

void TestHook::install(const Settings& settings) {
    State& s = state();
    if (settings.maxFrames <= 0 && settings.shotFolder.empty()) return;
    platform::Stage* st = platform::Lib::stage();
    if (!st) return;
    s = State();
    s.settings = settings;
    s.listener = platform::makeListener([](platform::Event&) { onFrame(); });
    st->addEventListener(platform::Event::ENTER_FRAME, s.listener);
}

void TestHook::resetStatics() {
    State& s = state();
    if (s.listener)
        if (platform::Stage* st = platform::Lib::stage()) st->removeEventListener(platform::Event::ENTER_FRAME, s.listener);
    s = State();
}

}  // namespace tessark
