#pragma once
#include <functional>
#include <map>
#include <string>

namespace tessark {

// The engine's view of a game's asset loader: it fills the data loader's
// scene-name map and asset map once at start-up, reporting progress as it goes.
class AssetLoader {
public:
    // The data loader's asset map. Each call loads one file and stores the
    // result under the key; a file that cannot be loaded is stored with no value.
    class ResourceAssets {
    public:
        virtual ~ResourceAssets() = default;
        // An image, loaded without caching.
        virtual void setBitmap(const std::string& key, const std::string& path) = 0;
        // A text file (bitmap-font descriptions).
        virtual void setText(const std::string& key, const std::string& path) = 0;
    };
    // Receives a percentage (the data loader's updatePreloader).
    using Progress = std::function<void(int)>;

    virtual ~AssetLoader() = default;
    // Adds one entry per scene of the game: id -> name.
    virtual void loadScenes(std::map<int, std::string>& scenes, const Progress& updatePreloader) = 0;
    // Loads every listed asset file into the map.
    virtual void loadResources(ResourceAssets& assets, const Progress& updatePreloader) = 0;
};

}  // namespace tessark
