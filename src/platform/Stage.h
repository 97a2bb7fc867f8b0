#pragma once
#include <cstdint>
#include <functional>

#include "platform/DisplayObjectContainer.h"

namespace platform {

enum class StageAlign { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };
enum class StageScaleMode { NO_SCALE, SHOW_ALL, NO_BORDER, EXACT_FIT };
enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };

// The top of the display list. Size and display state follow the window; without
// a window (logic tests) they are plain values.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height) : DisplayObjectContainer(DisplayKind::Stage), stageWidth(width), stageHeight(height) {}

    int stageWidth;
    int stageHeight;
    StageAlign align = StageAlign::TOP_LEFT;
    StageScaleMode scaleMode = StageScaleMode::NO_SCALE;  // accepted; the engine fits the screen itself
    double frameRate = 65.0;
    uint32_t color = 0;
    double mouseX = 0;
    double mouseY = 0;

    StageDisplayState displayState() const { return displayState_; }
    // Asks the window for the state; the window reports back what it really got.
    void setDisplayState(StageDisplayState state);

    // Set by the window: applies a display state request and answers the state reached.
    std::function<StageDisplayState(StageDisplayState)> displayStateHandler;
    // The window's report of its real state.
    void updateDisplayState(StageDisplayState state) { displayState_ = state; }

private:
    StageDisplayState displayState_ = StageDisplayState::NORMAL;
};

}  // namespace platform
