#pragma once

namespace scripts::design {

// Registers the designer behaviours by their full names.
void registerDesignClasses();

}  // namespace scripts::design
