#pragma once
#include "scripts/shots/EnemyShot.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

// Each enemy projectile type keeps its own script class (the game data names it),
// a thin class over the shared rules that only picks its row.
#define ONDRIC_ENEMY_SHOT(N) ONDRIC_ROW_SCRIPT(EnemyShot, enemyShotRow, N)

ONDRIC_ENEMY_SHOT(41)
ONDRIC_ENEMY_SHOT(346)
ONDRIC_ENEMY_SHOT(398)
ONDRIC_ENEMY_SHOT(404)
ONDRIC_ENEMY_SHOT(408)
ONDRIC_ENEMY_SHOT(414)
ONDRIC_ENEMY_SHOT(416)
ONDRIC_ENEMY_SHOT(418)
ONDRIC_ENEMY_SHOT(420)
ONDRIC_ENEMY_SHOT(719)
ONDRIC_ENEMY_SHOT(795)
ONDRIC_ENEMY_SHOT(902)
ONDRIC_ENEMY_SHOT(921)
ONDRIC_ENEMY_SHOT(923)

#undef ONDRIC_ENEMY_SHOT

// Registers the enemy projectiles' script classes by name.
void registerShotClasses();

}  // namespace scripts
