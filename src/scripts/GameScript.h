#pragma once
// Helpers every game script shares: game attributes read as numbers, the sound
// option, aiming, and launching a shot. Nothing here allocates; a missing actor
// type is traced by the engine and the shot is skipped.
#include <string>

#include "engine/behavior/Script.h"

namespace scripts {

// The engine's angle factors.
inline constexpr double DEGREES_PER_RADIAN = 57.29577951308402;
inline constexpr double RADIANS_PER_DEGREE = 0.01745329251994278;

// A game attribute as a number: unset counts as 0.
double gameNumber(tessark::behavior::Script& s, const std::string& name);

// Adds to a game attribute read as a number (unset counts as 0).
void addToGameNumber(tessark::behavior::Script& s, const std::string& name, double amount);

// True when "sound" is 1 (sound effects on).
bool soundOn(tessark::behavior::Script& s);

// Degrees from (fromX, fromY) towards (toX, toY), in -180..180; 0 when they coincide.
double aimAngle(double fromX, double fromY, double toX, double toY);

// A recycled actor of the type at (x, y) (its left and top edges) on the layer,
// pushed at an angle in degrees (0 right, 90 down) with a strength. A shot from
// the pool starts at rest, so the impulse alone gives its velocity.
tessark::models::Actor* launchShot(tessark::behavior::Script& s, int typeID, double x, double y, double angle,
                                   double strength, int layer = tessark::behavior::Script::FRONT);

}  // namespace scripts
