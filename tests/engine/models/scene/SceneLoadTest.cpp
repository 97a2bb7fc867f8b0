// Loading a scene from its description and tile files: placements, behaviours,
// joints, regions, layers, atlases; unloading and loading again.
#include <sstream>

#include "SceneTestSupport.h"
#include "engine/behavior/BehaviorInstance.h"
#include "engine/models/background/BackgroundLayer.h"
#include "engine/models/background/ColorBackground.h"
#include "engine/models/collision/Grid.h"
#include "engine/models/scene/ActorInstance.h"
#include "engine/models/scene/Layer.h"
#include "engine/models/scene/Wireframe.h"
#include "physics/collision/shapes/PhysShape.h"

using namespace tessark;
using models::Scene;
using models::scene::Layer;
using models::scene::TileLayer;

namespace {

// Everything a load builds, as text, so two loads can be compared whole.
std::string describe(const Scene& s) {
    std::ostringstream o;
    o << s.sceneWidth << "x" << s.sceneHeight << " tiles " << s.tileWidth << "x" << s.tileHeight << " g "
      << s.gravityX << "," << s.gravityY << " event " << s.eventID << "\n";
    // Actors, and every table below, print in the table's own iteration order. An actor without
    // behaviour values prints -1 rather than 0.
    for (const auto& e : *s.actors) {
        const auto& a = *e.value;
        o << "actor " << e.key << " " << a.x << "," << a.y << " s " << a.scaleX << "," << a.scaleY << " z "
          << a.layerID << " a " << a.angle << " g " << a.groupID << " type " << a.actorID << " c " << a.isCustomized
          << " values " << (a.behaviorValues ? int(a.behaviorValues->size()) : -1) << "\n";
    }
    for (const auto& e : *s.behaviorValues) o << "behavior " << e.key << " " << e.value->behaviorID << "\n";
    for (const auto& e : *s.joints) o << "joint " << e.key << " " << int(e.value->kind) << "\n";
    for (const auto& e : *s.regions) {
        const auto& r = *e.value;
        o << "region " << r.ID << " " << r.name << " " << r.x << "," << r.y << " shapes " << r.shapes.size();
        if (r.simpleBounds) o << " bounds " << r.simpleBounds->width << "x" << r.simpleBounds->height;
        o << "\n";
    }
    for (const auto& e : *s.terrainRegions)
        o << "terrain " << e.key << " " << e.value->groupID << " " << e.value->fillColor << "\n";
    o << "wireframes " << s.wireframes->size() << " animated " << s.animatedTiles->size() << "\n";
    for (const auto& e : *s.layers) {
        const auto& l = *e.value;
        o << "layer " << e.key << " " << l.layerName << " order " << l.order << " sf " << l.scrollFactorX << ","
          << l.scrollFactorY << " alpha " << l.alpha;
        // Only tile-bearing layers print their cells. getTileAt takes row then column while the
        // grid's getTile takes column then row, and an "s" marks a solid grid cell.
        if (auto* layer = dynamic_cast<const Layer*>(&l)) {
            const TileLayer& t = *layer->tiles;
            o << " tiles z " << t.zOrder << " " << t.numCols << "x" << t.numRows << " " << t.blendName << " grid "
              << (t.grid ? 1 : 0) << " cells";
            for (int r = 0; r < t.numRows; ++r)
                for (int c = 0; c < t.numCols; ++c) {
                    auto* tile = t.getTileAt(r, c);
                    o << " " << (tile ? tile->tileID : -1) << (t.grid && t.grid->getTile(c, r) ? "s" : "");
                }
        }
        // Background layers add their resource ID; a layer of neither kind prints only the common
        // fields.
        if (auto* bg = dynamic_cast<const models::background::BackgroundLayer*>(&l)) o << " rid " << bg->resourceID;
        o << "\n";
    }
    o << "atlases";
    for (int a : s.atlases) o << " " << a;
    o << " retain " << s.retainsAtlases << "\n";
    return o.str();
}

// Expected-text helper: n empty cells as they appear in describe's output.
std::string empties(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += " -1";
    return out;
}

// The smallest scene the loader accepts, with one enabled snippet keyed 7. Tests rewrite it by
// finding exact substrings, so changing this text can break their replace calls.
std::string sceneXml(const std::string& rootAttributes, const std::string& children = "") {
    return "<scene depth='0' width='64' height='64' tilew='32' tileh='32' gravx='0' gravy='0' " + rootAttributes +
           "><actors/><snippets><snippet id='7' enabled='true'/></snippets><joints/><regions/><terrainRegions/>"
           "<terrain/><layers/>" +
           children + "</scene>";
}

class SceneLoadTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        loadData();
    }
    // Each call builds a new Scene, so tests never share load state through one object.
    std::shared_ptr<Scene> loaded(int id = 1) {
        auto scene = std::make_shared<Scene>(id, "Level");
        scene->load();
        return scene;
    }
    std::shared_ptr<Scene> fromText(const std::string& xml) {
        // Scene 3 reads its description from this path, so the text replaces whatever the fixture
        // holds there.
        assets->texts["assets/data/scene-3.xml"] = xml;
        return loaded(3);
    }
};

}  // namespace

// The scene list holds two entries after a duplicate ID, keeping the later one. Listed scenes are
// not loaded, and the list's XML is released once it has been read.
TEST_F(SceneLoadTest, SceneListKeepsTheLaterOfTwoEqualIDs) {
    Scene::SceneMap scenes = Scene::readScenes(Data::get()->sceneListXML->root());
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]->name, "Level One");
    EXPECT_EQ(scenes[2]->getID(), 2);
    EXPECT_EQ(scenes[2]->layers, nullptr);
    EXPECT_EQ(Data::get()->sceneListXML, nullptr);
}

TEST_F(SceneLoadTest, FixtureSceneLoadsEverything) {
    runtime::TraceCapture capture;
    auto scene = loaded();
    // An unsupported joint type is traced rather than thrown, and the load still finishes.
    EXPECT_TRUE(capture.contains("Error: unsuppported joint type: WELD_JOINT"));
    EXPECT_EQ(describe(*scene),
              "320x200 tiles 32x32 g 0,9.5 event 7\n"
              "actor 1 10,20 s 1,1 z 1 a 0 g 3 type 11 c 0 values -1\n"  // group from the actor type
              "actor 2 30,40 s 2,1 z 1 a 90 g 3 type 11 c 1 values 1\n"  // sx without sy
              "actor 4 5,6 s 1,1 z 2 a 0 g 3 type 11 c 0 values -1\n"    // sx 0; "TRUE" is not customised
              "behavior 4 4\n"
              "behavior 7 7\n"
              "joint 1 0\n"
              "joint 3 2\n"
              "region 1 Goal 10,5 shapes 0 bounds 64x32\n"
              "region 2 Ring 0,0 shapes 0 bounds 32x32\n"
              "region 3 Odd 1,1 shapes 0 bounds 40x20\n"
              "terrain 1 0 16744448\n"
              "wireframes 0 animated 1\n"
              "layer 0 Sky order 3 sf 0,0 alpha 1 rid 20\n"
              "layer 1 Ground order 2 sf 1,1 alpha 1 tiles z 20 10x6 NORMAL grid 1 cells"
              " 1s 1s 1s 1s 1s 1s 1s 1s 1s 1s"
              " 1s 1s -1 -1 -1 3 3 2 -1 -1"
              " 2 -1 -1 -1 -1 -1 -1 -1 -1 -1"
              " -1 -1 -1 -1 -1 -1 -1 -1 -1 -1"
              " -1 -1 -1 -1 -1 -1 -1 -1 -1 -1"
              " -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\n"
              "layer 2 Front order 1 sf 0.5,1 alpha 0.5 tiles z 21 10x6 ADD grid 1 cells"
              " 3 0 0 -1 -1 -1 -1 -1 -1 -1" +
                  empties(50) +
                  "\n"
                  "layer 4 Empty order 0 sf 1,1 alpha 1 tiles z 0 10x6 null grid 0 cells" +
                  empties(60) +
                  "\n"
                  "atlases 1 2 1 retain 0\n");
    auto* colour = dynamic_cast<models::background::ColorBackground*>(scene->colorBackground.get());
    ASSERT_TRUE(colour);
    // The colour is compared as a signed int, so the hex literal is converted to int first.
    EXPECT_EQ(colour->bgColor, int(0xFF102030u));
    const auto& placed = **scene->actors->find(2);
    EXPECT_EQ(placed.actorType.get(), Data::get()->getResource(11));
    EXPECT_TRUE(placed.behaviorValues->contains("4"));
    // The scene-level snippet 7 is present with no values set.
    EXPECT_TRUE(scene->behaviorValues->find("7")->get()->values->count() == 0);
    const auto& slide = **scene->joints->find(3);
    // Joint 3 keeps its second actor, its collide-connected flag and its local axis from the file.
    EXPECT_EQ(slide.actor2, 4);
    EXPECT_TRUE(slide.collideConnected);
    EXPECT_EQ(slide.localAxisAY, 1);
    EXPECT_EQ((**scene->regions->find(1)).shape, nullptr);
    EXPECT_EQ((**scene->terrainRegions->find(1)).shapes.size(), 1u);
    // The only animated tile is the fixture tileset's tile 3, the same object the tileset holds.
    EXPECT_EQ(scene->animatedTiles->front(), tileset().tiles[3]);
}

// Unload drops every built container but keeps atlases, event ID and sizes. A second load on the
// same object must therefore rebuild an identical scene.
TEST_F(SceneLoadTest, LoadUnloadAndLoadAgainGiveTheSameScene) {
    runtime::TraceCapture quiet;
    auto scene = loaded();
    const std::string first = describe(*scene);
    scene->unload();
    EXPECT_EQ(scene->layers, nullptr);
    EXPECT_EQ(scene->actors, nullptr);
    EXPECT_EQ(scene->animatedTiles, nullptr);
    EXPECT_EQ(scene->colorBackground, nullptr);
    EXPECT_EQ(scene->regions, nullptr);
    EXPECT_EQ(scene->joints, nullptr);
    EXPECT_EQ(scene->wireframes, nullptr);
    EXPECT_EQ(scene->behaviorValues, nullptr);
    EXPECT_EQ(scene->terrainRegions, nullptr);
    EXPECT_EQ(scene->atlases, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(scene->eventID, 7);
    EXPECT_EQ(scene->sceneWidth, 320);
    scene->load();
    EXPECT_EQ(describe(*scene), first);
}

TEST_F(SceneLoadTest, MissingOrDamagedTileFileGivesEmptyTileLayers) {
    runtime::TraceCapture capture;
    // Hiding the tile file makes it unreadable to the loader. Each tile layer is then empty, takes
    // its layer's order as its z order and has no grid.
    assets->hidden.insert("assets/data/scene-1.scn");
    auto scene = loaded();
    auto& ground = dynamic_cast<Layer&>(**scene->layers->find(1));
    EXPECT_TRUE(ground.tiles->noTiles);
    EXPECT_EQ(ground.tiles->zOrder, 2);  // the layer's order
    EXPECT_EQ(ground.tiles->grid, nullptr);
    EXPECT_TRUE(scene->animatedTiles->empty());
    assets->hidden.clear();
    // A short byte string that the reader rejects gives the same empty layers and traces a damaged
    // tile file.
    assets->texts["assets/data/scene-1.scn"] = std::string("\0\0\0\x10\0\0", 6);
    scene->load();
    EXPECT_TRUE(dynamic_cast<Layer&>(**scene->layers->find(1)).tiles->noTiles);
    EXPECT_TRUE(capture.contains("damaged tile file"));
}

// How the cases run: no attribute, or an empty one, adds nothing. -1 is stored as the event ID but
// adds no behaviour. 7 replaces the existing snippet. A non-numeric value leaves the event ID at 0
// yet still adds a behaviour keyed by the text, with ID 0.
TEST_F(SceneLoadTest, EventBehaviourFromTheRootAttribute) {
    const struct {
        const char* attribute;
        int eventID;
        const char* key;
        int behaviorID;
    } cases[] = {
        {"", 0, nullptr, 0},
        {"eventsnippetid=''", 0, nullptr, 0},
        {"eventsnippetid='-1'", -1, nullptr, 0},
        {"eventsnippetid='7'", 7, "7", 7},  // replaces the snippet of the same key
        {"eventsnippetid='abc'", 0, "abc", 0},
    };
    for (const auto& c : cases) {
        auto scene = fromText(sceneXml(c.attribute));
        EXPECT_EQ(scene->eventID, c.eventID) << c.attribute;
        // There are two behaviours only when the event key differs from the existing snippet 7.
        EXPECT_EQ(scene->behaviorValues->size(), c.key && std::string(c.key) != "7" ? 2u : 1u) << c.attribute;
        if (c.key) {
            auto* b = scene->behaviorValues->find(c.key);
            ASSERT_TRUE(b) << c.attribute;
            EXPECT_EQ((*b)->behaviorID, c.behaviorID);
            // The event behaviour comes out enabled and with no values in every case checked.
            EXPECT_TRUE((*b)->enabled);
            EXPECT_EQ((*b)->values->count(), 0);
        }
    }
}

TEST_F(SceneLoadTest, AtlasListAndMissingParts) {
    // Without an atlases element the scene keeps its atlases and lists none. retainAtlases='no'
    // with empty members also gives an empty list.
    auto noAtlases = fromText(sceneXml(""));
    EXPECT_TRUE(noAtlases->retainsAtlases);
    EXPECT_TRUE(noAtlases->atlases.empty());
    auto retained = fromText(sceneXml("", "<atlases retainAtlases='true'/>"));
    EXPECT_TRUE(retained->retainsAtlases);
    EXPECT_TRUE(fromText(sceneXml("", "<atlases retainAtlases='no' members=''/>"))->atlases.empty());

    // Each broken input must throw TextError with exactly this message; a load that returns
    // normally is itself a failure.
    const std::pair<std::string, std::string> broken[] = {
        {"<scene depth='0'/>", "scene is missing attribute width"},
        {sceneXml("", "<atlases retainAtlases='no'/>"), "atlases is missing attribute members"},
        {"<scene depth='0' width='64' height='64' tilew='32' tileh='32' gravx='0' gravy='0'><actors/></scene>",
         "scene is missing element snippets"},
        {"", "Scene 3: could not read assets/data/scene-3.xml"},
    };
    for (const auto& [xml, message] : broken) {
        try {
            fromText(xml);
            ADD_FAILURE() << "no error for " << message;
        } catch (const runtime::TextError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    EXPECT_THROW(loaded(2), runtime::TextError);  // scene 2 has no files
}

// Sizes are checked before anything is allocated for them: no division of INT_MIN by -1,
// no negative allocation, and one cell budget for all tile layers together.
TEST_F(SceneLoadTest, UnusableSizesFailTheLoad) {
    // Swaps the 44-character size text of sceneXml for the given sizes and adds that many layers,
    // with layer i given order i.
    auto withSizes = [](const std::string& sizes, int layers) {
        std::string xml = sceneXml("");
        xml.replace(xml.find("width='64' height='64' tilew='32' tileh='32'"), 44, sizes);
        std::string list = "<layers>";
        for (int i = 0; i < layers; ++i)
            list += "<layer id='" + std::to_string(i) + "' name='L' order='" + std::to_string(i) +
                    "' scrollFactorX='1' scrollFactorY='1' opacity='100' blendMode='normal'/>";
        xml.replace(xml.find("<layers/>"), 9, list + "</layers>");
        return xml;
    };
    // The first case pairs an INT_MIN width with tile width -1, a division that would overflow, so
    // the sign check must come first. The last asks for 40 layers of 1024 x 1024 cells, 41,943,040
    // in all, which the shared budget refuses. By contrast, 40 layers of 64 x 64 cells, 163,840 in
    // all, load.
    const struct {
        const char* sizes;
        int layers;
        const char* message;
    } cases[] = {
        {"width='-2147483648' height='64' tilew='-1' tileh='32'", 1, "Scene 3: sizes must be positive"},
        {"width='-64' height='-64' tilew='32' tileh='32'", 1, "Scene 3: sizes must be positive"},
        {"width='64' height='64' tilew='0' tileh='32'", 0, "Scene 3: sizes must be positive"},
        {"width='2147483647' height='2147483647' tilew='1' tileh='1'", 1, "too large"},
        {"width='4096' height='4096' tilew='4' tileh='4'", 40, "Scene 3: 40 tile layers of 4096 x 4096"},
    };
    for (const auto& c : cases) {
        try {
            fromText(withSizes(c.sizes, c.layers));
            ADD_FAILURE() << "no error for " << c.sizes;
        } catch (const runtime::TextError& e) {
            // Messages are matched by substring here, since some include the refused sizes.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Narrower than one tile: no columns, so no rows either, however tall the scene.
    auto narrow = fromText(withSizes("width='16' height='2000000000' tilew='32' tileh='1'", 1));
    const TileLayer& tiles = *dynamic_cast<Layer&>(**narrow->layers->find(0)).tiles;
    EXPECT_EQ(tiles.numCols, 0);
    EXPECT_EQ(tiles.numRows, 0);
    // The same budget at 40 layers of a reasonable size loads.
    EXPECT_NO_THROW(fromText(withSizes("width='2048' height='2048' tilew='32' tileh='32'", 40)));
}

// Each of these fails the whole load: a customised actor with no snippets, an actor ID that names
// a tileset, and a poly terrain region without points.
TEST_F(SceneLoadTest, PlacementsAndRegionsThatFailTheLoad) {
    const std::string actors[] = {
        "<actors><actor aid='1' x='0' y='0' z='0' a='0' group='0' id='11' c='true'/></actors>",  // no snippets
        "<actors><actor aid='1' x='0' y='0' z='0' a='0' group='0' id='5' c='false'/></actors>",  // a tileset
    };
    for (const std::string& a : actors) {
        std::string xml = sceneXml("");
        xml.replace(xml.find("<actors/>"), 9, a);
        EXPECT_THROW(fromText(xml), runtime::TextError) << a;
    }
    std::string terrain = sceneXml("");
    terrain.replace(terrain.find("<terrainRegions/>"), 17,
                    "<terrainRegions><t type='poly' id='1' name='P' group='1' x='0' y='0' w='4' h='4' r='0' g='0' "
                    "b='0'/></terrainRegions>");
    EXPECT_THROW(fromText(terrain), runtime::TextError);
}

TEST_F(SceneLoadTest, PhysicsModeBuildsShapesAndOutlines) {
    // Physics is switched on for this test only; SetUp turns it off again before the next one.
    Engine::NO_PHYSICS = false;
    std::string xml = sceneXml("");
    xml.replace(xml.find("<regions/>"), 10,
                "<regions><r type='box' id='1' name='B' x='100' y='50' w='64' h='32'/>"
                "<r type='poly' id='2' name='P' x='0' y='0' w='40' h='20' pts='4,0,0,40,0,40,20,0,20'/>"
                "<r type='' id='3' name='C' x='0' y='0' rad='16'/></regions>");
    xml.replace(xml.find("<terrain/>"), 10, "<terrain><w x='10' y='20' pts='3,0,0,10,0,10,10'/></terrain>");
    // In the results, a box region gets exactly one shape and no simple bounds. The circle's
    // radius 16 and the wireframe's 10, 20 come out as 1.6, 1 and 2, a factor of ten between scene
    // and physics values.
    auto scene = fromText(xml);
    const auto& box = **scene->regions->find(1);
    EXPECT_EQ(box.shapes.size(), 1u);
    EXPECT_FALSE(box.simpleBounds.has_value());
    EXPECT_EQ(box.shape, box.shapes.front());
    EXPECT_GE((**scene->regions->find(2)).shapes.size(), 1u);
    EXPECT_DOUBLE_EQ((**scene->regions->find(3)).shape->m_radius, 1.6);
    ASSERT_EQ(scene->wireframes->size(), 1u);
    EXPECT_DOUBLE_EQ(scene->wireframes->front()->x, 1);
    EXPECT_DOUBLE_EQ(scene->wireframes->front()->y, 2);
    // A wireframe built from one point list has no second shape.
    EXPECT_EQ(scene->wireframes->front()->shape2, nullptr);
}
