#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/models/Atlas.h"
#include "engine/models/CollisionGroupDef.h"
#include "engine/models/GroupDef.h"
#include "runtime/Value.h"  // IWYU: MapRef

namespace physics::collision::shapes {
class PhysPolygonShape;
}

namespace tessark::models {

// The game as a whole, from the game description: sizes, default scene,
// groups and which of them collide, atlases, tile collision shapes and the
// default game attributes.
class GameModel {
public:
    static constexpr int INHERIT_ID = -1000;
    static constexpr int REGION_ID = -2;
    static constexpr int PLAYER_ID = 0;
    static constexpr int TERRAIN_ID = 1;
    static constexpr int DOODAD_ID = 2;
    static constexpr int ACTOR_ID = 3;
    // Group IDs above this get no row in the collision table (a bad file could ask for billions).
    static constexpr int MAX_GROUP_ID = 4095;
    // Game-attribute lists are filled by position; positions above this are refused.
    static constexpr int MAX_LIST_ORDER = 65535;

    using ShapeMap = std::map<int, std::shared_ptr<physics::collision::shapes::PhysPolygonShape>>;
    using AtlasMap = std::map<int, std::shared_ptr<Atlas>>;
    using GroupList = std::shared_ptr<std::vector<int>>;

    explicit GameModel(pugi::xml_node xml);

    // The one model, built from the data loader's game description on first use.
    static GameModel* get();
    static void resetStatics();

    int width = 0;
    int height = 0;
    int actualWidth = 0;
    int actualHeight = 0;
    int scale = 0;
    int defaultSceneID = 0;
    std::vector<GroupDef> groups;
    // Group ID to the IDs it collides with; actors share these list objects.
    std::map<int, GroupList> groupsCollidesWith;
    std::vector<CollisionGroupDef> collisionGroups;
    runtime::MapRef gameAttributes;
    ShapeMap shapes;
    AtlasMap atlases;

    static inline std::unique_ptr<GameModel> instance;
    // [group][group]: true when the two collide in full-physics mode.
    static inline std::vector<std::vector<bool>> collisionMap;

    Atlas* getAtlas(int ID) const;
    // The group's partner list, or null for a group without partners.
    GroupList collidesWith(int groupID) const;

    std::vector<CollisionGroupDef> readCollisionGroups(pugi::xml_node list);
    std::vector<GroupDef> readGroups(pugi::xml_node list);
    AtlasMap readAtlases(pugi::xml_node list);
    ShapeMap readShapes(pugi::xml_node list);
    static runtime::MapRef readGameAttributes(pugi::xml_node list);
};

}  // namespace tessark::models
