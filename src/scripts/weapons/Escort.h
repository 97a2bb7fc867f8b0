#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts {

// Keeps a companion of the ship (drone, wingman) inside the playfield: pushed
// back sideways outside x 175..780, else nudged 2 px off the screen's top or
// bottom edge. True when the sideways push was needed.
bool keepEscortInBand(tessark::behavior::Script& script, tessark::models::Actor* actor);

// The game attribute as a number (0 when unset).
double numberAttribute(tessark::behavior::Script& script, const std::string& name);

// Creates a shot of the type at (x, y) on the layer and pushes it; missing content is traced and skipped.
void launchShot(tessark::behavior::Script& script, int type, double x, double y, int layer, double angle,
                double force);

}  // namespace scripts
