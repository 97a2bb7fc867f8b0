#pragma once
#include <string>
#include <vector>

namespace tessark::models {
class Actor;
namespace collision {
class BroadPhase;
}
}  // namespace tessark::models

namespace tessark::models::actor {

// A collision group of the running scene: the actors the engine added to it,
// in order. The collision tests skip members that are recycled, dying, dead or
// destroyed; removeChild takes an actor out (the engine does so for a removed
// actor or region, so the simple collision no longer walks it).
// Change the list only through addChild and removeChild: the broad phase that
// follows the group is told of every change there.
class Group {
public:
    std::vector<Actor*> list;
    std::string name;
    int ID;
    std::string sID;

    Group(int ID, const std::string& name) : name(name), ID(ID), sID("[Group " + std::to_string(ID) + "," + name + "]") {}
    virtual ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    std::string toString() const { return sID; }
    // Takes out every entry of the actor; the others keep their order.
    virtual void removeChild(Actor* a);
    virtual void addChild(Actor* a);

    // The broad phase that indexes this group, and the group's slot there (kept by the broad phase).
    collision::BroadPhase* broadPhase = nullptr;
    int broadPhaseSlot = -1;
};

}  // namespace tessark::models::actor
