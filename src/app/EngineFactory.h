#pragma once

namespace tessark {

// Lets the root sprite create the engine once it is on the stage: the engine gets the
// game's settings (MyAssets), the root sprite and the program's full-screen switch.
void installEngineFactory();

}  // namespace tessark
