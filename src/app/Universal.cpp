#include "app/Universal.h"

#include "platform/Capabilities.h"
#include "platform/Lib.h"

namespace tessark {

namespace {
struct Statics {
    ScreenSettings settings;
    EngineScreen engine;
    platform::Stage* stage = nullptr;
    Universal::EngineFactory factory;
    std::shared_ptr<Universal> instance;
};
Statics& statics() {
    static Statics s;
    return s;
}
}  // namespace

ScreenSettings& Universal::settings() { return statics().settings; }
EngineScreen& Universal::engineScreen() { return statics().engine; }
platform::Stage* Universal::fittedStage() { return statics().stage; }
void Universal::setEngineFactory(EngineFactory factory) { statics().factory = std::move(factory); }
const std::shared_ptr<Universal>& Universal::instance() { return statics().instance; }
void Universal::resetStatics() { statics() = Statics(); }

Universal::Universal() {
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
    if (settings().startInFullScreen && st) {
        st->setDisplayState(platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);
        initScreen(true);
        keyDownListener_ = platform::makeListener([this](platform::Event& e) { onKeyDown(e); });
        st->addEventListener("keyDown", keyDownListener_, false, 2);
    } else {
        initScreen(false);
    }
    if (statics().factory) statics().factory(*this);
}

void Universal::initScreen(bool fullScreen) {
    platform::Stage* st = get_stage();
    statics().stage = st;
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
    RootPlacement root{scaleX, scaleY, x, y, scrollRect.value_or(platform::Rectangle())};
    fitScreen(fullScreen, facts, settings(), root, engineScreen());
    scaleX = root.scaleX;
    scaleY = root.scaleY;
    x = root.x;
    y = root.y;
    scrollRect = root.scrollRect;
}

}  // namespace tessark
