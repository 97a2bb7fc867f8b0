#pragma once
#include <array>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

// One pod shot: type, launch point (from the pod's centre x and top y, or from
// its left x and centre y), angle and force.
struct PodShot {
    int type;
    bool fromLeftEdge;
    double dx;
    double angle, force;
};

// The wing pods 888 (left) and 890 (right) of the rear weapon.
struct WingPodRow {
    int typeID;
    double dx;                 // follow offset from "x of ship"
    const char* torpedoFlag;   // written 1 when the retreat ends
    // By "Bslot" 1..3, for "autofire" 1 and 2.
    std::array<std::array<PodShot, 2>, 3> shots;
};

const WingPodRow* wingPodRow(int typeID);

class WingPod : public tessark::behavior::ActorScript {
public:
    WingPod(const WingPodRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    double _podCD = 0;

    void init() override;
    // Fades out and shrinks over 1 s, then frees the torpedo bay and leaves.
    void _customEvent_retreat();

private:
    void animate();
    void fire();

    const WingPodRow& row_;
};

#define ONDRIC_WING_POD(N) ONDRIC_ROW_SCRIPT(WingPod, wingPodRow, N)

ONDRIC_WING_POD(888)
ONDRIC_WING_POD(890)

#undef ONDRIC_WING_POD

}  // namespace scripts
