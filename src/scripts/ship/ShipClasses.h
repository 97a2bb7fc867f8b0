#pragma once

namespace scripts {

// The ship, its shield bubble and its torpedo-bay indicators.
void registerShipClasses();

}  // namespace scripts
