/*
 * Turns timeline data into engine calls. The builders each fill one Action, `run` dispatches an
 * Action on its op, and `runTimeline` registers each Entry as a one-shot or repeating timer whose
 * body runs that entry's actions in order. A Wave action nests this, registering another table
 * from the moment it runs. Only a repeating timer passes its task down, so that a RampFlow step
 * can stop it; actions run straight through `runActions` get a null task.
 */
#include "scripts/missions/Timeline.h"

#include "engine/behavior/Script.h"
#include "engine/behavior/TimedTask.h"
#include "runtime/Trace.h"

namespace scripts::missions {

using tessark::behavior::Script;
using tessark::behavior::TimedTask;
using Op = Action::Op;

namespace {

// Every other field keeps Action's defaults, so each builder sets only the fields its op reads.
Action make(Op op) {
    Action a;
    a.op = op;
    return a;
}

Action onChannel(Op op, int channel, double seconds) {
    Action a = make(op);
    a.channel = channel;
    a.seconds = seconds;
    return a;
}

Action soundOnChannel(Op op, int sound, int channel) {
    Action a = make(op);
    a.sound = sound;
    a.channel = channel;
    return a;
}

// Compared with Value(1), so any other value counts as off.
bool musicOn(Script& s) { return s.getGameAttribute("music") == runtime::Value(1); }

// A missing sound is skipped with a trace.
void startSound(Script& s, const Action& a) {
    auto clip = s.getSound(a.sound);
    if (!clip) {
        runtime::trace("Timeline: no sound " + std::to_string(a.sound));
        return;
    }
    // Only LoopOnChannel loops; PlayOnChannel plays the clip once.
    if (a.op == Op::LoopOnChannel)
        s.loopSoundOnChannel(clip, a.channel);
    else
        s.playSoundOnChannel(clip, a.channel);
}

// Only a repeating timer's ramp has a task to stop; run at once it just steps.
void rampFlow(Script& s, double cap, TimedTask* task) {
    // With cap 5: flow 3 becomes 4; at 5 or above nothing is added, and a repeating timer's task
    // has `repeats` cleared so it stops firing.
    double flow = s.getGameAttributeNumber("flow");
    if (flow < cap)
        s.setGameAttribute("flow", runtime::Value(flow + 1));
    else if (task)
        task->repeats = false;
}

void run(Script& s, const Action& a, TimedTask* task) {
    // The music gate is checked before the op, so a gated action of any op is skipped whole.
    if (a.onlyWithMusic && !musicOn(s)) return;
    switch (a.op) {
        case Op::Create:
            // A type missing from the game data is traced by the engine and skipped.
            s.createRecycledActor(Script::getActorType(a.type), a.x, a.y, a.layer);
            break;
        case Op::Wave:
            // The nested table is reached through the Action, so that Action must stay alive as
            // long as its timers can fire.
            runTimeline(s, a.timeline);
            break;
        case Op::FlowStep:
            s.setGameAttribute("flow", runtime::Value(s.getGameAttributeNumber("flow") + 1));
            break;
        case Op::SetFlow:
            s.setGameAttribute("flow", runtime::Value(a.value));
            break;
        case Op::FadeOutChannel:
            s.fadeOutSoundOnChannel(a.channel, a.seconds);
            break;
        case Op::FadeInChannel:
            s.fadeInSoundOnChannel(a.channel, a.seconds);
            break;
        case Op::ChannelVolume:
            s.setVolumeForChannel(a.value, a.channel);
            break;
        case Op::PlayOnChannel:
        case Op::LoopOnChannel:
            startSound(s, a);
            break;
        case Op::FadeLayer:
            s.fadeTileLayerTo(1, a.layerName, a.value, a.seconds);
            break;
        case Op::RampFlow:
            rampFlow(s, a.value, task);
            break;
        case Op::Custom:
            // A Custom action with a null function does nothing.
            if (a.custom) a.custom(s);
            break;
    }
}

}  // namespace

Action wave(Timeline timeline) {
    Action a = make(Op::Wave);
    a.timeline = std::move(timeline);
    return a;
}

Action flowStep() { return make(Op::FlowStep); }

Action setFlow(double flow) {
    Action a = make(Op::SetFlow);
    a.value = flow;
    return a;
}

Action fadeOutChannel(int channel, double seconds) { return onChannel(Op::FadeOutChannel, channel, seconds); }
Action fadeInChannel(int channel, double seconds) { return onChannel(Op::FadeInChannel, channel, seconds); }

Action channelVolume(double volume, int channel) {
    // ChannelVolume never reads `seconds`; the volume travels in `value`.
    Action a = onChannel(Op::ChannelVolume, channel, 0);
    a.value = volume;
    return a;
}

Action playOnChannel(int sound, int channel) { return soundOnChannel(Op::PlayOnChannel, sound, channel); }
Action loopOnChannel(int sound, int channel) { return soundOnChannel(Op::LoopOnChannel, sound, channel); }

Action fadeLayer(std::string layerName, double alpha, double seconds) {
    Action a = make(Op::FadeLayer);
    a.layerName = std::move(layerName);
    a.value = alpha;
    a.seconds = seconds;
    return a;
}

Action rampFlowTo(double cap) {
    Action a = make(Op::RampFlow);
    a.value = cap;
    return a;
}

Action custom(void (*fn)(Script&)) {
    Action a = make(Op::Custom);
    a.custom = fn;
    return a;
}

Action withMusic(Action a) {
    a.onlyWithMusic = true;
    return a;
}

// `ms` serves as the interval, and `repeats` makes runTimeline choose runPeriodically.
Entry every(int ms, Actions actions) { return Entry{ms, std::move(actions), true}; }

namespace {

// `task` is non-null only when called from a timer body, which is what lets RampFlow stop its
// timer.
void runActions(Script& script, const Actions& actions, TimedTask* task) {
    for (const Action& a : actions) run(script, a, task);
}

}  // namespace

void runActions(Script& script, const Actions& actions) { runActions(script, actions, nullptr); }

void runTimeline(Script& script, const Timeline& timeline) {
    // Each timer holds the script, as the scene's own closures do.
    auto self = std::static_pointer_cast<Script>(script.shared_from_this());
    for (const Entry& e : timeline) {
        // A pointer to the entry, not a copy: the table must neither be destroyed nor reallocated
        // while its timers can still fire.
        const Entry* entry = &e;
        auto body = [self, entry](TimedTask& task) { runActions(*self, entry->actions, &task); };
        // Repeating entries fire every `ms`; the others fire once, `ms` after registration.
        if (e.repeats)
            script.runPeriodically(e.ms, body);
        else
            script.runLater(e.ms, body);
    }
}

}  // namespace scripts::missions
