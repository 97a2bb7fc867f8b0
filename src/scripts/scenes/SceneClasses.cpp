/*
 * Adds seven scene scripts to the script registry: the menu (23), the five story missions (24, 8,
 * 25, 22, 21) and the survival mission (29). The includes supply each class to the registry
 * template.
 */
#include "scripts/scenes/SceneClasses.h"

#include "scripts/scenes/SceneEvents_21.h"
#include "scripts/scenes/SceneEvents_22.h"
#include "scripts/scenes/SceneEvents_23.h"
#include "scripts/scenes/SceneEvents_24.h"
#include "scripts/scenes/SceneEvents_25.h"
#include "scripts/scenes/SceneEvents_29.h"
#include "scripts/scenes/SceneEvents_8.h"

namespace scripts {

void registerSceneClasses() {
    using tessark::behavior::ScriptRegistry;
    ScriptRegistry::add<SceneEvents_23>();
    ScriptRegistry::add<SceneEvents_24>();
    ScriptRegistry::add<SceneEvents_8>();
    ScriptRegistry::add<SceneEvents_25>();
    ScriptRegistry::add<SceneEvents_22>();
    ScriptRegistry::add<SceneEvents_21>();
    ScriptRegistry::add<SceneEvents_29>();
}

}  // namespace scripts
