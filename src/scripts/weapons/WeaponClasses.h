#pragma once

namespace scripts {

// Registers the player's shots, torpedo and companions by name.
void registerWeaponClasses();

}  // namespace scripts
