/*
 * Builds animations from sprite data, loads and drops their sheet images, and runs the frame
 * timers that in-sync actors share. The constructor loads the image at once when its atlas is
 * active and registers looping animations with more than one frame across in a list that lasts the
 * whole process. updateAll advances every listed animation, and the destructor takes each one out
 * again. unloadGraphics swaps the image for a blank placeholder one pixel high and drops the
 * cached asset.
 */
#include "engine/models/actor/Animation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/GameModel.h"
#include "engine/models/collision/Hitbox.h"
#include "platform/BitmapData.h"
#include "runtime/Trace.h"

namespace tessark::models::actor {

Animation::Animation(int animID, const std::string& animName, int parentID, SimpleShapes simpleShapes,
                     PhysicsShapes physicsShapes, bool looping, bool sync, int imgWidth, int imgHeight, double originX,
                     double originY, Durations durations, int frameCount, int framesAcross, int framesDown, int atlasID)
    : originY(originY),
      originX(originX),
      framesDown(framesDown),
      framesAcross(framesAcross),
      frameCount(frameCount),
      imgHeight(imgHeight),
      imgWidth(imgWidth),
      durations(durations ? std::move(durations) : std::make_shared<std::vector<int>>()),
      sync(sync),
      looping(looping),
      physicsShapes(std::move(physicsShapes)),
      simpleShapes(std::move(simpleShapes)),
      parentID(parentID),
      animName(animName),
      animID(animID) {
    Atlas* atlas = GameModel::get()->getAtlas(atlasID);
    // A missing or inactive atlas leaves imgData unset until loadGraphics is called later.
    if (atlas && atlas->active) loadGraphics();
    // Only these are advanced by updateAll; any other animation keeps its shared frame at 0.
    if (framesAcross > 1 && looping) allAnimations().push_back(this);
}

Animation::~Animation() {
    auto& all = allAnimations();
    // Removes every entry of this animation; this does nothing for one that was never registered
    // or was cleared by resetStatics.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<Animation*>& Animation::allAnimations() {
    // Never destroyed: animations owned by other statics may outlive it at exit.
    static auto* all = new std::vector<Animation*>();
    return *all;
}

// Only empties the list; the animations themselves stay alive.
void Animation::resetStatics() { allAnimations().clear(); }

void Animation::updateAll(double elapsed) {
    for (Animation* a : allAnimations()) a->update(elapsed);
}

void Animation::update(double elapsed) {
    sharedTimer += elapsed;
    if (framesAcross <= 1) return;
    const std::vector<int>& d = *durations;
    // A frame index with no duration in the list counts as 0, so that frame passes on the next
    // call.
    const double duration =
        sharedFrameIndex >= 0 && static_cast<size_t>(sharedFrameIndex) < d.size() ? d[sharedFrameIndex] : 0;
    // Strictly less: with durations {100, 100} a timer of 100 stays on frame 0, and a timer of 120
    // moves to frame 1 with 20 left over. A large elapsed still advances one frame per call, and
    // the rest carries over.
    if (duration < sharedTimer) {
        sharedTimer -= duration;
        ++sharedFrameIndex;
        // With 4 frames across, index 4 wraps to 0 when looping and otherwise stays on the last
        // frame, 3.
        if (sharedFrameIndex >= framesAcross) sharedFrameIndex = looping ? 0 : framesAcross - 1;
    }
}

// parentID 5, animID 2 gives "5-2.png"; loadGraphics caches under this key and unloadGraphics
// erases it.
std::string Animation::assetKey() const { return std::to_string(parentID) + "-" + std::to_string(animID) + ".png"; }

void Animation::loadGraphics() {
    imgData = Data::get()->getGraphicAsset(assetKey(), "assets/graphics/" + Engine::IMG_BASE + "/sprite-" +
                                                          std::to_string(parentID) + "-" + std::to_string(animID) +
                                                          ".png");
}

void Animation::unloadGraphics() {
    int width = framesAcross;
    // framesAcross 0 becomes 1 and 20000 becomes 16384, and either case leaves a trace.
    if (width < 1 || width > MAX_PLACEHOLDER_WIDTH) {
        runtime::trace("Frames across out of range: " + std::to_string(framesAcross));
        width = std::clamp(width, 1, MAX_PLACEHOLDER_WIDTH);
    }
    // The placeholder is one pixel per frame across and one pixel high.
    imgData = std::make_shared<platform::BitmapData>(width, 1, true, 0xFFFFFFFF);
    Data::get()->resourceAssets.erase(assetKey());
}

}  // namespace tessark::models::actor
