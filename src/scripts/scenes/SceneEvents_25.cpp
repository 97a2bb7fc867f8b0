#include "scripts/scenes/SceneEvents_25.h"

#include "scripts/missions/Missions.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_25, "scripts.SceneEvents_25", table) {
    table.attr("time detect", &SceneEvents_25::_timedetect).attr("bounty time", &SceneEvents_25::_bountytime);
}

// No score reset (the menu left it at 0). The bounty window is started twice, so two
// countdowns run and the pot lapses twice as fast as in the other missions.
void SceneEvents_25::init() {
    const missions::Mission5& m = missions::mission5();
    placeCamera();
    createBayIndicators();
    stopAllSounds();
    startMusic(m.music);
    missions::runActions(*this, m.hideLayers);
    startParallax(m.parallax);
    missions::runTimeline(*this, m.level);
    startBountyWindow();
    startBountyWindow();
    setEffectVolumes();
    addHudAndPauseHandler();
}

}  // namespace scripts
