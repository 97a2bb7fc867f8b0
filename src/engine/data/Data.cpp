/*
 * Builds the game-data registry. get makes the single instance, whose constructor only checks the
 * game file, then attaches the asset loader and runs loadAll. loadAll parses the four description
 * files and creates the resource readers. It then reads the behaviour definitions, lets the loader
 * fill the image cache through AssetMapFiller, and reads each resource with the first reader that
 * accepts its element name. Finally it asks the loader for the scene names. getGraphicAsset later
 * serves images from that cache, and atlases load or unload their member resources' graphics.
 */
#include "engine/data/Data.h"

#include "engine/behavior/Behavior.h"
#include "engine/data/AssetLoader.h"
#include "engine/io/AbstractReader.h"
#include "engine/io/ActorTypeReader.h"
#include "engine/io/AssetSource.h"
#include "engine/io/BackgroundReader.h"
#include "engine/io/BehaviorReader.h"
#include "engine/io/FontReader.h"
#include "engine/io/SoundReader.h"
#include "engine/io/SpriteReader.h"
#include "engine/io/TilesetReader.h"
#include "engine/io/XmlReader.h"
#include "engine/models/GameModel.h"
#include "engine/models/Resource.h"
#include "engine/models/actor/ActorType.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark {

using models::Resource;

namespace {
// Lets the asset loader fill the image cache through the data readers' asset source.
class AssetMapFiller : public AssetLoader::ResourceAssets {
public:
    explicit AssetMapFiller(Data::AssetMap& map) : map_(map) {}
    void setBitmap(const std::string& key, const std::string& path) override {
        // A failed load stores no image and no text, an empty entry that getGraphicAsset treats as
        // a miss and tries again.
        map_[key] = ResourceAsset{io::AssetSource::current().getBitmapData(path, false), std::nullopt};
    }
    void setText(const std::string& key, const std::string& path) override {
        map_[key] = ResourceAsset{nullptr, io::AssetSource::current().getText(path)};
    }

private:
    Data::AssetMap& map_;
};
}  // namespace

Data::Data() {
    // Only text that is present but empty throws here; a missing file passes and fails later in
    // readDocument.
    std::optional<std::string> text = io::AssetSource::current().getText(GAME_PATH);
    if (text && text->empty())
        throw runtime::TextError("Data - Could not load game. Check your logs for a possible cause (likely a bad MP3 file).");
}

Data::~Data() = default;

Data* Data::get() {
    // instance is set before loadAll runs, so any get called from inside loadAll returns this
    // instance rather than making another.
    if (instance) return instance.get();
    instance = std::make_unique<Data>();
    // Without a factory, makeDefaultLoader traces and gives a null loader. loadResources and
    // loadAll then skip the loader steps, and scenesXML stays empty.
    std::shared_ptr<AssetLoader> made = loaderFactory ? loaderFactory() : makeDefaultLoader();
    theLoader = made;
    instance->loader = made;
    instance->loadAll();
    return instance.get();
}

std::shared_ptr<AssetLoader> Data::makeDefaultLoader() {
    runtime::trace("Data - no asset loader is set; images and fonts load on demand only");
    return nullptr;
}

void Data::resetStatics() {
    instance.reset();
    theLoader.reset();
    loaderFactory = nullptr;
}

std::shared_ptr<io::XmlDocument> Data::readDocument(const char* path) {
    std::optional<std::string> text = io::AssetSource::current().getText(path);
    if (!text) {
        std::string why = io::AssetSource::current().whyMissing(path);
        // The reason from whyMissing is appended only when it is not empty.
        throw runtime::TextError(std::string("Data - Could not read ") + path + (why.empty() ? "" : ": " + why));
    }
    return io::XmlDocument::parse(*text, path);
}

void Data::loadAll() {
    // The behaviour and resource lists must be parsed before they are read below. Both are dropped
    // at the end, while the game and scene lists stay; Engine::loadSceneModels reads sceneListXML.
    gameXML = readDocument(GAME_PATH);
    resourceListXML = readDocument(RESOURCES_PATH);
    sceneListXML = readDocument(SCENES_PATH);
    behaviorListXML = readDocument(BEHAVIORS_PATH);
    updatePreloader(5);
    loadReaders();
    loadBehaviors();
    updatePreloader(15);
    loadResources();
    updatePreloader(90);
    scenesXML = std::make_shared<std::map<int, std::string>>();
    if (loader) loader->loadScenes(*scenesXML, [this](int percent) { updatePreloader(percent); });
    updatePreloader(100);
    resourceListXML.reset();
    behaviorListXML.reset();
}

void Data::loadReaders() {
    readers.clear();
    readers.push_back(std::make_unique<io::BackgroundReader>());
    readers.push_back(std::make_unique<io::SoundReader>());
    readers.push_back(std::make_unique<io::TilesetReader>());
    readers.push_back(std::make_unique<io::ActorTypeReader>());
    readers.push_back(std::make_unique<io::SpriteReader>());
    readers.push_back(std::make_unique<io::FontReader>());
}

void Data::loadBehaviors() {
    behaviors.clear();
    for (pugi::xml_node e : io::xml::elements(behaviorListXML->root())) {
        int key = io::xml::attInt(e, "id");
        // A repeated behaviour id replaces the earlier definition.
        behaviors[key] = io::BehaviorReader::readBehavior(e);
    }
}

void Data::loadResources() {
    resourceAssets.clear();
    if (loader) {
        AssetMapFiller filler(resourceAssets);
        loader->loadResources(filler, [this](int percent) { updatePreloader(percent); });
    }
    updatePreloader(65);
    readResourceXML(resourceListXML->root());
    resourceMap.clear();
    // Names are indexed in ID order, so when two resources share a name the higher ID wins.
    for (const auto& [id, r] : resources)
        if (r) resourceMap[r->name] = r;
}

void Data::readResourceXML(pugi::xml_node list) {
    resources.clear();
    for (pugi::xml_node e : io::xml::elements(list)) {
        // A resource without an atlasID attribute is given atlas 0.
        int atlasID = io::xml::has(e, "atlasID") ? io::xml::attInt(e, "atlasID") : 0;
        int ID = io::xml::attInt(e, "id");
        resources[ID] = readResource(ID, atlasID, e.name(), io::xml::att(e, "name"), e);
    }
}

std::shared_ptr<Resource> Data::readResource(int ID, int atlasID, const std::string& type, const std::string& name,
                                             pugi::xml_node xml) {
    for (const auto& reader : readers)
        if (reader->accepts(type)) return reader->read(ID, atlasID, type, name, xml);
    return nullptr;
}

Resource* Data::getResource(int ID) const {
    auto it = resources.find(ID);
    return it == resources.end() ? nullptr : it->second.get();
}

std::shared_ptr<platform::BitmapData> Data::getGraphicAsset(const std::string& key, const std::string& path) {
    auto it = resourceAssets.find(key);
    // A miss or an empty entry loads from the path. A failed load caches nothing, so the next call
    // tries again. An entry that holds only text is traced and gives null.
    if (it == resourceAssets.end() || it->second.isEmpty()) {
        std::shared_ptr<platform::BitmapData> image = io::AssetSource::current().getBitmapData(path);
        if (!image) return nullptr;
        resourceAssets[key] = ResourceAsset{image, std::nullopt};
        return image;
    }
    if (!it->second.image) {
        runtime::trace("Invalid Cast: the asset " + key + " is not an image");
        return nullptr;
    }
    return it->second.image;
}

std::vector<std::shared_ptr<models::actor::ActorType>> Data::getAllActorTypes() const {
    return getResourcesOfType<models::actor::ActorType>();
}

void Data::loadAtlas(int atlasID) {
    runtime::trace("Load Atlas: " + std::to_string(atlasID));
    models::Atlas* atlas = models::GameModel::get()->getAtlas(atlasID);
    // The active flag makes repeated loads and unloads do nothing. Member IDs with no resource are
    // skipped.
    if (!atlas || atlas->active) return;
    atlas->active = true;
    for (int member : atlas->members)
        if (Resource* r = getResource(member)) r->loadGraphics();
}

void Data::unloadAtlas(int atlasID) {
    runtime::trace("Unload Atlas: " + std::to_string(atlasID));
    models::Atlas* atlas = models::GameModel::get()->getAtlas(atlasID);
    if (!atlas || !atlas->active) return;
    atlas->active = false;
    for (int member : atlas->members)
        if (Resource* r = getResource(member)) r->unloadGraphics();
}

}  // namespace tessark
