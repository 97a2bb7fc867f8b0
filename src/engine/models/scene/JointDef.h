#pragma once

namespace tessark::models::scene {

// A joint between two actor placements as the scene file gives it. The physics
// joint definitions are made from it by the full-physics mode only.
struct JointDef {
    enum class Kind { Distance, Revolute, Line };
    Kind kind = Kind::Distance;
    int ID = 0;
    int actor1 = 0;  // element IDs of the placements
    int actor2 = 0;
    bool collideConnected = false;
    // Distance ("STICK_JOINT")
    double dampingRatio = 0;
    double frequencyHz = 0;
    // Revolute ("HINGE_JOINT") and line ("SLIDING_JOINT")
    bool enableLimit = false;
    bool enableMotor = false;
    double lowerAngle = 0;
    double upperAngle = 0;
    double maxMotorTorque = 0;
    double lowerTranslation = 0;
    double upperTranslation = 0;
    double maxMotorForce = 0;
    double motorSpeed = 0;
    double localAxisAX = 0;
    double localAxisAY = 0;
};

}  // namespace tessark::models::scene
