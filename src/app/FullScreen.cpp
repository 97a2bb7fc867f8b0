/*
 * Implements the full-screen switch that start-up hands the engine. toggleFullscreen moves the
 * stage between normal and interactive full screen and resets or refits the root sprite. It then
 * copies the root's placement into the engine's screen statics, right-aligns the stats overlay and
 * arms or disarms Escape through the hooks. fullScreenKeyDown and adoptStartupFullScreen route a
 * key press and the start-up display state into the same flag and hooks.
 */
#include "app/FullScreen.h"

#include "engine/core/Engine.h"
#include "platform/Capabilities.h"
#include "scripts/MyAssets.h"

namespace tessark {

bool isInFullScreen(const platform::Stage& stage) {
    return stage.displayState() == platform::StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

namespace {
// Engine's screen scale and offset statics mirror the root after each switch; the offsets are
// truncated to int.
void recordPlacement(const Universal& root) {
    Engine::screenScaleX = root.scaleX;
    Engine::screenScaleY = root.scaleY;
    Engine::screenOffsetX = int(root.x);
    Engine::screenOffsetY = int(root.y);
}
}  // namespace

void toggleFullscreen(bool& isFullScreen, Universal& root, platform::Stage& stage, std::optional<bool> leave,
                      const FullScreenHooks& hooks) {
    // leave=true forces the leaving branch whatever the flag says; leave=false or no value just
    // toggles.
    if (leave && *leave) isFullScreen = true;
    if (isFullScreen) {
        isFullScreen = false;
        stage.setDisplayState(platform::StageDisplayState::NORMAL);
        // Leaving undoes any fitting: the root goes back to scale 1 at the origin.
        root.scaleX = root.scaleY = 1;
        root.x = root.y = 0;
        recordPlacement(root);
        if (hooks.stats) {
            // In a window the overlay sits at the right edge of the logical stage times gameScale,
            // e.g. 1024 * 1.0 minus its width.
            hooks.stats->x = int(scripts::MyAssets::stageWidth * scripts::MyAssets::gameScale) - hooks.stats->width();
            hooks.stats->y = 0;
        }
        if (hooks.unsubscribeKeyDown) hooks.unsubscribeKeyDown();
    } else {
        isFullScreen = true;
        stage.setDisplayState(platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);
        // Entering refits through the root's own initScreen, which also rewrites Engine::SCALE,
        // IMG_BASE and the device flags.
        root.initScreen(true);
        recordPlacement(root);
        if (hooks.stats) {
            // In full screen the overlay is aligned to the screen's horizontal resolution instead.
            hooks.stats->x = int(platform::Capabilities::screenResolutionX()) - hooks.stats->width();
            hooks.stats->y = 0;
        }
        if (hooks.subscribeKeyDown) hooks.subscribeKeyDown();
    }
    // Runs after either branch, once the new placement is recorded.
    if (hooks.resetShaders) hooks.resetShaders();
}

void fullScreenKeyDown(int keyCode, bool& isFullScreen, Universal& root, platform::Stage& stage,
                       const FullScreenHooks& hooks) {
    // Passes leave=true, so Escape only ever leaves full screen and never enters it.
    if (keyCode == 27) toggleFullscreen(isFullScreen, root, stage, true, hooks);
}

bool adoptStartupFullScreen(platform::Stage& stage, const FullScreenHooks& hooks) {
    bool full = isInFullScreen(stage);
    // Escape is armed only when the stage is already in full screen; the returned value becomes
    // the caller's flag.
    if (full && hooks.subscribeKeyDown) hooks.subscribeKeyDown();
    return full;
}

}  // namespace tessark
