#include "scripts/scenes/SceneEvents_8.h"

#include "scripts/missions/Missions.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_8, "scripts.SceneEvents_8", table) {
    table.attr("bounty time", &SceneEvents_8::_bountytime)
        .attr("time detect", &SceneEvents_8::_timedetect)
        .attr("wave", &SceneEvents_8::_wave);
}

// The effect volumes come before the timeline in this mission.
void SceneEvents_8::init() {
    const missions::Mission2& m = missions::mission2();
    startFrame(m.music, m.parallax);
    setEffectVolumes();
    missions::runTimeline(*this, m.level);
    missions::runActions(*this, m.startScenery);
    missions::runTimeline(*this, m.scenery);
    addHudAndPauseHandler();
}

}  // namespace scripts
