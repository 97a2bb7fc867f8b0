/*
 * Builds an actor type from its loaded data and ties its graphics to its sprite's. The constructor
 * moves the behaviour map and body definition in and stores the other values as given. Loading and
 * unloading look the sprite ID up in the shared data and pass the call on, and do nothing when the
 * ID names no sprite.
 */
#include "engine/models/actor/ActorType.h"

#include "engine/behavior/BehaviorInstance.h"
#include "engine/data/Data.h"
#include "engine/models/actor/Sprite.h"
#include "physics/dynamics/PhysBodyDef.h"

namespace tessark::models::actor {

ActorType::ActorType(int ID, int atlasID, const std::string& name, int groupID, int spriteID,
                     BehaviorValues behaviorValues, std::shared_ptr<physics::dynamics::PhysBodyDef> bodyDef,
                     int physicsMode, bool autoScale, bool pausable, bool ignoreGravity)
    : Resource(ID, name, atlasID),
      ignoreGravity(ignoreGravity),
      pausable(pausable),
      autoScale(autoScale),
      physicsMode(physicsMode),
      bodyDef(std::move(bodyDef)),
      behaviorValues(std::move(behaviorValues)),
      spriteID(spriteID),
      groupID(groupID) {}

ActorType::~ActorType() = default;

// Only a sprite is followed: a bad file naming another actor type (or this one)
// would otherwise recurse without end.
static Sprite* spriteOf(int spriteID) { return dynamic_cast<Sprite*>(Data::get()->getResource(spriteID)); }

void ActorType::loadGraphics() {
    // dynamic_cast gives null for a missing resource or one that is not a sprite, and the call is
    // then skipped.
    if (Sprite* sprite = spriteOf(spriteID)) sprite->loadGraphics();
}

void ActorType::unloadGraphics() {
    if (Sprite* sprite = spriteOf(spriteID)) sprite->unloadGraphics();
}

}  // namespace tessark::models::actor
