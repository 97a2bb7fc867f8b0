/*
 * Names the script table of each of the 25 player shot types and publishes its attributes from the
 * PlayerShot fields. The families differ only in which fields they publish and in what order; the
 * three trail torpedoes publish none.
 */
#include "scripts/weapons/PlayerShots.h"

namespace scripts {

namespace {

using tessark::behavior::ScriptBuilder;

// The attribute lists, in each family's declaration order.
template <class S>
void mainGun(ScriptBuilder<S>& table) {
    // mainGun and segment publish the same three fields, only in a different order.
    table.attr("rng", &PlayerShot::_rng).attr("y rng", &PlayerShot::_yrng).attr("x rng", &PlayerShot::_xrng);
}
template <class S>
void segment(ScriptBuilder<S>& table) {
    table.attr("x rng", &PlayerShot::_xrng).attr("y rng", &PlayerShot::_yrng).attr("rng", &PlayerShot::_rng);
}
template <class S>
void xyBullet(ScriptBuilder<S>& table) {
    table.attr("x rng", &PlayerShot::_xrng).attr("y rng", &PlayerShot::_yrng);
}
template <class S>
void yxBullet(ScriptBuilder<S>& table) {
    table.attr("y rng", &PlayerShot::_yrng).attr("x rng", &PlayerShot::_xrng);
}
template <class S>
void wingmanShot(ScriptBuilder<S>& table) {
    // So 452 publishes origin X, origin y, y rng and x rng, in that order.
    table.attr("origin X", &PlayerShot::_originX).attr("origin y", &PlayerShot::_originy);
    yxBullet(table);
}
template <class S>
void trailBullet(ScriptBuilder<S>& table) {
    table.attr("channel", &PlayerShot::_channel).attr("rng", &PlayerShot::_rng);
    yxBullet(table);
}
template <class S>
void noAttributes(ScriptBuilder<S>&) {}

}  // namespace

// Example: ONDRIC_PLAYER_SHOT_TABLE(807, trailBullet) defines the table for ActorEvents_807, named
// "scripts.ActorEvents_807", with channel, rng, y rng and x rng.
#define ONDRIC_PLAYER_SHOT_TABLE(N, attributes) \
    TESSARK_SCRIPT_TABLE(ActorEvents_##N, "scripts.ActorEvents_" #N, table) { attributes(table); }

ONDRIC_PLAYER_SHOT_TABLE(33, xyBullet)
ONDRIC_PLAYER_SHOT_TABLE(124, xyBullet)
ONDRIC_PLAYER_SHOT_TABLE(452, wingmanShot)
ONDRIC_PLAYER_SHOT_TABLE(462, yxBullet)
ONDRIC_PLAYER_SHOT_TABLE(489, yxBullet)
ONDRIC_PLAYER_SHOT_TABLE(650, mainGun)
ONDRIC_PLAYER_SHOT_TABLE(660, mainGun)
ONDRIC_PLAYER_SHOT_TABLE(670, mainGun)
ONDRIC_PLAYER_SHOT_TABLE(674, yxBullet)
ONDRIC_PLAYER_SHOT_TABLE(676, yxBullet)
ONDRIC_PLAYER_SHOT_TABLE(680, yxBullet)
ONDRIC_PLAYER_SHOT_TABLE(694, mainGun)
ONDRIC_PLAYER_SHOT_TABLE(803, mainGun)
ONDRIC_PLAYER_SHOT_TABLE(805, mainGun)
ONDRIC_PLAYER_SHOT_TABLE(807, trailBullet)
ONDRIC_PLAYER_SHOT_TABLE(811, noAttributes)
ONDRIC_PLAYER_SHOT_TABLE(813, noAttributes)
ONDRIC_PLAYER_SHOT_TABLE(815, noAttributes)
ONDRIC_PLAYER_SHOT_TABLE(821, yxBullet)
ONDRIC_PLAYER_SHOT_TABLE(823, mainGun)
ONDRIC_PLAYER_SHOT_TABLE(881, yxBullet)
ONDRIC_PLAYER_SHOT_TABLE(1014, segment)
ONDRIC_PLAYER_SHOT_TABLE(1016, xyBullet)
ONDRIC_PLAYER_SHOT_TABLE(1018, segment)
ONDRIC_PLAYER_SHOT_TABLE(1020, segment)

#undef ONDRIC_PLAYER_SHOT_TABLE

}  // namespace scripts
