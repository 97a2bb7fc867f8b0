#pragma once
#include <string>

namespace platform {
class Stage;
}

namespace tessark {

// The running game. Its class-level state lives here from the start, so the
// data readers, graphics and input can read the scale, screen size and mode
// before the engine object itself exists.
class Engine {
public:
    static inline Engine* engine = nullptr;

    static inline double SCALE = 1.0;
    static inline std::string IMG_BASE = "";
    static inline std::string DOODAD = "";
    static inline const std::string INTERNAL_SHIFT = "iSHIFT";
    static inline const std::string INTERNAL_CTRL = "iCTRL";
    static inline bool NO_PHYSICS = false;
    static inline bool DEBUG_DRAW = false;
    static inline bool isStandardIOS = false;
    static inline bool isExtendedIOS = false;
    static inline bool isIPhone6 = false;
    static inline bool isIPhone6Plus = false;
    static inline bool isTabletIOS = false;
    static inline bool landscape = false;
    static inline bool paused = false;
    static inline bool started = false;
    static inline double physicsScale = 10.0;
    static inline double elapsedTime = 0;
    static inline int paddingTop = 0;
    static inline int paddingLeft = 0;
    static inline int paddingBottom = 0;
    static inline int paddingRight = 0;
    static inline double timeScale = 1.0;
    static inline bool debug = false;
    static inline bool debugDraw = false;
    static constexpr int ITERATIONS = 3;
    static constexpr int STEP_SIZE = 10;
    static constexpr int MS_PER_SEC = 1000;
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
    static inline int screenWidthHalf = 0;
    static inline int screenHeightHalf = 0;
    static inline int sceneWidth = 0;
    static inline int sceneHeight = 0;
    static inline double cameraX = 0;
    static inline double cameraY = 0;
    static inline double screenScaleX = 0;
    static inline double screenScaleY = 0;
    static inline int screenOffsetX = 0;
    static inline int screenOffsetY = 0;
    static inline platform::Stage* stage = nullptr;

    // Back to the start values (tests).
    static void resetStatics();

    static double toPhysicalUnits(double pixels) { return pixels / physicsScale; }
    static double toPixelUnits(double units) { return units * physicsScale; }
};

}  // namespace tessark
