/*
 * Starts a widening fan stream. It zeroes the owner's counter attribute, then registers a periodic
 * task bound to the owner's actor. On each run the task reads the actor's current centre, the
 * counter and the force, so a moving owner or a changing force is picked up run by run.
 */
#include "scripts/minibosses/WideningFan.h"

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "scripts/GameScript.h"
#include "scripts/enemies/DamageTable.h"

namespace scripts::minibosses {

using tessark::behavior::TimedTask;

void startWideningFan(const std::shared_ptr<tessark::behavior::ActorScript>& owner, double& counter,
                      const char* counterName, const double& force, const WideningFan& fan) {
    tessark::behavior::ActorScript* s = owner.get();
    writeAttribute(*s, counter, counterName, 0);
    // The counter and the force are reached through pointers, and the fan by reference, so each
    // run reads their current values; all three must outlive the task.
    double* count = &counter;
    const double* strength = &force;
    s->runPeriodically(
        fan.period,
        [keep = owner, s, count, counterName, strength, &fan](TimedTask& task) {
            if (*count >= fan.limit) {
                task.repeats = false;
                return;
            }
            double x = s->actor->getXCenter() + fan.dx;
            double y = s->actor->getYCenter();
            launchShot(*s, fan.first.type, x, y, fan.first.angle, *strength);
            writeAttribute(*s, *count, counterName, *count + 1);
            for (std::size_t k = 0; k < fan.more.size(); ++k) {
                // Example: on the third firing run the count becomes 3, so more[0] (3 > 1) and
                // more[1] (3 > 2) fire too, three shots in all; the first run fires only the first
                // shot.
                if (*count > double(k + 1)) launchShot(*s, fan.more[k].type, x, y, fan.more[k].angle, *strength);
            }
        },
        s->actor);
}

}  // namespace scripts::minibosses
