#pragma once

namespace scripts::effects {

// Registers the script classes of the explosions, debris, flashes, banners,
// scenery and decorations.
void registerEffectClasses();

}  // namespace scripts::effects
