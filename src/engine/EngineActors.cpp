// Actor creation, removal and pools: filled in with the actors.
#include "engine/Engine.h"
#include "engine/models/Actor.h"
#include "engine/models/scene/DeferredActor.h"

namespace tessark {

using models::Actor;

Actor* Engine::createActorOfType(models::actor::ActorType*, double, double, int) { return nullptr; }
Actor* Engine::getRecycledActorOfTypeOnLayer(models::actor::ActorType*, double, double, int) { return nullptr; }
Actor* Engine::getRecycledActorOfType(models::actor::ActorType*, double, double, int) { return nullptr; }
void Engine::recycleActor(Actor*) {}
void Engine::moveActorToLayer(Actor*, int) {}
void Engine::removeActorFromLayer(Actor*, int) {}
void Engine::removeActor(Actor*) {}
Actor* Engine::createActor(const models::scene::ActorInstance&) { return nullptr; }
void Engine::optimizePool() {}

// The request is only queued here; loadDeferredActors creates the actor when the next scene loads,
// with the type, position and layer given now.
void Engine::createActorInNextScene(models::actor::ActorType* type, double x, double y, int layerID) {
    actorsToCreateInNextScene.push_back(std::make_shared<models::scene::DeferredActor>(type, x, y, layerID));
}

}  // namespace tessark
