#pragma once
// Pieces of full-physics bodies that actors, areas and terrain share.
#include <memory>

#include "engine/models/actor/Actor.h"

namespace physics::dynamics {
class PhysFixture;
}

namespace tessark::models {

// A fixture of the owner's body with the engine's material (density 0.1,
// friction 1, no bounce) and the owner as its user data.
physics::dynamics::PhysFixture* addBodyFixture(Actor& owner, const Actor::PhysShapeRef& shape, bool sensor, int group);

// The outline of a resized area, from pixels to physics units: a circle of
// diameter width when circle is set, else a width x height box about the centre.
Actor::PhysShapeRef areaShape(bool circle, double width, double height);

// Drops every fixture of the owner's body, so a resized area can take its new one.
void clearBodyFixtures(Actor& owner);

// A hidden, static terrain actor (an outline of the scene, a tile's shape) at
// (x, y) in physics units: one fixture per shape when shapeList is set, else
// the one shape in the actor's group.
std::shared_ptr<Actor> makeTerrainPiece(Engine* engine, double x, double y, int layerID, double width, double height,
                                        const Actor::PhysShapes& shapes, bool shapeList);

}  // namespace tessark::models
