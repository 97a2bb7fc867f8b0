#pragma once
#include "physics/dynamics/PhysTimeStep.h"
#include "physics/dynamics/controllers/PhysControllerEdge.h"

namespace physics::common {
class PhysDebugDraw;
}
namespace physics::dynamics {
class PhysBody;
class PhysWorld;
}  // namespace physics::dynamics

namespace physics::dynamics::controllers {

// Something the world steps once per solve, with a set of bodies to act on.
// The base does nothing; behaviour comes from derived classes.
class PhysController {
public:
    PhysController* m_next = nullptr;
    PhysController* m_prev = nullptr;
    PhysControllerEdge* m_bodyList = nullptr;
    int m_bodyCount = 0;
    PhysWorld* m_world = nullptr;

    PhysController() = default;
    PhysController(const PhysController&) = delete;
    PhysController& operator=(const PhysController&) = delete;
    // Leaves every body's controller list and its world's controller list.
    virtual ~PhysController();

    PhysControllerEdge* getBodyList() const { return m_bodyList; }
    PhysWorld* getWorld() const { return m_world; }
    PhysController* getNext() const { return m_next; }
    void clear();
    // Removes the most recent membership of the body; nothing when it has none.
    void removeBody(PhysBody* body);
    void addBody(PhysBody* body);
    virtual void step(const PhysTimeStep& step) {}
    virtual void draw(common::PhysDebugDraw* debugDraw) {}
};

}  // namespace physics::dynamics::controllers
