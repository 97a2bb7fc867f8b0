#include "scripts/scenes/SceneEvents_26.h"

#include "engine/Data.h"
#include "engine/graphics/G.h"
#include "engine/models/Font.h"

namespace scripts {

namespace {
// The font resource with that id; null when there is none.
std::shared_ptr<tessark::models::Font> fontResource(int id) {
    tessark::Data* data = tessark::Data::get();
    if (!data) return nullptr;
    auto it = data->resources.find(id);
    return it == data->resources.end() ? nullptr : std::dynamic_pointer_cast<tessark::models::Font>(it->second);
}
}  // namespace

TESSARK_SCRIPT_TABLE(SceneEvents_26, "scripts.SceneEvents_26", table) {}

void SceneEvents_26::init() {
    loadGame(SAVE_NAME, [](bool) {});
    auto self = std::static_pointer_cast<SceneEvents_26>(shared_from_this());
    addWhenDrawingListener(nullptr, [self](tessark::graphics::G* g, double, double, auto&) {
        if (!self->enabled() || !g) return;
        g->setFont(fontResource(FONT_ID));
        g->drawString(CREDITS, 5, 625);
        g->drawString(VERSION, 950, 625);
    });
}

}  // namespace scripts
