#pragma once

namespace scripts::bosses {

// Registers every boss script class by its full name.
void registerBossClasses();

}  // namespace scripts::bosses
