#pragma once
// Pieces of full-physics bodies that actors, areas and terrain share.
#include <memory>

#include "engine/models/Actor.h"

namespace physics::dynamics {
class PhysFixture;
}

namespace tessark::models {

// A fixture of the owner's body with the engine's material (density 0.1,
// friction 1, no bounce) and the owner as its user data.
physics::dynamics::PhysFixture* addBodyFixture(Actor& owner, const Actor::PhysShapeRef& shape, bool sensor, int group);

// A hidden, static terrain actor (an outline of the scene, a tile's shape) at
// (x, y) in physics units: one fixture per shape when shapeList is set, else
// the one shape in the actor's group.
std::shared_ptr<Actor> makeTerrainPiece(Engine* engine, double x, double y, int layerID, double width, double height,
                                        const Actor::PhysShapes& shapes, bool shapeList);

}  // namespace tessark::models
