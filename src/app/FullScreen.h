#pragma once
#include <functional>
#include <optional>

#include "app/Universal.h"
#include "engine/core/FullScreenSwitch.h"
#include "platform/Stage.h"

namespace tessark {

// The full-screen switch that start-up hands the engine, and its parts.

// True while the stage really is in full screen.
bool isInFullScreen(const platform::Stage& stage);

// Leaves full screen when `isFullScreen` (or `leave` is true), else enters it and fits again.
void toggleFullscreen(bool& isFullScreen, Universal& root, platform::Stage& stage, std::optional<bool> leave,
                      const FullScreenHooks& hooks);

// Escape (27) leaves full screen; other keys do nothing.
void fullScreenKeyDown(int keyCode, bool& isFullScreen, Universal& root, platform::Stage& stage,
                       const FullScreenHooks& hooks);

// For the engine's construction: the flag follows the real display state, and when
// start-up has already entered full screen, Escape is armed so it can leave.
bool adoptStartupFullScreen(platform::Stage& stage, const FullScreenHooks& hooks);

}  // namespace tessark
