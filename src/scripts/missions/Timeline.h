#pragma once
// Level timelines as data: each mission's schedule is a table of timers, each timer
// a list of actions; one runner registers the table with the engine's timed tasks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessark::behavior {
class Script;
}

namespace scripts::missions {

// Actor layers of created actors, as the scripting interface numbers them.
constexpr int F = 0;
constexpr int M = 1;
constexpr int B = 2;

struct Action;
using Actions = std::vector<Action>;

// One timer: its delay (or interval) in ms from the moment its table is registered,
// and what it does, in order, each time it fires.
struct Entry {
    int ms = 0;
    Actions actions;
    bool repeats = false;
};
using Timeline = std::vector<Entry>;

struct Action {
    enum class Op : std::uint8_t {
        Create,          // an actor of `type` at (x, y) on `layer`
        Wave,            // registers `timeline`, its delays counted from now
        FlowStep,        // "flow" := "flow" + 1
        SetFlow,         // "flow" := value
        FadeOutChannel,  // channel to volume 0 over `seconds`
        FadeInChannel,   // channel up to its volume over `seconds`
        ChannelVolume,   // channel's volume := value
        PlayOnChannel,   // `sound` once on the channel
        LoopOnChannel,   // `sound` looped on the channel
        FadeLayer,       // layer `layerName` to alpha `value` over `seconds`
        RampFlow,        // "flow" := "flow" + 1 while below `value`; then its repeating timer stops
        Custom,          // anything a mission needs beyond these
    };

    Op op = Op::Create;
    int type = 0;
    double x = 0;
    double y = 0;
    int layer = F;
    int sound = 0;
    int channel = 0;
    double value = 0;
    double seconds = 0;
    std::string layerName;
    Timeline timeline;
    bool onlyWithMusic = false;  // runs only while "music" is exactly 1
    void (*custom)(tessark::behavior::Script&) = nullptr;

    Action() = default;
    // A creation, the common row: {843, 350, 8800, M}.
    Action(int type, double x, double y, int layer) : type(type), x(x), y(y), layer(layer) {}
};

// Builders for the other actions.
Action wave(Timeline timeline);
Action flowStep();
Action setFlow(double flow);
Action fadeOutChannel(int channel, double seconds);
Action fadeInChannel(int channel, double seconds);
Action channelVolume(double volume, int channel);
Action playOnChannel(int sound, int channel);
Action loopOnChannel(int sound, int channel);
Action fadeLayer(std::string layerName, double alpha, double seconds);
// For a repeating timer: one step of a ramp that ends at `cap`.
Action rampFlowTo(double cap);
Action custom(void (*fn)(tessark::behavior::Script&));
// The action, gated on the "music" option.
Action withMusic(Action a);
// A repeating timer: every `ms` from `ms` on.
Entry every(int ms, Actions actions);

// Registers every entry of the table with the script's scene timers, in table order.
// The table must outlive the scene (the timers refer to its entries).
void runTimeline(tessark::behavior::Script& script, const Timeline& timeline);
// Runs the actions now, in order.
void runActions(tessark::behavior::Script& script, const Actions& actions);

}  // namespace scripts::missions
