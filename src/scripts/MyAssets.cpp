/*
 * Holds one game's setup. It has static settings that resetStatics restores, an input control
 * table that each new instance defines, a table of scene ids and names, and a packed resource list
 * expanded into groups of files. staticClassInfo exposes the settings and a loadScenes method by
 * name, and registerClasses adds the class to the global registry. loadScenes and loadResources
 * fill tables owned by the caller. Both report progress through an optional callback, starting at
 * 90 for scenes and at 15 for resources.
 */
#include "scripts/MyAssets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "runtime/ClassRegistry.h"

namespace scripts {

// Every setting exposed through staticClassInfo is put back here, so tests that change one do not
// leak into the next. A setting added to the class needs a line here too.
void MyAssets::resetStatics() {
    landscape = true;
    autorotate = false;
    stretchToFit = true;
    scaleToFit1 = scaleToFit2 = scaleToFit3 = false;
    stageWidth = 1024;
    stageHeight = 640;
    initSceneID = 28;
    physicsMode = 1;
    gameScale = 1.0;
    gameImageBase = "1x";
    antialias = true;
    pixelsnap = false;
    startInFullScreen = true;
    scaleMode = 2;
    adPositionBottom = true;
    whirlID.clear();
    mochiID.clear();
    cpmstarID.clear();
    newgroundsID.clear();
    newgroundsKey.clear();
    releaseMode = true;
    showConsole = false;
    debugDraw = false;
    always1x = false;
    maxScale = 1.0;
    disableBackButton = false;
    androidPublicKey.clear();
}

// Built once, on first use. Each control name maps to one or more key codes, and every code is
// bound to that name by the constructor.
const std::vector<MyAssets::Control>& MyAssets::controls() {
    static const std::vector<Control> table = {
        {"up", {38, 87}},   {"down", {40, 83}},    {"left", {37, 65}}, {"right", {39, 68}},
        {"action1", {32}},  {"action2", {88, 13}}, {"enter", {13}},    {"Key 0", {82}},
        {"Key 1", {67}},    {"Key 2", {86}},       {"esc", {27}},
    };
    return table;
}

// Scene ids with their names, in the order loadScenes walks them and reports progress.
const std::vector<MyAssets::SceneName>& MyAssets::sceneNames() {
    static const std::vector<SceneName> table = {
        {21, "end"},     {23, "Menu"},  {22, "infinity"}, {25, "boss alley"}, {8, "descent"},  {24, "ondricing"},
        {27, "tutorial"}, {26, "title"}, {29, "Onsl"},     {28, "epilepsy"},   {30, "options"},
    };
    return table;
}

namespace {

// One resource of the load list: a sprite with animations first..last, a
// background (frame 0) or a font (description, then page image).
struct Group {
    // 'S' sprite, 'B' background, 'F' font; resourceGroups treats any kind other than 'S' and 'B'
    // as a font.
    char kind;
    int id;
    // For sprites, the inclusive range of animation numbers, so S(3, 0, 12) stands for 13 files.
    // Backgrounds use first as their frame, and fonts ignore both fields.
    int first;
    int last;
};

// Makers that keep each table entry short; B and F zero the unused range.
constexpr Group S(int id, int first, int last) { return {'S', id, first, last}; }
constexpr Group B(int id) { return {'B', id, 0, 0}; }
constexpr Group F(int id) { return {'F', id, 0, 0}; }

// One entry per resource group, in load order; the trailing number on each row is the index of its
// first entry.
constexpr Group kGroups[] = {
    B(0), S(3, 0, 12), S(26, 0, 0), S(28, 0, 0), S(30, 0, 0), S(34, 0, 0), S(42, 0, 0), F(43), S(59, 0, 0), S(1033, 0, 0),  // 0
    S(1035, 0, 0), S(1039, 0, 0), B(1024), S(77, 0, 0), S(1026, 0, 0), S(79, 0, 0), S(1028, 0, 0), S(1030, 0, 0), S(75, 0, 0), B(1031),  // 10
    S(1049, 0, 0), S(85, 0, 0), S(1051, 0, 0), S(87, 0, 0), S(81, 0, 0), S(1053, 0, 0), S(83, 0, 0), S(1055, 0, 0), S(1041, 0, 0), S(1045, 0, 1),  // 20
    S(89, 0, 0), S(1047, 0, 1), F(1064), S(1059, 0, 0), S(1057, 0, 2), F(109), S(1063, 0, 0), S(1061, 0, 0), S(117, 0, 1), S(115, 0, 1),  // 30
    S(125, 0, 0), S(123, 0, 2), S(121, 0, 2), S(137, 0, 0), S(139, 0, 0), S(141, 0, 0), S(143, 0, 0), S(131, 0, 0), S(135, 0, 0), S(145, 0, 0),  // 40
    S(147, 0, 0), S(149, 0, 0), S(151, 0, 0), F(172), S(204, 0, 0), S(206, 0, 0), S(208, 0, 0), S(210, 0, 0), F(278), F(276),  // 50
    S(266, 0, 0), S(264, 0, 0), S(304, 0, 0), S(319, 0, 0), S(347, 0, 0), F(325), B(379), S(409, 0, 0), S(415, 0, 0), S(405, 0, 0),  // 60
    S(399, 0, 0), F(384), S(441, 0, 0), S(443, 0, 0), S(447, 0, 0), S(417, 0, 0), S(419, 0, 0), S(421, 0, 0), S(463, 0, 0), F(461),  // 70
    S(455, 0, 0), S(453, 0, 0), S(451, 0, 2), S(449, 0, 2), S(509, 0, 1), S(511, 0, 1), S(505, 0, 1), S(500, 0, 0), S(502, 0, 0), S(490, 0, 0),  // 80
    S(574, 0, 0), S(572, 0, 0), B(516), S(518, 0, 0), S(513, 0, 0), S(515, 0, 0), S(526, 0, 0), S(523, 0, 0), S(533, 0, 0), S(535, 0, 2),  // 90
    S(528, 0, 1), F(531), S(541, 0, 1), S(543, 0, 0), S(623, 0, 0), B(624), S(639, 0, 0), S(576, 0, 1), S(578, 0, 1), S(687, 0, 0),  // 100
    S(681, 0, 0), S(677, 0, 0), S(675, 0, 0), B(698), S(695, 0, 0), S(693, 0, 0), S(691, 0, 0), S(689, 0, 0), B(655), B(654),  // 110
    S(651, 1, 1), S(645, 0, 0), S(641, 0, 0), S(643, 0, 0), S(671, 0, 0), S(665, 0, 0), S(667, 0, 0), S(661, 0, 0), S(663, 0, 0), B(657),  // 120
    B(659), S(747, 0, 1), F(751), F(750), S(749, 0, 1), S(738, 0, 1), S(736, 0, 0), S(762, 0, 1), S(760, 0, 0), S(766, 0, 0),  // 130
    S(764, 0, 1), S(754, 0, 0), F(752), S(758, 0, 1), S(756, 0, 0), B(712), S(716, 0, 0), S(718, 0, 0), S(707, 0, 0), B(728),  // 140
    B(729), B(730), S(732, 0, 0), S(734, 0, 1), S(720, 0, 0), S(722, 0, 0), B(723), B(724), B(725), B(726),  // 150
    B(727), S(820, 0, 0), S(822, 0, 0), S(816, 0, 0), S(818, 0, 0), S(830, 0, 1), S(824, 1, 1), S(804, 0, 0), S(806, 0, 0), S(800, 0, 0),  // 160
    S(802, 0, 0), S(812, 0, 0), S(814, 0, 0), S(808, 0, 0), S(810, 0, 0), S(790, 0, 0), S(788, 0, 0), S(786, 0, 0), S(798, 0, 1), S(796, 0, 0),  // 170
    S(794, 0, 1), B(774), B(772), B(773), S(770, 0, 0), S(768, 0, 0), S(782, 0, 0), S(780, 0, 0), S(778, 0, 0), S(776, 0, 0),  // 180
    S(882, 0, 0), S(884, 0, 0), F(887), S(886, 0, 0), S(889, 0, 2), S(891, 0, 2), S(893, 0, 0), S(866, 0, 0), S(868, 0, 0), S(870, 0, 1),  // 190
    F(874), F(875), S(877, 0, 0), S(879, 0, 0), S(850, 0, 0), S(848, 0, 0), S(855, 0, 0), S(852, 0, 0), S(859, 0, 0), S(857, 0, 0),  // 200
    S(834, 0, 1), S(832, 0, 0), S(838, 0, 1), S(836, 0, 0), S(842, 0, 1), S(840, 0, 0), S(846, 0, 0), S(844, 0, 0), S(956, 0, 2), S(958, 0, 2),  // 210
    S(952, 0, 2), S(954, 0, 2), S(948, 0, 2), S(950, 0, 2), S(944, 0, 0), S(946, 0, 8), S(940, 0, 0), S(942, 0, 0), S(936, 0, 0), S(938, 0, 1),  // 220
    S(932, 0, 0), S(934, 0, 0), S(928, 0, 0), S(930, 0, 0), S(926, 0, 0), S(924, 0, 0), S(922, 0, 0), S(920, 0, 0), S(918, 0, 0), S(916, 0, 0),  // 230
    S(914, 0, 0), S(911, 0, 0), S(909, 0, 0), S(906, 0, 0), S(903, 0, 0), B(901), B(900), B(899), B(898), S(897, 0, 0),  // 240
    S(1017, 0, 0), S(1019, 1, 1), S(1021, 1, 1), S(1023, 0, 0), S(1009, 0, 0), S(1011, 0, 0), S(1013, 0, 0), S(1015, 1, 1), S(1000, 0, 0), S(1002, 0, 0),  // 250
    B(1005), S(1004, 0, 0), S(1007, 0, 1), S(993, 0, 0), F(994), S(996, 0, 0), S(998, 0, 0), S(987, 0, 0), S(985, 0, 2), B(990),  // 260
    B(991), S(989, 0, 0), S(979, 0, 2), S(976, 0, 2), F(977), S(983, 0, 2), S(981, 0, 2), S(970, 0, 2), S(968, 0, 2), S(974, 0, 2),  // 270
    S(972, 0, 2), S(962, 0, 2), S(960, 0, 2), S(966, 0, 2), S(964, 0, 2),  // 280
};

// The progress step of the list: the divisor is a fixed count, not the number of groups.
constexpr int kProgressCount = 565;

}  // namespace

// Expands kGroups into lists of files, one list per group at the same index, so loadResources can
// report progress per group.
const std::vector<std::vector<MyAssets::ResourceFile>>& MyAssets::resourceGroups() {
    // The lambda runs once, the first time this is called, and the result is kept for the rest of
    // the run.
    static const std::vector<std::vector<ResourceFile>> groups = [] {
        std::vector<std::vector<ResourceFile>> out;
        out.reserve(std::size(kGroups));
        for (const Group& g : kGroups) {
            std::vector<ResourceFile> files;
            const std::string id = std::to_string(g.id);
            switch (g.kind) {
                case 'S':
                    // One sprite file per animation: S(3, 0, 12) gives keys "3-0.png" through
                    // "3-12.png" with paths "/sprite-3-0.png" and so on.
                    for (int a = g.first; a <= g.last; ++a) {
                        std::string key = id + "-" + std::to_string(a) + ".png";
                        files.push_back({"/sprite-" + key, key, false});
                    }
                    break;
                case 'B': {
                    // Uses first as the frame, which B() always sets to 0, giving for example
                    // "1024-0.png".
                    std::string key = id + "-" + std::to_string(g.first) + ".png";
                    files.push_back({"/background-" + key, key, false});
                    break;
                }
                default:
                    // A font is two files: the description, flagged as text, and then its page
                    // image.
                    files.push_back({"/font-" + id + ".fnt", id + ".fnt", true});
                    files.push_back({"/font-" + id + ".png", id + ".png", false});
            }
            out.push_back(std::move(files));
        }
        return out;
    }();
    return groups;
}

// Input is enabled before the controls are defined, and each new instance defines them again.
MyAssets::MyAssets() {
    tessark::Input::enable();
    for (const Control& c : controls()) tessark::Input::define(c.name, c.keys);
}

MyAssets::~MyAssets() = default;

// Built once, the first time this is called. The settings are registered by address, so reads and
// writes by name change the same statics that resetStatics restores.
const runtime::ClassInfo& MyAssets::staticClassInfo() {
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<MyAssets>("scripts.MyAssets")
            .staticField("landscape", &landscape)
            .staticField("autorotate", &autorotate)
            .staticField("stretchToFit", &stretchToFit)
            .staticField("scaleToFit1", &scaleToFit1)
            .staticField("scaleToFit2", &scaleToFit2)
            .staticField("scaleToFit3", &scaleToFit3)
            .staticField("stageWidth", &stageWidth)
            .staticField("stageHeight", &stageHeight)
            .staticField("initSceneID", &initSceneID)
            .staticField("physicsMode", &physicsMode)
            .staticField("gameScale", &gameScale)
            .staticField("gameImageBase", &gameImageBase)
            .staticField("antialias", &antialias)
            .staticField("pixelsnap", &pixelsnap)
            .staticField("startInFullScreen", &startInFullScreen)
            .staticField("scaleMode", &scaleMode)
            .staticField("adPositionBottom", &adPositionBottom)
            .staticField("whirlID", &whirlID)
            .staticField("mochiID", &mochiID)
            .staticField("cpmstarID", &cpmstarID)
            .staticField("newgroundsID", &newgroundsID)
            .staticField("newgroundsKey", &newgroundsKey)
            .staticField("releaseMode", &releaseMode)
            .staticField("showConsole", &showConsole)
            .staticField("debugDraw", &debugDraw)
            .staticField("always1x", &always1x)
            .staticField("maxScale", &maxScale)
            .staticField("disableBackButton", &disableBackButton)
            .staticField("androidPublicKey", &androidPublicKey)
            // By name the scene names go into a dynamic integer-keyed map; the
            // file list needs the data loader's typed asset map and has no such form.
            .method("loadScenes",
                    [](MyAssets&, runtime::ArgList args) {
                        // With no argument, or a first argument that is not a Map, nothing is
                        // filled.
                        runtime::MapRef scenes = args.empty() ? nullptr : args[0].asMap();
                        if (!scenes) return;
                        // Ids become Int keys and names become String values, and an existing
                        // entry under the same id is overwritten.
                        for (const SceneName& s : sceneNames())
                            scenes->set(runtime::Value(s.id), runtime::Value(s.name));
                    })
            .build();
    return info;
}

// Must run before MyAssets is looked up by name through the registry.
void MyAssets::registerClasses() { runtime::ClassRegistry::global().add<MyAssets>(); }

// Existing entries with the same ids are replaced; other entries stay.
void MyAssets::loadScenes(std::map<int, std::string>& scenes, const Progress& updatePreloader) {
    const auto& table = sceneNames();
    const int n = int(table.size());
    for (int k = 0; k < n; ++k) {
        scenes[table[k].id] = table[k].name;
        // Integer division spreads the scenes over 90 to 99: with the 11 scenes, k = 5 gives 90 +
        // 50 / 11 = 94 and the last, k = 10, gives 99.
        if (updatePreloader) updatePreloader(90 + k * 10 / n);
    }
}

void MyAssets::loadResources(ResourceAssets& assets, const Progress& updatePreloader) {
    // Progress for resources covers 50 points spread over kProgressCount steps, and max keeps the
    // divisor at least 1. With 565 each group is worth about 0.0885 points.
    const double step = 50.0 / std::max(1, kProgressCount);
    const auto& groups = resourceGroups();
    // Reused for every file.
    std::string path;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        for (const ResourceFile& f : groups[k]) {
            // The image folder is read anew for every file.
            path = "assets/graphics/" + tessark::Engine::IMG_BASE + f.filePart;
            // Font descriptions are handed over as text and every other file as a bitmap, both
            // under the file's key.
            if (f.text)
                assets.setText(f.key, path);
            else
                assets.setBitmap(f.key, path);
        }
        // Reported once a group's files are all handed over. For example, k = 113 gives 15 +
        // floor(113 × 50 / 565) = 15 + 10 = 25.
        if (updatePreloader) updatePreloader(15 + int(std::floor(double(k) * step)));
    }
}

}  // namespace scripts
