#pragma once
// The final boss's third stage (1010): the mission-3 boss whose death chain
// cross-fades the boss alley's layers and brings on the last stage.
#include "scripts/bosses/ThirdTemplateBoss.h"

namespace scripts::bosses {

const BossRow& row1010();

class ActorEvents_1010 : public ThirdTemplateBoss {
    TESSARK_SCRIPT(ActorEvents_1010)
    ActorEvents_1010(int, tessark::models::Actor* a, tessark::Engine* e) : ThirdTemplateBoss(a, e, row1010()) {}
};

}  // namespace scripts::bosses
