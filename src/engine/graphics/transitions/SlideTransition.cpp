/*
 * Slides a frozen picture of the scene off the screen while the live scene follows it in. The
 * constructor picks the start and end offsets, and start snapshots the scene into oldBitmap, puts
 * a full-screen shape on the transition layer and tweens both matrices. Each frame, draw repaints
 * that shape from the two bitmaps.
 */
#include "engine/graphics/transitions/SlideTransition.h"

#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "runtime/Trace.h"

namespace tessark::graphics::transitions {

SlideTransition::SlideTransition(std::shared_ptr<platform::DisplayObject> scene, double d, const std::string& dir)
    : Transition(d), sceneSpr(std::move(scene)) {
    const double w = screenW(), h = screenH();
    // With h = 480 and SLIDE_UP, the new scene starts at ty = -480 and the old picture ends at ty
    // = 480.
    if (dir == SLIDE_UP) {
        newSceneMatrix.ty = -h;
        ty = h;
    } else if (dir == SLIDE_DOWN) {
        newSceneMatrix.ty = h;
        ty = -h;
    } else if (dir == SLIDE_LEFT) {
        newSceneMatrix.tx = -w;
        tx = w;
    } else if (dir == SLIDE_RIGHT) {
        newSceneMatrix.tx = w;
        tx = -w;
    } else {
        runtime::trace("Invalid slide direction: " + dir);
        // An unknown direction leaves both matrices still and marks the transition done at once.
        complete = true;
    }
}

void SlideTransition::start() {
    active = true;
    oldBitmap = screenBitmap();
    if (sceneSpr) oldBitmap->draw(*sceneSpr);
    newBitmap = screenBitmap();
    drawBitmap = screenBitmap();
    hide(rect);
    rect = std::make_shared<platform::Shape>();
    graphics = &rect->graphics;
    graphics->beginBitmapFill(oldBitmap);
    graphics->drawRect(0, 0, screenW(), screenH());
    graphics->endFill();
    show(rect);
    tweenTo({{0, &oldSceneMatrix.tx, tx}, {1, &oldSceneMatrix.ty, ty}});
    tweenTo({{2, &newSceneMatrix.tx, 0}, {3, &newSceneMatrix.ty, 0}});
}

void SlideTransition::draw(G*) {
    // A draw before start, or after cleanup has dropped the shape, does nothing.
    if (!rect) return;
    graphics->clear();
    if (sceneSpr) newBitmap->draw(*sceneSpr);
    drawBitmap->draw(*newBitmap, &newSceneMatrix);
    drawBitmap->draw(*oldBitmap, &oldSceneMatrix);
    graphics->beginBitmapFill(drawBitmap);
    graphics->drawRect(0, 0, screenW(), screenH());
    graphics->endFill();
}

void SlideTransition::cleanup() {
    sceneSpr.reset();
    graphics = nullptr;
    hide(rect);
}

}  // namespace tessark::graphics::transitions
