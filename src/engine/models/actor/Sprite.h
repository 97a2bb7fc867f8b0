#pragma once
#include <map>
#include <memory>

#include "engine/models/Resource.h"

namespace tessark::models::actor {

class Animation;

// The pictures of an actor type: its animations by ID.
class Sprite : public Resource {
    RUNTIME_CLASS(Sprite)

    Sprite(int ID, int atlasID, const std::string& name, int width, int height, int defaultAnimation);
    ~Sprite() override;

    std::map<int, std::shared_ptr<Animation>> animations;
    int defaultAnimation;
    int height;
    int width;

    void unloadGraphics() override;
    void loadGraphics() override;
};

}  // namespace tessark::models::actor
