/*
 * Plays the game headless on a testsupport::Scenario, in steps counted as 10 ms each, driven
 * either by a parsed recording or by GeneratedInput, and gathers what happens into a Report. Setup
 * runs in a fixed order: parse the recording, register the script classes, build the scenario,
 * define the controls, seed the game's random source, load an optional save, then enter the start
 * scene. Each step logs scene changes and takes samples, applies its input and steps the engine.
 * It then reads and clears the scenario's per-step creations and traces to follow bosses and
 * results actors.
 */
#include "Autoplay.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "platform/BitmapData.h"
#include "platform/InputEvents.h"
#include "platform/SharedObject.h"
#include "platform/Sound.h"
#include "platform/System.h"
#include "runtime/Random.h"
#include "runtime/Value.h"
#include "scripts/MyAssets.h"
#include "scripts/ScriptClasses.h"
#include "scripts/scenes/SceneEvents_26.h"
#include "support/LiveActors.h"
#include "support/Scenario.h"

namespace autoplay {

using tessark::Engine;
using tessark::Input;

namespace {

using testsupport::liveActors;

// Every time in the run derives from this: step counts, sample spacing and the step at which a
// recorded event applies.
constexpr int STEP_MS = 10;
constexpr double HOLDING_SHIELD = 1e6;
// The title screen, which loads the game's save when it starts.
constexpr int TITLE_SCENE = 26;
// Creating an actor of one of these types counts as meeting that boss.
const std::set<int> BOSSES = {717, 746, 753, 869, 917, 919, 1006, 1008, 1010, 1012, 1044, 1046, 1048, 1050};
const std::set<int> RESULTS = {997, 999, 1001, 1003};
// The tutorial (27) is a screen with a continue button, not a flying scene.
const std::set<int> SHIP_SCENES = {8, 21, 22, 24, 25, 29};
const std::vector<std::string> DAMAGE_ATTRIBUTES = {"Weapon slot 1 dmg", "weapon slot 1s dmg", "Weapon slot 2",
                                                    "drone dmg", "torp dmg"};
const std::vector<std::string> REPORTED_ATTRIBUTES = {
    "score", "M1best", "M2best", "M3best", "M4best", "M5best", "M6best", "M1last", "M2last", "M3last",
    "M4last", "M5last", "M6last", "M2unlock", "M3unlock", "M4unlock", "M5unlock", "M6unlock", "notified"};

// E.g. 250 steps are 250 * 10 / 1000 = 2.5 s of game time.
double seconds(int steps) { return steps * STEP_MS / 1000.0; }

long residentKb() { return long(std::max(0LL, platform::System::residentBytes()) / 1024); }

// std::stol skips the blanks after the VmHWM tag and stops at the unit, so "VmHWM:   51200 kB"
// gives 51200; the result is 0 when the line is absent.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Bytes the allocator has handed out and not had back.
std::size_t heapInUse() {
    // uordblks is the allocated bytes in the allocator's arenas and hblkhd the bytes in blocks
    // mapped on their own, so the sum covers both kinds.
    struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t imageAndSoundBytes() {
    return platform::BitmapData::decodedBytes() + platform::Sound::decodedBytes() + platform::Sound::streamedBytes();
}

// What holds memory: images (the decoded pixels of loaded images), textures and sounds as they
// count themselves; the actors as the objects in the registry (live and pooled); the scene
// data as what loading the game's data and the first scene took beside images and sounds;
// the rest of the resident memory.
std::vector<std::pair<std::string, long>> memoryReport(Engine& e, std::size_t sceneDataBytes) {
    // Each occupied slot, live or pooled, is charged sizeof(Actor) only.
    std::size_t actors = 0;
    for (std::size_t i = 0; i < e.allActors.slotCount(); ++i)
        if (e.allActors.slot(i)) ++actors;
    auto kb = [](std::size_t bytes) { return long(bytes / 1024); };
    std::vector<std::pair<std::string, long>> report = {
        {"images", kb(platform::BitmapData::decodedBytes())},
        {"textures", kb(platform::BitmapData::textureBytes())},
        {"sounds", kb(platform::Sound::decodedBytes() + platform::Sound::streamedBytes())},
        {"actors", kb(actors * sizeof(tessark::models::Actor))},
        {"scene data", kb(sceneDataBytes)},
    };
    // Each category is rounded down to kB before summing; "other" is resident minus that sum,
    // clamped at 0 when the categories exceed it.
    long known = 0;
    for (const auto& [name, size] : report) known += size;
    report.push_back({"other", std::max(0L, residentKb() - known)});
    report.push_back({"resident", residentKb()});
    report.push_back({"peak resident", peakResidentKb()});
    return report;
}

tessark::models::Actor* firstLiveOfType(Engine& e, int type) {
    for (std::size_t i = 0; i < e.allActors.slotCount(); ++i) {
        const auto& a = e.allActors.slot(i);
        if (a && !a->dead && !a->recycled && a->typeID == type) return a.get();
    }
    return nullptr;
}

// Plays like a patient player: fire held, sideways weaving inside the ship band,
// a torpedo now and then; on screens it clicks the way on (continue, then mission 1).
class GeneratedInput {
public:
    explicit GeneratedInput(std::uint64_t seed) : rng_(seed ^ 0x9E3779B97F4A7C15ULL) {}

    // A scene change restarts the scene clock and makes a move and a torpedo due at once. This
    // includes the first call, since scene_ starts at -2 and no scene reads -1. Off the ship
    // scenes, every held control is released, and a click is tried once the scene is 2 s old and 3
    // s have passed since the last click.
    void step(Engine& e, int ms, std::vector<InputEvent>& out) {
        int scene = e.scene ? e.scene->ID : -1;
        if (scene != scene_) {
            scene_ = scene;
            sceneStart_ = ms;
            nextMove_ = nextTorpedo_ = ms;
        }
        if (SHIP_SCENES.count(scene)) {
            fly(e, ms, out);
        } else {
            release(ms, out);
            if (ms - sceneStart_ >= 2000 && ms >= nextClick_) clickOn(e, scene, ms, out);
        }
    }

private:
    void hold(const std::string& c, int ms, std::vector<InputEvent>& out) {
        // Emits a Press only when the control was not already held, so repeated calls send one
        // press.
        if (held_.insert(c).second) out.push_back({ms, InputEvent::Press, c});
    }
    void let(const std::string& c, int ms, std::vector<InputEvent>& out) {
        // Emits a Release only for a control that was held.
        if (held_.erase(c)) out.push_back({ms, InputEvent::Release, c});
    }
    void release(int ms, std::vector<InputEvent>& out) {
        // Iterates a copy of held_ because let() erases from it.
        for (const std::string& c : std::vector<std::string>(held_.begin(), held_.end())) let(c, ms, out);
    }

    void fly(Engine& e, int ms, std::vector<InputEvent>& out) {
        hold("action2", ms, out);
        if (ms >= nextMove_) {
            double x = e.getGameAttribute("x of ship").asNumber();
            double y = e.getGameAttribute("y of ship").asNumber();
            // Steers back toward the middle outside x 330..650: x = 200 gives 1 (right) and x =
            // 700 gives -1. Inside that band the direction is random, and 0 means no sideways key.
            int dir = x < 330 ? 1 : x > 650 ? -1 : rng_.intRange(-1, 1);
            // Both sides are released first, so a change of direction sends a release and a press
            // in one step.
            let("left", ms, out);
            let("right", ms, out);
            if (dir < 0) hold("left", ms, out);
            if (dir > 0) hold("right", ms, out);
            let("up", ms, out);
            let("down", ms, out);
            // y in (0, 9200) holds down and y above 9420 holds up; between 9200 and 9420, or at y
            // <= 0, neither is held.
            if (y > 0 && y < 9200) hold("down", ms, out);
            if (y > 9420) hold("up", ms, out);
            nextMove_ = ms + rng_.intRange(300, 1500);
        }
        // A torpedo press lasts one step: a held action1 is released on the next call, and the
        // next press waits for nextTorpedo_.
        if (held_.count("action1")) {
            let("action1", ms, out);
        } else if (ms >= nextTorpedo_) {
            hold("action1", ms, out);
            nextTorpedo_ = ms + rng_.intRange(2000, 4000);
        }
    }

    void clickOn(Engine& e, int scene, int ms, std::vector<InputEvent>& out) {
        int type = scene == 23 ? 965 : 1027;
        // Clicks the actor's center; with no such actor live, nextClick_ stays as it was and the
        // next step tries again.
        if (tessark::models::Actor* a = firstLiveOfType(e, type)) {
            out.push_back({ms, InputEvent::Click, "", a->getXCenter(), a->getYCenter()});
            nextClick_ = ms + 3000;
        }
    }

    runtime::Random rng_;
    std::set<std::string> held_;
    int scene_ = -2, sceneStart_ = 0, nextMove_ = 0, nextTorpedo_ = 0, nextClick_ = 0;
};

// A Click presses the mouse now and queues its release 50 ms later: a click at 1200 ms is released
// at the first step at or after 1250 ms.
void apply(const InputEvent& ev, std::vector<int>& mouseUps, int now) {
    switch (ev.kind) {
        case InputEvent::Press: Input::simulateKeyPress(ev.control); break;
        case InputEvent::Release: Input::simulateKeyRelease(ev.control); break;
        case InputEvent::Click:
            Input::mouseX = ev.x;
            Input::mouseY = ev.y;
            Input::onMouseDown(platform::MouseEvent(platform::MouseEvent::MOUSE_DOWN));
            mouseUps.push_back(now + 50);
            break;
    }
}

// Waits up to 200 steps for a running transition to end, switches with transitions of 0 and 0.01,
// then allows 20 steps for the scene to become current; returns whether it did.
bool enter(testsupport::Scenario& s, int sceneID) {
    Engine& e = s.engine();
    for (int i = 0; i < 200 && e.isTransitioning(); ++i) s.step();
    e.switchScene(sceneID, std::make_shared<tessark::graphics::transitions::Transition>(0),
                  std::make_shared<tessark::graphics::transitions::Transition>(0.01));
    for (int i = 0; i < 20 && !(e.scene && e.scene->ID == sceneID); ++i) s.step();
    return e.scene && e.scene->ID == sceneID;
}

// The save becomes the game's save file, and the title screen, which loads it, is shown first.
bool startFromSave(testsupport::Scenario& s, const std::string& save) {
    // The error_code overload of copy_file reports a failure instead of throwing. The title scene
    // then runs for 10 steps before the caller enters its own scene.
    std::error_code ec;
    std::filesystem::copy_file(save, platform::SaveFiles::pathFor(scripts::SceneEvents_26::SAVE_NAME),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) std::cerr << "autoplay: " << save << ": " << ec.message() << "\n";
    if (ec || !enter(s, TITLE_SCENE)) return false;
    for (int i = 0; i < 10; ++i) s.step();
    return true;
}

}  // namespace

// "1500 press Key 1" followed by a carriage return gives a Press at 1500 of control "Key 1", once
// the trailing CR and blanks are cut. Lines are numbered from 1 for messages, and a line with no
// leading time is skipped only when it is blank or starts with #. Events are appended to out,
// which is then stable-sorted by time, so equal times keep their file order.
bool parseRecording(std::istream& in, std::vector<InputEvent>& out, std::string& error) {
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::istringstream ls(line);
        InputEvent ev;
        std::string kind;
        if (!(ls >> ev.ms)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
                continue;
            error = "line " + std::to_string(n) + ": no time";
            return false;
        }
        ls >> kind;
        if (kind == "click") {
            ev.kind = InputEvent::Click;
            if (!(ls >> ev.x >> ev.y)) {
                error = "line " + std::to_string(n) + ": click needs x and y";
                return false;
            }
        } else if (kind == "press" || kind == "release") {
            ev.kind = kind == "press" ? InputEvent::Press : InputEvent::Release;
            std::getline(ls >> std::ws, ev.control);
            while (!ev.control.empty() && (ev.control.back() == '\r' || ev.control.back() == ' '))
                ev.control.pop_back();
            if (ev.control.empty()) {
                error = "line " + std::to_string(n) + ": " + kind + " needs a control";
                return false;
            }
        } else {
            error = "line " + std::to_string(n) + ": unknown event '" + kind + "'";
            return false;
        }
        out.push_back(ev);
    }
    std::stable_sort(out.begin(), out.end(), [](const InputEvent& a, const InputEvent& b) { return a.ms < b.ms; });
    return true;
}

// Writes the line format parseRecording reads, in the order given.
void writeRecording(std::ostream& out, const std::vector<InputEvent>& events) {
    for (const InputEvent& ev : events) {
        out << ev.ms << ' ';
        if (ev.kind == InputEvent::Click)
            out << "click " << ev.x << ' ' << ev.y << '\n';
        else
            out << (ev.kind == InputEvent::Press ? "press " : "release ") << ev.control << '\n';
    }
}

// Returns early with a Report holding one failure when the recording cannot be read, the save
// cannot be loaded or the start scene is not reached. Otherwise the run lasts the requested time
// or until no scene runs.
Report run(const Options& o, std::ostream& log) {
    Report r;
    std::vector<InputEvent> recorded;
    if (!o.input.empty()) {
        std::ifstream in(o.input);
        std::string error;
        if (!in) error = "cannot read";
        if (!in || !parseRecording(in, recorded, error)) {
            r.failures.push_back("input " + o.input + ": " + error);
            return r;
        }
    }

    scripts::registerClasses();
    const std::size_t heapBefore = heapInUse(), assetsBefore = imageAndSoundBytes();
    testsupport::Scenario s(o.content);
    for (const auto& c : scripts::MyAssets::controls()) Input::define(c.name, c.keys);
    runtime::Random::seed(o.seed);
    Engine& e = s.engine();
    if (!o.save.empty() && !startFromSave(s, o.save)) {
        r.failures.push_back("could not start from the save " + o.save);
        return r;
    }
    if (!enter(s, o.scene)) {
        r.failures.push_back("could not enter scene " + std::to_string(o.scene));
        return r;
    }
    // What the scene load created and traced is harvested with the first step.
    const std::size_t loaded = heapInUse() - std::min(heapInUse(), heapBefore) + assetsBefore;
    const std::size_t sceneData = loaded - std::min(loaded, imageAndSoundBytes());

    GeneratedInput generated(o.seed);
    std::vector<InputEvent> used;
    std::vector<int> mouseUps;
    std::size_t nextRecorded = 0;
    std::map<int, int> bossIDs;  // actor ID -> type, while alive
    int lastScene = -1;
    // 60 s gives 6000 steps and every = 10 samples each 1000 steps. An interval under one step
    // becomes 1, so the modulo below has no zero divisor.
    const int totalSteps = int(o.seconds * 1000 / STEP_MS);
    const int sampleSteps = std::max(1, int(o.every * 1000 / STEP_MS));

    // The actor limit is checked only here, so it is seen only at sampled steps and fails once for
    // each sample over it.
    auto sample = [&](int step) {
        Sample smp{seconds(step), e.scene ? e.scene->ID : -1, liveActors(e), e.tasks.size(), residentKb()};
        r.samples.push_back(smp);
        if (o.maxActors > 0 && int(smp.actors) > o.maxActors)
            r.failures.push_back("live actors " + std::to_string(smp.actors) + " at " + std::to_string(smp.seconds) +
                                 " s");
        if (!o.quiet)
            log << "t=" << smp.seconds << "s scene=" << smp.scene << " actors=" << smp.actors
                << " tasks=" << smp.tasks << " rss=" << smp.rssKb << "kB\n";
    };

    for (int step = 0; step < totalSteps; ++step) {
        int ms = step * STEP_MS;
        int scene = e.scene ? e.scene->ID : -1;
        if (scene != lastScene) {
            r.scenes.push_back({seconds(step), scene});
            log << "[" << seconds(step) << "s] scene " << scene << "\n";
            lastScene = scene;
        }
        if (step % sampleSteps == 0) sample(step);

        // Input for this step.
        std::size_t firstNew = used.size();
        // A recorded event applies at the first step starting at or after its time: one at 1234 ms
        // waits for the step at 1240 ms. Every applied event also goes to used for --record.
        if (o.input.empty()) {
            generated.step(e, ms, used);
        } else {
            for (; nextRecorded < recorded.size() && recorded[nextRecorded].ms <= ms; ++nextRecorded)
                used.push_back(recorded[nextRecorded]);
        }
        for (std::size_t i = firstNew; i < used.size(); ++i) apply(used[i], mouseUps, ms);
        // At most one release per step, the earliest, since releases are queued in time order.
        if (!mouseUps.empty() && mouseUps.front() <= ms) {
            Input::onMouseUp(platform::MouseEvent(platform::MouseEvent::MOUSE_UP));
            mouseUps.erase(mouseUps.begin());
        }

        s.step();
        r.steps = step + 1;
        double now = seconds(step + 1);

        for (const auto& c : s.creations) {
            // A boss type is met once, at its first creation, but each of its actors is followed.
            if (BOSSES.count(c.typeID)) {
                bossIDs[c.actorID] = c.typeID;
                if (!r.bossesMet.count(c.typeID)) {
                    r.bossesMet[c.typeID] = now;
                    log << "[" << now << "s] boss " << c.typeID << " met\n";
                }
            }
            if (RESULTS.count(c.typeID)) {
                r.results.push_back({now, c.typeID});
                log << "[" << now << "s] results actor " << c.typeID << "\n";
            }
        }
        // A followed boss is gone when its ID no longer resolves, or the actor is dead, recycled
        // or of another type. The first such time is kept, and every departure is logged.
        for (auto it = bossIDs.begin(); it != bossIDs.end();) {
            tessark::models::Actor* a = e.allActors.get(it->first);
            if (!a || a->dead || a->recycled || a->typeID != it->second) {
                if (!r.bossesGone.count(it->second)) r.bossesGone[it->second] = now;
                log << "[" << now << "s] boss " << it->second << " gone\n";
                it = bossIDs.erase(it);
            } else {
                ++it;
            }
        }
        // Each distinct trace line is logged the first time only.
        for (const std::string& t : s.traces())
            if (r.traces[t]++ == 0) log << "[" << now << "s] trace: " << t << "\n";
        s.clearTraces();
        s.creations.clear();
        s.sounds.clear();
        s.drawn.clear();
        s.switches.clear();

        // Settings that make a run short: the ship's weapons hit hard, its shield holds.
        if (o.damage > 0)
            for (const std::string& name : DAMAGE_ATTRIBUTES) e.setGameAttribute(name, runtime::Value(o.damage));
        // The ship clamps "Shield" to "max shield" and several hits can land in one step,
        // so both are raised far beyond what one step can take.
        if (o.shield)
            for (const char* name : {"max shield", "Shield"}) e.setGameAttribute(name, runtime::Value(HOLDING_SHIELD));
        if (!e.scene) {
            r.failures.push_back("no scene running at " + std::to_string(now) + " s");
            break;
        }
    }
    sample(r.steps);
    for (const std::string& name : REPORTED_ATTRIBUTES) r.attributes[name] = e.getGameAttribute(name).text();
    if (o.memory) r.memory = memoryReport(e, sceneData);

    // expectKilled reads only bossesGone, which holds only bosses that were met and followed.
    for (int type : o.expectBosses)
        if (!r.bossesMet.count(type)) r.failures.push_back("boss " + std::to_string(type) + " not met");
    for (int type : o.expectKilled)
        if (!r.bossesGone.count(type)) r.failures.push_back("boss " + std::to_string(type) + " not gone");
    for (const auto& [name, value] : o.expectAttributes)
        if (std::string now = e.getGameAttribute(name).text(); now != value)
            r.failures.push_back("game attribute \"" + name + "\" is " + now + ", not " + value);
    for (int id : o.expectScenes)
        if (std::none_of(r.scenes.begin(), r.scenes.end(), [id](const auto& sc) { return sc.second == id; }))
            r.failures.push_back("scene " + std::to_string(id) + " not entered");

    if (!o.record.empty()) {
        std::ofstream out(o.record);
        writeRecording(out, used);
    }
    // Releases the controls GeneratedInput uses, so no key stays down in Input after the run.
    for (const char* c : {"up", "down", "left", "right", "action1", "action2"}) Input::simulateKeyRelease(c);
    return r;
}

// Maps print in key order; actor and task ranges are min..max over the samples, and rss runs from
// the first sample to the last.
void printSummary(const Report& r, std::ostream& out) {
    out << "== summary: " << r.steps << " steps (" << seconds(r.steps) << " s of game time)\n";
    out << "scenes:";
    for (const auto& [t, id] : r.scenes) out << ' ' << id << '@' << t << 's';
    out << "\nbosses met:";
    for (const auto& [type, t] : r.bossesMet) out << ' ' << type << '@' << t << 's';
    out << "\nbosses gone:";
    for (const auto& [type, t] : r.bossesGone) out << ' ' << type << '@' << t << 's';
    out << "\nresults:";
    for (const auto& [t, type] : r.results) out << ' ' << type << '@' << t << 's';
    out << "\nattributes:";
    for (const auto& [name, value] : r.attributes) out << " \"" << name << "\"=" << value;
    if (!r.samples.empty()) {
        auto [minA, maxA] = std::minmax_element(r.samples.begin(), r.samples.end(),
                                                [](const Sample& a, const Sample& b) { return a.actors < b.actors; });
        auto [minT, maxT] = std::minmax_element(r.samples.begin(), r.samples.end(),
                                                [](const Sample& a, const Sample& b) { return a.tasks < b.tasks; });
        out << "\nlive actors " << minA->actors << ".." << maxA->actors << ", tasks " << minT->tasks << ".."
            << maxT->tasks << ", rss " << r.samples.front().rssKb << " -> " << r.samples.back().rssKb << " kB";
    }
    if (!r.memory.empty()) {
        out << "\nmemory (kB):";
        for (const auto& [name, kb] : r.memory) out << ' ' << name << '=' << kb;
    }
    out << "\ntraces (" << r.traces.size() << " distinct):\n";
    for (const auto& [line, n] : r.traces) out << "  " << n << "x " << line << '\n';
    for (const std::string& f : r.failures) out << "FAILED: " << f << '\n';
}

}  // namespace autoplay
