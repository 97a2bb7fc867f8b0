#include "engine/Engine.h"

namespace tessark {

void Engine::resetStatics() {
    engine = nullptr;
    SCALE = 1.0;
    IMG_BASE.clear();
    DOODAD.clear();
    NO_PHYSICS = DEBUG_DRAW = false;
    isStandardIOS = isExtendedIOS = isIPhone6 = isIPhone6Plus = isTabletIOS = false;
    landscape = paused = started = false;
    physicsScale = 10.0;
    elapsedTime = 0;
    paddingTop = paddingLeft = paddingBottom = paddingRight = 0;
    timeScale = 1.0;
    debug = debugDraw = false;
    screenWidth = screenHeight = screenWidthHalf = screenHeightHalf = 0;
    sceneWidth = sceneHeight = 0;
    cameraX = cameraY = 0;
    screenScaleX = screenScaleY = 0;
    screenOffsetX = screenOffsetY = 0;
    stage = nullptr;
}

}  // namespace tessark
