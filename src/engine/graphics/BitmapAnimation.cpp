/*
 * Plays a sprite sheet by copying one grid cell at a time into a frame-sized image that the player
 * owns. Timing comes from FramePlayer. This code maps the frame index to a cell, recopies that
 * cell when marked, and draws the frame image through G.
 */
#include "engine/graphics/BitmapAnimation.h"

#include "engine/core/Engine.h"
#include "engine/graphics/G.h"
#include "engine/graphics/Smoothing.h"
#include "platform/BitmapData.h"

namespace tessark::graphics {

namespace {
// Gives the cell size along one axis, truncated: a 100-pixel-wide sheet with 3 across gives 33. A
// null sheet or a count of 0 or less gives 0.
int frameSize(const std::shared_ptr<platform::BitmapData>& sheet, bool horizontal, int count) {
    if (!sheet || count <= 0) return 0;
    return static_cast<int>((horizontal ? sheet->width() : sheet->height()) / static_cast<double>(count));
}
}  // namespace

BitmapAnimation::BitmapAnimation(std::shared_ptr<platform::BitmapData> sheet_, int numFrames_, int across_, int down_,
                                 Durations durations_, bool looping_, models::actor::Animation* model_)
    : FramePlayer(std::move(durations_), numFrames_, looping_, model_), sheet(std::move(sheet_)), across(across_),
      down(down_), frameWidth(frameSize(sheet, true, across_)), frameHeight(frameSize(sheet, false, down_)) {
    bitmapData = std::make_shared<platform::BitmapData>(frameWidth, frameHeight);
    if (sheet && across > 0 && down > 0) {
        // Offsets by half a cell, scaled, so the frame is centred on the player's position: a
        // 128-wide sheet with 4 across gives x = -16 × SCALE.
        x = -sheet->width() / (2.0 * across) * Engine::SCALE;
        y = -sheet->height() / (2.0 * down) * Engine::SCALE;
    }
    smoothing = Smoothing::antialias;
    region.setTo(0, 0, frameWidth * Engine::SCALE, frameHeight * Engine::SCALE);
    // A player with one frame or none counts as finished from the start.
    finished = numFrames <= 1;
    updateBitmap();
}

void BitmapAnimation::draw(G& g, double px, double py, double angle, double) {
    // The alpha argument is not passed on; G draws with its own alpha.
    g.drawImage(bitmapData, px, py, angle);
}

void BitmapAnimation::updateBitmap() {
    if (across > 0) {
        // Cells run in rows of across: with across 4, frame 6 is column 2, row 1.
        region.x = (frameIndex % across) * frameWidth;
        region.y = (frameIndex / across) * frameHeight;
    }
    // Cleared first so that transparent pixels of the new frame don't show the previous frame.
    bitmapData->fillRect(bitmapData->rect(), 0);
    if (sheet) bitmapData->copyPixels(*sheet, region, pt, nullptr, nullptr, true);
    needsUpdate = false;
}

void BitmapAnimation::setFrame(int frame) {
    frame = validFrame(frame);
    // Only a real change of frame marks the image for recopying.
    if (frame != frameIndex) {
        frameIndex = frame;
        needsUpdate = true;
    }
    finished = false;
    timer = 0;  // unlike the sheet player, a jump starts the frame's time again
    setSharedFrame(frame);
}

}  // namespace tessark::graphics
