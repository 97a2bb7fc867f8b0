#pragma once

namespace tessark::graphics {

// Where an actor's drawing origin lies, as the drawing surface reads it.
struct ActorPlacement {
    bool smoothMove = false;
    double drawX = 0, drawY = 0;
    double cacheWidth = 0, cacheHeight = 0;
    double currOffsetX = 0, currOffsetY = 0;
    double colX = 0, colY = 0;
};

// What the drawing surface needs of the actor it draws at: its placement and
// whether it sits on the HUD (then it does not move with the camera).
class DrawnActor {
public:
    virtual ~DrawnActor() = default;
    virtual bool isHUDActor() const = 0;
    virtual ActorPlacement drawPlacement() const = 0;
};

}  // namespace tessark::graphics
