/*
 * Builds a resource's identity, with sID joining ID and name by a comma, and asks the game model
 * whether the resource's atlas is loaded.
 */
#include "engine/models/Resource.h"

#include "engine/models/Atlas.h"
#include "engine/models/GameModel.h"

namespace tessark::models {

Resource::Resource(int ID, const std::string& name, int atlasID)
    : ID(ID), atlasID(atlasID), name(name), sID(std::to_string(ID) + "," + name) {}

bool Resource::isAtlasActive() const {
    Atlas* atlas = GameModel::get()->getAtlas(atlasID);
    return atlas != nullptr && atlas->active;
}

}  // namespace tessark::models
