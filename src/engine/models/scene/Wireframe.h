/*
 * Stores one terrain outline's position and size, together with the outline from the sprite reader
 * and a collision mask. It does no work of its own beyond holding them.
 */
#pragma once
#include <memory>

#include "engine/io/SpriteReader.h"

namespace tessark::models::collision {
class Mask;
}

namespace tessark::models::scene {

// One terrain outline (physics units); only the full-physics mode keeps them.
class Wireframe {
public:
    // The members are listed in reverse of the parameter order, but each is taken straight from
    // its own parameter.
    Wireframe(double x, double y, double width, double height, std::shared_ptr<io::SpriteReader::Wireframe> shape,
              std::shared_ptr<collision::Mask> shape2)
        : height(height), width(width), shape2(std::move(shape2)), shape(std::move(shape)), y(y), x(x) {}

    double height;
    double width;
    std::shared_ptr<collision::Mask> shape2;
    std::shared_ptr<io::SpriteReader::Wireframe> shape;
    double y;
    double x;
};

}  // namespace tessark::models::scene
