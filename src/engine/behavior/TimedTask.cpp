#include "engine/behavior/TimedTask.h"

#include "engine/core/Engine.h"
#include "engine/models/actor/Actor.h"

namespace tessark::behavior {

// An actor not owned through a shared pointer cannot be watched: such a task
// counts as bound to an actor that is gone.
TimedTask::TimedTask(Fn toExecute, int interval, bool repeats, models::Actor* actor)
    : actorCreateTime(actor ? actor->createTime : 0),
      timer(interval),
      repeats(repeats),
      interval(interval),
      toExecute(std::move(toExecute)),
      actor_(actor ? actor->selfRef : std::weak_ptr<models::Actor>()),
      bound_(actor != nullptr),
      life_(actor ? actor->life : 0) {}

std::shared_ptr<models::Actor> TimedTask::actor() const {
    std::shared_ptr<models::Actor> a = actor_.lock();
    return a && a->life == life_ ? a : nullptr;
}

void TimedTask::update(int elapsed) {
    // Held for the call: the closure may recycle or remove its own actor.
    std::shared_ptr<models::Actor> a = bound_ ? actor() : nullptr;
    if (bound_ && (!a || !a->isAlive())) {
        done = true;
        return;
    }
    if (!a && Engine::paused) return;
    if (a && a->isPaused()) return;
    timer -= elapsed;
    if (timer > 0) return;
    toExecute(*this);
    done = !repeats;
    if (repeats) timer += interval;
}

}  // namespace tessark::behavior
