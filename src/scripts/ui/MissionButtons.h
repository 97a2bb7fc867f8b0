#pragma once
#include <array>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

// A mission-select button of the menu: shows whether its mission is unlocked,
// brightens under the pointer, prints the mission's best and last score, and a
// press starts the mission (fading to white).
class MissionButton : public tessark::behavior::ActorScript {
public:
    struct Row {
        int typeID;
        const char* unlockFlag;
        const char* bestScore;
        const char* lastScore;
        int scene;
        bool pressNeedsUnlock;
    };

    MissionButton(const Row& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    // Where the best and the last score print on the button (the stand-in art keeps its
    // words clear of them).
    static constexpr int SCORE_X = 98;
    static constexpr int BEST_SCORE_Y = 10;
    static constexpr int LAST_SCORE_Y = 22;

    bool _grown = false;

    void init() override;

private:
    const Row& row_;
    bool flagReads(double n);
    bool unlocked() { return flagReads(1); }
    bool locked() { return flagReads(0); }
    void hoverAndPress();
    void showLockState();
    void drawScores(tessark::graphics::G& g);
};

const MissionButton::Row* missionButtonRow(int typeID);

#define ONDRIC_MISSION_BUTTON(N) ONDRIC_ROW_SCRIPT(MissionButton, missionButtonRow, N)
ONDRIC_MISSION_BUTTON(965)
ONDRIC_MISSION_BUTTON(967)
ONDRIC_MISSION_BUTTON(969)
ONDRIC_MISSION_BUTTON(971)
ONDRIC_MISSION_BUTTON(973)
ONDRIC_MISSION_BUTTON(975)
#undef ONDRIC_MISSION_BUTTON

}  // namespace scripts
