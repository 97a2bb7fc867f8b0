#pragma once

namespace scripts {

// Registers every class of the game's scripts package by name: the settings class,
// the script holder and each game script (behaviours are created by name).
void registerClasses();

}  // namespace scripts
