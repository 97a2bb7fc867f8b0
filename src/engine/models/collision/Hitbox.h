#pragma once
#include <memory>

#include "engine/models/collision/Mask.h"

namespace tessark::models::collision {

// A box at an integer offset inside its actor's collision box.
class Hitbox : public Mask {
public:
    explicit Hitbox(int width = 1, int height = 1, int x = 0, int y = 0, bool solid = true);

    int _width;
    int _height;
    int _x;
    int _y;

    void update() override;
    bool collideMask(Mask* other) override;

    // Setters keep the owning list's box current; an unchanged value does nothing.
    virtual int set_height(int v);
    virtual int get_height() const { return _height; }
    virtual int set_width(int v);
    virtual int get_width() const { return _width; }
    virtual int set_y(int v);
    virtual int get_y() const { return _y; }
    virtual int set_x(int v);
    virtual int get_x() const { return _x; }
    virtual bool collideHitbox(Hitbox* other);
    // A detached copy: same box and solid flag, no parent, no list.
    virtual std::shared_ptr<Hitbox> clone() const;

protected:
    int setField(int& field, int v);
};

}  // namespace tessark::models::collision
