#pragma once
// The scripted autoplay: the real engine and game scripts, headless on the generated
// content, driven by recorded or generated input from a seeded random source. It
// reports what happened over time (scenes, bosses, results, actors, tasks, traces).
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace autoplay {

// One input event of a recording, at a scene-independent time in milliseconds of
// game time since the run started.
struct InputEvent {
    int ms = 0;
    enum Kind { Press, Release, Click } kind = Press;
    std::string control;  // Press, Release
    double x = 0, y = 0;  // Click (screen coordinates)
};

// Lines "<ms> press <control>", "<ms> release <control>", "<ms> click <x> <y>";
// controls may hold blanks ("Key 1"). Blank lines and lines starting with # are skipped.
// Returns false with a message for a line it cannot read.
bool parseRecording(std::istream& in, std::vector<InputEvent>& out, std::string& error);
void writeRecording(std::ostream& out, const std::vector<InputEvent>& events);

struct Options {
    std::string content;        // folder holding assets/ and manifest
    int scene = 28;             // scene to start in
    double seconds = 60;        // game time to run
    std::uint64_t seed = 1;     // the game's and the generated input's random source
    double damage = 0;          // > 0: every player damage attribute held at this value
    bool shield = false;        // the ship's shield held full
    double every = 10;          // seconds of game time between samples
    std::string input;          // recorded input to replay (else input is generated)
    std::string record;         // where to write the input used
    std::string save;           // a save file the title screen loads before the run's scene
    bool quiet = false;         // no sample lines, only events and the summary
    // Checks; the run fails when one does not hold.
    std::vector<int> expectBosses;  // boss types that must be met
    std::vector<int> expectKilled;  // boss types that must be gone again
    std::vector<int> expectScenes;  // scenes that must be entered
    std::vector<std::pair<std::string, std::string>> expectAttributes;  // game attribute, its text at the end
    int maxActors = 0;              // > 0: live actors may never exceed it
    bool memory = false;            // report what holds memory at the end
};

struct Sample {
    double seconds;
    int scene;
    std::size_t actors;
    std::size_t tasks;
    long rssKb;
};

struct Report {
    int steps = 0;
    std::vector<std::pair<std::string, long>> memory;  // category -> kB, at the end, when asked
    std::vector<std::pair<double, int>> scenes;  // (seconds, scene entered)
    std::map<int, double> bossesMet;             // boss type -> seconds
    std::map<int, double> bossesGone;
    std::vector<std::pair<double, int>> results;  // results actors created
    std::vector<Sample> samples;
    std::map<std::string, int> traces;           // distinct trace lines and how often
    std::map<std::string, std::string> attributes;  // chosen game attributes at the end
    std::vector<std::string> failures;
};

// Runs the game as the options say, printing events as they happen to `log`.
Report run(const Options& options, std::ostream& log);
void printSummary(const Report& report, std::ostream& out);

}  // namespace autoplay
