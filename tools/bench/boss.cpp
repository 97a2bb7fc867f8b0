// The game's logic steps headless on the generated content (run in the build folder):
//  1. the ring boss of mission 4 (919) through one whole cycle of its timetable with the
//     ship's shield held and no fire, so every pattern plays out; reports, per pattern
//     start, the most live actors and the step time, and the heaviest second in detail;
//  2. with --frames (needs a display; run under xvfb-run -s "-screen 0 1024x640x24" with
//     LIBGL_ALWAYS_SOFTWARE=1): the same boss in a 1024 x 640 window, its heaviest second
//     drawn frame by frame at 60 frames a second of game time, the screen filter off, bloom
//     and sepia taking turns every 5 frames; reports each one's frame time;
//  3. mission 1 from its start through its boss to the results, fire held and the
//     weapons hitting hard, timed against the game time it covers.
// Step times are wall-clock medians; on a loaded machine repeat and compare.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/behavior/Script.h"
#include "engine/core/Engine.h"
#include "engine/graphics/shaders/BloomShader.h"
#include "engine/graphics/shaders/SepiaShader.h"
#include "engine/input/Input.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "platform/GL.h"
#include "platform/Window.h"
#include "runtime/Random.h"
#include "runtime/Value.h"
#include "scripts/MyAssets.h"
#include "scripts/ScriptClasses.h"
#include "support/LiveActors.h"
#include "support/Scenario.h"

namespace {

using testsupport::liveActors;

using tessark::Engine;
using WallClock = std::chrono::steady_clock;

constexpr int RING_BOSS = 919, MISSION_4 = 21, MISSION_1 = 24, RESULTS_1 = 997;
constexpr double BOSS_X = 360, BOSS_Y = 8600;
constexpr int MIDDLE = tessark::behavior::Script::MIDDLE;
constexpr int CYCLE_STEPS = 6500;  // the ring boss's 65 s timetable

void holdShield(Engine& e) {
    for (const char* name : {"max shield", "Shield"}) e.setGameAttribute(name, runtime::Value(1e6));
}

void holdDamage(Engine& e) {
    for (const char* name : {"Weapon slot 1 dmg", "weapon slot 1s dmg", "Weapon slot 2", "drone dmg", "torp dmg"})
        e.setGameAttribute(name, runtime::Value(1e5));
}

// One step, timed, with the scenario's records dropped so they do not pile up; whether
// an actor of the watched type was created in it.
double timedStep(testsupport::Scenario& s, int watchedType = -1, bool* created = nullptr) {
    auto t0 = WallClock::now();
    s.step();
    double us = std::chrono::duration<double, std::micro>(WallClock::now() - t0).count();
    if (created)
        for (const auto& c : s.creations) *created = *created || c.typeID == watchedType;
    s.creations.clear();
    s.sounds.clear();
    s.drawn.clear();
    s.clearTraces();
    return us;
}

// The first scene's own enter transition would refuse the switch.
bool enter(testsupport::Scenario& s, int sceneID) {
    for (int i = 0; i < 200 && s.engine().isTransitioning(); ++i) s.step();
    return s.switchNow(sceneID);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

bool startRingBoss(testsupport::Scenario& s) {
    Engine& e = s.engine();
    if (!enter(s, MISSION_4)) {
        std::printf("cannot enter mission 4\n");
        return false;
    }
    holdShield(e);
    e.getRecycledActorOfType(tessark::behavior::Script::getActorType(RING_BOSS), BOSS_X, BOSS_Y, MIDDLE);
    return true;
}

// Returns the step (of the boss's life) where its heaviest second starts.
int heaviestPattern(testsupport::Scenario& s) {
    Engine& e = s.engine();
    if (!startRingBoss(s)) return -1;
    std::vector<double> stepUs(CYCLE_STEPS);
    std::vector<std::size_t> actors(CYCLE_STEPS);
    for (int i = 0; i < CYCLE_STEPS; ++i) {
        stepUs[i] = timedStep(s);
        actors[i] = liveActors(e);
        holdShield(e);
    }
    // The heaviest second: the one with the most live actors on average.
    int best = 0;
    double bestMean = 0;
    for (int start = 0; start + 100 <= CYCLE_STEPS; start += 10) {
        double sum = 0;
        for (int i = start; i < start + 100; ++i) sum += double(actors[i]);
        if (sum / 100 > bestMean) bestMean = sum / 100, best = start;
    }
    std::vector<double> window(stepUs.begin() + best, stepUs.begin() + best + 100);
    std::size_t peak = *std::max_element(actors.begin(), actors.end());
    std::printf("ring boss %d, one 65 s cycle of its timetable:\n", RING_BOSS);
    std::printf("  per 5 s:  time   live actors (max)  step median / max (us)\n");
    for (int start = 0; start < CYCLE_STEPS; start += 500) {
        std::vector<double> w(stepUs.begin() + start, stepUs.begin() + start + 500);
        std::printf("        %5.1f s  %6zu             %8.1f / %8.1f\n", start / 100.0,
                    *std::max_element(actors.begin() + start, actors.begin() + start + 500), median(w),
                    *std::max_element(w.begin(), w.end()));
    }
    std::printf("  heaviest second from %.1f s of the boss's life: %.0f live actors on average (peak %zu)\n",
                best / 100.0, bestMean, peak);
    std::printf("  logic step there: median %.1f us, max %.1f us (a step is 10 ms of game time)\n", median(window),
                *std::max_element(window.begin(), window.end()));
    return best;
}

struct FrameTimes {
    std::vector<double> frameMs, drawMs;
    double actors = 0;
    int drawCalls = 0, vertices = 0, frames = 0;
};

// One frame of 5/3 logic steps on average (60 per second of game time), drawn and swapped.
void drawFrame(testsupport::Scenario& s, platform::Window& window, int f, FrameTimes& out, bool measured) {
    auto t0 = WallClock::now();
    for (int k = 0; k < (f % 3 == 2 ? 1 : 2); ++k) {
        timedStep(s);
        holdShield(s.engine());
    }
    auto t1 = WallClock::now();
    window.renderer().renderFrame(window.stage(), window.stage().stageWidth, window.stage().stageHeight);
    SDL_GL_SwapWindow(window.sdlWindow());
    glFinish();
    auto t2 = WallClock::now();
    if (!measured) return;
    out.frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    out.drawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    out.actors += double(liveActors(s.engine()));
    out.drawCalls += window.renderer().lastFrame().drawCalls;
    out.vertices += window.renderer().lastFrame().vertices;
    ++out.frames;
}

void printFrames(const char* what, const FrameTimes& t) {
    double ms = median(t.frameMs);
    std::printf("  %-22s frame median %6.2f ms (drawing %6.2f ms), max %6.2f ms: %5.1f fps, %s 60;"
                " %.0f live actors, %d draw calls, %d vertices a frame\n",
                what, ms, median(t.drawMs), *std::max_element(t.frameMs.begin(), t.frameMs.end()), 1000 / ms,
                ms <= 1000.0 / 60 ? "holds" : "below", t.actors / t.frames, t.drawCalls / t.frames,
                t.vertices / t.frames);
}

// The mission scene alone first (its backgrounds and timeline), then the boss's heaviest
// second with the filters taking turns, so that all three see the same stretch of it.
void framesOfHeaviestPattern(testsupport::Scenario& s, int heaviest) {
    platform::WindowConfig config;
    config.flags = platform::Window::HARDWARE | platform::Window::ALLOW_SHADERS;  // no vsync: raw frame times
    platform::Window window(config);
    window.stage().addChild(s.root());
    Engine& e = s.engine();
    if (!enter(s, MISSION_4)) return;
    FrameTimes scene;
    for (int f = 0; f < 60; ++f) drawFrame(s, window, f, scene, f >= 10);
    holdShield(e);
    e.getRecycledActorOfType(tessark::behavior::Script::getActorType(RING_BOSS), BOSS_X, BOSS_Y, MIDDLE);
    for (int i = 0; i < heaviest; ++i) {
        timedStep(s);
        holdShield(e);
    }
    const char* names[3] = {"boss, filter off", "boss, filter bloom", "boss, filter sepia"};
    FrameTimes boss[3];
    // Short turns, so that the three see the same mix of the pattern's bullets.
    constexpr int TURN = 5, FRAMES = 120;
    for (int f = 0; f < FRAMES; ++f) {
        int filter = (f / TURN) % 3;
        if (f % TURN == 0) {
            e.clearShaders();
            if (filter == 1) tessark::graphics::shaders::BloomShader().enable();
            if (filter == 2) tessark::graphics::shaders::SepiaShader().enable();
        }
        // The first frames of a turn set the filter up.
        drawFrame(s, window, f, boss[filter], f % TURN >= 2);
    }
    std::printf("drawn at 1024 x 640 (mission 4; the boss from its heaviest second on):\n");
    printFrames("scene only, filter off", scene);
    for (int k = 0; k < 3; ++k) printFrames(names[k], boss[k]);
    e.clearShaders();
    window.stage().removeChild(s.root());
}

void wholeMission(testsupport::Scenario& s) {
    Engine& e = s.engine();
    if (!enter(s, MISSION_1)) {
        std::printf("cannot enter mission 1\n");
        return;
    }
    tessark::Input::simulateKeyPress("action2");
    int steps = 0, resultsAt = -1;
    double totalUs = 0;
    std::vector<double> stepUs;
    // Until the results hand back to the menu, or 300 s of game time.
    while (steps < 30000 && e.scene && e.scene->ID == MISSION_1) {
        holdShield(e);
        holdDamage(e);
        bool results = false;
        double us = timedStep(s, RESULTS_1, &results);
        if (results && resultsAt < 0) resultsAt = steps + 1;
        totalUs += us;
        stepUs.push_back(us);
        ++steps;
    }
    tessark::Input::simulateKeyRelease("action2");
    double game = steps / 100.0, wall = totalUs / 1e6;
    std::printf("mission 1 headless, fire held, hard weapons: %.1f s of game time (results at %.1f s) in %.2f s,"
                " %.1fx real time; step median %.1f us, max %.1f us\n",
                game, resultsAt / 100.0, wall, game / wall, median(stepUs),
                *std::max_element(stepUs.begin(), stepUs.end()));
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    bool frames = argc > 1 && std::strcmp(argv[1], "--frames") == 0;
    scripts::registerClasses();
    int heaviest = -1;
    {
        testsupport::Scenario s(ONDRIC_BUILD_DIR);
        for (const auto& c : scripts::MyAssets::controls()) tessark::Input::define(c.name, c.keys);
        runtime::Random::seed(3);
        heaviest = heaviestPattern(s);
    }
    if (frames && heaviest >= 0) {
        testsupport::Scenario s(ONDRIC_BUILD_DIR);
        for (const auto& c : scripts::MyAssets::controls()) tessark::Input::define(c.name, c.keys);
        runtime::Random::seed(3);
        framesOfHeaviestPattern(s, heaviest);
    }
    {
        testsupport::Scenario s(ONDRIC_BUILD_DIR);
        for (const auto& c : scripts::MyAssets::controls()) tessark::Input::define(c.name, c.keys);
        runtime::Random::seed(7);
        wholeMission(s);
    }
    return 0;
}
