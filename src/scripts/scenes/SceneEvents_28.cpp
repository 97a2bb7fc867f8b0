#include "scripts/scenes/SceneEvents_28.h"

namespace scripts {

using tessark::behavior::TimedTask;

TESSARK_SCRIPT_TABLE(SceneEvents_28, "scripts.SceneEvents_28", table) {}

// A switch asked for while a transition runs is ignored by the engine, so the title is entered once.
void SceneEvents_28::goToTitle() { switchScene(TITLE_SCENE, createFadeOut(FADE_SECONDS, 0), createFadeIn(FADE_SECONDS, 0)); }

void SceneEvents_28::init() {
    auto self = std::static_pointer_cast<SceneEvents_28>(shared_from_this());
    runLater(WAIT_MS, [self](TimedTask&) { self->goToTitle(); });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (!self->enabled()) return;
        if (isMousePressed()) self->goToTitle();
    });
}

}  // namespace scripts
