/*
 * Exposes mission 2's scene fields by name and starts the scene through the shared scenery-mission
 * routine with mission 2's data.
 */
#include "scripts/scenes/SceneEvents_8.h"

#include "scripts/missions/Missions.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_8, "scripts.SceneEvents_8", table) {
    table.attr("bounty time", &SceneEvents_8::_bountytime)
        .attr("time detect", &SceneEvents_8::_timedetect)
        .attr("wave", &SceneEvents_8::_wave);
}

void SceneEvents_8::init() { runSceneryMission(missions::mission2()); }

}  // namespace scripts
