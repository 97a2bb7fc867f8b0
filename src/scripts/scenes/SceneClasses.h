#pragma once

namespace scripts {

// Registers the menu and mission scene scripts by their full names.
void registerSceneClasses();

}  // namespace scripts
