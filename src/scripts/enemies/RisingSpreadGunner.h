#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/Enemy.h"

namespace scripts {

// Turned round, it grows in with a puff trail, rises, hovers and climbs away while
// it sways, firing four 3-way spreads every 3.5 s.
class ActorEvents_737 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_737)
    ActorEvents_737(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;

private:
    void spread();
};

}  // namespace scripts
