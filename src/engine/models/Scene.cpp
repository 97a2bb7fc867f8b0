/*
 * Loads one scene's content from its XML file and its binary tile file into shared tables: actor
 * placements, behavior values, joints, regions, terrain regions, wireframes, tile and background
 * layers, and atlas IDs. readScenes first builds shell scenes that hold only an ID and a name.
 * load then fills one in, and unload drops its tables again. The region and terrain readers share
 * the members shapeList, currX, currY, currW and currH with readPolygon and addPolygonRegion, so
 * each of these readers clears shapeList before it builds shapes. When the physics world could not
 * hold an item's shapes, the reader traces the item through leaveOut and skips it rather than
 * failing the whole scene.
 */
#include "engine/models/Scene.h"

#include <algorithm>
#include <cmath>

#include "engine/behavior/BehaviorInstance.h"
#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/graphics/BlendModes.h"
#include "engine/io/ActorTypeReader.h"
#include "engine/io/AssetSource.h"
#include "engine/io/BackgroundReader.h"
#include "engine/io/SpriteReader.h"
#include "engine/io/TextSplit.h"
#include "engine/io/XmlReader.h"
#include "engine/models/GameModel.h"
#include "engine/models/background/Background.h"
#include "engine/models/background/BackgroundLayer.h"
#include "engine/models/collision/Grid.h"
#include "engine/models/scene/ActorInstance.h"
#include "engine/models/scene/Layer.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/Tileset.h"
#include "engine/models/scene/Wireframe.h"
#include "engine/utils/PolyDecompBayazit.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/math/PhysMath.h"
#include "runtime/NumberFormat.h"
#include "runtime/Parse.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::models {

namespace xml = io::xml;
using physics::collision::shapes::PhysCircleShape;
using physics::collision::shapes::PhysPolygonShape;
using scene::Tile;
using scene::TileLayer;

namespace {
// Splits on commas through io::splitText; used for point lists and atlas member lists.
std::vector<std::string> splitComma(const std::string& text) { return io::splitText(text, ','); }

// Reason text passed to leaveOut when worldCanHold rejects a region or a terrain region.
const char* const kNoArea = "its shape has no size, or a number that is not one";

bool finite(const physics::common::math::PhysVec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The area as the world works it out when it weighs the shape (a fan from the origin).
bool polygonHasArea(const PhysPolygonShape& polygon) {
    // A shoelace sum over the closed outline: the unit square (0,0),(1,0),(1,1),(0,1) gives 0 +
    // 0.5 + 0.5 + 0 = 1, and the same points taken clockwise give -1, hence fabs. Collinear or
    // repeated points sum to 0 and fail the MIN_VALUE test, and fewer than three points fail at
    // once.
    const int n = polygon.getVertexCount();
    if (n < 3) return false;
    const auto& v = polygon.getVertices();
    double area = 0;
    for (int i = 0; i < n; ++i) {
        if (!finite(v[i])) return false;
        const auto& next = v[i + 1 < n ? i + 1 : 0];
        area += 0.5 * (v[i].x * next.y - v[i].y * next.x);
    }
    return std::isfinite(area) && std::fabs(area) > physics::common::math::PhysMath::MIN_VALUE;
}

// Whether a physics world can hold an area at (x, y) with these shapes: the world
// stops at a shape without size, and numbers that are not numbers spread through
// it. An outline that gave no piece has no size either.
bool worldCanHold(double x, double y, const scene::ShapeList& shapes) {
    // Shapes are checked one by one, and a shape that is neither a circle nor a polygon passes
    // unchecked. An empty list counts as unusable, so a poly region whose decomposition yielded no
    // pieces is rejected.
    if (!std::isfinite(x) || !std::isfinite(y) || shapes.empty()) return false;
    for (const auto& shape : shapes) {
        if (auto* circle = dynamic_cast<const PhysCircleShape*>(shape.get())) {
            // The test !(radius > 0) also rejects a NaN radius, which a plain radius <= 0 test
            // would let through.
            if (!finite(circle->m_p) || !std::isfinite(circle->m_radius) || !(circle->m_radius > 0)) return false;
        } else if (auto* polygon = dynamic_cast<const PhysPolygonShape*>(shape.get())) {
            if (!polygonHasArea(*polygon)) return false;
        }
    }
    return true;
}

// Definitions keyed by their ID; a later duplicate replaces, a null result is left out.
template <class Map, class Read>
std::shared_ptr<Map> readByID(pugi::xml_node list, Read read) {
    // Each element of list goes through read once, and the key is the ID of the returned
    // definition, not an attribute of the element.
    auto map = std::make_shared<Map>();
    for (pugi::xml_node e : xml::elements(list))
        if (auto def = read(e)) map->set(def->ID, def);
    return map;
}
}  // namespace

Scene::Scene(int ID, const std::string& name) : ID(ID), name(name) {}

// Traces why an item of this scene is skipped, in the form Scene 3 "name": joint 9 left out:
// reason. Because it returns nullptr, a reader can write return leaveOut(...) from a function that
// returns a shared_ptr.
std::nullptr_t Scene::leaveOut(const std::string& what, const std::string& why) const {
    runtime::trace("Scene " + std::to_string(ID) + " \"" + name + "\": " + what + " left out: " + why);
    return nullptr;
}
Scene::~Scene() = default;

// Builds one shell Scene per element with only an ID and a name; a repeated id replaces the
// earlier scene. Afterwards the scene list XML held by Data is reset, when Data exists.
Scene::SceneMap Scene::readScenes(pugi::xml_node list) {
    SceneMap scenes;
    for (pugi::xml_node e : xml::elements(list)) {
        const int id = xml::attInt(e, "id");
        scenes[id] = std::make_shared<Scene>(id, xml::att(e, "name"));
    }
    if (Data::instance) Data::instance->sceneListXML.reset();
    return scenes;
}

// Counts the columns and rows of whole tiles: a 640 x 480 scene with 32 x 32 tiles gives 20 x 15.
// Any non-positive size gives 0 x 0, and a product above MAX_CELLS throws instead of returning.
std::pair<int, int> Scene::gridSize() const {
    if (tileWidth <= 0 || tileHeight <= 0 || sceneWidth <= 0 || sceneHeight <= 0) return {0, 0};
    const int cols = sceneWidth / tileWidth;
    const int rows = cols == 0 ? 0 : sceneHeight / tileHeight;  // no columns: no rows to hold them
    if ((long long)cols * rows > MAX_CELLS)
        throw runtime::TextError("Scene " + std::to_string(ID) + ": a tile grid of " + std::to_string(cols) + " x " +
                                 std::to_string(rows) + " cells is too large");
    return {cols, rows};
}

namespace {
// Formats the sizes for error text, for example "640 x 480 with tiles of 32 x 32".
std::string describeSizes(int w, int h, int tw, int th) {
    return std::to_string(w) + " x " + std::to_string(h) + " with tiles of " + std::to_string(tw) + " x " +
           std::to_string(th);
}
}  // namespace

// Checked before anything is allocated: every tile layer gets a full grid, so the
// budget covers all of them (the tile file's layers and the listed ones).
std::optional<std::string> Scene::sizeProblem(pugi::xml_node root) const {
    // Returns the first problem as text, or nullopt when there is none; load turns the text into a
    // TextError.
    const int w = xml::attInt(root, "width"), h = xml::attInt(root, "height");
    const int tw = xml::attInt(root, "tilew"), th = xml::attInt(root, "tileh");
    const std::string where = "Scene " + std::to_string(ID) + ": ";
    if (w <= 0 || h <= 0 || tw <= 0 || th <= 0)
        return where + "sizes must be positive, not " + describeSizes(w, h, tw, th);
    // A negative depth counts as no layers. With depth 2 and three layer entries, a 20 x 15 grid
    // is 300 cells, and 5 x 300 = 1500 cells are checked against MAX_CELLS.
    long long tileLayers = std::max(0, xml::attInt(root, "depth"));
    for ([[maybe_unused]] pugi::xml_node e : root.child("layers").children("layer")) ++tileLayers;
    const long long cells = (long long)(w / tw) * (h / th);
    // Testing cells on its own also catches an oversized grid when tileLayers is 0, because the
    // product is then 0.
    if (cells > MAX_CELLS || cells * tileLayers > MAX_CELLS)
        return where + std::to_string(tileLayers) + " tile layers of " + describeSizes(w, h, tw, th) +
               " are too large";
    return std::nullopt;
}

std::optional<std::string> Scene::sizeProblem() const {
    // Runs the same check as load without loading anything. A missing or empty file, or an XML
    // TextError, counts as no problem here, so those failures are left for load to report.
    const std::string path = "assets/data/scene-" + std::to_string(ID) + ".xml";
    std::optional<std::string> text = io::AssetSource::current().getText(path);
    if (!text || text->empty()) return std::nullopt;
    try {
        auto doc = io::XmlDocument::parse(*text, path);
        return sizeProblem(doc->root());
    } catch (const runtime::TextError&) {
        return std::nullopt;
    }
}

void Scene::unload() {
    // Drops the tables that load built. Sizes, gravity, eventID, atlases and retainsAtlases keep
    // their last values until the next load.
    colorBackground = nullptr;
    actors = nullptr;
    behaviorValues = nullptr;
    layers = nullptr;
    animatedTiles = nullptr;
    terrainRegions = nullptr;
    regions = nullptr;
    joints = nullptr;
    wireframes = nullptr;
}

void Scene::load() {
    // Throws TextError when the XML is missing or empty, or when its tile grids are too large; the
    // size check runs before any table is allocated.
    const std::string base = "assets/data/scene-" + std::to_string(ID);
    std::optional<std::string> text = io::AssetSource::current().getText(base + ".xml");
    if (!text || text->empty()) throw runtime::TextError("Scene " + std::to_string(ID) + ": could not read " + base + ".xml");
    auto doc = io::XmlDocument::parse(*text, base + ".xml");
    pugi::xml_node root = doc->root();

    if (std::optional<std::string> problem = sizeProblem(root)) throw runtime::TextError(*problem);
    // Sizes are stored only after sizeProblem passes. They must be set before readRawLayers and
    // readAllLayers, which size each TileLayer and collision Grid from them through gridSize.
    const int depth = xml::attInt(root, "depth");
    sceneWidth = xml::attInt(root, "width");
    sceneHeight = xml::attInt(root, "height");
    tileWidth = xml::attInt(root, "tilew");
    tileHeight = xml::attInt(root, "tileh");
    gravityX = xml::attFloat(root, "gravx");
    gravityY = xml::attFloat(root, "gravy");
    // Each load starts a fresh list, so animated tiles from an earlier load are not kept;
    // readRawLayer appends to this list.
    animatedTiles = std::make_shared<std::vector<std::shared_ptr<Tile>>>();

    actors = readActors(xml::node(root, "actors"));
    behaviorValues = std::make_shared<BehaviorValues>(io::ActorTypeReader::readBehaviors(xml::node(root, "snippets")));
    // The event entry is keyed by its text, for example "12", and uses the parsed number as its
    // behavior ID with an empty string map. A negative number adds no entry but still sets
    // eventID.
    const std::string eventText = xml::optText(root, "eventsnippetid");
    if (!eventText.empty()) {
        eventID = runtime::readInt(eventText);
        if (eventID >= 0)
            behaviorValues->set(eventText,
                                std::make_shared<behavior::BehaviorInstance>(eventID, runtime::Map::makeStringMap()));
    }
    joints = readJoints(xml::node(root, "joints"));
    regions = readRegions(xml::node(root, "regions"));
    terrainRegions = readTerrainRegions(xml::node(root, "terrainRegions"));
    wireframes = readWireframes(xml::node(root, "terrain"));

    std::optional<std::string> bytes = io::AssetSource::current().getBytes(base + ".scn");
    // Missing .scn bytes give no raw layers, so every listed tile layer becomes an empty grid in
    // readAllLayers. depth is passed to the tile file reader as the block count.
    TileLayerMap rawLayers = readRawLayers(bytes ? &*bytes : nullptr, depth);
    // Must run after readRawLayers, because each listed layer picks up its tiles from rawLayers by
    // layer ID.
    layers = readAllLayers(xml::node(root, "layers"), rawLayers);

    pugi::xml_node atlasNode = root.child("atlases");
    // A scene without an atlases element retains atlases; a scene with one retains them only when
    // retainAtlases is "true". A retaining scene lists no atlases of its own.
    retainsAtlases = atlasNode ? xml::att(atlasNode, "retainAtlases") == "true" : true;
    atlases = retainsAtlases ? std::vector<int>{} : readAtlases(atlasNode);
}

// Actor placements

std::shared_ptr<Scene::ActorMap> Scene::readActors(pugi::xml_node list) {
    // Placements are keyed by their aid, and a later duplicate replaces an earlier one. Instances
    // that readActorInstance rejects are skipped without a trace.
    auto map = std::make_shared<ActorMap>();
    for (pugi::xml_node e : xml::elements(list)) {
        std::shared_ptr<scene::ActorInstance> ai = readActorInstance(e);
        if (ai) map->set(xml::attInt(e, "aid"), std::move(ai));
    }
    return map;
}

std::shared_ptr<scene::ActorInstance> Scene::readActorInstance(pugi::xml_node e) {
    const int aid = xml::attInt(e, "aid");
    const int x = xml::attInt(e, "x");
    const int y = xml::attInt(e, "y");
    double scaleX = 1, scaleY = 1;
    try {
        scaleX = xml::attFloat(e, "sx");
        scaleY = xml::attFloat(e, "sy");
    } catch (const runtime::TextError&) {
        // Scale is optional: what was read stays, the rest is 1.
    }
    const int z = xml::attInt(e, "z");
    const int a = xml::attInt(e, "a");
    const int group = xml::attInt(e, "group");
    const int id = xml::attInt(e, "id");
    const bool c = xml::attBool(e, "c");
    std::shared_ptr<BehaviorValues> values;
    // Behavior values are read only when c is set; otherwise values stays null.
    if (c) values = std::make_shared<BehaviorValues>(io::ActorTypeReader::readBehaviors(xml::node(e, "snippets")));
    // A zero on either axis resets both scales to 1, so sx 2 with sy 0 becomes 1 x 1.
    if (scaleX == 0 || scaleY == 0) scaleX = scaleY = 1;
    // A placement whose type ID names no resource is dropped, after its attributes and snippets
    // have already been read.
    if (!Data::get()->getResource(id)) return nullptr;
    auto ai = std::make_shared<scene::ActorInstance>(aid, x, y, scaleX, scaleY, z, a, group, id, values, c);
    // Whenever the actor type is known, its group replaces the placement's group attribute.
    if (ai->actorType) ai->groupID = ai->actorType->groupID;
    return ai;
}

// Regions and terrain regions

std::shared_ptr<Scene::RegionMap> Scene::readRegions(pugi::xml_node list) {
    return readByID<RegionMap>(list, [this](pugi::xml_node e) { return readRegion(e); });
}

std::shared_ptr<scene::RegionDef> Scene::readRegion(pugi::xml_node e) {
    // x and y are in physics units for every type. In NO_PHYSICS mode the shape list stays empty,
    // and bounds instead carries the size in pixels at the origin.
    const std::string type = xml::att(e, "type");
    const int id = xml::attInt(e, "id");
    const std::string regionName = xml::att(e, "name");
    const double x = Engine::toPhysicalUnits(xml::attFloat(e, "x"));
    const double y = Engine::toPhysicalUnits(xml::attFloat(e, "y"));
    // shapeList is a member shared with readPolygon and addPolygonRegion, so it is cleared for
    // each region.
    shapeList = scene::ShapeList();
    std::optional<platform::Rectangle> bounds;
    bool usable = true;
    if (type == "box") {
        const double w = Engine::toPhysicalUnits(xml::attFloat(e, "w"));
        const double h = Engine::toPhysicalUnits(xml::attFloat(e, "h"));
        if (Engine::NO_PHYSICS) {
            bounds = platform::Rectangle(0, 0, xml::attFloat(e, "w"), xml::attFloat(e, "h"));
        } else {
            auto box = std::make_shared<PhysPolygonShape>();
            // setAsBox takes half extents, hence w / 2 and h / 2.
            box->setAsBox(w / 2, h / 2);
            shapeList.push_back(box);
        }
    } else if (type == "poly") {
        const double w = xml::attFloat(e, "w");
        const double h = xml::attFloat(e, "h");
        if (Engine::NO_PHYSICS) {
            bounds = platform::Rectangle(0, 0, w, h);
        } else if (xml::has(e, "pts")) {
            // The pieces that readPolygon produces read these values through addPolygonRegion. x
            // and y are already in physics units, while w and h are passed on unconverted.
            currX = x;
            currY = y;
            currW = w;
            currH = h;
            // A failed decomposition marks the region unusable. Pieces already added stay in
            // shapeList, but the region is left out below.
            usable = readPolygon(e, false);
        } else {
            // No points: a box of the region's size, in physics units like a "box" region.
            auto box = std::make_shared<PhysPolygonShape>();
            box->setAsBox(Engine::toPhysicalUnits(w) / 2, Engine::toPhysicalUnits(h) / 2);
            shapeList.push_back(box);
        }
    } else {
        // Any type other than box or poly is read as a circle with radius rad.
        const double rad = Engine::toPhysicalUnits(xml::attFloat(e, "rad"));
        if (Engine::NO_PHYSICS) {
            const double r = xml::attFloat(e, "rad");
            bounds = platform::Rectangle(0, 0, 2 * r, 2 * r);
        } else {
            shapeList.push_back(std::make_shared<PhysCircleShape>(rad));
        }
    }
    // The world check applies only when physics is on; in NO_PHYSICS mode every region is kept
    // with its pixel bounds.
    if (!Engine::NO_PHYSICS && !(usable && worldCanHold(x, y, shapeList)))
        return leaveOut("region " + std::to_string(id) + " \"" + regionName + "\"", kNoArea);
    return std::make_shared<scene::RegionDef>(shapeList, id, regionName, x, y, 0, bounds);
}

std::shared_ptr<Scene::TerrainMap> Scene::readTerrainRegions(pugi::xml_node list) {
    return readByID<TerrainMap>(list, [this](pugi::xml_node e) { return readTerrainRegion(e); });
}

std::shared_ptr<scene::TerrainDef> Scene::readTerrainRegion(pugi::xml_node e) {
    // Unlike readRegion, this builds shapes in every mode and skips only the world check in
    // NO_PHYSICS mode. A group that does not parse becomes 0.
    const std::string type = xml::att(e, "type");
    const int id = xml::attInt(e, "id");
    const std::string terrainName = xml::att(e, "name");
    const int group = runtime::parseInt(xml::att(e, "group")).value_or(0);
    const double x = Engine::toPhysicalUnits(xml::attFloat(e, "x"));
    const double y = Engine::toPhysicalUnits(xml::attFloat(e, "y"));
    const int r = xml::attInt(e, "r"), g = xml::attInt(e, "g"), b = xml::attInt(e, "b");
    // Packs the channels as 0xRRGGBB: r 255, g 128, b 0 gives 16711680 + 32768 + 0 = 16744448.
    const int fillColor = int((((uint32_t(r) << 8) | uint32_t(g)) << 8) | uint32_t(b));
    shapeList = scene::ShapeList();
    bool usable = true;
    if (type == "box") {
        auto box = std::make_shared<PhysPolygonShape>();
        box->setAsBox(Engine::toPhysicalUnits(xml::attFloat(e, "w")) / 2,
                      Engine::toPhysicalUnits(xml::attFloat(e, "h")) / 2);
        shapeList.push_back(box);
    } else if (type == "poly") {
        currX = x;
        currY = y;
        currW = xml::attFloat(e, "w");
        currH = xml::attFloat(e, "h");
        xml::att(e, "pts");
        usable = readPolygon(e, true);
    } else {
        shapeList.push_back(std::make_shared<PhysCircleShape>(Engine::toPhysicalUnits(xml::attFloat(e, "rad"))));
    }
    if (!Engine::NO_PHYSICS && !(usable && worldCanHold(x, y, shapeList)))
        return leaveOut("terrain region " + std::to_string(id) + " \"" + terrainName + "\"", kNoArea);
    return std::make_shared<scene::TerrainDef>(shapeList, id, terrainName, x, y, group, fillColor);
}

bool Scene::readPolygon(pugi::xml_node e, bool terrain) {
    // pts holds a count followed by x, y pairs, so "3,0,0,10,0,0,10" gives (0,0), (10,0) and
    // (0,10).
    const std::vector<std::string> parts = splitComma(xml::att(e, "pts"));
    const double n = runtime::parseFloat(parts.front());
    // entry turns an index past the end of the list into NaN, so "2,0,0,5" yields (0,0) and (5,
    // NaN).
    auto entry = [&](std::size_t i) { return i < parts.size() ? runtime::parseFloat(parts[i]) : std::nan(""); };
    std::vector<platform::Point> points;
    // Points past the list's end read as NaN; stop there rather than loop on a huge count.
    for (std::size_t i = 0; double(i) < n && 1 + 2 * i < parts.size(); ++i)
        points.emplace_back(entry(1 + 2 * i), entry(2 + 2 * i));
    // Each piece from the decomposition is handed to the callback, which appends one polygon to
    // shapeList.
    utils::PolyDecompBayazit poly(std::move(points));
    // A piece the world refuses (no area once its points are written out) spoils the outline.
    try {
        if (terrain)
            poly.decompose([this](utils::PolyDecompBayazit& piece) { addPolygonTerrain(piece); });
        else
            poly.decompose([this](utils::PolyDecompBayazit& piece) { addPolygonRegion(piece); });
    } catch (const runtime::TextError&) {
        return false;
    }
    return true;
}

void Scene::addPolygonRegion(utils::PolyDecompBayazit& piece) {
    std::vector<std::string> params;
    // Rebuilds the text form that createShape takes, the count followed by x, y pairs; a triangle
    // becomes "3", x0, y0, x1, y1, x2, y2. The shape is placed with the current region's currX,
    // currY, currW and currH.
    params.push_back(std::to_string(piece.points.size()));
    for (const platform::Point& p : piece.points) {
        params.push_back(runtime::numberToText(p.x));
        params.push_back(runtime::numberToText(p.y));
    }
    io::SpriteReader::CreatedShape made =
        io::SpriteReader::createShape("polyregion", params, currX, currY, currW, currH);
    auto poly = std::dynamic_pointer_cast<PhysPolygonShape>(made.shape);
    // A result that is not a polygon throws TextError, which readPolygon catches and turns into an
    // unusable region.
    if (!poly) throw runtime::TextError("Invalid Cast");
    shapeList.push_back(poly);
}

// Terrain pieces are built exactly like region pieces.
void Scene::addPolygonTerrain(utils::PolyDecompBayazit& piece) { addPolygonRegion(piece); }

std::shared_ptr<std::vector<std::shared_ptr<scene::Wireframe>>> Scene::readWireframes(pugi::xml_node list) {
    auto out = std::make_shared<std::vector<std::shared_ptr<scene::Wireframe>>>();
    for (pugi::xml_node e : xml::elements(list)) {
        // Coordinates are read in pixels and handed to createShape as they are; only the stored
        // Wireframe position is converted to physics units. In NO_PHYSICS mode the list comes back
        // empty, and entries that yield no wireframe are skipped.
        const double x = xml::attFloat(e, "x");
        const double y = xml::attFloat(e, "y");
        const std::vector<std::string> pts = splitComma(xml::att(e, "pts"));
        if (Engine::NO_PHYSICS) continue;
        io::SpriteReader::CreatedShape made = io::SpriteReader::createShape("wireframe", pts, x, y);
        if (!made.wireframe) continue;
        out->push_back(std::make_shared<scene::Wireframe>(Engine::toPhysicalUnits(x), Engine::toPhysicalUnits(y),
                                                          made.wireframe->width, made.wireframe->height,
                                                          made.wireframe, nullptr));
    }
    return out;
}

// Joints and atlases

std::shared_ptr<Scene::JointMap> Scene::readJoints(pugi::xml_node list) {
    return readByID<JointMap>(list, [this](pugi::xml_node e) { return readJoint(e); });
}

std::shared_ptr<scene::JointDef> Scene::readJoint(pugi::xml_node e) {
    // The element name selects the joint kind, and only the attributes of that kind are read.
    const std::string type = e.name();
    auto j = std::make_shared<scene::JointDef>();
    j->ID = xml::attInt(e, "id");
    j->actor1 = xml::attInt(e, "a1");
    j->actor2 = xml::attInt(e, "a2");
    j->collideConnected = xml::attBool(e, "collide");
    // The world cannot join a body to itself.
    if (j->actor1 == j->actor2)
        return leaveOut("joint " + std::to_string(j->ID), "it joins actor " + std::to_string(j->actor1) + " to itself");
    if (type == "STICK_JOINT") {
        j->kind = scene::JointDef::Kind::Distance;
        j->dampingRatio = xml::attFloat(e, "damping");
        j->frequencyHz = xml::attFloat(e, "freq");
    } else if (type == "HINGE_JOINT") {
        j->kind = scene::JointDef::Kind::Revolute;
        j->enableLimit = xml::attBool(e, "limit");
        j->enableMotor = xml::attBool(e, "motor");
        j->lowerAngle = xml::attFloat(e, "lower");
        j->upperAngle = xml::attFloat(e, "upper");
        j->maxMotorTorque = xml::attFloat(e, "torque");
        j->motorSpeed = xml::attFloat(e, "speed");
    } else if (type == "SLIDING_JOINT") {
        j->kind = scene::JointDef::Kind::Line;
        j->enableLimit = xml::attBool(e, "limit");
        j->enableMotor = xml::attBool(e, "motor");
        j->lowerTranslation = xml::attFloat(e, "lower");
        j->upperTranslation = xml::attFloat(e, "upper");
        j->maxMotorForce = xml::attFloat(e, "force");
        j->motorSpeed = xml::attFloat(e, "speed");
        // The sliding axis is taken from the element's x and y attributes.
        j->localAxisAX = xml::attFloat(e, "x");
        j->localAxisAY = xml::attFloat(e, "y");
    } else {
        // An unknown element name is traced and returns nullptr, which readByID leaves out of the
        // map.
        runtime::trace("Error: unsuppported joint type: " + type);
        return nullptr;
    }
    return j;
}

std::vector<int> Scene::readAtlases(pugi::xml_node e) {
    std::vector<int> out;
    // members is a comma list of atlas IDs. For "3,,5" the empty piece is skipped, giving {3} when
    // atlas 5 has allScenes set and {3, 5} otherwise.
    const std::string members = xml::att(e, "members");
    if (members.empty()) return out;
    GameModel* model = GameModel::get();
    for (const std::string& piece : splitComma(members)) {
        if (piece.empty()) continue;
        const int id = runtime::readInt(piece);
        Atlas* atlas = model->getAtlas(id);
        // An ID that names no atlas has nothing to load.
        if (!atlas || atlas->allScenes) continue;
        out.push_back(id);
    }
    return out;
}

// Tile layers

Scene::TileLayerMap Scene::readRawLayers(const std::string* bytes, int blockCount) {
    // Missing bytes, or a file that fails to read, give an empty table, and only the read failure
    // is traced. A repeated layerID replaces the earlier layer.
    TileLayerMap table;
    if (!bytes) return table;
    std::string error;
    std::optional<std::vector<io::SceneTileBlock>> blocks = io::SceneTileFile::read(*bytes, blockCount, error);
    if (!blocks) {
        runtime::trace("Scene " + std::to_string(ID) + ": damaged tile file (" + error + "); its tile layers are empty");
        return table;
    }
    for (const io::SceneTileBlock& block : *blocks) {
        std::shared_ptr<TileLayer> layer = readRawLayer(block);
        table.set(layer->layerID, layer);
    }
    return table;
}

std::shared_ptr<TileLayer> Scene::readRawLayer(const io::SceneTileBlock& block) {
    // Every layer gets a full numCols x numRows grid plus a collision Grid, even when its block
    // has no runs.
    const auto [numCols, numRows] = gridSize();
    auto layer = std::make_shared<TileLayer>(block.layerID, block.zOrder, this, numCols, numRows);
    layer->grid = std::make_shared<collision::Grid>(sceneWidth, sceneHeight, tileWidth, tileHeight);
    if (block.runs.empty()) return layer;
    // Guards against a null list, as left by unload.
    if (!animatedTiles) animatedTiles = std::make_shared<std::vector<std::shared_ptr<Tile>>>();
    Data* data = Data::get();
    const long long cells = (long long)numCols * numRows;
    int row = 0, col = 0;
    for (const io::SceneTileRun& run : block.runs) {
        scene::Tileset* tileset = nullptr;
        // Tileset ID -1, an unknown resource, or a tileID outside the tileset's tiles all give a
        // null tile. The run still advances over its cells and leaves them empty.
        if (run.tilesetID != -1) {
            if (Resource* r = data->getResource(run.tilesetID)) {
                tileset = dynamic_cast<scene::Tileset*>(r);
                // A resource that exists but is not a Tileset fails the whole load.
                if (!tileset) throw runtime::TextError("Invalid Cast");
            }
        }
        const std::shared_ptr<Tile>* shared =
            tileset && run.tileID >= 0 && run.tileID < int(tileset->tiles.size()) ? &tileset->tiles[run.tileID] : nullptr;
        Tile* tile = shared ? shared->get() : nullptr;
        // Runs fill cells in row-major order across run boundaries. With 20 columns, a run of 25
        // starting at (0,0) fills row 0 and then columns 0 to 4 of row 1, and the next run starts
        // at column 5.
        for (int k = 0; k < run.length; ++k) {
            // Cells past the last row change nothing; skip the rest of the run.
            if ((long long)row * numCols + col >= cells) break;
            layer->setTileAt(row, col, tile);
            // The find compares shared pointers, so a tile used in many cells is listed only once
            // in animatedTiles.
            if (tile) {
                // The collision grid takes (col, row), while the tile layer takes (row, col).
                if (tile->collisionID > 0) layer->grid->setTile(col, row, true);
                // Every animated tile is listed, loaded or not, so it animates from the first entry on.
                if (tile->isAnimated() &&
                    std::find(animatedTiles->begin(), animatedTiles->end(), *shared) == animatedTiles->end())
                    animatedTiles->push_back(*shared);
            }
            if (++col >= numCols) {
                col = 0;
                ++row;
            }
        }
    }
    return layer;
}

std::shared_ptr<Scene::LayerMap> Scene::readAllLayers(pugi::xml_node list, TileLayerMap& rawLayers) {
    // Walks the layer list in document order. The table is keyed by layer ID, so a repeated ID
    // replaces the earlier layer.
    auto table = std::make_shared<LayerMap>();
    for (pugi::xml_node e : xml::elements(list)) {
        const std::string kind = e.name();
        // Color and gradient backgrounds are not layers: each one replaces colorBackground and
        // adds no table entry.
        if (kind == "color-bg" || kind == "grad-bg") {
            std::shared_ptr<Resource> made = io::BackgroundReader().read(0, 0, kind, "", e);
            auto bg = std::dynamic_pointer_cast<background::Background>(made);
            if (!bg) throw runtime::TextError("Invalid Cast");
            colorBackground = bg;
            continue;
        }
        const int id = xml::attInt(e, "id");
        const std::string layerName = xml::att(e, "name");
        const int order = xml::attInt(e, "order");
        const double sfx = xml::attFloat(e, "scrollFactorX");
        const double sfy = xml::attFloat(e, "scrollFactorY");
        // Opacity is stored as a percentage, so 50 becomes 0.5.
        const double opacity = xml::attFloat(e, "opacity") / 100;
        const std::optional<platform::BlendMode> blend = graphics::BlendModes::get(xml::att(e, "blendMode"));
        std::shared_ptr<scene::layers::RegularLayer> layer;
        if (kind == "layer") {
            std::shared_ptr<TileLayer> tiles;
            // A listed layer takes the raw layer with the same ID, or else a new empty grid of the
            // scene's size. In both cases the listed name is applied.
            if (auto* found = rawLayers.find(id)) tiles = *found;
            if (!tiles) {
                const auto [numCols, numRows] = gridSize();
                tiles = std::make_shared<TileLayer>(id, order, this, numCols, numRows);
            }
            tiles->name = layerName;
            layer = std::make_shared<scene::Layer>(id, layerName, order, sfx, sfy, opacity, blend, tiles);
        } else if (kind == "background") {
            const int rid = xml::attInt(e, "rid");
            // Only the exact text "true" turns on the custom scroll factor.
            const bool custom = xml::att(e, "customScrollFactor") == "true";
            layer = std::make_shared<background::BackgroundLayer>(id, layerName, order, sfx, sfy, opacity, blend, rid,
                                                                  custom);
        }
        // Element names other than layer and background produce no layer and are skipped, after
        // their common attributes have been read.
        if (layer) table->set(layer->ID, layer);
    }
    return table;
}

}  // namespace tessark::models
