#pragma once
#include "physics/dynamics/PhysContactTable.h"

namespace physics::dynamics {

// What the contact listener needs of the objects that fixtures carry as user
// data (the engine's actors, regions and terrain). Tables an owner does not
// keep are null.
class PhysContactOwner {
public:
    virtual ~PhysContactOwner() = default;

    virtual bool physIsRegion() const { return false; }
    virtual bool physIsTerrain() const { return false; }
    // The owner sits in a pool of recycled objects.
    virtual bool physIsRecycled() const { return false; }
    // On a region: an actor entered or left.
    virtual void physRegionEnter(PhysContactOwner* actor) {}
    virtual void physRegionExit(PhysContactOwner* actor) {}
    // Current contacts with ordinary owners, and with regions.
    virtual PhysContactTable* physContacts() { return nullptr; }
    virtual PhysContactTable* physRegionContacts() { return nullptr; }
    // Drops one collision record kept under key; true when there was one.
    virtual bool physRemoveCollision(int key) { return false; }
};

}  // namespace physics::dynamics
