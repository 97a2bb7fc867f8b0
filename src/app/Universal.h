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

    // Fitting reads the game's settings (MyAssets) and writes Engine::stage, SCALE,
    // IMG_BASE and the device flags.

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
