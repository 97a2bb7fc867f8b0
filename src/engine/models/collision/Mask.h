#pragma once
#include "platform/Rectangle.h"

namespace tessark::models {
class Actor;
}

namespace tessark::models::collision {

class Masklist;

// Base of the collision masks of the simple collision mode; the plain mask
// covers its actor's whole collision box.
class Mask {
public:
    enum class Kind { Mask, Hitbox, Grid, Masklist, Pixelmask };

    Mask() = default;
    virtual ~Mask() = default;

    Kind kind() const { return kind_; }

    // The actor the mask is attached to; null while detached.
    Actor* parent = nullptr;
    // The list the mask belongs to, if any.
    Masklist* list = nullptr;
    // Written by the last positive test.
    platform::Rectangle lastBounds;
    // Hits on this mask block movement; false makes it a sensor.
    bool solid = true;

    virtual void assignTo(Actor* actor) {
        parent = actor;
        if (actor) update();
    }
    virtual void update() {}
    // The entry point of every mask test. Throws TextError for a detached mask.
    virtual bool collide(Mask* other);
    // Box test of the two parents' collision boxes (strict).
    virtual bool collideMask(Mask* other);

protected:
    explicit Mask(Kind kind) : kind_(kind) {}

private:
    Kind kind_ = Kind::Mask;
};

}  // namespace tessark::models::collision
