#pragma once
// The death bursts that several enemy classes share.
#include "scripts/enemies/Enemy.h"

namespace scripts::death {

using tessark::behavior::Script;

inline constexpr int SCORE_POPUP = 263;
inline constexpr int COMBO_POPUP = 146;
inline constexpr int BIG_COMBO_POPUP = 144;
inline constexpr int DEBRIS_PIECE = 622;
inline constexpr int HIT_DEBRIS = 209;
inline constexpr int SMALL_EXPLOSION = 207;
inline constexpr int SHAKING_EXPLOSION = 205;
inline constexpr int BIG_EXPLOSION = 854;
inline constexpr int SOUND_BLAST = 864;

inline constexpr Spawn COIN_AT_CENTRE{BONUS_COIN, From::Centre, 0, From::Centre, 0, Script::BACK};
inline constexpr Spawn HIT_DEBRIS_LEFT{HIT_DEBRIS, From::Centre, -20, From::Centre, -14, Script::MIDDLE};
inline constexpr Spawn SMALL_EXPLOSION_20{SMALL_EXPLOSION, From::Centre, -20, From::Centre, 0, Script::MIDDLE};
inline constexpr Spawn SMALL_EXPLOSION_50{SMALL_EXPLOSION, From::Centre, -50, From::Centre, 0, Script::MIDDLE};
// Shaking explosion at (centre x - randomInt(10, 20), centre y - 20).
inline constexpr Spawn SHAKING_EXPLOSION_UP{SHAKING_EXPLOSION, From::Centre, 0, From::Centre, -20, Script::FRONT, 10, 20};

// Score pop-up, debris and one small explosion; later ten small explosions and a shaking one.
inline constexpr Spawn STANDARD_BURST[] = {
    COIN_AT_CENTRE,
    {SCORE_POPUP, From::Centre, 0, From::Centre, 0, Script::FRONT},
    {DEBRIS_PIECE, From::Corner, -15, From::Corner, -10, Script::BACK},
    HIT_DEBRIS_LEFT,
    SMALL_EXPLOSION_20,
};
inline constexpr Spawn STANDARD_LATE_100[] = {SMALL_EXPLOSION_50};
inline constexpr Spawn STANDARD_LATE_200[] = {SHAKING_EXPLOSION_UP};
inline constexpr LateStep STANDARD_LATE[] = {{100, STANDARD_LATE_100}, {200, STANDARD_LATE_200, true}};
inline constexpr DeathRow STANDARD{{true, 20, 20}, SOUND_BLAST, 8, STANDARD_BURST, STANDARD_LATE};

// Combo pop-up and debris; later twenty small explosions in pairs and a shaking one.
inline constexpr Spawn COMBO_BURST[] = {
    COIN_AT_CENTRE,
    {COMBO_POPUP, From::Centre, 0, From::Centre, 0, Script::FRONT},
    HIT_DEBRIS_LEFT,
    {DEBRIS_PIECE, From::Corner, 0, From::Corner, 15, Script::BACK},
};
inline constexpr Spawn COMBO_LATE_100[] = {SMALL_EXPLOSION_20, SMALL_EXPLOSION_50};
inline constexpr LateStep COMBO_LATE[] = {{100, COMBO_LATE_100}, {200, STANDARD_LATE_200, true}};
inline constexpr Spin RANDOM_SPIN{true, -15, 15};
constexpr DeathRow combo(int sound, int channel) { return {RANDOM_SPIN, sound, channel, COMBO_BURST, COMBO_LATE}; }

// The ring death: a coin, the combo pop-up, hit debris, a large explosion sequence and
// debris; later a small explosion, then debris and a shaking explosion before the recycle.
inline constexpr Spawn COMBO_AT_CENTRE{COMBO_POPUP, From::Centre, 0, From::Centre, 0, Script::FRONT};
inline constexpr Spawn LARGE_SEQUENCE{525, From::Centre, -40, From::Corner, 0, Script::MIDDLE};
inline constexpr Spawn DEBRIS_TOP_LEFT{DEBRIS_PIECE, From::Corner, -10, From::Corner, 0, Script::BACK};
inline constexpr Spawn RING_BURST[] = {COIN_AT_CENTRE, COMBO_AT_CENTRE, HIT_DEBRIS_LEFT, LARGE_SEQUENCE, DEBRIS_TOP_LEFT};
inline constexpr Spawn RING_LATE_100[] = {SMALL_EXPLOSION_50};
inline constexpr Spawn RING_LATE_200[] = {
    {DEBRIS_PIECE, From::Corner, 5, From::Corner, 10, Script::BACK},
    SHAKING_EXPLOSION_UP,
};
inline constexpr LateStep RING_LATE[] = {{100, RING_LATE_100}, {200, RING_LATE_200, true}};

// Two coins, a screen shake, the big combo pop-up and a big explosion; a shaking explosion 200 ms later.
inline constexpr Spawn HEAVY_BURST[] = {
    {BONUS_COIN, From::Centre, 20, From::Centre, 0, Script::BACK},
    {BONUS_COIN, From::Centre, -20, From::Centre, 0, Script::BACK},
    {SCREEN_SHAKE, From::Corner, 0, From::Corner, 0, 0},
    {BIG_COMBO_POPUP, From::Centre, 0, From::Centre, 0, Script::FRONT},
    {BIG_EXPLOSION, From::Corner, -80, From::Corner, -20, Script::FRONT},
};

}  // namespace scripts::death
