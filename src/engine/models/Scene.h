#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/io/SceneTileFile.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/scene/JointDef.h"
#include "engine/models/scene/RegionDef.h"
#include "runtime/OrderedMap.h"

namespace tessark::utils {
class PolyDecompBayazit;
}

namespace tessark::models {

namespace background {
class Background;
}
namespace scene {
class ActorInstance;
class Tile;
class TileLayer;
class Wireframe;
namespace layers {
class RegularLayer;
}
}  // namespace scene

// One scene of the game. Created unloaded (ID and name) from the scene list;
// `load` fills it from its description and tile files each time the engine
// enters it, `unload` drops what `load` built.
class Scene {
public:
    using LayerMap = runtime::OrderedMap<int, std::shared_ptr<scene::layers::RegularLayer>>;
    using TileLayerMap = runtime::OrderedMap<int, std::shared_ptr<scene::TileLayer>>;
    using ActorMap = runtime::OrderedMap<int, std::shared_ptr<scene::ActorInstance>>;
    using BehaviorValues = actor::ActorType::BehaviorValues;
    using JointMap = runtime::OrderedMap<int, std::shared_ptr<scene::JointDef>>;
    using RegionMap = runtime::OrderedMap<int, std::shared_ptr<scene::RegionDef>>;
    using TerrainMap = runtime::OrderedMap<int, std::shared_ptr<scene::TerrainDef>>;
    using SceneMap = std::map<int, std::shared_ptr<Scene>>;

    static constexpr int MAX_VERTICES = 200;
    // The cells of all a scene's tile layers together may not pass this; bad sizes could ask for billions.
    static constexpr long long MAX_CELLS = 1LL << 24;

    Scene(int ID, const std::string& name);
    ~Scene();

    int ID;
    std::string name;
    int sceneWidth = 0;
    int sceneHeight = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    double gravityX = 0;
    double gravityY = 0;
    int eventID = 0;
    std::shared_ptr<background::Background> colorBackground;
    std::shared_ptr<LayerMap> layers;
    std::shared_ptr<ActorMap> actors;
    std::shared_ptr<BehaviorValues> behaviorValues;
    std::vector<int> atlases;
    bool retainsAtlases = false;
    std::shared_ptr<std::vector<std::shared_ptr<scene::Wireframe>>> wireframes;
    std::shared_ptr<JointMap> joints;
    std::shared_ptr<RegionMap> regions;
    std::shared_ptr<TerrainMap> terrainRegions;
    std::shared_ptr<std::vector<std::shared_ptr<scene::Tile>>> animatedTiles;  // each tile once
    scene::ShapeList shapeList;
    double currX = 0;
    double currY = 0;
    double currW = 0;
    double currH = 0;

    int getID() const { return ID; }

    // The scene list: one unloaded scene per child (attributes `id`, `name`); a later duplicate ID replaces.
    static SceneMap readScenes(pugi::xml_node list);

    std::shared_ptr<scene::ActorInstance> readActorInstance(pugi::xml_node e);
    std::shared_ptr<ActorMap> readActors(pugi::xml_node list);
    std::shared_ptr<std::vector<std::shared_ptr<scene::Wireframe>>> readWireframes(pugi::xml_node list);
    std::vector<int> readAtlases(pugi::xml_node e);
    // Block count = the scene file's `depth`. No bytes, or bytes that do not hold
    // that many whole blocks, give no tile layers (the latter traced).
    TileLayerMap readRawLayers(const std::string* bytes, int blockCount);
    std::shared_ptr<scene::TileLayer> readRawLayer(const io::SceneTileBlock& block);
    std::shared_ptr<LayerMap> readAllLayers(pugi::xml_node list, TileLayerMap& rawLayers);
    std::shared_ptr<scene::JointDef> readJoint(pugi::xml_node e);
    std::shared_ptr<JointMap> readJoints(pugi::xml_node list);
    std::shared_ptr<scene::TerrainDef> readTerrainRegion(pugi::xml_node e);
    std::shared_ptr<TerrainMap> readTerrainRegions(pugi::xml_node list);
    void addPolygonTerrain(utils::PolyDecompBayazit& piece);
    void addPolygonRegion(utils::PolyDecompBayazit& piece);
    std::shared_ptr<scene::RegionDef> readRegion(pugi::xml_node e);
    std::shared_ptr<RegionMap> readRegions(pugi::xml_node list);
    void unload();
    void load();

    // Columns and rows of the scene's tile grid; no rows when there are no columns.
    std::pair<int, int> gridSize() const;
    // Why the sizes in the scene's description cannot be used, or nothing when they can
    // (or when the description cannot be read: loading reports that).
    std::optional<std::string> sizeProblem() const;

private:
    // Reads an outline into shapeList; false when a piece of it could not be made.
    bool readPolygon(pugi::xml_node e, bool terrain);
    // Traces that an object of the scene file is left out, and why; the rest loads.
    std::nullptr_t leaveOut(const std::string& what, const std::string& why) const;
    std::optional<std::string> sizeProblem(pugi::xml_node root) const;
};

}  // namespace tessark::models
