#pragma once
#include <memory>

#include "engine/models/collision/Mask.h"

namespace tessark::models::collision {

// A box at an integer offset inside its actor's collision box.
class Hitbox : public Mask {
public:
    explicit Hitbox(int width = 1, int height = 1, int x = 0, int y = 0, bool solid = true)
        : Mask(Kind::Hitbox), _width(width), _height(height), _x(x), _y(y) {
        this->solid = solid;
        lastBounds.width = width;
        lastBounds.height = height;
    }

    int _width;
    int _height;
    int _x;
    int _y;

    int get_x() const { return _x; }
    int get_y() const { return _y; }
    int get_width() const { return _width; }
    int get_height() const { return _height; }

    bool collideMask(Mask* other) override;
    virtual bool collideHitbox(Hitbox* other);
    std::shared_ptr<Hitbox> clone() const { return std::make_shared<Hitbox>(_width, _height, _x, _y, solid); }
};

}  // namespace tessark::models::collision
