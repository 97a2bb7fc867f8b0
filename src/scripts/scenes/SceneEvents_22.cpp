/*
 * Exposes mission 3's scene fields by name and starts the scene through the shared scenery-mission
 * routine with mission 3's data.
 */
#include "scripts/scenes/SceneEvents_22.h"

#include "scripts/missions/Missions.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_22, "scripts.SceneEvents_22", table) {
    table.attr("time detect", &SceneEvents_22::_timedetect)
        .attr("bounty time", &SceneEvents_22::_bountytime)
        .attr("wave", &SceneEvents_22::_wave);
}

void SceneEvents_22::init() { runSceneryMission(missions::mission3()); }

}  // namespace scripts
