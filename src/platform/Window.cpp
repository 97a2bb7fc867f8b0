#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/BitmapData.h"
#include "platform/GL.h"
#include "runtime/Clock.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// The system's D-Bus library, opened by the video system, keeps one buffer until exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {
// The GL driver keeps its option tables in its own globals and is unloaded when the context
// goes; the leak check at exit then sees them as lost. Keeping every library loaded until
// exit lets the check find them where they are still held.
void keepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
}  // namespace
#else
namespace {
void keepLoadedLibraries() {}
}  // namespace
#endif

namespace platform {

int64_t SystemTime::milliseconds() { return runtime::Clock::now(); }

void SystemTime::waitUntil(int64_t until) {
    int64_t now = milliseconds();
    if (until > now) SDL_Delay(uint32_t(until - now));
}

Window::Window(const WindowConfig& config, TimeSource* time) : config_(config) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw runtime::TextError(std::string("Could not start the video system: ") + SDL_GetError());
    uint32_t flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.useGL) {
        flags |= SDL_WINDOW_OPENGL;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    }
    // The renderer hides covered fragments with depth: 24 bits where the system has them,
    // else 16 (fewer quads a frame get the depth pass).
    for (int depthBits : {24, 16}) {
        if (config.useGL) SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width, config.height, flags);
        if (!window_) continue;
        if (!config.useGL) break;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (depthBits == 16) throw runtime::TextError("Could not create the GL context: " + why);
    }
    if (!window_) throw runtime::TextError(std::string("Could not open the window: ") + SDL_GetError());
    if (config.useGL) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        keepLoadedLibraries();
        SDL_GL_SetSwapInterval((config.flags & VSYNC) && !config.hidden ? 1 : 0);
        auto r = std::make_unique<Renderer>();
        if (!r->ok()) {
            runtime::trace("GL renderer unavailable; drawing nothing");
            renderer_ = std::make_unique<NullRenderer>();
        } else {
            glRenderer_ = r.get();
            renderer_ = std::move(r);
        }
    } else {
        renderer_ = std::make_unique<NullRenderer>();
    }
    if (time) {
        time_ = time;
    } else {
        ownTime_ = std::make_unique<SystemTime>();
        time_ = ownTime_.get();
    }
    start_ = time_->milliseconds();
    stage_ = std::make_shared<Stage>(config.width, config.height);
    stage_->frameRate = config.frameRate;
    stage_->color = config.color;
    stage_->displayStateHandler = [this](StageDisplayState s) { return applyDisplayState(s); };
    syncSize();
    if (config.fullScreen) stage_->setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
}

Window::~Window() {
    if (stage_) {
        stage_->displayStateHandler = nullptr;
        stage_->removeChildren();
    }
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

int Window::getTimer() { return int(time_->milliseconds() - start_); }

void Window::syncSize() {
    int w = 0, h = 0;
    if (context_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    else
        SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0 && (w != stage_->stageWidth || h != stage_->stageHeight)) {
        stage_->stageWidth = w;
        stage_->stageHeight = h;
        Event e(Event::RESIZE);
        stage_->dispatchEvent(e);
    }
}

StageDisplayState Window::applyDisplayState(StageDisplayState state) {
    bool full = state != StageDisplayState::NORMAL;
    // Desktop full screen reports the display's size at once, but only a window manager
    // makes the window that large; without one the GL surface kept the window's size
    // while the stage was drawn for the display. Covering the display first keeps the
    // surface and the reported size the same either way.
    SDL_Rect display;
    if (full && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        runtime::trace(std::string("Could not change the display state: ") + SDL_GetError());
    // Back in a window, the window has the game's own size again.
    if (!full) {
        SDL_SetWindowSize(window_, config_.width, config_.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_PumpEvents();
    syncSize();
    // GL takes a new surface size at a buffer swap: one blank swap lets the next frame
    // already fill the new size.
    if (context_) blankSwap();
    bool now = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!now) return StageDisplayState::NORMAL;
    return full ? state : StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

void Window::blankSwap() {
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
}

bool Window::pumpEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: running_ = false; break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Event e(Event::ACTIVATE);
                    stage_->dispatchEvent(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Event e(Event::DEACTIVATE);
                    stage_->dispatchEvent(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    syncSize();
                }
                if (eventHook_) eventHook_(ev);  // the input pump hears the pointer leave
                break;
            case SDL_MOUSEMOTION:
                stage_->mouseX = ev.motion.x;
                stage_->mouseY = ev.motion.y;
                if (eventHook_) eventHook_(ev);
                break;
            default:
                if (eventHook_) eventHook_(ev);
                break;
        }
    }
    return running_;
}

void Window::frame() {
    pumpEvents();
    Event e(Event::ENTER_FRAME);
    stage_->dispatchEvent(e);
    renderer_->renderFrame(*stage_, stage_->stageWidth, stage_->stageHeight);
    if (context_) SDL_GL_SwapWindow(window_);
    ++frames_;
}

void Window::run() {
    double period = config_.frameRate > 0 ? 1000.0 / config_.frameRate : 1000.0 / 65.0;
    double next = double(time_->milliseconds());
    while (running_) {
        frame();
        next += period;
        double now = double(time_->milliseconds());
        if (now - next > period * 4) next = now;  // fell far behind: do not race to catch up
        time_->waitUntil(int64_t(std::ceil(next)));
    }
}

std::shared_ptr<BitmapData> Window::screenshot() {
    if (!glRenderer_) return std::make_shared<BitmapData>(0, 0, false, 0);
    return glRenderer_->screenshot(stage_->stageWidth, stage_->stageHeight);
}

}  // namespace platform
