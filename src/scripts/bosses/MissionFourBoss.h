#pragma once
// The mission-4 boss: a ring boss whose death hands mission 4 to its results actor.
#include "scripts/bosses/RingBoss.h"

namespace scripts::bosses {

const BossRow& row919();

class ActorEvents_919 : public RingBoss {
    TESSARK_SCRIPT(ActorEvents_919)
    ActorEvents_919(int, tessark::models::Actor* a, tessark::Engine* e) : RingBoss(a, e, row919()) {}
};

}  // namespace scripts::bosses
