#pragma once
#include <string>
#include <vector>

namespace tessark::models {
class Actor;
}

namespace tessark::models::actor {

// A collision group of the running scene: the actors the engine added to it,
// in order. The collision tests skip members that are recycled, dying, dead or
// destroyed; removeChild takes an actor out (the engine does so for a removed
// region, so the simple collision no longer walks it).
class Group {
public:
    std::vector<Actor*> list;
    std::string name;
    int ID;
    std::string sID;

    Group(int ID, const std::string& name) : name(name), ID(ID), sID("[Group " + std::to_string(ID) + "," + name + "]") {}
    virtual ~Group() = default;

    std::string toString() const { return sID; }
    // Takes out every entry of the actor; the others keep their order.
    virtual void removeChild(Actor* a) { std::erase(list, a); }
    virtual void addChild(Actor* a) { list.push_back(a); }
};

}  // namespace tessark::models::actor
