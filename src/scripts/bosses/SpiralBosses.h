#pragma once
// The spiral bosses: the spiral-stream boss 746 of mission 2 and its survival copy
// 1046. Both climb in turned and growing, sway, launch four bullet emitters (whose
// rotating streams name them), fire two crossing stream volleys and two fan
// volleys, and climb away from 13 s. The mission boss has no death and no HP
// display; the survival copy dies in the survival death chain.
#include "scripts/bosses/BossScript.h"

namespace scripts::bosses {

const BossRow& row746();
const BossRow& row1046();

namespace spiral {

inline constexpr int BULLET_EMITTER = 719;
inline constexpr int SHOT_416 = 416;
inline constexpr int SHOT_408 = 408;
inline constexpr int PUFF = 512;

// One step of a crossing volley: eight shots 416, four from 100 px left of the
// centre leaning right and four from 100 px right leaning left; steps 1 to 4 ask
// for the next 100 ms later.
void crossingStep(BossScript& b, int step);
// One round of a fan volley: seven shots 408 from 20 px left of the centre, 135
// down to 45 degrees; rounds 1 to 4 ask for the next 100 ms later.
void fanStep(BossScript& b, int round);

}  // namespace spiral

class SpiralBoss : public BossScript {
public:
    using BossScript::BossScript;
    // The frame, the look "unit" until the entry ends, and the engine sparks.
    void init() override;
    // Two puffs beside the boss while it climbs faster than 14.
    void engineSparks();

    template <class T>
    static void describe(ScriptBuilder<T>& t) {
        publishAttributes(t,
                          {Attr::HP, Attr::explo, Attr::velocity, Attr::fire, Attr::delaydead, Attr::delay,
                           Attr::speed, Attr::phase, Attr::uhel, Attr::uhel2, Attr::angplus, Attr::angdva,
                           Attr::inistep},
                          {Attr::inistep, Attr::angdva, Attr::angplus, Attr::uhel2, Attr::uhel, Attr::phase,
                           Attr::speed, Attr::delay, Attr::delaydead, Attr::fire, Attr::velocity, Attr::explo,
                           Attr::HP});
    }
};

class ActorEvents_746 : public SpiralBoss {
    TESSARK_SCRIPT(ActorEvents_746)
    ActorEvents_746(int, tessark::models::Actor* a, tessark::Engine* e) : SpiralBoss(a, e, row746()) {}
};

class ActorEvents_1046 : public SpiralBoss {
    TESSARK_SCRIPT(ActorEvents_1046)
    ActorEvents_1046(int, tessark::models::Actor* a, tessark::Engine* e) : SpiralBoss(a, e, row1046()) {}
};

}  // namespace scripts::bosses
