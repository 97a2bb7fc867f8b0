// Script members that read and change the tiles of the scene's tile layers.
#include <cmath>

#include "engine/behavior/Script.h"
#include "engine/behavior/ScriptTiles.h"
#include "engine/data/Data.h"
#include "engine/models/BodyParts.h"
#include "engine/models/GameModel.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/CollisionPoint.h"
#include "engine/models/scene/Layer.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/Tileset.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "runtime/Parse.h"
#include "runtime/TextError.h"
#include "runtime/ToInt.h"

namespace tessark::behavior {

using models::scene::Tile;
using models::scene::TileLayer;

namespace {

int cell(double v) { return runtime::truncToInt(v); }

// The dynamic tile of a cell: its left and top edges in pixels and its layer.
std::string dynamicTileKey(double x, double y, int layerID) {
    char edges[64];
    std::snprintf(edges, sizeof edges, "%.10g-%.10g", x, y);
    return "ID-" + std::string(edges) + "-" + std::to_string(layerID);
}

// The game model's shape of a tile, scaled from its 32 x 32 square to the scene's tiles.
std::shared_ptr<physics::collision::shapes::PhysPolygonShape> scaledShape(const Tile& tile, int tileWidth,
                                                                           int tileHeight) {
    models::GameModel* model = models::GameModel::get();
    if (!model) return nullptr;
    auto found = model->shapes.find(tile.collisionID);
    if (found == model->shapes.end() || !found->second) return nullptr;
    std::vector<physics::common::math::PhysVec2> vertices(
        found->second->getVertices().begin(), found->second->getVertices().begin() + found->second->getVertexCount());
    for (auto& v : vertices) {
        v.x *= tileWidth / 32.0;
        v.y *= tileHeight / 32.0;
    }
    auto shape = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
    shape->setAsArray(vertices, double(vertices.size()));
    return shape;
}

// The tile grid of an actor layer; null for a background layer or none.
TileLayer* tilesOf(models::scene::layers::RegularLayer* layer) {
    auto* l = dynamic_cast<models::scene::Layer*>(layer);
    return l ? l->tiles.get() : nullptr;
}

}  // namespace

TileLayer* Script::getTileLayerAt(int refType, const std::string& ref) {
    return tilesOf(engine->getLayer(refType, ref));
}

Tile* Script::getTileAt(double row, double col, int refType, const std::string& ref) {
    TileLayer* layer = getTileLayerAt(refType, ref);
    return layer ? layer->getTileAt(cell(row), cell(col)) : nullptr;
}

bool Script::tileExistsAt(double row, double col, int refType, const std::string& ref) {
    return getTileAt(row, col, refType, ref) != nullptr;
}

int Script::getTileIDAt(double row, double col, int refType, const std::string& ref) {
    Tile* t = getTileAt(row, col, refType, ref);
    return t ? t->tileID : -1;
}

int Script::getTileColIDAt(double row, double col, int refType, const std::string& ref) {
    Tile* t = getTileAt(row, col, refType, ref);
    return t ? t->collisionID : -1;
}

int Script::getTilesetIDAt(double row, double col, int refType, const std::string& ref) {
    Tile* t = getTileAt(row, col, refType, ref);
    return t && t->parent ? t->parent->ID : -1;
}

std::string Script::getTileDataAt(double row, double col, int refType, const std::string& ref) {
    Tile* t = getTileAt(row, col, refType, ref);
    return t ? t->metadata : std::string();
}

bool Script::tileCollisionAt(double row, double col, int refType, const std::string& ref) {
    auto id = refType == 0 ? runtime::parseInt(ref) : std::nullopt;
    if (id && *id < 0) {
        for (const auto& layer : engine->interactiveLayers) {
            TileLayer* tiles = tilesOf(layer.get());
            Tile* t = tiles ? tiles->getTileAt(cell(row), cell(col)) : nullptr;
            if (t && t->collisionID != -1) return true;
        }
        return false;
    }
    Tile* t = getTileAt(row, col, refType, ref);
    return t && t->collisionID != -1;
}

Tile* Script::getTileForCollision(models::Actor* a, models::actor::Collision* event,
                                  const models::actor::CollisionPoint& point) {
    int normalX = tiles::toWholePixels(point.normalX), normalY = tiles::toWholePixels(point.normalY);
    int x = tiles::toWholePixels(point.x), y = tiles::toWholePixels(point.y);
    if (event && a != event->actorA) {
        normalX = -normalX;
        normalY = -normalY;
    }
    // A point on a tile's edge belongs to the tile it was pushed from.
    auto* s = engine->scene.get();
    int tileWidth = s ? s->tileWidth : 0, tileHeight = s ? s->tileHeight : 0;
    if (normalX < 0 && tileWidth > 0 && x % tileWidth == 0) --x;
    if (normalY < 0 && tileHeight > 0 && y % tileHeight == 0) --y;
    int col = getTilePosition(0, x), row = getTilePosition(1, y);
    for (const auto& layer : engine->interactiveLayers) {
        TileLayer* tiles = tilesOf(layer.get());
        Tile* t = tiles ? tiles->getTileAt(row, col) : nullptr;
        if (t && t->collisionID != -1) return t;
    }
    return nullptr;
}

std::string Script::getTileDataForCollision(models::Actor* a, models::actor::Collision* event,
                                            const models::actor::CollisionPoint& point) {
    Tile* t = getTileForCollision(a, event, point);
    return t ? t->metadata : std::string();
}

void Script::setTileAt(double row, double col, int refType, const std::string& ref, double tilesetID, double tileID) {
    TileLayer* layer = getTileLayerAt(refType, ref);
    if (!layer) return;
    models::scene::Tileset* tileset = nullptr;
    if (models::Resource* r = Data::get()->getResource(cell(tilesetID))) {
        tileset = dynamic_cast<models::scene::Tileset*>(r);
        if (!tileset) throw runtime::TextError("Invalid Cast");
    }
    std::shared_ptr<Tile> tile = tiles::tileOf(tileset, cell(tileID));
    // The grid is the simple mode's collision; full physics gives the tile a body of its own.
    const bool solid = tiles::hasCollisionShape(tile.get());
    tiles::setTileAt(*layer, cell(row), cell(col), tile.get(), solid, engine->animatedTiles, engine->tileUpdated);
    auto* s = engine->scene.get();
    if (!engine->world || !solid || !s) return;
    if (auto shape = scaledShape(*tile, s->tileWidth, s->tileHeight)) {
        const double x = cell(col) * s->tileWidth, y = cell(row) * s->tileHeight;
        createDynamicTile(shape, x / Engine::physicsScale, y / Engine::physicsScale, layer->layerID, s->tileWidth,
                          s->tileHeight);
    }
}

void Script::createDynamicTile(const models::Actor::PhysShapeRef& shape, double x, double y, int layerID,
                               double width, double height) {
    if (!engine->world) return;
    models::Actor::PhysShapes shapes;
    if (shape) shapes.push_back(shape);
    auto tile = models::makeTerrainPiece(engine, x, y, layerID, width, height, shapes, false);
    tile->autoScale = false;
    engine->moveActorToLayer(tile.get(), layerID);
    const std::string key = dynamicTileKey(x * Engine::physicsScale, y * Engine::physicsScale, layerID);
    // A tile set again over one that has a body replaces it.
    if (auto* earlier = engine->dynamicTiles.find(key); earlier && *earlier) engine->removeActor(earlier->get());
    engine->dynamicTiles.set(key, tile);
}

void Script::removeTileAt(double row, double col, int refType, const std::string& ref) {
    TileLayer* layer = getTileLayerAt(refType, ref);
    if (!layer) return;
    Tile* t = layer->getTileAt(cell(row), cell(col));
    auto* s = engine->scene.get();
    if (engine->world && t && t->collisionID != -1 && s) {
        const std::string key = dynamicTileKey(cell(col) * s->tileWidth, cell(row) * s->tileHeight, layer->layerID);
        if (auto* found = engine->dynamicTiles.find(key); found && *found) {
            std::shared_ptr<models::Actor> tile = *found;
            engine->dynamicTiles.remove(key);
            engine->removeActor(tile.get());
        }
    }
    tiles::removeTileAt(*layer, cell(row), cell(col), engine->tileUpdated);
}

}  // namespace tessark::behavior
