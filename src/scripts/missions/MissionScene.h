#pragma once
// The frame every mission scene shares: score reset, music, camera, the torpedo-bay
// indicators, the parallax scroller, the bounty window, the head-up display and the
// Escape pause handler. A mission's scene script derives from it, gives its row of
// frame values and calls the steps in its own order around its timeline.
#include <string>
#include <vector>

#include "engine/behavior/SceneScript.h"

namespace tessark::graphics {
class G;
}

namespace scripts::missions {

struct SceneryMission;

struct ParallaxLayer {
    std::string name;  // background layer, by name
    double divisor;    // x speed = -"Xsp" / divisor
    double offset;     // y speed = "flow" + offset
    bool fixedY = false;  // y speed = offset, "flow" not read
};

struct MissionMusic {
    int sound;
    int channel;
    double volume;
    bool loops;
};

class MissionScene : public tessark::behavior::SceneScript {
public:
    using SceneScript::SceneScript;

    double _bountytime = 0;  // "bounty time": ticks of 100 ms left in the bounty window
    double _timedetect = 0;  // "time detect": the "bounty" last taken over

    static constexpr int CAMERA_ANCHOR = 8;
    static constexpr int LEFT_BAY = 116;
    static constexpr int RIGHT_BAY = 114;
    static constexpr int PAUSE_OVERLAY = 1029;
    static constexpr double PAUSE_X = 275;
    static constexpr double PAUSE_Y = 9150;
    static constexpr double BOUNTY_TICKS = 20;
    static constexpr int SCORE_FONT = 750;
    static constexpr int COMBO_FONT = 751;
    static constexpr double HUD_ALPHA = 0.6;
    static constexpr double SCORE_X = 87;
    static constexpr double SCORE_Y_WITH_BOUNTY = 56;
    static constexpr double SCORE_Y = 59;
    static constexpr double COMBO_X = 46;
    static constexpr double COMBO_Y = 59;

protected:
    // The frame's opening steps in their reference order: score reset, all sounds
    // stopped, camera, indicators, music, parallax scroller, bounty window.
    void startFrame(const MissionMusic& music, const std::vector<ParallaxLayer>& layers);

    void resetScore();
    // The camera is put once on the centre of the scene's actor 8.
    void placeCamera();
    void createBayIndicators();
    // 100 ms from now, only when "music" is exactly 1.
    void startMusic(const MissionMusic& music);
    // Every 10 ms; the layers must outlive the scene.
    void startParallax(const std::vector<ParallaxLayer>& layers);
    // Clears the window and registers its countdown and watch (every 100 ms).
    void startBountyWindow();
    // Effect channels 6 to 9 on or silent by "sound".
    void setEffectVolumes();
    // The head-up display and the Escape pause handler, in that order.
    void addHudAndPauseHandler();
    // The whole set-up of a mission with a level and a scenery timeline.
    void runSceneryMission(const SceneryMission& mission);

private:
    void setBountyTime(double ticks);
    void setTimeDetect(double bounty);
    void bountyCountdown();
    void bountyWatch();
    void bountyLapse();
    void drawHud(tessark::graphics::G& g);
    void handlePause();
};

}  // namespace scripts::missions
