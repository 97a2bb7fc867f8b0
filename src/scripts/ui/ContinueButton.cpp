#include "scripts/ui/ContinueButton.h"

#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"

namespace scripts::ui {

namespace {

constexpr int MENU_SCENE = 23;
constexpr double FADE_SECONDS = 1;
constexpr double RESTING_ALPHA = 0.75;

}  // namespace

void switchToMenu(tessark::behavior::Script& s) {
    s.switchScene(MENU_SCENE, s.createFadeOut(FADE_SECONDS), s.createFadeIn(FADE_SECONDS));
}

TESSARK_SCRIPT_TABLE(ActorEvents_1027, "scripts.ActorEvents_1027", table) { (void)table; }

void ActorEvents_1027::init() {
    actor->fadeTo(RESTING_ALPHA, 0.5, platform::Linear::easeNone);
    auto self = std::static_pointer_cast<ActorEvents_1027>(shared_from_this());
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->step();
    });
}

// A key press and a click in the same step ask twice; the engine runs one switch.
void ActorEvents_1027::step() {
    if (isKeyPressed("action1")) switchToMenu(*this);
    if (actor->isMousePressed()) switchToMenu(*this);
    if (actor->isMouseOver()) actor->fadeTo(1, 0.2, platform::Linear::easeNone);
}

}  // namespace scripts::ui
