/*
 * Passes graphics loading and unloading on to every animation in the map; the constructor only
 * stores the atlas, name, size and default animation ID.
 */
#include "engine/models/actor/Sprite.h"

#include "engine/models/actor/Animation.h"

namespace tessark::models::actor {

Sprite::Sprite(int ID, int atlasID, const std::string& name, int width, int height, int defaultAnimation)
    : Resource(ID, name, atlasID), defaultAnimation(defaultAnimation), height(height), width(width) {}

Sprite::~Sprite() = default;

void Sprite::unloadGraphics() {
    for (auto& [id, a] : animations) a->unloadGraphics();
}

void Sprite::loadGraphics() {
    for (auto& [id, a] : animations) a->loadGraphics();
}

}  // namespace tessark::models::actor
