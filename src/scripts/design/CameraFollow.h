#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts::design {

// Moves the scene's camera toward a point of its actor by at most "Scroll Speed"
// pixels per logic step on each axis, and onto it once within one step.
class CameraFollow : public tessark::behavior::ActorScript {
public:
    using ActorScript::ActorScript;

    double _ScrollSpeed = 0;
    double _intendedCameraX = 0;
    double _intendedCameraY = 0;
    double _currentCameraX = 0;
    double _currentCameraY = 0;
    tessark::models::Actor* _Actor = nullptr;

    void init() override;

protected:
    // Grid follow: the target is the corner of the grid cell holding the actor's
    // centre, and the camera sits at the cell's centre.
    bool onGrid = false;
    double _GridWidth = 32;
    double _GridHeight = 32;

private:
    void aim();
    void step();
    void placeCamera();
    // One axis: the new camera coordinate c for the target i.
    double chase(double c, double i) const;
    void setNumber(double& field, const char* name, double value);
};

// Chases the actor's centre.
class Design_83_83_CameraFollow : public CameraFollow {
    TESSARK_SCRIPT(Design_83_83_CameraFollow)
    using CameraFollow::CameraFollow;
};

// Chases the centre of the grid cell that holds the actor's centre.
class Design_6_6_GridCameraFollow : public CameraFollow {
    TESSARK_SCRIPT(Design_6_6_GridCameraFollow)
    Design_6_6_GridCameraFollow(int n, tessark::models::Actor* actor, tessark::Engine* engine)
        : CameraFollow(n, actor, engine) {
        onGrid = true;
    }
};

}  // namespace scripts::design
