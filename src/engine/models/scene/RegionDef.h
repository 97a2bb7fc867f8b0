#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Rectangle.h"

namespace physics::collision::shapes {
class PhysShape;
}

namespace tessark::models::scene {

using ShapeList = std::vector<std::shared_ptr<physics::collision::shapes::PhysShape>>;

// A region (invisible trigger area). Position in physics units; with physics
// off it has no shapes, only a box in pixels.
class RegionDef {
public:
    RegionDef(ShapeList shapes, int ID, std::string name, double x, double y, int shapeID = 0,
              std::optional<platform::Rectangle> simpleBounds = std::nullopt)
        : x(x), y(y), shape(shapes.empty() ? nullptr : shapes.front()), shapes(std::move(shapes)), ID(ID),
          name(std::move(name)), shapeID(shapeID), simpleBounds(simpleBounds) {}

    double x;
    double y;
    std::shared_ptr<physics::collision::shapes::PhysShape> shape;
    ShapeList shapes;
    int ID;
    std::string name;
    int shapeID;
    std::optional<platform::Rectangle> simpleBounds;
};

// A terrain region: a solid area with a fill colour (0xRRGGBB).
class TerrainDef {
public:
    TerrainDef(ShapeList shapes, int ID, std::string name, double x, double y, int groupID = 0, int fillColor = 0)
        : x(x), y(y), shape(shapes.empty() ? nullptr : shapes.front()), shapes(std::move(shapes)), ID(ID),
          name(std::move(name)), groupID(groupID), fillColor(fillColor) {}

    double x;
    double y;
    std::shared_ptr<physics::collision::shapes::PhysShape> shape;
    ShapeList shapes;
    int ID;
    std::string name;
    int groupID;
    int fillColor;
};

}  // namespace tessark::models::scene
