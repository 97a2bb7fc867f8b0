#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace platform {
class BitmapData;
}

namespace tessark {

class AssetLoader;
namespace io {
class AbstractReader;
class XmlDocument;
}  // namespace io
namespace models {
class Resource;
namespace actor {
class ActorType;
}
}  // namespace models
namespace behavior {
class Behavior;
}

// One entry of the image cache: a loaded image, a font description text, or
// nothing (a file the asset loader could not find).
struct ResourceAsset {
    std::shared_ptr<platform::BitmapData> image;
    std::optional<std::string> text;
    bool isEmpty() const { return !image && !text; }
};

// The game-data registry: reads the four description files at start-up,
// builds every resource and behaviour definition, and serves cached images.
class Data {
public:
    using AssetMap = std::map<std::string, ResourceAsset>;
    using ResourceTable = std::map<int, std::shared_ptr<models::Resource>>;

    Data();
    ~Data();

    // The one instance; the first call reads everything. Text errors of bad
    // data escape it and end start-up.
    static Data* get();
    static void resetStatics();

    static inline std::unique_ptr<Data> instance;
    static inline std::shared_ptr<AssetLoader> theLoader;
    // Makes the asset loader (the settings class "scripts.MyAssets"); start-up sets it, since
    // the engine library cannot name the game's classes.
    static inline std::function<std::shared_ptr<AssetLoader>()> loaderFactory;

    std::shared_ptr<AssetLoader> loader;
    std::vector<std::unique_ptr<io::AbstractReader>> readers;
    std::shared_ptr<io::XmlDocument> gameXML;
    std::shared_ptr<io::XmlDocument> resourceListXML;
    std::shared_ptr<io::XmlDocument> sceneListXML;
    std::shared_ptr<io::XmlDocument> behaviorListXML;
    std::shared_ptr<std::map<int, std::string>> scenesXML;
    ResourceTable resources;
    std::map<std::string, std::shared_ptr<models::Resource>> resourceMap;
    AssetMap resourceAssets;
    std::map<int, std::shared_ptr<behavior::Behavior>> behaviors;

    void unloadAtlas(int atlasID);
    void loadAtlas(int atlasID);
    // The image cached under the key, loaded from the path on a miss; null when there is none.
    std::shared_ptr<platform::BitmapData> getGraphicAsset(const std::string& key, const std::string& path);
    std::vector<std::shared_ptr<models::actor::ActorType>> getAllActorTypes() const;
    template <class T>
    std::vector<std::shared_ptr<T>> getResourcesOfType() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& [id, r] : resources)
            if (auto t = std::dynamic_pointer_cast<T>(r)) out.push_back(std::move(t));
        return out;
    }
    // The resource with that ID, or null.
    models::Resource* getResource(int ID) const;
    std::shared_ptr<models::Resource> readResource(int ID, int atlasID, const std::string& type, const std::string& name,
                                                   pugi::xml_node xml);
    void readResourceXML(pugi::xml_node list);
    void loadResources();
    void loadBehaviors();
    void loadReaders();
    void loadAll();
    void updatePreloader(int percent) {}

    static constexpr const char* GAME_PATH = "assets/data/game.xml";
    static constexpr const char* RESOURCES_PATH = "assets/data/resources.xml";
    static constexpr const char* SCENES_PATH = "assets/data/scenes.xml";
    static constexpr const char* BEHAVIORS_PATH = "assets/data/behaviors.xml";

private:
    static std::shared_ptr<io::XmlDocument> readDocument(const char* path);
    static std::shared_ptr<AssetLoader> makeDefaultLoader();
};

}  // namespace tessark
