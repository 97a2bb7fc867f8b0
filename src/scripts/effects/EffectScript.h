#pragma once
// What the effect scripts share: the recycle timer and the table of a script
// class without attributes.
#include <memory>

#include "engine/behavior/ActorScript.h"
#include "engine/behavior/ScriptClass.h"
#include "engine/behavior/TimedTask.h"

namespace scripts::effects {

// The recycle timer every self-ending effect uses: the own actor goes back to its
// type's pool `ms` after now. Bound to the actor, so an earlier recycle ends it.
inline void recycleAfter(tessark::behavior::ActorScript& s, double ms) {
    auto self = std::static_pointer_cast<tessark::behavior::ActorScript>(s.shared_from_this());
    s.runLater(ms, [self](tessark::behavior::TimedTask&) { self->recycleActor(self->actor); }, s.actor);
}

}  // namespace scripts::effects

// The script class of actor type N, with no attributes or custom events.
#define ONDRIC_PLAIN_SCRIPT_TABLE(N) TESSARK_SCRIPT_TABLE(ActorEvents_##N, "scripts.ActorEvents_" #N, table) {}
