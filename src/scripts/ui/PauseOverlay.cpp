#include "scripts/ui/PauseOverlay.h"

#include "scripts/ui/ContinueButton.h"

namespace scripts::ui {

using runtime::Value;

TESSARK_SCRIPT_TABLE(ActorEvents_1029, "scripts.ActorEvents_1029", table) { (void)table; }

void ActorEvents_1029::init() {
    setGameAttribute("Xsp", Value(0));
    engine->pause();
    // The engine does not pause during a scene transition: no pause, no overlay.
    if (!engine->isPaused()) {
        recycleActor(actor);
        return;
    }
    auto self = std::static_pointer_cast<ActorEvents_1029>(shared_from_this());
    addPauseListener([self](bool paused, auto&) {
        if (!paused) self->recycleActor(self->actor);
    });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->step();
    });
}

// Both released in one step: resume, then leave.
void ActorEvents_1029::step() {
    if (isKeyReleased("action2")) {
        engine->unpause();
        recycleActor(actor);
    }
    if (isKeyReleased("action1")) {
        engine->unpause();
        switchToMenu(*this);
        recycleActor(actor);
    }
}

}  // namespace scripts::ui
