#pragma once
#include <string>
#include <vector>

namespace tessark::models {

// A group of resources whose graphics are loaded and dropped together.
class Atlas {
public:
    Atlas(int ID, const std::string& name, bool allScenes, std::vector<int> members)
        : ID(ID), name(name), allScenes(allScenes), active(allScenes), members(std::move(members)) {}

    int ID;
    std::string name;
    bool allScenes;
    bool active;
    std::vector<int> members;
};

}  // namespace tessark::models
