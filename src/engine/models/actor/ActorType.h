#pragma once
#include <memory>

#include "engine/models/Resource.h"
#include "runtime/OrderedMap.h"

namespace physics::dynamics {
class PhysBodyDef;
}
namespace tessark::behavior {
class BehaviorInstance;
}

namespace tessark::models::actor {

// What actors are made from: sprite, collision group, behaviours with their
// values, and the physical properties of the body.
class ActorType : public Resource {
    RUNTIME_CLASS(ActorType)

    // Behaviour ID as text to the behaviour, in the order the data lists them.
    using BehaviorValues = runtime::OrderedMap<std::string, std::shared_ptr<behavior::BehaviorInstance>>;

    ActorType(int ID, int atlasID, const std::string& name, int groupID, int spriteID, BehaviorValues behaviorValues,
              std::shared_ptr<physics::dynamics::PhysBodyDef> bodyDef, int physicsMode, bool autoScale, bool pausable,
              bool ignoreGravity);
    ~ActorType() override;

    bool ignoreGravity;
    bool pausable;
    bool autoScale;
    int physicsMode;
    std::shared_ptr<physics::dynamics::PhysBodyDef> bodyDef;
    BehaviorValues behaviorValues;
    int spriteID;
    int groupID;

    std::string toString() const override { return name; }
    // Loading or dropping an actor type's graphics loads or drops its sprite's.
    void unloadGraphics() override;
    void loadGraphics() override;
};

}  // namespace tessark::models::actor
