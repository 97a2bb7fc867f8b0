#pragma once

namespace physics::dynamics {
class PhysBody;
}

namespace physics::dynamics::controllers {

class PhysController;

// One (controller, body) membership, linked into both the controller's body
// list and the body's controller list.
class PhysControllerEdge {
public:
    PhysController* controller = nullptr;
    PhysBody* body = nullptr;
    PhysControllerEdge* prevBody = nullptr;
    PhysControllerEdge* nextBody = nullptr;
    PhysControllerEdge* prevController = nullptr;
    PhysControllerEdge* nextController = nullptr;
};

}  // namespace physics::dynamics::controllers
