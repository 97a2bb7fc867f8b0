#pragma once

namespace tessark::models::collision {

// Base of the collision masks of the simple collision mode. Only what the
// data readers set is here; the collision tests come with the actors.
class Mask {
public:
    Mask() = default;
    virtual ~Mask() = default;

    // Hits on this mask block movement; false makes it a sensor.
    bool solid = true;
};

}  // namespace tessark::models::collision
