/*
 * Gives the options scene an empty attribute table.
 */
#include "scripts/scenes/SceneEvents_30.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_30, "scripts.SceneEvents_30", table) {}

}  // namespace scripts
