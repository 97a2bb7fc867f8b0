#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/GameScript.h"

namespace scripts {

// Keeps a companion of the ship (drone, wingman) inside the playfield: pushed
// back sideways outside x 175..780, else nudged 2 px off the screen's top or
// bottom edge. True when the sideways push was needed.
bool keepEscortInBand(tessark::behavior::Script& script, tessark::models::Actor* actor);

}  // namespace scripts
