/*
 * Builds the body definitions and box shapes that the world and contact tests pass to the physics
 * engine; each call returns a new value the caller owns.
 */
#pragma once
#include <memory>

#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysBodyDef.h"

// Small makers for the world and contact tests.
inline physics::dynamics::PhysBodyDef bodyDef(int type, double x, double y) {
    physics::dynamics::PhysBodyDef def;
    def.type = type;
    def.position.set(x, y);
    return def;
}

inline std::shared_ptr<physics::collision::shapes::PhysPolygonShape> box(double hx, double hy) {
    auto p = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
    p->setAsBox(hx, hy);
    return p;
}
