/*
 * Starts the root sprite. main aligns the stage, turns off its scaling, keeps one new Universal in
 * the statics and adds it to the root clip. Once on the stage, init optionally enters full screen
 * and listens for keys, fits the screen, then runs the registered engine factory. initScreen
 * copies the root's placement, the engine's screen statics and MyAssets into plain structs, runs
 * fitScreen and writes the results back.
 */
#include "app/Universal.h"

#include "engine/core/Engine.h"
#include "platform/Capabilities.h"
#include "platform/Lib.h"
#include "scripts/MyAssets.h"

namespace tessark {

namespace {
using scripts::MyAssets;

// Factory and instance live in one function-local static, so resetStatics clears both at once.
struct Statics {
    Universal::EngineFactory factory;
    std::shared_ptr<Universal> instance;
};
Statics& statics() {
    static Statics s;
    return s;
}
}  // namespace

void Universal::setEngineFactory(EngineFactory factory) { statics().factory = std::move(factory); }
const std::shared_ptr<Universal>& Universal::instance() { return statics().instance; }
void Universal::resetStatics() { statics() = Statics(); }

Universal::Universal() {
    // The listener captures this; init removes it again, so it fires once.
    onAddedListener_ = platform::makeListener([this](platform::Event&) { init(); });
    addEventListener(platform::Event::ADDED_TO_STAGE, onAddedListener_);
}

Universal::~Universal() = default;

void Universal::main() {
    if (platform::Stage* st = platform::Lib::stage()) {
        st->align = platform::StageAlign::TOP_LEFT;
        st->scaleMode = platform::StageScaleMode::NO_SCALE;
    }
    auto u = std::make_shared<Universal>();
    statics().instance = u;
    platform::Lib::current()->addChild(u);
}

void Universal::init() {
    initServices();
    removeEventListener(platform::Event::ADDED_TO_STAGE, onAddedListener_);
    platform::Stage* st = get_stage();
    // Full screen is entered only when the game asks for it and there is a stage; without a stage
    // the window fit is used.
    if (MyAssets::startInFullScreen && st) {
        st->setDisplayState(platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);
        initScreen(true);
        keyDownListener_ = platform::makeListener([this](platform::Event& e) { onKeyDown(e); });
        st->addEventListener("keyDown", keyDownListener_, false, 2);
    } else {
        initScreen(false);
    }
    // The factory runs last, so the engine is created with the fitted statics already in place.
    if (statics().factory) statics().factory(*this);
}

void Universal::initScreen(bool fullScreen) {
    platform::Stage* st = get_stage();
    Engine::stage = st;
    ScreenFacts facts;
    if (st) {
        facts.stageWidth = st->stageWidth;
        facts.stageHeight = st->stageHeight;
        facts.contentWidth = st->width();
        facts.contentHeight = st->height();
    }
    facts.resolutionX = platform::Capabilities::screenResolutionX();
    facts.resolutionY = platform::Capabilities::screenResolutionY();
    facts.dpi = platform::Capabilities::screenDPI();
    // A root without a scroll rectangle starts from a default Rectangle.
    RootPlacement root{scaleX, scaleY, x, y, scrollRect.value_or(platform::Rectangle())};
    EngineScreen chosen{Engine::SCALE,         Engine::IMG_BASE,  Engine::isStandardIOS, Engine::isExtendedIOS,
                        Engine::isIPhone6,     Engine::isIPhone6Plus, Engine::isTabletIOS};
    ScreenSettings s{MyAssets::stageWidth,   MyAssets::stageHeight, MyAssets::startInFullScreen,
                     MyAssets::maxScale,     MyAssets::gameScale,   MyAssets::gameImageBase,
                     MyAssets::stretchToFit, MyAssets::scaleToFit1, MyAssets::scaleToFit2,
                     MyAssets::scaleToFit3,  MyAssets::landscape};
    fitScreen(fullScreen, facts, s, root, chosen);
    // Only the stage size and the two scale-to-fit flags are written back to MyAssets, the
    // settings fitScreen can change.
    MyAssets::stageWidth = s.stageWidth;
    MyAssets::stageHeight = s.stageHeight;
    MyAssets::scaleToFit1 = s.scaleToFit1;
    MyAssets::scaleToFit2 = s.scaleToFit2;
    Engine::SCALE = chosen.SCALE;
    Engine::IMG_BASE = chosen.IMG_BASE;
    Engine::isStandardIOS = chosen.isStandardIOS;
    Engine::isExtendedIOS = chosen.isExtendedIOS;
    Engine::isIPhone6 = chosen.isIPhone6;
    Engine::isIPhone6Plus = chosen.isIPhone6Plus;
    Engine::isTabletIOS = chosen.isTabletIOS;
    scaleX = root.scaleX;
    scaleY = root.scaleY;
    x = root.x;
    y = root.y;
    scrollRect = root.scrollRect;
}

}  // namespace tessark
