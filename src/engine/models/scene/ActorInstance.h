#pragma once
#include <memory>

#include "engine/models/actor/ActorType.h"

namespace tessark::models::scene {

// One actor placed in a scene, in scene pixels.
class ActorInstance {
public:
    using BehaviorValues = actor::ActorType::BehaviorValues;

    // Looks the actor type up by `actorID`; a resource of another kind throws TextError("Invalid Cast").
    ActorInstance(int elementID, int x, int y, double scaleX, double scaleY, int layerID, int angle, int groupID,
                  int actorID, std::shared_ptr<BehaviorValues> behaviorValues, bool isCustomized);

    int elementID;
    int x;
    int y;
    double scaleX;
    double scaleY;
    int layerID;
    int angle;
    int groupID;
    int actorID;
    bool isCustomized;
    std::shared_ptr<BehaviorValues> behaviorValues;  // null when not customised
    std::shared_ptr<actor::ActorType> actorType;
};

}  // namespace tessark::models::scene
