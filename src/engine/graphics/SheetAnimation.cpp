/*
 * Plays a frame sequence from a tile sheet, one tile per frame. The constructor centres the sprite
 * on its frame and paints the first frame. setFrame only marks the sprite stale. updateBitmap
 * repaints the current tile into the sprite's own graphics, with tint or blend. draw instead
 * renders the current tile straight into a G's graphics with rotation and alpha, and
 * getCurrentImage copies the frame's pixels out. draw and updateBitmap share the data array as
 * their tile record.
 */
#include "engine/graphics/SheetAnimation.h"

#include "engine/core/Engine.h"
#include "engine/graphics/G.h"
#include "engine/graphics/Smoothing.h"
#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Tilesheet.h"

namespace tessark::graphics {

// The frame count is the number of durations, or 0 when none are given.
SheetAnimation::SheetAnimation(std::shared_ptr<platform::Tilesheet> tilesheet_, Durations durations_, int frameWidth_,
                               int frameHeight_, bool looping_, models::actor::Animation* model_)
    : FramePlayer(durations_, durations_ ? static_cast<int>(durations_->size()) : 0, looping_, model_),
      frameWidth(frameWidth_), frameHeight(frameHeight_), tilesheet(std::move(tilesheet_)) {
    // Offsets by half a scaled frame so the frame's centre sits at the sprite's origin: a 32-pixel
    // frame with SCALE 2 gives x = -32.
    x = -frameWidth * 0.5 * Engine::SCALE;
    y = -frameHeight * 0.5 * Engine::SCALE;
    updateBitmap();
}

std::shared_ptr<platform::BitmapData> SheetAnimation::getCurrentImage() {
    const int w = static_cast<int>(width());
    const int h = static_cast<int>(height());
    auto image = std::make_shared<platform::BitmapData>(w > 0 ? w : 0, h > 0 ? h : 0, true, 0x00FFFFFFu);
    if (tilesheet && tilesheet->image() && framesAcross > 0) {
        // Frames run left to right, then down. With framesAcross 4, frame 6 is column 2, row 1, so
        // its source is at (2w, h).
        platform::Rectangle source(w * (frameIndex % framesAcross), h * (frameIndex / framesAcross), w, h);
        image->copyPixels(*tilesheet->image(), source, platform::Point(0, 0));
    }
    return image;
}

void SheetAnimation::draw(G& g, double px, double py, double angle, double alpha_) {
    if (!tilesheet || !g.graphics) return;
    data.resize(6);
    data[0] = px;
    data[1] = py;
    data[2] = frameIndex;
    data[3] = angle;
    data[4] = alpha_;
    // The record is x, y, tile, rotation, alpha, the order the rotation and alpha flags read.
    tilesheet->drawTiles(*g.graphics, data, Smoothing::antialias,
                         platform::Tilesheet::TILE_ROTATION + platform::Tilesheet::TILE_ALPHA);
}

void SheetAnimation::updateBitmap() {
    data.resize(6);
    data[0] = 0;
    data[1] = 0;
    data[2] = frameIndex;
    int flags = platform::Tilesheet::TILE_RGB;
    // Tinting sets the colour multipliers and takes precedence; a blend name applies only when not
    // tinting.
    if (tint) {
        data[3] = redValue;
        data[4] = greenValue;
        data[5] = blueValue;
    } else {
        data[3] = data[4] = data[5] = 1;
        if (blendName == "ADD") flags += platform::Tilesheet::TILE_BLEND_ADD;
        else if (blendName == "MULTIPLY") flags += platform::Tilesheet::TILE_BLEND_MULTIPLY;
        else if (blendName == "SCREEN") flags += platform::Tilesheet::TILE_BLEND_SCREEN;
    }
    graphics.clear();
    if (tilesheet) tilesheet->drawTiles(graphics, data, Smoothing::antialias, flags);
    needsUpdate = false;
}

void SheetAnimation::setFrame(int frame) {
    frame = validFrame(frame);
    frameIndex = frame;
    // Only marks the sprite for repainting; nothing is drawn here.
    needsUpdate = true;
    finished = false;
    setSharedFrame(frame);
}

}  // namespace tessark::graphics
