/*
 * Builds the single game model from the data loader's game description and answers lookups on it.
 * get() constructs it on first use. The constructor reads sizes, tile collision shapes, atlases,
 * groups and collision pairs, then appends the built-in groups and pairs. From those pairs it
 * fills the static collision table and the per-group partner lists. It ends by dropping the
 * loader's description, so building again after resetStatics needs a new description.
 */
#include "engine/models/GameModel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/io/SpriteReader.h"
#include "engine/io/TextSplit.h"
#include "engine/io/XmlReader.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "runtime/Parse.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::models {

using namespace tessark::io;
using physics::collision::shapes::PhysPolygonShape;
using physics::common::math::PhysVec2;

GameModel* GameModel::get() {
    if (!instance) {
        Data* data = Data::get();
        // Reading the resources asks for the model (their atlases), which builds it then.
        if (instance) return instance.get();
        // Only the first build needs the description; once a model exists, later calls never look
        // at it.
        if (!data->gameXML) throw runtime::TextError("GameModel - no game description");
        // Built into a local first, so a constructor that throws leaves instance null.
        auto model = std::make_unique<GameModel>(data->gameXML->root());
        instance = std::move(model);
    }
    return instance.get();
}

void GameModel::resetStatics() {
    instance.reset();
    // The collision table is static and outlives the instance, so it is cleared here too.
    collisionMap.clear();
}

GameModel::GameModel(pugi::xml_node xml) {
    width = xml::attInt(xml, "width");
    height = xml::attInt(xml, "height");
    actualWidth = xml::attInt(xml, "awidth");
    actualHeight = xml::attInt(xml, "aheight");
    scale = xml::attInt(xml, "scale");
    defaultSceneID = 0;
    // A missing or unreadable defaultSceneID leaves scene 0. The sizes above have no such guard,
    // and a failure there throws out of the constructor.
    try {
        defaultSceneID = xml::attInt(xml, "defaultSceneID");
    } catch (const runtime::TextError&) {
    }

    shapes = readShapes(xml::node(xml, "collisions"));
    atlases = readAtlases(xml::node(xml, "atlases"));

    groups = readGroups(xml::node(xml, "groups"));
    // The built-in groups come after the file's, so they are always present. A file group with one
    // of these IDs stays as a separate, duplicate entry.
    groups.emplace_back(REGION_ID, "Regions");
    groups.emplace_back(PLAYER_ID, "Players");
    groups.emplace_back(TERRAIN_ID, "Terrain");
    groups.emplace_back(DOODAD_ID, "Doodads");
    groups.emplace_back(ACTOR_ID, "Actors");

    groupsCollidesWith.clear();
    collisionGroups = readCollisionGroups(xml::node(xml, "cgroups"));
    // Players and actors always collide with terrain, in addition to the file's pairs.
    collisionGroups.emplace_back(PLAYER_ID, TERRAIN_ID);
    collisionGroups.emplace_back(ACTOR_ID, TERRAIN_ID);

    // The table spans IDs 0 to the largest accepted ID. For example, built-in groups -2..3 plus a
    // file group 7 give an 8x8 table. Negative IDs such as REGION_ID get no row, and the table is
    // never smaller than 1x1.
    int m = 0;
    for (const GroupDef& g : groups) {
        if (g.ID > MAX_GROUP_ID) {
            runtime::trace("Group ID out of range: " + std::to_string(g.ID));
            continue;
        }
        m = std::max(m, g.ID);
    }
    const int size = m + 1;
    collisionMap.assign(size, std::vector<bool>(size, false));

    // In simple mode every group, regions included, is paired with regions. Pairs are only added
    // to the partner lists here; the table below stays all false.
    if (Engine::NO_PHYSICS)
        for (size_t i = 0, n = groups.size(); i < n; ++i) collisionGroups.emplace_back(groups[i].ID, REGION_ID);

    for (const CollisionGroupDef& pair : collisionGroups) {
        const int a = pair.group1, b = pair.group2;
        // Both ends get a list, even a group whose only pairs fall outside the table.
        GroupList& la = groupsCollidesWith[a];
        if (!la) la = std::make_shared<std::vector<int>>();
        GroupList& lb = groupsCollidesWith[b];
        if (!lb) lb = std::make_shared<std::vector<int>>();
        // Pairs naming a group outside the table stay out of it, but keep their lists.
        if (!Engine::NO_PHYSICS && a >= 0 && b >= 0 && a < size && b < size) {
            collisionMap[a][b] = true;
            collisionMap[b][a] = true;
        }
        // Nothing is deduplicated: a repeated pair adds the partner twice, and a group paired with
        // itself appears twice in its own list.
        la->push_back(b);
        lb->push_back(a);
    }

    gameAttributes = readGameAttributes(xml::node(xml, "attributes"));

    // The description is released once read, so get() throws if it has to build again before a new
    // one is loaded.
    if (Data::instance) Data::instance->gameXML.reset();
}

Atlas* GameModel::getAtlas(int ID) const {
    auto it = atlases.find(ID);
    return it == atlases.end() ? nullptr : it->second.get();
}

GameModel::GroupList GameModel::collidesWith(int groupID) const {
    auto it = groupsCollidesWith.find(groupID);
    return it == groupsCollidesWith.end() ? nullptr : it->second;
}

std::vector<GroupDef> GameModel::readGroups(pugi::xml_node list) {
    std::vector<GroupDef> result;
    for (pugi::xml_node e : xml::elements(list)) {
        std::string name = xml::att(e, "name");
        // A group without a readable id throws, and the whole model fails with it.
        int ID = xml::attInt(e, "id");
        result.emplace_back(ID, name);
    }
    return result;
}

std::vector<CollisionGroupDef> GameModel::readCollisionGroups(pugi::xml_node list) {
    std::vector<CollisionGroupDef> result;
    for (pugi::xml_node e : xml::elements(list)) {
        int g2 = xml::attInt(e, "g2");
        int g1 = xml::attInt(e, "g1");
        result.emplace_back(g1, g2);
    }
    return result;
}

GameModel::AtlasMap GameModel::readAtlases(pugi::xml_node list) {
    AtlasMap result;
    for (pugi::xml_node e : xml::elements(list)) {
        int ID = xml::attInt(e, "id");
        std::string name = xml::att(e, "name");
        std::string membersText = xml::att(e, "members");
        // For "4,9," the pieces are "4", "9" and a trailing empty one. The pop below then leaves
        // [4, 9].
        std::vector<std::string> pieces = splitText(membersText, ',');
        // A newer "allScenes" attribute wins. Without it the older "start" flag is used, and the
        // atlas starts active when the flag is set.
        bool allScenes = xml::has(e, "allScenes") ? xml::attBool(e, "allScenes") : xml::attBool(e, "start");
        std::vector<int> members;
        if (!membersText.empty()) {
            // Every member is written with a trailing ",", so the last piece is dropped.
            for (const std::string& p : pieces) members.push_back(runtime::readInt(p));
            members.pop_back();
        }
        // A later atlas with the same id replaces the earlier one.
        result[ID] = std::make_shared<Atlas>(ID, name, allScenes, std::move(members));
    }
    return result;
}

GameModel::ShapeMap GameModel::readShapes(pugi::xml_node list) {
    ShapeMap result;
    for (pugi::xml_node e : xml::elements(list)) {
        std::vector<PhysVec2> vertices;
        // Points are separated by '#' and coordinates by ',', and every coordinate is scaled by
        // 3.1. For example, "0,0#10,0#10,5" gives (0,0), (31,0) and (31,15.5).
        for (const std::string& point : splitText(xml::att(e, "pts"), '#')) {
            std::vector<std::string> xy = splitText(point, ',');
            double x = runtime::parseFloat(xy[0]);
            double y = xy.size() > 1 ? runtime::parseFloat(xy[1]) : runtime::parseFloat("");
            vertices.emplace_back(x * 3.1, y * 3.1);
        }
        SpriteReader::EnsureCorrectVertexDirection(vertices);
        auto shape = std::make_shared<PhysPolygonShape>();
        shape->setAsArray(vertices, static_cast<double>(vertices.size()));
        // A later shape with the same id replaces the earlier one.
        result[xml::attInt(e, "id")] = shape;
    }
    return result;
}

}  // namespace tessark::models

namespace tessark::models {

runtime::MapRef GameModel::readGameAttributes(pugi::xml_node list) {
    using runtime::Value;
    runtime::MapRef result = runtime::Map::makeStringMap();
    // Element names other than the five kinds below are skipped.
    for (pugi::xml_node e : xml::elements(list)) {
        const std::string kind = e.name();
        if (kind == "number") {
            double v = xml::attFloat(e, "value");
            result->set(Value(xml::att(e, "name")), Value(v));
        } else if (kind == "text") {
            std::string v = xml::att(e, "value");
            result->set(Value(xml::att(e, "name")), Value(v));
        } else if (kind == "bool") {
            bool v = xml::attBool(e, "value");
            result->set(Value(xml::att(e, "name")), Value(v));
        } else if (kind == "list") {
            runtime::ArrayRef items = runtime::Array::make();
            for (pugi::xml_node c : xml::elements(e)) {
                // Entries are placed by their order attribute rather than by file position, and
                // their values are always kept as text.
                int order = xml::attInt(c, "order");
                std::string v = xml::att(c, "value");
                // The list grows to the position; a bad file could ask for billions of entries.
                if (order > MAX_LIST_ORDER) {
                    runtime::trace("List order out of range: " + std::to_string(order));
                    continue;
                }
                items->set(order, Value(v));
            }
            result->set(Value(xml::att(e, "name")), Value(items));
        } else if (kind == "map") {
            runtime::MapRef entries = runtime::Map::makeStringMap();
            for (pugi::xml_node c : xml::elements(e)) {
                std::string key = xml::att(c, "key");
                // Map values are kept as text, whatever they look like.
                entries->set(Value(key), Value(xml::att(c, "value")));
            }
            result->set(Value(xml::att(e, "name")), Value(entries));
        }
    }
    return result;
}

}  // namespace tessark::models
