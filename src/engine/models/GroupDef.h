/*
 * A group's ID and name, read from the game description or built in.
 */
#pragma once
#include <string>

namespace tessark::models {

class GroupDef {
public:
    GroupDef(int ID, const std::string& name) : ID(ID), name(name) {}
    int ID;
    std::string name;
};

}  // namespace tessark::models
