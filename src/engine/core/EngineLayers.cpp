// Layers of the running scene: lookup, order, moves, scroll factors, and the
// per-step and per-frame work on them.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/graphics/G.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/background/BackgroundLayer.h"
#include "engine/models/scene/Layer.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/layers/RegularLayer.h"
#include "engine/utils/Mathematics.h"
#include "platform/Sprite.h"
#include "runtime/Parse.h"

namespace tessark {

using models::Actor;
using models::scene::Layer;
using models::scene::layers::RegularLayer;

// An actor layer is a RegularLayer that is also a Layer; any other RegularLayer fails this test.
bool Engine::isActorLayer(const RegularLayer* l) { return dynamic_cast<const Layer*>(l) != nullptr; }

RegularLayer* Engine::getLayer(int refType, const std::string& ref) {
    // A refType of 0 reads ref as a numeric ID, and text that does not parse falls back to ID 0.
    // Any other refType looks the layer up by name.
    if (refType == 0) {
        int id = 0;
        if (auto v = runtime::parseInt(ref)) id = int(*v);
        auto* l = layers.find(id);
        return l ? l->get() : nullptr;
    }
    auto* l = layersByName.find(ref);
    return l ? l->get() : nullptr;
}

int Engine::getOrderOfLayer(int refType, const std::string& ref) {
    RegularLayer* l = getLayer(refType, ref);
    // A missing layer reports order 0, the same as a real layer at position 0.
    return l ? l->order : 0;
}

int Engine::getNumberOfLayers() { return master ? master->numChildren() : 0; }

int Engine::getNumberOfActorsWithinLayer(int refType, const std::string& ref) {
    auto* l = dynamic_cast<Layer*>(getLayer(refType, ref));
    return l && l->actorContainer ? l->actorContainer->numChildren() : 0;
}

void Engine::refreshLayers() {
    if (!master) return;
    const auto& kids = master->children();
    int actorLayersMet = 0;
    bool bottomSet = false, middleSet = false;
    // The middle is counted among actor layers: with 5 interactive layers, middleIndex is 2, so it
    // is the third actor layer in child order.
    int middleIndex = int(std::floor(interactiveLayers.size() * 0.5));
    for (std::size_t p = 0; p < kids.size(); ++p) {
        auto l = std::dynamic_pointer_cast<RegularLayer>(kids[p]);
        if (!l) continue;
        // layersToDraw is keyed by child position and is only added to here, so removeLayer
        // empties it first to drop stale positions.
        layersToDraw[int(p)] = l;
        if (!isActorLayer(l.get())) continue;
        // Bottom is the first actor layer in child order and top is the last. All three are child
        // positions, not IDs, and they keep their old values when no actor layer is found.
        if (!bottomSet) {
            bottomLayer = int(p);
            bottomSet = true;
        }
        if (!middleSet && actorLayersMet == middleIndex) {
            middleLayer = int(p);
            middleSet = true;
        }
        topLayer = int(p);
        ++actorLayersMet;
    }
}

void Engine::insertLayer(const LayerRef& layer, int position) {
    if (!layer || !master) return;
    // With 3 children, a position of 99 becomes 3, which appends; -1 becomes 0.
    position = std::clamp(position, 0, master->numChildren());
    master->addChildAt(layer, position);
    // A layer that is neither an actor nor a background layer joins neither list but is still
    // found by ID and by name.
    if (isActorLayer(layer.get()))
        interactiveLayers.push_back(layer);
    else if (std::dynamic_pointer_cast<models::background::BackgroundLayer>(layer))
        backgroundLayers.push_back(layer);
    layers.set(layer->ID, layer);
    // A second layer with the same name takes over the name lookup.
    layersByName.set(layer->layerName, layer);
    refreshLayers();
}

void Engine::removeLayer(const LayerRef& layer) {
    if (!layer || !master) return;
    // The layer leaves master only if it is master's child; the tables are cleaned up in any case.
    if (layer->parent() == master.get()) master->removeChild(layer.get());
    auto drop = [&](std::vector<LayerRef>& list) {
        auto it = std::find(list.begin(), list.end(), layer);
        if (it != list.end()) list.erase(it);
    };
    drop(isActorLayer(layer.get()) ? interactiveLayers : backgroundLayers);
    layers.remove(layer->ID);
    layersByName.remove(layer->layerName);
    // A removed layer leaves the drawing table; the positions behind it move up.
    layersToDraw.clear();
    refreshLayers();
}

int Engine::getNextLayerID() {
    // The highest stored ID plus one, or 0 when no layers are stored.
    int maxID = -1;
    for (const auto& e : layers)
        if (e.value) maxID = std::max(maxID, e.value->ID);
    return maxID + 1;
}

void Engine::moveLayerToOrder(int refType, const std::string& ref, int position) {
    RegularLayer* l = getLayer(refType, ref);
    if (!l || !master) return;
    // The position is clamped to the last child index, or to 0 when master has no children.
    position = std::clamp(position, 0, std::max(0, master->numChildren() - 1));
    // Compared with where the layer stands now: its `order` is stale after any earlier move.
    if (master->getChildIndex(l) != position) {
        master->setChildIndex(l, position);
        refreshLayers();
    }
}

void Engine::bringToFront(Actor* a) {
    if (!a) return;
    // The actor is always taken off its layer first; if the drawing table has no top layer,
    // getTopLayer gives ID 0.
    removeActorFromLayer(a, a->layerID);
    a->layerID = getTopLayer();
    moveActorToLayer(a, a->layerID);
}

void Engine::sendToBack(Actor* a) {
    if (!a) return;
    removeActorFromLayer(a, a->layerID);
    a->layerID = getBottomLayer();
    moveActorToLayer(a, a->layerID);
}

// The nearest actor layer in that direction, walking the drawing table from the
// order of the actor's layer; the actor stays on its own layer when the table ends first.
void Engine::stepActorLayer(Actor* a, int direction) {
    if (!a) return;
    removeActorFromLayer(a, a->layerID);
    if (auto* start = layers.find(a->layerID); start && *start) {
        // Wide counter: a layer's place may sit at either end of the int range.
        for (long long p = (long long)(*start)->order + direction; p >= INT_MIN && p <= INT_MAX; p += direction) {
            // The walk stops at the first position missing from the table. For example, from order
            // 2 going up, it tries 3, 4 and so on until it meets an actor layer.
            auto it = layersToDraw.find(int(p));
            if (it == layersToDraw.end()) break;
            if (it->second && isActorLayer(it->second.get())) {
                a->layerID = it->second->ID;
                break;
            }
        }
    }
    // The actor is put back even when no new layer was found, and also when its own layer is
    // unknown.
    moveActorToLayer(a, a->layerID);
}

void Engine::bringForward(Actor* a) { stepActorLayer(a, +1); }

void Engine::sendBackward(Actor* a) { stepActorLayer(a, -1); }

void Engine::moveToLayer(Actor* a, int refType, const std::string& ref) {
    if (!a) return;
    RegularLayer* l = getLayer(refType, ref);
    // Nothing happens, and the actor stays where it is, when the target is missing, is not an
    // actor layer, or is already the actor's layer.
    if (!l || !isActorLayer(l) || a->layerID == l->ID) return;
    removeActorFromLayer(a, a->layerID);
    a->layerID = l->ID;
    moveActorToLayer(a, l->ID);
}

void Engine::setScrollFactor(int layerID, double x, double y) {
    auto* l = layers.find(layerID);
    if (!l || !*l) return;
    (*l)->scrollFactorX = x;
    (*l)->scrollFactorY = y;
}

namespace {
int idAt(const std::unordered_map<int, Engine::LayerRef>& table, int position) {
    auto it = table.find(position);
    // A missing position or an empty entry gives ID 0.
    return it != table.end() && it->second ? it->second->ID : 0;
}
}  // namespace

int Engine::getTopLayer() { return idAt(layersToDraw, topLayer); }
int Engine::getMiddleLayer() { return idAt(layersToDraw, middleLayer); }
int Engine::getBottomLayer() { return idAt(layersToDraw, bottomLayer); }

void Engine::positionLayers(double elapsed) {
    for (const auto& e : layers)
        if (e.value) e.value->updatePosition(cameraX, cameraY, elapsed);
}

void Engine::updateAnimatedTiles(double elapsed) {
    for (models::scene::Tile* t : animatedTiles) {
        if (!t) continue;
        t->update(elapsed);
        // The flag is only ever set here, never cleared, once any tile reports updateSource.
        tileUpdated = tileUpdated || t->updateSource;
    }
}

void Engine::clearOverlays() {
    for (const auto& l : interactiveLayers) {
        // interactiveLayers only receives layers that passed isActorLayer in insertLayer, which is
        // what the static_cast relies on.
        auto* layer = static_cast<Layer*>(l.get());
        if (layer->overlay) layer->overlay->graphics.clear();
        if (layer->bitmapOverlay) layer->bitmapOverlay->graphics.clear();
    }
}

bool Engine::prepareActorDrawing(Actor& a) {
    auto* found = layers.find(a.layerID);
    Layer* l = found ? dynamic_cast<Layer*>(found->get()) : nullptr;
    // An actor whose layer id names no actor layer draws on the default layer.
    if (!l) l = dynamic_cast<Layer*>(defaultGroup.get());
    // If the default group is not a Layer itself, its parent is tried next.
    if (!l && defaultGroup) l = dynamic_cast<Layer*>(defaultGroup->parent());
    if (!l) return false;
    l->drawnOn = true;
    g->graphics = l->overlay ? &l->overlay->graphics : nullptr;
    g->canvas = l->bitmapOverlay.get();
    // The result is false when the layer has no overlay, even though the canvas may still be set.
    return g->graphics != nullptr;
}

void Engine::drawTileLayers() {
    // Tile layers are redrawn only when the camera moved or some tile changed.
    if (!cameraMoved && !tileUpdated) return;
    for (const auto& l : interactiveLayers) {
        auto* layer = static_cast<Layer*>(l.get());
        // Each layer draws at the camera offset times its scroll factors, truncated.
        if (layer->tiles) layer->tiles->draw(utils::Mathematics::truncate(cameraX * layer->scrollFactorX),
                                              utils::Mathematics::truncate(cameraY * layer->scrollFactorY));
    }
}

bool Engine::sceneTileSize(int& tw, int& th) {
    // On false, tw and th are left untouched.
    if (!scene || scene->tileWidth <= 0 || scene->tileHeight <= 0) return false;
    tw = scene->tileWidth;
    th = scene->tileHeight;
    return true;
}

}  // namespace tessark
