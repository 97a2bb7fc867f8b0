/*
 * Runs the title screen. It loads the save and ignores the result. Each enabled frame it draws two
 * lines in font 977 at y 625: the credits from x 5 and the version from x 950.
 */
#include "scripts/scenes/SceneEvents_26.h"

#include "engine/graphics/G.h"
#include "engine/models/Font.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_26, "scripts.SceneEvents_26", table) {}

void SceneEvents_26::init() {
    loadGame(SAVE_NAME, [](bool) {});
    auto self = std::static_pointer_cast<SceneEvents_26>(shared_from_this());
    addWhenDrawingListener(nullptr, [self](tessark::graphics::G* g, double, double, auto&) {
        if (!self->enabled() || !g) return;
        g->setFont(self->getFont(FONT_ID));
        g->drawString(CREDITS, 5, 625);
        g->drawString(VERSION, 950, 625);
    });
}

}  // namespace scripts
