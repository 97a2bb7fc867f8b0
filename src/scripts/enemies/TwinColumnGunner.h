#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/Enemy.h"

namespace scripts {

// Descends slowly and fires two columns of large shots straight down at 1.5 and 3 s.
class ActorEvents_779 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_779)
    ActorEvents_779(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;

    // Eight pairs of shots 902 straight down in 800 ms.
    void _customEvent_blue();
    // One aim at the ship's centre, then three shots 416 along it, 100 ms apart.
    void _customEvent_aim();

private:
    void columnPair(double left, double right);
    void aimedShot(int left);
};

}  // namespace scripts
