// Layer, HUD and behaviour services the actors call. These are first, plain
// forms until the layer and behaviour code of the engine replaces them.
#include "engine/Engine.h"
#include "engine/models/Actor.h"
#include "platform/DisplayObjectContainer.h"

namespace tessark {

// HUD actors are keyed by actor ID, so adding the same actor twice keeps one entry; a null actor
// is ignored.
void Engine::addHUDActor(Actor* a) {
    if (a) hudActors.set(a->ID, a);
}

void Engine::removeHUDActor(Actor* a) {
    if (a) hudActors.remove(a->ID);
}

// The layer gets the actor through its selfRef weak pointer; once that has expired, nothing is
// added.
void Engine::addToHUDLayer(Actor* a) {
    if (!a || !hudLayer) return;
    if (auto self = a->selfRef.lock()) hudLayer->addChild(self);
}

// Removes only when the actor's current parent is the HUD layer, so an actor already moved
// elsewhere is left where it is.
void Engine::removeFromHUDLayer(Actor* a) {
    if (a && hudLayer && a->parent() == hudLayer.get()) hudLayer->removeChild(a);
}

int Engine::getTopLayer() { return actorsPerLayer.empty() ? 0 : actorsPerLayer.rbegin()->first; }
int Engine::getBottomLayer() { return actorsPerLayer.empty() ? 0 : actorsPerLayer.begin()->first; }
// Layer IDs sort ascending in the map, so the middle is the entry at index size/2: layers 1, 4, 7,
// 9 give index 2, layer 7; an empty table gives 0.
int Engine::getMiddleLayer() {
    if (actorsPerLayer.empty()) return 0;
    auto it = actorsPerLayer.begin();
    std::advance(it, actorsPerLayer.size() / 2);
    return it->first;
}
int Engine::getLayerOrder(int) { return 0; }
void Engine::sendBackward(Actor*) {}
void Engine::sendToBack(Actor*) {}
void Engine::bringForward(Actor*) {}
void Engine::bringToFront(Actor*) {}
void Engine::moveToLayer(Actor*, int, const std::string&) {}
void Engine::initBehaviors(behavior::BehaviorManager&,
                           const runtime::OrderedMap<std::string, std::shared_ptr<behavior::BehaviorInstance>>&,
                           Actor*, Engine*, bool) {}

}  // namespace tessark
