/*
 * Resolves each fixture's effective collision group and decides whether two fixtures may touch;
 * the none group is checked before the all group, so a -1 fixture never collides even with a -2
 * one.
 */
#include "physics/dynamics/PhysContactFilter.h"

#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"

namespace physics::dynamics {

PhysContactFilter PhysContactFilter::phys_defaultFilter;

int PhysContactFilter::groupOf(const PhysFixture* fixture) {
    // With the body default of 3, a fixture left at -1000 falls into group 3.
    return fixture->groupID == inheritGroup ? fixture->getBody()->groupID : fixture->groupID;
}

bool PhysContactFilter::shouldCollide(const PhysFixture* fixtureA, const PhysFixture* fixtureB) {
    const int groupA = groupOf(fixtureA);
    const int groupB = groupOf(fixtureB);
    if (groupA == noneGroup || groupB == noneGroup) return false;
    if (groupA == allGroup || groupB == allGroup) return true;
    if (!collisionMap) return true;
    // Groups the table does not name collide with nothing.
    if (groupA < 0 || groupA >= static_cast<int>(collisionMap->size())) return false;
    const std::vector<bool>& row = (*collisionMap)[groupA];
    // Only fixture A's row is read, so a table that is not symmetric can answer differently when
    // the two fixtures swap roles.
    return groupB >= 0 && groupB < static_cast<int>(row.size()) && row[groupB];
}

}  // namespace physics::dynamics
