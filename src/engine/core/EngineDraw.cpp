// The drawing pass, screen shaders, and the once-per-frame upkeep helpers.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/graphics/FramePlayer.h"
#include "engine/graphics/G.h"
#include "engine/graphics/StatsOverlay.h"
#include "engine/graphics/shaders/PostProcess.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/models/actor/Actor.h"
#include "engine/utils/Utils.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark {

using runtime::trace;
using utils::Utils;

using models::Actor;

namespace {
// Puts the shared drawing state back to its defaults before each listener draws, so one listener's
// style does not leak into the next.
void resetStyle(graphics::G& g) {
    g.alpha = 1.0;
    g.strokeSize = 0;
    g.fillColor = 0;
    g.strokeColor = 0;
    g.font = g.defaultFont;
}
}  // namespace

void Engine::draw() {
    clearOverlays();
    // Drops HUD entries whose ID no longer maps to the same live, unrecycled actor.
    if (!hudActors.empty())
        hudActors.erase(std::remove_if(hudActors.begin(), hudActors.end(),
                                       [this](const std::pair<int, Actor*>& e) {
                                           Actor* a = allActors.get(e.first);
                                           // An actor that left the table is gone for good.
                                           return !a || a != e.second || a->dead || a->recycled;
                                       }),
                        hudActors.end());
    if (!allActors.empty()) {
        for (std::size_t i = 0; i < allActors.slotCount(); ++i) {
            ActorRef a = allActors.slot(i);
            // Only actors that have drawing listeners and that prepareActorDrawing accepts are
            // drawn.
            if (!a || a->whenDrawingListeners.length() <= 0) continue;
            if (!prepareActorDrawing(*a)) continue;
            g->drawActor = true;
            g->actor = a.get();
            if (a->smoothMove) {
                // Example: drawX 100, cacheWidth 33, offset 0, scaleX 2 gives (100 - 16) * 2 =
                // 168.
                g->x = (a->drawX - runtime::floorToInt(a->cacheWidth * 0.5) - a->currOffset.x) * g->scaleX;
                g->y = (a->drawY - runtime::floorToInt(a->cacheHeight * 0.5) - a->currOffset.y) * g->scaleY;
            } else {
                g->x = a->colX * g->scaleX;
                g->y = a->colY * g->scaleY;
            }
            resetStyle(*g);
            a->whenDrawingListeners.invoke(g.get(), 0, 0);
        }
    }
    drawTileLayers();
    // Reset each frame after the tile layers are drawn.
    tileUpdated = false;
    // Scene-level drawing listeners draw into the transition layers, which are cleared each frame
    // and have no actor.
    g->graphics = &transitionLayer->graphics;
    g->canvas = transitionBitmapLayer.get();
    g->drawActor = false;
    g->actor = nullptr;
    g->x = 0;
    g->y = 0;
    transitionLayer->graphics.clear();
    transitionBitmapLayer->graphics.clear();
    resetStyle(*g);
    whenDrawingListeners.invoke(g.get(), 0, 0);
    // An active leaving transition takes precedence over an entering one.
    if (leave && leave->isActive())
        leave->draw(nullptr);
    else if (enter && enter->isActive())
        enter->draw(nullptr);
    if (!shaders.empty()) shaders.front()->capture();
    keepStatsOnTop();
}

// The overlay stays the stage's last child, drawn over whatever joined the stage after it.
void Engine::keepStatsOnTop() {
    // Only acts when the overlay is a direct child of the stage.
    if (!stats || !stage || stats->parent() != stage) return;
    int top = stage->numChildren() - 1;
    if (stage->getChildAt(top) != stats.get()) stage->setChildIndex(stats.get(), top);
}

void Engine::updateAnimationBitmap(Actor& a) {
    if (a.currAnimationAsAnim && a.currAnimationAsAnim->needsBitmapUpdate()) a.currAnimationAsAnim->updateBitmap();
}

void Engine::updateTileCamera() {
    int tx = 0, ty = 0;
    if (!sceneTileSize(tx, ty)) return;
    // Camera position becomes tile indices. With 32-pixel tiles, SCALE 1 and cameraX 70, the index
    // is 2, so cameraMoved is true only when the tile changes.
    tx = runtime::truncToInt(cameraX / (tx * SCALE));
    ty = runtime::truncToInt(cameraY / (ty * SCALE));
    cameraMoved = tx != cameraOldX || ty != cameraOldY;
    cameraOldX = tx;
    cameraOldY = ty;
}

void Engine::addShader(const std::shared_ptr<graphics::shaders::PostProcess>& pass, bool addToDisplayTree) {
    if (!pass) return;
    // A new final pass (renderTo 0) clears all existing shaders if one of them is also a final
    // pass.
    if (!shaders.empty() && pass->renderTo == 0) {
        bool finalPass = std::any_of(shaders.begin(), shaders.end(), [](const auto& s) { return s && s->renderTo == 0; });
        if (finalPass) {
            trace("Enabling a shader over an existing shader. Clearing existing shader first.");
            clearShaders();
        }
    }
    if (addToDisplayTree) shaderLayer->addChild(pass);
    shaders.push_back(pass);
}

void Engine::clearShaders() {
    Utils::removeAllChildren(shaderLayer.get());
    shaders.clear();
}

void Engine::resetShaders() {
    for (std::size_t i = 0; i < shaders.size(); ++i)
        if (shaders[i]) shaders[i]->rebuild();
}

void Engine::toggleShadersForHUD() {
    // Swaps the two layers only when both are direct children of root.
    if (shaderLayer && hudLayer && root && shaderLayer->parent() == root.get() && hudLayer->parent() == root.get())
        root->swapChildren(shaderLayer.get(), hudLayer.get());
}

}  // namespace tessark
