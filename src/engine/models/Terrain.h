#pragma once
#include <optional>
#include <vector>

#include "engine/models/actor/Actor.h"
#include "engine/models/scene/RegionDef.h"
#include "runtime/Value.h"

namespace tessark::models {

// A terrain region: a solid, static area with a fill colour in a collision
// group. It needs the physics world, so the simple collision mode refuses it.
class Terrain : public Actor {
public:
    // x, y in physics units. Throws TextError under Engine::NO_PHYSICS.
    Terrain(Engine* engine, double x, double y, const scene::ShapeList& shapes, int groupID,
            std::optional<int> fillColor = std::nullopt);

    bool isCircle = false;
    int fillColor = 0;
    Actor::PhysShapeRef copy;
    double originalWidth = 0;
    double originalHeight = 0;
    double regionWidth = 0;
    double regionHeight = 0;

    void setLocation(double x, double y) override;
    double getHeight() override { return regionHeight; }
    double getWidth() override { return regionWidth; }
    void follow(Actor* a) override;

    virtual int getFillColor() { return fillColor; }
    // Rebuilds the body's fixture; without a body or fixture nothing changes.
    virtual void setRegionSize(double width, double height);
    virtual void setRegionDiameter(double diameter) { setRegionSize(diameter, diameter); }
    virtual void resetSize() { setRegionSize(originalWidth, originalHeight); }
};

}  // namespace tessark::models
