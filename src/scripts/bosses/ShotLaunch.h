#pragma once
// Launching enemy shots from boss patterns. Every shot is the same four calls:
// the actor type, a recycled actor of it at (x, y) (its left and top edges) on a
// layer, the last created actor, and an impulse at an angle in degrees (0 right,
// 90 down) with a strength. A shot from the pool starts at rest, so the impulse
// alone gives its velocity. Nothing here allocates; a missing actor type is
// traced by the engine and the shot is skipped.
#include <span>

#include "engine/behavior/Script.h"
#include "scripts/GameScript.h"

namespace scripts::bosses {

using tessark::behavior::Script;

// `count` shots from one point at first, first + step, ... (a fan, or a ring when
// step × count is a full turn). Angles are used as computed, without wrapping.
void launchSpread(Script& s, int typeID, double x, double y, double first, double step, int count,
                  double strength);

// Shots from one point at the listed angles, in order.
void launchFan(Script& s, int typeID, double x, double y, std::span<const double> angles, double strength);

// One shot of a volley: where it leaves from, relative to the volley's origin,
// and its angle relative to the volley's aim.
struct VolleyShot {
    double dx;
    double dy;
    double dAngle;
};

// A volley aimed along `aim`: one shot per row, in order.
void launchVolley(Script& s, int typeID, double x, double y, std::span<const VolleyShot> shots, double aim,
                  double strength);

}  // namespace scripts::bosses
