// What the game's scripts rely on: ids, groups, animation names, attribute
// defaults, layers and placements. Everything else is generated from this.
#include <algorithm>

#include "Content.h"

namespace content {

// The table is built once from the generated include on first call and lasts for the whole run, so
// pointers into it, such as the ones findActor returns, stay valid. Each entry's id also serves as
// a resource id, and its sprite takes id + 1. checkTables in main.cpp relies on that pairing.
const std::vector<ActorDef>& actorTypes() {
    static const std::vector<ActorDef> table = {
#include "ActorTable.inc"
    };
    return table;
}

// Linear search by id. It returns the first match, or nullptr when there is none. checkTables
// treats nullptr as an undefined type, and writeScene then falls back to group 2.
const ActorDef* findActor(int id) {
    for (const ActorDef& a : actorTypes())
        if (a.id == id) return &a;
    return nullptr;
}

// Maps a sprite id to its default animation and to names indexed by animation number. writeSprites
// gives animation n the name names[n] when n is inside the list, and "Animation n" otherwise. A
// sprite missing from this table defaults to its first listed animation.
const std::vector<SpriteNames>& spriteNames() {
    static const std::vector<SpriteNames> table = [] {
        std::vector<SpriteNames> t = {
            {3, 1, {"Animation 0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
            {946, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
            {115, 1, {"ready", "loading"}},
            {117, 1, {"ready", "loading"}},
            {511, 1, {"idle", "intro"}},
            {738, 1, {"def", "trans"}},
            {798, 1, {"def", "trans"}},
            {938, 0, {"idle", "active"}},
            {576, 0, {"on", "off"}},
            {578, 0, {"on", "off"}},
            {1057, 0, {"0", "1", "2"}},
        };
        // Each loop gives several sprites one shared default and name list. Sprite ids are actor
        // id + 1, so these are the sprites of the actor types one lower.
        for (int s : {121, 123, 449, 451, 535, 889, 891}) t.push_back({s, 0, {"idle", "leva", "prava"}});
        for (int s : {747, 749, 1047}) t.push_back({s, 1, {"Animation 0", "unit"}});
        // Entry and closed looks first shown; the scripts switch to "Animation 0" later.
        for (int s : {870, 1007, 1045, 758, 762, 764}) t.push_back({s, 1, {"Animation 0", "Animation 1"}});
        // Steps of 2 give the nine sprites 948, 950, ..., 964. These belong to actor types 947 to
        // 963, which scenes() places in the menu's 3×3 grid.
        for (int s = 948; s <= 964; s += 2) t.push_back({s, 0, {"locked", "idle", "active"}});
        // Six sprites, 966 to 976, one per menu column actor 965 to 975.
        for (int s = 966; s <= 976; s += 2) t.push_back({s, 0, {"lock", "idle", "active"}});
        // Sprites of the menu actors 978, 980, 982 and 984.
        for (int s : {979, 981, 983, 985}) t.push_back({s, 0, {"1", "2", "3"}});
        // Sheets listed with animation 1 only.
        for (int s : {651, 824, 1015, 1019, 1021}) t.push_back({s, 1, {}});
        return t;
    }();
    return table;
}

// Group id and name pairs written to game.xml. Actor types refer to these ids through their group
// field, and writeSprites gives types of group 7 the blink behaviour.
const std::vector<Group>& groups() {
    static const std::vector<Group> table = {
        {4, "SecondTorpedo"}, {5, "Pickups"},   {7, "Enemies"},    {8, "EnemyShots"},
        {9, "MainGun"},       {10, "Bounce"},   {11, "Torpedo"},   {12, "Wanderer"},
        {14, "DroneShots"},   {16, "PodShots"}, {17, "Absorber"},  {18, "GrazeZone"},
        {20, "LaserShots"},
    };
    return table;
}

// Each pair becomes one cgroup element in game.xml, written in this order with g1 the first
// member.
const std::vector<std::pair<int, int>>& collisionPairs() {
    static const std::vector<std::pair<int, int>> table = {
        {0, 5}, {0, 7}, {0, 8}, {7, 9}, {7, 11}, {7, 14}, {7, 16}, {7, 20}, {7, 4}, {8, 11}, {8, 17}, {8, 18}, {10, 12},
    };
    return table;
}

// Decides whether writeSprites gives a sprite's animations a sensor box. Only the listed groups
// get one. Any other id returns false, including group 2, which writeScene uses for unknown types.
bool collides(int group) {
    switch (group) {
        case 0: case 4: case 5: case 7: case 8: case 9: case 11: case 12: case 14: case 16: case 18: case 20:
            return true;
        default:
            return false;
    }
}

// In game.xml, attribute ids are positions in this vector, counted from 0, and the link texts
// follow after the last one. Inserting or reordering entries renumbers everything after the
// change. The first list holds 21 entries, so "M1last" gets id 21, "M6best" 32 and "Totalscore"
// 33.
const std::vector<GameAttribute>& gameAttributes() {
    static const std::vector<GameAttribute> table = [] {
        // num and flag fill the unused half of GameAttribute with 0 or false, so isBool alone
        // decides which value gameXml writes.
        auto num = [](const char* n, double v) { return GameAttribute{n, false, v, false}; };
        auto flag = [](const char* n, bool v) { return GameAttribute{n, true, 0, v}; };
        std::vector<GameAttribute> t = {
            num("music", 1), num("sound", 1), num("filter", 0),
            num("FSlot", 2), num("Bslot", 1), num("Dslot", 1),
            flag("f1unlock", true), flag("s1unlock", true), flag("d1unlock", true),
            flag("f2unlock", false), flag("f3unlock", false), flag("s2unlock", false),
            flag("s3unlock", false), flag("d2unlock", false), flag("d3unlock", false),
            flag("M1unlock", true), flag("M2unlock", false), flag("M3unlock", false),
            flag("M4unlock", false), flag("M5unlock", false), flag("M6unlock", false),
        };
        static const char* const lastBest[] = {"M1last", "M2last", "M3last", "M4last", "M5last", "M6last",
                                               "M1best", "M2best", "M3best", "M4best", "M5best", "M6best"};
        // Twelve per-mission values, all starting at 0: six "last", then six "best".
        for (const char* n : lastBest) t.push_back(num(n, 0));
        const std::vector<GameAttribute> rest = {
            num("Totalscore", 0), flag("notified", false), num("score", 0), num("bounty", 0), num("combo", 0),
            num("flow", 0), num("Xsp", 0), num("x of ship", 0), num("y of ship", 0), num("x center", 0),
            num("y center", 0), num("autofire", 0), num("block control", 0), num("Shield", 100),
            num("max shield", 100), num("shield regen", 0.5), num("hull", 100), num("killkill", 0),
            num("L torp CD", 1), num("R torp CD", 1), flag("wingmenalive", false), num("left_wing_a", 1),
            num("right_wing_a", 1), num("Multipier", 1.1), num("CombBSize", 0), num("Combo Count", 0),
            num("Combo Time", 0), num("Ctime", 0), num("grazecombo", 0), num("Gcombtime", 0), num("bonus", 0),
            num("grazebonus", 0), num("Weapon slot 1 dmg", 10), num("weapon slot 1s dmg", 3.25),
            num("Weapon slot 2", 2.5), num("drone dmg", 2), num("torp dmg", 110), num("wtcd", 0), num("sccd", 0),
            num("wingman X", 0), num("wingman Y", 0), num("uhel3", 90), flag("bossalive", false),
            num("bck_top", 1), num("bck_mid", 1), num("bck_bot", 1),
        };
        // Appended after lastBest so the ids run in the order written here.
        t.insert(t.end(), rest.begin(), rest.end());
        return t;
    }();
    return table;
}

// The bool marks music. It selects assets/music instead of assets/sfx, and main.cpp streams and
// loops those sounds. Of the others, only 1042 loops there.
const std::vector<SoundDef>& sounds() {
    static const std::vector<SoundDef> table = {
        {553, true, "level music 1"}, {554, true, "level music 2"}, {562, true, "menu music"},
        {880, true, "boss cue"},      {904, true, "level music 3"}, {912, true, "level music 4"},
        {60, false, "drone shot"},    {70, false, "small death"},   {557, false, "torpedo launch"},
        {560, false, "ship hit"},     {745, false, "main gun"},     {853, false, "coin"},
        {860, false, "big death"},    {861, false, "heavy death"},  {862, false, "main gun shot"},
        {863, false, "torpedo impact"}, {864, false, "enemy death"}, {1042, false, "laser loop"},
    };
    return table;
}

// bg() looks entries up by exact name, so a mission layer's name must match one here, or that
// layer gets background id -1. Every entry is drawn, listed as a background resource and added to
// the atlas.
const std::vector<BackgroundDef>& backgrounds() {
    static const std::vector<BackgroundDef> table = {
        {0, "warning picture", false, true},    {379, "title picture", false, true},
        {516, "menu backdrop", false, true},    {624, "options backdrop", false, true},
        {698, "tutorial picture", false, true}, {654, "odr1", true, true},
        {655, "odr2", true, false},             {657, "meduzy", true, false},
        {659, "tech", true, true},              {772, "descent1", true, true},
        {773, "descent2", true, false},         {774, "descent4", true, false},
        {712, "arrow back", true, false},       {898, "ctvrtA", true, true},
        {899, "ctvrtB", true, false},           {900, "ctvrtC", true, false},
        {901, "construct", true, false},        {723, "end1", true, true},
        {724, "end5", true, false},             {725, "gates6", true, false},
        {726, "gates1", true, true},            {727, "spare 727", false, true},
        {728, "spare 728", false, true},        {729, "spare 729", false, true},
        {730, "spare 730", false, true},        {990, "spare 990", false, true},
        {991, "spare 991", false, true},        {1005, "spare 1005", false, true},
        {1024, "spare 1024", false, true},      {1031, "spare 1031", false, true},
    };
    return table;
}

// Each entry's size and colour are passed to writeFont, producing a .fnt and .png pair named by
// its id. Every font id in the compiled-in load list must appear here or checkTables fails;
// entries outside that list are still written.
const std::vector<FontDef>& fonts() {
    static const std::vector<FontDef> table = {
        {750, 22, 0xFFFFFFFF}, {751, 22, 0xFFFFE070}, {875, 16, 0xFFFF6060}, {887, 18, 0xFFB0E0FF},
        {977, 10, 0xFFFFFFFF}, {994, 14, 0xFFFFD040}, {1064, 9, 0xFF80FFFF}, {43, 16, 0xFFFFFFFF},
        {109, 16, 0xFFFFFFFF}, {172, 16, 0xFFFFFFFF}, {276, 16, 0xFFFFFFFF}, {278, 16, 0xFFFFFFFF},
        {325, 16, 0xFFFFFFFF}, {384, 16, 0xFFFFFFFF}, {461, 16, 0xFFFFFFFF}, {531, 16, 0xFFFFFFFF},
        {752, 16, 0xFFFFFFFF}, {874, 16, 0xFFFFFFFF},
    };
    return table;
}

// Attribute ids in behaviors.xml are positions in each list. _Actor is therefore id 5 in both
// camera behaviours, and the grid behaviour's width and height become ids 6 and 7.
const std::vector<BehaviorDef>& designBehaviors() {
    // camera is a static local declared before table, so it is built first and the lambda below
    // can read it without a capture.
    static const std::vector<AttributeDef> camera = {
        {"number", "_ScrollSpeed", "Scroll Speed", "0"},
        {"number", "_intendedCameraX", "intendedCameraX", "0"},
        {"number", "_intendedCameraY", "intendedCameraY", "0"},
        {"number", "_currentCameraX", "currentCameraX", "0"},
        {"number", "_currentCameraY", "currentCameraY", "0"},
        {"thisactor", "_Actor", "Actor", nullptr},
    };
    static const std::vector<BehaviorDef> table = [] {
        // A copy, so adding the grid sizes leaves the plain camera list used by behaviour 83
        // unchanged.
        std::vector<AttributeDef> grid = camera;
        grid.push_back({"number", "_GridWidth", "Grid Width", "32"});
        grid.push_back({"number", "_GridHeight", "Grid Height", "32"});
        // The bool marks scene behaviours; false ones are written as actor behaviours. A nullptr
        // default leaves defaultValue out of the XML.
        return std::vector<BehaviorDef>{
            {6, "Design_6_6_GridCameraFollow", false, grid},
            {7, "Design_7_7_Alwaysactiveandkill", false, {{"thisactor", "_Actor", "Actor", nullptr}}},
            {30, "Design_30_30_BackgroundMusic", true,
             {{"sound", "_MusictoPlay", "Music to Play", nullptr},
              {"number", "_Channel", "Channel", "0"},
              {"boolean", "_StopChannelFirst", "Stop Channel First", "true"}}},
            {40, "Design_40_40_bublibubli", true,
             {{"number", "_xbubli", "x bubli", "0"}, {"number", "_ybubli", "y bubli", "0"}}},
            {65, "Design_65_65_Combos", true,
             {{"number", "_neopakovat", "neopakovat", "0"},
              {"number", "_neopakovat5x", "neopakovat 5x", "0"},
              {"number", "_neopakovat8x", "neopakovat 8x", "0"},
              {"number", "_Neopakovat10x", "Neopakovat 10x", "0"},
              {"number", "_neopakovatsl", "neopakovat sl", "0"}}},
            {83, "Design_83_83_CameraFollow", false, camera},
            {150, "Design_150_150_scoring", true, {}},
            {327, "Design_327_327_Bounty", true, {{"number", "_bonus", "bonus", "0"}}},
            {475, "Design_475_475_filters", true, {}},
            {477, "Design_477_477_blink", false,
             {{"number", "_blink", "blink", "0"}, {"thisactor", "_Actor", "Actor", nullptr}}},
            {478, "Design_477_477_filtercalled", true, {}},
        };
    }();
    return table;
}

// The attributes a placement of the type may set. An empty list makes the type's script an
// attached event, and checkTables then rejects any value a placement gives it.
const std::vector<AttributeDef>& placedAttributes(int actorType) {
    // The trailing enemy flies along "facingvector" (degrees); only its placements aim it.
    static const std::vector<AttributeDef> trailing = {{"number", "_facingvector", "facingvector", "0"}};
    static const std::vector<AttributeDef> none;
    // Both lists are static, so the returned reference outlives the call. Only type 925 has any
    // entries.
    return actorType == 925 ? trailing : none;
}

// The ids match the five link actors placed along the top of the menu: 638, 640, 642, 644 and
// 1025. gameXml also writes each entry as a text attribute, after the numeric and boolean ones.
const std::vector<LinkAddress>& linkAddresses() {
    static const std::vector<LinkAddress> table = {
        {638, "music maker page", "https://example.com/music", "MUSIC MAKER"},
        {640, "catalogue page", "https://example.com/catalogue", "CATALOGUE"},
        {642, "social page", "https://example.com/social", "SOCIAL PAGE"},
        {644, "microblog page", "https://example.com/microblog", "MICROBLOG"},
        {1025, "maker page", "https://example.com/", "GAME MAKER"},
    };
    return table;
}

namespace {

// Placed on layer 0 in every mission, the front actor layer.
constexpr int SHIP_OVERLAY = 318;

// Actor layers 0..2 (Front, Middle, Back), then named backgrounds behind them.
SceneDef mission(int id, const char* name, std::vector<LayerDef> backgroundLayers, bool end4 = false) {
    // Missions are 1024 wide and 10240 tall. Their mission flag makes writeScene attach the combos
    // behaviour.
    SceneDef s{id, name, 1024, 10240, true, {}, {}};
    // With end4 set, the third actor layer is named "end4" instead of "Back", and it also carries
    // the tile layer.
    s.layers = {{LayerDef::Actors, "Front", 0}, {LayerDef::Actors, "Middle", 0},
                {LayerDef::Actors, end4 ? "end4" : "Back", 0}};
    // Background layers follow the three actor layers in the order given, so their layer ids start
    // at 3.
    s.layers.insert(s.layers.end(), backgroundLayers.begin(), backgroundLayers.end());
    // The overlay rides on the ship: it moves itself to the ship's lower middle every step.
    s.actors = {{SHIP_TYPE, 492, 9330, 1}, {ANCHOR_TYPE, 480, 9148, 1}, {SHIP_OVERLAY, 508, 9370, 0}};
    // The tiles go into layer id 2, the third actor layer.
    if (end4) s.tileLayer = 2;
    return s;
}

// Actors of the scene designer's own, placed in a mission beside the ship and anchor.
SceneDef with(SceneDef s, std::vector<Placement> extra) {
    // Extra placements come after ship, anchor and overlay, and writeScene numbers placements in
    // this order.
    s.actors.insert(s.actors.end(), extra.begin(), extra.end());
    return s;
}

SceneDef bubbles(SceneDef s) {
    // writeScene adds this id to the scene's snippets after the combos behaviour.
    s.behaviors.push_back(BUBBLES_BEHAVIOR);
    return s;
}

// Matches by exact name. When nothing matches, the layer keeps the name but gets background id -1.
LayerDef bg(const char* name) {
    for (const BackgroundDef& b : backgrounds())
        if (std::string(b.name) == name) return {LayerDef::Background, b.name, b.id};
    return {LayerDef::Background, name, -1};
}

// A screen scene: one actor layer in front of a still picture.
SceneDef screen(int id, const char* name, int picture, std::vector<Placement> actors) {
    // Screens have the 1024×640 game size and are not missions, so they get no combos behaviour.
    SceneDef s{id, name, 1024, 640, false, {}, {}};
    // Placements on screens use layer 0, the actor layer. The picture is layer 1 and is written
    // with scroll factor 0.
    s.layers = {{LayerDef::Actors, "Actors", 0}, {LayerDef::Background, "Picture", picture}};
    s.actors = std::move(actors);
    return s;
}

}  // namespace

// Types that get the drift behaviour beside their own script, both on the type and on each
// placement that sets its own values.
bool drifts(int actorType) {
    for (int t : {929, 939, 941, 1034, 1038})
        if (t == actorType) return true;
    return false;
}

const std::vector<SceneDef>& scenes() {
    // Built once. Before anything is written, checkTables requires every placement's type to be
    // defined and every placed value to name one of its type's placedAttributes.
    static const std::vector<SceneDef> table = [] {
        std::vector<Placement> menu;
        // Six actors, types 965 to 975, in one column at x 40, with y running from 100 to 400 in
        // steps of 60.
        for (int k = 0; k < 6; ++k) menu.push_back({965 + 2 * k, 40, 100 + 60 * k, 0});
        const int hangarX[3] = {720, 800, 880};
        // Nine actors, types 947 to 963, in a 3×3 grid. k % 3 picks the column and k / 3 the row,
        // so k = 4 (type 955) lands at x 800, y 180.
        for (int k = 0; k < 9; ++k) menu.push_back({947 + 2 * k, hangarX[k % 3], 100 + 80 * (k / 3), 0});
        menu.push_back({980, 640, 360, 0});
        menu.push_back({982, 720, 360, 0});
        menu.push_back({984, 800, 360, 0});
        menu.push_back({978, 880, 360, 0});
        menu.push_back({945, 450, 420, 0});
        menu.push_back({1058, 40, 480, 0});
        menu.push_back({1022, 40, 530, 0});
        menu.push_back({571, 40, 580, 0});
        menu.push_back({1062, 300, 100, 0});
        // Four link actors 638 to 644, then 1025, spaced 130 apart along y 20: x 300, 430, 560,
        // 690 and 820.
        for (int k = 0; k < 5; ++k) menu.push_back({k < 4 ? 638 + 2 * k : 1025, 300 + 130 * k, 20, 0});

        // Scene 23, the menu, is the default scene named in game.xml. This order sets the order of
        // scenes.xml and of the scene behaviours in behaviors.xml.
        return std::vector<SceneDef>{
            screen(28, "epilepsy", 0, {}),
            screen(26, "title", 379, {{1027, 412, 470, 0}}),
            screen(23, "Menu", 516, menu),
            screen(30, "options", 624,
                   {{577, 432, 200, 0}, {575, 432, 260, 0}, {573, 432, 320, 0}, {1056, 432, 380, 0},
                    {1027, 412, 470, 0}}),
            screen(27, "tutorial", 698, {{1027, 412, 560, 0}}),
            // Bubbles rise through the lower half of the first mission's sea, a bounty coin
            // comes to the ship.
            bubbles(with(mission(24, "ondricing", {bg("meduzy"), bg("odr2"), bg("odr1")}),
                         {{534, 432, 9340, 1}, {508, 300, 8700, 1}, {1034, 60, 8900, 2}, {1038, 900, 9000, 2},
                          {849, 600, 9000, 2}})),
            // Smoke puffs sink and drift below the ship as the descent begins.
            with(mission(8, "descent", {bg("arrow back"), bg("descent4"), bg("descent2"), bg("descent1")}),
                 {{448, 432, 9340, 1}, {508, 650, 8700, 1}, {346, 330, 8900, 0}, {398, 480, 8880, 0},
                  {29, 484, 9400, 2}, {29, 524, 9400, 2}, {76, 470, 9395, 2}, {76, 530, 9395, 2}}),
            // Sparks beside the ship, an object drifting past on the right.
            with(mission(22, "infinity", {bg("meduzy"), bg("ctvrtC"), bg("ctvrtB"), bg("ctvrtA")}),
                 {{450, 582, 9340, 1}, {540, 480, 8750, 1}, {929, 60, 8900, 2}, {941, 900, 8950, 2},
                  {82, 468, 9352, 0}, {84, 540, 9352, 0}, {781, 760, 8870, 2}}),
            // Two trailing enemies cross the top of the view, each appearing in a flash.
            with(mission(21, "end", {bg("meduzy"), bg("end5"), bg("gates6"), bg("end1")}, true),
                 {{787, 200, 8750, 1}, {925, 300, 8880, 1, {{"_facingvector", "30"}}},
                  {925, 696, 8880, 1, {{"_facingvector", "150"}}}, {58, 296, 8876, 0}, {58, 692, 8876, 0},
                  {939, 100, 8900, 2}}),
            // The ship arrives in a flash; a backdrop of light fades in over the view.
            with(mission(25, "boss alley", {bg("tech"), bg("end1"), bg("ctvrtA"), bg("descent1"), bg("odr1")}),
                 {{706, 0, 8860, 2}, {937, 120, 9100, 2}, {88, 496, 9344, 0}, {130, 496, 9344, 0}}),
            mission(29, "Onsl",
                    {bg("tech"), bg("meduzy"), bg("ctvrtB"), bg("end5"), bg("descent4"), bg("construct"),
                     bg("odr2"), bg("gates1"), bg("end1"), bg("descent1"), bg("odr1")}),
        };
    }();
    return table;
}

}  // namespace content
