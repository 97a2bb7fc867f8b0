#pragma once
#include <functional>
#include <memory>

#include "app/ScreenFit.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace tessark {

// The engine's root sprite. Once on the stage it enters full screen when the game
// asks for it, fits the screen and creates the engine through the registered factory.
class Universal : public platform::Sprite {
public:
    Universal();
    ~Universal() override;

    // Aligns the stage and puts a new Universal on the root clip.
    static void main();

    void init();
    void initServices() {}
    void onKeyDown(platform::Event&) {}
    void initScreen(bool fullScreen = false);
    // The stage this root fits to (DocumentClass answers the root clip's stage).
    virtual platform::Stage* get_stage() { return stage(); }

    // Settings read and engine values written by fitting (see ScreenFit.h).
    static ScreenSettings& settings();
    static EngineScreen& engineScreen();
    // The stage recorded by the last fitting (the engine's `stage`).
    static platform::Stage* fittedStage();

    // Creates the engine with this root; empty until the engine registers itself.
    using EngineFactory = std::function<void(Universal& root)>;
    static void setEngineFactory(EngineFactory factory);
    // The Universal made by main(), if any.
    static const std::shared_ptr<Universal>& instance();
    static void resetStatics();

private:
    platform::EventListener onAddedListener_;
    platform::EventListener keyDownListener_;
};

}  // namespace tessark
