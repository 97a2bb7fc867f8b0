// Layers of the running scene: lookup, order, moves; scroll factors.
#include "engine/Engine.h"
#include "engine/models/Actor.h"
#include "platform/Sprite.h"

namespace tessark {

using models::Actor;

// The scene layers come with the scene model; until then a scene has none.
models::scene::RegularLayer* Engine::getLayer(int, const std::string&) { return nullptr; }
int Engine::getOrderOfLayer(int, const std::string&) { return 0; }
// The layer count is the number of children of the master container, and 0 while there is no
// master.
int Engine::getNumberOfLayers() { return master ? master->numChildren() : 0; }
int Engine::getNumberOfActorsWithinLayer(int, const std::string&) { return 0; }
void Engine::refreshLayers() {}
void Engine::insertLayer(const LayerRef&, int) {}
void Engine::removeLayer(const LayerRef&) {}
int Engine::getNextLayerID() { return 0; }
void Engine::moveLayerToOrder(int, const std::string&, int) {}
void Engine::bringForward(Actor*) {}
void Engine::sendBackward(Actor*) {}
void Engine::bringToFront(Actor*) {}
void Engine::sendToBack(Actor*) {}
void Engine::moveToLayer(Actor*, int, const std::string&) {}
void Engine::setScrollFactor(int, double, double) {}
int Engine::getTopLayer() { return 0; }
int Engine::getMiddleLayer() { return 0; }
int Engine::getBottomLayer() { return 0; }
void Engine::positionLayers(double) {}
void Engine::updateAnimatedTiles(double) {}
void Engine::clearOverlays() {}
bool Engine::prepareActorDrawing(Actor&) { return false; }
void Engine::drawTileLayers() {}
bool Engine::sceneTileSize(int&, int&) { return false; }

}  // namespace tessark
