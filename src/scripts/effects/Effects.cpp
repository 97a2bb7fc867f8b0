/*
 * Expands to one empty script table per effect type.
 */
#include "scripts/effects/Effects.h"

#include "scripts/effects/EffectScript.h"

namespace scripts::effects {

ONDRIC_EFFECT_TYPES(ONDRIC_PLAIN_SCRIPT_TABLE)

}  // namespace scripts::effects
