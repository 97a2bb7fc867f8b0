#pragma once
#include <string>

#include "platform/Rectangle.h"

namespace tessark {

// The compiled-in settings that screen fitting reads (the game's MyAssets values);
// the defaults are this game's values.
struct ScreenSettings {
    int stageWidth = 1024;
    int stageHeight = 640;
    bool startInFullScreen = true;
    double maxScale = 1.0;
    double gameScale = 1.0;
    std::string gameImageBase = "1x";
    bool stretchToFit = true;
    bool scaleToFit1 = false;
    bool scaleToFit2 = false;
    bool scaleToFit3 = false;
    bool landscape = true;
};

// What fitting chooses for the engine's statics: asset scale, image folder, device flags.
struct EngineScreen {
    double SCALE = 1.0;
    std::string IMG_BASE = "1x";
    bool isStandardIOS = false;
    bool isExtendedIOS = false;
    bool isIPhone6 = false;
    bool isIPhone6Plus = false;
    bool isTabletIOS = false;
};

// What fitting reads of the platform.
struct ScreenFacts {
    int stageWidth = 0;   // window pixels
    int stageHeight = 0;
    double resolutionX = 0;  // screen resolution
    double resolutionY = 0;
    double dpi = 72;
    double contentWidth = 0;  // the stage's content size
    double contentHeight = 0;
};

// The root sprite's placement, read and written by fitting.
struct RootPlacement {
    double scaleX = 1;
    double scaleY = 1;
    double x = 0;
    double y = 0;
    platform::Rectangle scrollRect;
};

// Fits the logical screen to the physical one: picks SCALE and IMG_BASE, runs one
// of the six algorithms on the root and sets its scroll rectangle. Traces as it goes.
// `settings` ends with the logical size (fit1/fit2 may be swapped on wide screens).
void fitScreen(bool fullScreen, const ScreenFacts& facts, ScreenSettings& settings, RootPlacement& root,
               EngineScreen& engine);

}  // namespace tessark
