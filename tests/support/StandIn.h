#pragma once
// Script stand-ins: a type's registered script replaced by one that does nothing, so a test
// sees only the scripts it is about (the player's actors, buttons that leave the scene).
#include "engine/behavior/ActorScript.h"

namespace testsupport {

class Inert : public tessark::behavior::ActorScript {
    RUNTIME_CLASS(Inert)
    Inert(int, tessark::models::Actor* actor, tessark::Engine* engine) : ActorScript(0, actor, engine) {}
};

// Call after scripts::registerClasses(): the type's script becomes Inert.
void standInFor(int typeID);

}  // namespace testsupport
