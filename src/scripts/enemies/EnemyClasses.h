#pragma once

namespace scripts {

// Registers the enemy and formation-generator script classes.
void registerEnemyClasses();

}  // namespace scripts
