#pragma once

namespace tessark::models::scene {

// Publishes the class tables of the tileset and background resource kinds.
void registerClasses();

}  // namespace tessark::models::scene
