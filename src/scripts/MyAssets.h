#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/data/AssetLoader.h"
#include "runtime/ClassInfo.h"
#include "runtime/Object.h"

namespace scripts {

// The game's compiled-in configuration: the settings the engine reads at
// start-up and while drawing, the named controls, the scene names and the
// list of image and font files loaded at start-up.
class MyAssets : public runtime::Object, public tessark::AssetLoader {
    RUNTIME_CLASS(MyAssets)
public:
    static inline bool landscape = true;
    static inline bool autorotate = false;
    static inline bool stretchToFit = true;
    static inline bool scaleToFit1 = false;
    static inline bool scaleToFit2 = false;
    static inline bool scaleToFit3 = false;
    static inline int stageWidth = 1024;
    static inline int stageHeight = 640;
    static inline int initSceneID = 28;
    static inline int physicsMode = 1;
    static inline double gameScale = 1.0;
    static inline std::string gameImageBase = "1x";
    static inline bool antialias = true;
    static inline bool pixelsnap = false;
    static inline bool startInFullScreen = true;
    static inline int scaleMode = 2;
    static inline bool adPositionBottom = true;
    static inline std::string whirlID = "";
    static inline std::string mochiID = "";
    static inline std::string cpmstarID = "";
    static inline std::string newgroundsID = "";
    static inline std::string newgroundsKey = "";
    static inline bool releaseMode = true;
    static inline bool showConsole = false;
    static inline bool debugDraw = false;
    static inline bool always1x = false;
    static inline double maxScale = 1.0;
    static inline bool disableBackButton = false;
    static inline std::string androidPublicKey = "";

    // Back to the start values (tests).
    static void resetStatics();
    // Registers the class as "scripts.MyAssets": created by name, settings by name.
    static void registerClasses();

    struct Control {
        const char* name;
        std::vector<int> keys;
    };
    // The named controls the constructor defines, in order.
    static const std::vector<Control>& controls();

    struct SceneName {
        int id;
        const char* name;
    };
    static const std::vector<SceneName>& sceneNames();

    // One file of the start-up load list.
    struct ResourceFile {
        std::string filePart;  // after the image folder, beginning with "/"
        std::string key;       // the key in the data loader's asset map
        bool text;             // a bitmap-font description rather than an image
    };
    // The load list grouped by resource, in load order.
    static const std::vector<std::vector<ResourceFile>>& resourceGroups();

    // Turns input on and defines the named controls.
    MyAssets();
    explicit MyAssets(runtime::NoInit) {}
    ~MyAssets() override;

    void loadScenes(std::map<int, std::string>& scenes, const Progress& updatePreloader) override;
    void loadResources(ResourceAssets& assets, const Progress& updatePreloader) override;
};

}  // namespace scripts
