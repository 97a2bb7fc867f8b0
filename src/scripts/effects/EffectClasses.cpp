/*
 * Adds every effect script class to ScriptRegistry: one add per type in the effect, banner and
 * flow-scenery lists, then the explosion sequences and decorations by hand.
 */
#include "scripts/effects/EffectClasses.h"

#include "scripts/effects/Banner.h"
#include "scripts/effects/Decorations.h"
#include "scripts/effects/Effects.h"
#include "scripts/effects/ExplosionSequence.h"
#include "scripts/effects/FlowScenery.h"

namespace scripts::effects {

void registerEffectClasses() {
    using tessark::behavior::ScriptRegistry;
// Pastes ActorEvents_ onto each number, so each listed type needs its ActorEvents_N class from the
// headers included above.
#define ONDRIC_REGISTER(N) ScriptRegistry::add<ActorEvents_##N>();
    ONDRIC_EFFECT_TYPES(ONDRIC_REGISTER)
    ONDRIC_BANNER_TYPES(ONDRIC_REGISTER)
    ONDRIC_FLOW_SCENERY_TYPES(ONDRIC_REGISTER)
#undef ONDRIC_REGISTER
    ScriptRegistry::add<ActorEvents_525>();
    ScriptRegistry::add<ActorEvents_514>();
    ScriptRegistry::add<ActorEvents_937>();
    ScriptRegistry::add<ActorEvents_941>();
    ScriptRegistry::add<ActorEvents_939>();
    ScriptRegistry::add<ActorEvents_929>();
    ScriptRegistry::add<ActorEvents_1034>();
    ScriptRegistry::add<ActorEvents_1038>();
}

}  // namespace scripts::effects
