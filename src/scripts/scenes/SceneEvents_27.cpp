/*
 * Sets the "notified" attribute to true when this scene starts.
 */
#include "scripts/scenes/SceneEvents_27.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_27, "scripts.SceneEvents_27", table) {}

void SceneEvents_27::init() { setGameAttribute("notified", runtime::Value(true)); }

}  // namespace scripts
