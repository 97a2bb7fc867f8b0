#pragma once

namespace tessark::models::actor {

// The angle that angle tweens animate.
class AngleHolder {
public:
    double angle = 0;
};

}  // namespace tessark::models::actor
