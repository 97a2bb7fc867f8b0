#pragma once

namespace scripts {

// The menu's buttons, the hangar and the script classes that do nothing.
void registerMenuClasses();

}  // namespace scripts
