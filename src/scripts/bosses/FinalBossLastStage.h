#pragma once
// The final boss's last stage: a ring boss whose death books mission 5 itself,
// unlocks mission 6, the third drone pair and the third front weapon, and returns
// to the menu hub.
#include "scripts/bosses/RingBoss.h"

namespace scripts::bosses {

const BossRow& row1012();

class ActorEvents_1012 : public RingBoss {
    TESSARK_SCRIPT(ActorEvents_1012)
    ActorEvents_1012(int, tessark::models::Actor* a, tessark::Engine* e) : RingBoss(a, e, row1012()) {}

    // The chain's own steps: "M5last" and the unlocks; the best score; the scene switch.
    static void bookMission5(BossScript& b);
    static void bookBest5(BossScript& b);
    static void returnToMenuHub(BossScript& b);
};

}  // namespace scripts::bosses
