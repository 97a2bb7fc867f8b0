#pragma once

namespace tessark::behavior {
class Script;
}

namespace scripts::design {

// Puts the player's chosen full-screen effect over the scene: "filter" 0 removes every
// effect at once; 1 (bloom) and 2 (sepia) remove them at once and install the effect
// 100 ms later (a timer of the script's own actor, if it has one); any other value,
// or none, leaves the effects as they are.
void applyScreenFilter(tessark::behavior::Script& script);

}  // namespace scripts::design
