#include "engine/behavior/TimedTask.h"

#include "engine/Engine.h"
#include "engine/models/Actor.h"

namespace tessark::behavior {

void TimedTask::update(int elapsed) {
    if (actor && !actor->isAlive()) {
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
