#pragma once
#include "scripts/effects/Effect.h"
#include "scripts/shots/RowScript.h"

namespace scripts::effects {

// Every effect type of the shared component; each keeps its own script class (the
// game data names it), a thin class that only picks its row.
#define ONDRIC_EFFECT_TYPES(X)                                                                                     \
    X(203) X(205) X(207) X(209) X(512) X(442) X(446) X(854) X(856) X(858) X(622) X(76) X(74) X(662) X(664) X(666) \
    X(686) X(688) X(690) X(692) X(303) X(318) X(454) X(58) X(892) X(88) X(130) X(80) X(82) X(84) X(809) X(801)   \
    X(29) X(27) X(755) X(935) X(706)

#define ONDRIC_EFFECT(N) ONDRIC_ROW_SCRIPT(Effect, effectRow, N)
ONDRIC_EFFECT_TYPES(ONDRIC_EFFECT)
#undef ONDRIC_EFFECT

}  // namespace scripts::effects
