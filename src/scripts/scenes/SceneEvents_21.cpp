/*
 * Sets up mission 4's scene. The table exposes the scene's fields by name, and init runs the
 * shared frame steps with mission 4's data.
 */
#include "scripts/scenes/SceneEvents_21.h"

#include "platform/BlendMode.h"
#include "scripts/missions/Missions.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_21, "scripts.SceneEvents_21", table) {
    table.attr("time detect", &SceneEvents_21::_timedetect)
        .attr("bounty time", &SceneEvents_21::_bountytime)
        .attr("difference", &SceneEvents_21::_difference)
        .attr("time", &SceneEvents_21::_time)
        .attr("bs", &SceneEvents_21::_bs, "object");
}

// The frame's steps, with the additive layer set between the music and the parallax.
void SceneEvents_21::init() {
    // The music, layers, actions and timelines all come from this one mission struct.
    const missions::Mission4& m = missions::mission4();
    resetScore();
    stopAllSounds();
    placeCamera();
    createBayIndicators();
    startMusic(m.music);
    setBlendModeForLayer(1, m.additiveLayer, platform::BlendMode::ADD);
    startParallax(m.parallax);
    startBountyWindow();
    // The start actions run before the level timeline is started, followed by the effect volumes
    // and the HUD.
    missions::runActions(*this, m.start);
    missions::runTimeline(*this, m.level);
    setEffectVolumes();
    addHudAndPauseHandler();
}

}  // namespace scripts
