#pragma once
#include <string>
#include <vector>

namespace tessark::models {
class Actor;
}

namespace tessark::models::actor {

// A collision group of the running scene. Its list only grows while the scene
// runs; the collision tests skip members that left.
class Group {
public:
    std::vector<Actor*> list;
    std::string name;
    int ID;
    std::string sID;

    Group(int ID, const std::string& name) : name(name), ID(ID), sID("[Group " + std::to_string(ID) + "," + name + "]") {}
    virtual ~Group() = default;

    std::string toString() const { return sID; }
    virtual void removeChild(Actor*) {}
    virtual void addChild(Actor* a) { list.push_back(a); }
};

}  // namespace tessark::models::actor
