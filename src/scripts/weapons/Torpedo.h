#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts {

// The torpedo 25 of the ship's bays and the wingmen: sets the torpedo damage,
// speeds up straight up every 50 ms with a trail of puffs, and explodes on the
// first enemy it touches.
class ActorEvents_25 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_25)
    using ActorScript::ActorScript;

    void init() override;

private:
    void startTrail();
    void onImpact(tessark::models::Actor* other);
};

}  // namespace scripts
