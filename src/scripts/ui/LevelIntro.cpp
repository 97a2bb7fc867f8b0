/*
 * Runs the prop that opens a mission. At creation it sets "block control" to 1, scales the actor
 * to 2.5 at once and starts it sinking. Two timed tasks tied to the actor then lift the block and
 * recycle the actor.
 */
#include "scripts/ui/LevelIntro.h"

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"

namespace scripts::ui {

using runtime::Value;
using tessark::behavior::TimedTask;

namespace {

const std::string BLOCK_CONTROL = "block control";
// The growTo call below has duration 0, so the 2.5 scale applies at once instead of tweening.
constexpr double SCALE = 2.5;
constexpr double SINK_SPEED = 12;
constexpr double UNBLOCK_MS = 15000;
constexpr double RECYCLE_MS = 20000;

}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_532, "scripts.ActorEvents_532", table) { (void)table; }

void ActorEvents_532::init() {
    setGameAttribute(BLOCK_CONTROL, Value(1));
    actor->makeAlwaysSimulate();
    actor->growTo(SCALE, SCALE, 0, platform::Linear::easeNone);
    actor->setYVelocity(SINK_SPEED);
    // The shared pointer in both lambdas keeps the script alive until its tasks run. Since 15000 <
    // 20000, the block is always lifted before the actor is recycled.
    auto self = std::static_pointer_cast<ActorEvents_532>(shared_from_this());
    runLater(UNBLOCK_MS, [self](TimedTask&) { self->setGameAttribute(BLOCK_CONTROL, Value(0)); }, actor);
    runLater(RECYCLE_MS, [self](TimedTask&) { self->recycleActor(self->actor); }, actor);
}

}  // namespace scripts::ui
