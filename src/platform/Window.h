#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "platform/TimeSource.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class BitmapData;

struct WindowConfig {
    int width = 1024;
    int height = 640;
    double frameRate = 65.0;
    uint32_t color = 0;
    int flags = 152;  // HARDWARE | VSYNC | ALLOW_SHADERS
    std::string title = "ondric";
    bool hidden = false;   // tests and benchmarks
    bool useGL = true;     // false: no GL context, a renderer that draws nothing
    bool fullScreen = false;
};

// The one window with its GL context, stage and frame loop. Frame events
// (ENTER_FRAME), focus (ACTIVATE / DEACTIVATE) and size changes (RESIZE) are
// dispatched on the stage.
class Window {
public:
    static constexpr int HARDWARE = 8;
    static constexpr int VSYNC = 16;
    static constexpr int ALLOW_SHADERS = 128;

    // Throws runtime::TextError when no window can be opened.
    explicit Window(const WindowConfig& config, TimeSource* time = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    FrameRenderer& renderer() { return *renderer_; }
    // The GL renderer, or null without GL.
    Renderer* glRenderer() { return glRenderer_; }
    TimeSource& time() { return *time_; }
    // Whole milliseconds since the window opened.
    int getTimer();
    SDL_Window* sdlWindow() { return window_; }

    // Handles pending window events; false once the window was asked to close.
    bool pumpEvents();
    // One frame: events, the frame event, drawing, buffer swap.
    void frame();
    // Frames at the frame rate until the window closes or quit() is called.
    void run();
    void quit() { running_ = false; }
    bool running() const { return running_; }
    int frameCount() const { return frames_; }

    // The current frame as pixels (GL only; empty bitmap otherwise).
    std::shared_ptr<BitmapData> screenshot();

    // Events the window does not handle itself (keyboard, mouse buttons, gamepads…), and
    // its window events after it handled them.
    void setEventHook(std::function<void(const SDL_Event&)> hook) { eventHook_ = std::move(hook); }

private:
    StageDisplayState applyDisplayState(StageDisplayState state);
    void syncSize();
    // Shows a black frame so GL takes the window's new size.
    void blankSwap();

    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<FrameRenderer> renderer_;
    Renderer* glRenderer_ = nullptr;
    std::unique_ptr<TimeSource> ownTime_;
    TimeSource* time_ = nullptr;
    int64_t start_ = 0;
    bool running_ = true;
    int frames_ = 0;
    std::function<void(const SDL_Event&)> eventHook_;
};

}  // namespace platform
