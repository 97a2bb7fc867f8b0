#pragma once
// Small helpers that the actor's concern files share.
#include <cmath>

#include "engine/utils/Utils.h"

namespace tessark::models::actor_detail {

constexpr double DEG = utils::Utils::DEGREES_PER_RADIAN;
constexpr double RAD = utils::Utils::RADIANS_PER_DEGREE;

inline double nearest(double v) { return std::floor(v + 0.5); }

}  // namespace tessark::models::actor_detail
