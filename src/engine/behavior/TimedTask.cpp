#include "engine/behavior/TimedTask.h"

#include "engine/Engine.h"
#include "engine/models/Actor.h"

namespace tessark::behavior {

namespace {
// The actor's life counter grows on each revival from its pool.
double lifeOf(const models::Actor& a) { return double(a.life); }
}  // namespace

TimedTask::TimedTask(Fn toExecute, int interval, bool repeats, models::Actor* actor)
    : actorCreateTime(actor ? lifeOf(*actor) : 0),
      timer(interval),
      actor(actor),
      repeats(repeats),
      interval(interval),
      toExecute(std::move(toExecute)) {}

void TimedTask::update(int elapsed) {
    // A bound task ends with its actor's life, also when the pooled actor was revived since.
    if (actor && (!actor->isAlive() || lifeOf(*actor) != actorCreateTime)) {
        done = true;
        return;
    }
    if (!actor && Engine::paused) return;
    if (actor && actor->isPaused()) return;
    timer -= elapsed;
    if (timer > 0) return;
    toExecute(*this);
    done = !repeats;
    if (repeats) timer += interval;
}

}  // namespace tessark::behavior
