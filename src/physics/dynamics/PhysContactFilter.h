#pragma once
#include <vector>

namespace physics::dynamics {

class PhysFixture;

// Decides by collision group whether two fixtures may form a contact. Group
// -1000 on a fixture takes its body's group; -1 collides with nothing; -2
// with everything else. Other pairs are looked up in the collision table,
// row by fixture A's group.
class PhysContactFilter {
public:
    static constexpr int inheritGroup = -1000;
    static constexpr int noneGroup = -1;
    static constexpr int allGroup = -2;

    static PhysContactFilter phys_defaultFilter;
    // The game's table of which group collides with which; not owned. Without
    // a table every pair of ordinary groups collides.
    static inline const std::vector<std::vector<bool>>* collisionMap = nullptr;

    virtual ~PhysContactFilter() = default;
    virtual bool shouldCollide(const PhysFixture* fixtureA, const PhysFixture* fixtureB);
    // For ray casts whose user data may be a fixture; null collides.
    virtual bool rayCollide(const PhysFixture* userData, const PhysFixture* fixture) {
        return !userData || shouldCollide(userData, fixture);
    }

    static int groupOf(const PhysFixture* fixture);
};

}  // namespace physics::dynamics
