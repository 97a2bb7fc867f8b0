/*
 * Keeps a group's actor list and its broad phase in step: adding and removing pass each change on,
 * and destroying the group tells the broad phase to forget it.
 */
#include "engine/models/actor/Group.h"

#include "engine/models/collision/BroadPhase.h"

namespace tessark::models::actor {

Group::~Group() {
    if (broadPhase) broadPhase->forget(*this);
}

void Group::removeChild(Actor* a) {
    if (std::erase(list, a) && broadPhase) broadPhase->removed(*this, a);
}

void Group::addChild(Actor* a) {
    list.push_back(a);
    if (broadPhase) broadPhase->added(*this, a);
}

}  // namespace tessark::models::actor
