/*
 * Keeps process-wide state in one function-local static, built on first use: package info, the
 * root clip, the window, a stage without a window, and the options. create turns its arguments
 * plus the options into a window config, connects input, moves the root clip onto the window's
 * stage, calls onLoaded, then runs the loop unless options say not to. attachStage puts the clip
 * on a windowless stage instead, and resetStatics puts every field back to its default.
 */
#include "platform/Lib.h"

#include <SDL.h>

#include "platform/EventPump.h"

namespace platform {

namespace {
struct State {
    PackageInfo package;
    std::shared_ptr<MovieClip> current = std::make_shared<MovieClip>();
    std::unique_ptr<Window> window;
    std::shared_ptr<Stage> detachedStage;
    Lib::Options options;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& packageName,
                     const std::string& version) {
    state().package = {company, file, packageName, version};
}

const PackageInfo& Lib::package() { return state().package; }

void Lib::create(const std::function<void()>& onLoaded, int width, int height, double frameRate, uint32_t color,
                 int flags, const std::string& title) {
    State& s = state();
    WindowConfig cfg;
    cfg.width = width;
    cfg.height = height;
    cfg.frameRate = frameRate;
    cfg.color = color;
    cfg.flags = flags;
    cfg.title = title;
    cfg.hidden = s.options.hidden;
    cfg.useGL = s.options.useGL;
    s.window = std::make_unique<Window>(cfg, s.options.time);
    connectInputPump(*s.window);
    // The root clip leaves any earlier parent, such as a stage given to attachStage, before
    // joining this stage.
    if (s.current->parent()) s.current->parent()->removeChild(s.current.get());
    s.window->stage().addChild(s.current);
    if (onLoaded) onLoaded();
    if (s.options.runLoop) s.window->run();
}

const std::shared_ptr<MovieClip>& Lib::current() { return state().current; }

Window* Lib::window() { return state().window.get(); }

// Read through the root clip, so this follows whichever stage it was last added to.
Stage* Lib::stage() { return state().current->stage(); }

// Depends on the window alone: a clip on an attached stage still reads 0.
int Lib::getTimer() { return state().window ? state().window->getTimer() : 0; }

Lib::Options& Lib::options() { return state().options; }

void Lib::attachStage(const std::shared_ptr<Stage>& stage) {
    State& s = state();
    if (s.current->parent()) s.current->parent()->removeChild(s.current.get());
    // Holding the shared pointer keeps the windowless stage alive while the clip sits on it.
    s.detachedStage = stage;
    stage->addChild(s.current);
}

void Lib::resetStatics() {
    State& s = state();
    s.window.reset();
    s.detachedStage.reset();
    s.current = std::make_shared<MovieClip>();
    s.options = Options();
    s.package = PackageInfo();
}

}  // namespace platform
