#pragma once
// Background objects whose fall follows the mission's pace: their y velocity is
// "flow" plus an offset of their own, re-read every step; one type instead falls
// at a fixed speed and slides against the ship's sideways motion.
#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts::effects {

struct FlowSceneryRow {
    int typeID;
    double flowOffset;      // y velocity = "flow" + offset every step
    bool followsFlow;       // else the start velocity stays
    double startYVelocity;  // 0: at rest until the first step
    double halfTurn;        // radians turned at creation; 0: none
    bool additive;
    bool slidesAgainstShip;  // x velocity -"Xsp" / 20 every step
    double lifeMs;
};

const FlowSceneryRow* flowSceneryRow(int typeID);

class FlowScenery : public tessark::behavior::ActorScript {
public:
    FlowScenery(const FlowSceneryRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    void init() override;

private:
    const FlowSceneryRow& row_;
};

#define ONDRIC_FLOW_SCENERY_TYPES(X) X(910) X(905) X(876) X(878) X(865) X(867) X(777) X(775) X(781)

#define ONDRIC_FLOW_SCENERY(N) ONDRIC_ROW_SCRIPT(FlowScenery, flowSceneryRow, N)
ONDRIC_FLOW_SCENERY_TYPES(ONDRIC_FLOW_SCENERY)
#undef ONDRIC_FLOW_SCENERY

}  // namespace scripts::effects
