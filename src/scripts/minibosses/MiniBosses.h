#pragma once
// The seven mini-bosses: each a thin class over the template with its own entry,
// movement and volleys.
#include "scripts/minibosses/MiniBoss.h"

namespace scripts::minibosses {

// Glides down swaying slightly; paired aimed bursts and a six-way spray of large shots.
class ActorEvents_913 : public MiniBoss {
    TESSARK_SCRIPT(ActorEvents_913)
    ActorEvents_913(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
    void _customEvent_flower();
    void _customEvent_aim2();
    void _customEvent_aim();

private:
    // Six salvos 100 ms apart, each aimed afresh; the speed starts at 20 and grows by 2.
    void aimedBurst(int type, double& force, const char* forceName, double dxLeft, double dxRight);
};

// Grows in while drifting toward the middle, then sinks; launches bullet-emitter pairs.
class ActorEvents_915 : public MiniBoss {
    TESSARK_SCRIPT(ActorEvents_915)
    ActorEvents_915(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
    void _customEvent_Ph1();
    void _customEvent_Ph2();
};

// Dives in, brakes and hovers swaying; heavy fans and aimed pairs, then climbs away.
class ActorEvents_793 : public MiniBoss {
    TESSARK_SCRIPT(ActorEvents_793)
    ActorEvents_793(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

// Half-turned, climbs in fast trailing exhaust and brakes; two mirrored widening fans.
class ActorEvents_748 : public MiniBoss {
    TESSARK_SCRIPT(ActorEvents_748)
    ActorEvents_748(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
    void _customEvent_Phase6b();
    void _customEvent_Phase6();
    void _customEvent_vjejir() {}
};

// Grows in while climbing with exhaust, hovers, climbs away; an aimed line of ten large shots every 3 s.
class ActorEvents_797 : public MiniBoss {
    TESSARK_SCRIPT(ActorEvents_797)
    ActorEvents_797(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

// Grows in toward the middle, settles; an aimed gun pair and a downward fan, then climbs away.
class ActorEvents_715 : public MiniBoss {
    TESSARK_SCRIPT(ActorEvents_715)
    ActorEvents_715(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
    void _customEvent_Ph2();
    void _customEvent_Ph1();

private:
    void gunVolley(int left);
    void fanVolley(int left);
};

// Half-turned, crosses the screen upward with engine puffs; fires nothing.
class ActorEvents_799 : public MiniBoss {
    TESSARK_SCRIPT(ActorEvents_799)
    ActorEvents_799(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

}  // namespace scripts::minibosses
