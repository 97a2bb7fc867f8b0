#include "scripts/scenes/SceneEvents_28.h"

#include "engine/Input.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/FadeOutTransition.h"

namespace scripts {

using tessark::behavior::TimedTask;

TESSARK_SCRIPT_TABLE(SceneEvents_28, "scripts.SceneEvents_28", table) {}

void SceneEvents_28::goToTitle() {
    using namespace tessark::graphics::transitions;
    engine->switchScene(TITLE_SCENE, std::make_shared<FadeOutTransition>(1, 0), std::make_shared<FadeInTransition>(1, 0));
}

void SceneEvents_28::init() {
    auto self = std::static_pointer_cast<SceneEvents_28>(shared_from_this());
    runLater(WAIT_MS, [self](TimedTask&) { self->goToTitle(); });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (!self->enabled()) return;
        if (tessark::Input::mousePressed) self->goToTitle();
    });
}

}  // namespace scripts
