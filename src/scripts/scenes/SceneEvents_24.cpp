/*
 * Sets up mission 1's scene and exposes its fields by name.
 */
#include "scripts/scenes/SceneEvents_24.h"

#include "scripts/missions/Missions.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_24, "scripts.SceneEvents_24", table) {
    table.attr("bounty time", &SceneEvents_24::_bountytime)
        .attr("time detect", &SceneEvents_24::_timedetect)
        .attr("difference", &SceneEvents_24::_difference)
        .attr("time", &SceneEvents_24::_time)
        .attr("bs", &SceneEvents_24::_bs, "object");
}

void SceneEvents_24::init() {
    const missions::Mission1& m = missions::mission1();
    // The frame comes first. Then come the intro actions and the level timeline, then the scenery
    // start actions, the scenery timeline and the ramp timeline, before the effect volumes and the
    // HUD.
    startFrame(m.music, m.parallax);
    missions::runActions(*this, m.intro);
    missions::runTimeline(*this, m.level);
    missions::runActions(*this, m.startScenery);
    missions::runTimeline(*this, m.scenery);
    missions::runTimeline(*this, m.ramp);
    setEffectVolumes();
    addHudAndPauseHandler();
}

}  // namespace scripts
