#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts {

// Drone pair 1 (120 and 122): each drone circles a point just left of the ship's
// centre, puffs smoke and fires drone bullets 124 straight up while the ship fires.
class OrbitDrone : public tessark::behavior::ActorScript {
public:
    OrbitDrone(double startUhel, bool keeperFirst, tessark::models::Actor* actor, tessark::Engine* engine);

    double _uhel = 0;
    double _Xseter = 0;
    double _Yseter = 0;
    double _guncd = 0;
    double _speed = 0;
    double _lasercd = 0;

    void init() override;

    static constexpr int BULLET = 124;
    static constexpr int SMOKE = 27;

private:
    void orbit();
    void fire();

    double startUhel_;
    bool keeperFirst_;
};

class ActorEvents_120 : public OrbitDrone {
    TESSARK_SCRIPT(ActorEvents_120)
    ActorEvents_120(int, tessark::models::Actor* actor, tessark::Engine* engine) : OrbitDrone(180, true, actor, engine) {}
};

class ActorEvents_122 : public OrbitDrone {
    TESSARK_SCRIPT(ActorEvents_122)
    ActorEvents_122(int, tessark::models::Actor* actor, tessark::Engine* engine) : OrbitDrone(0, false, actor, engine) {}
};

}  // namespace scripts
