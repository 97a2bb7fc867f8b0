#pragma once

namespace tessark::models::actor {

// One contact point of a full-physics collision.
struct CollisionPoint {
    double x = 0;
    double y = 0;
    double normalX = 0;
    double normalY = 0;
    CollisionPoint(double x, double y, double normalX, double normalY) : x(x), y(y), normalX(normalX), normalY(normalY) {}
};

}  // namespace tessark::models::actor
