#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace platform {
class BitmapData;
}
namespace physics::dynamics {
class PhysFixtureDef;
}
namespace tessark::models::collision {
class Hitbox;
}

namespace tessark::models::actor {

// One animation of a sprite: a sheet image cut into equal frames, the frame
// durations, the origin, the collision shapes, and a frame timer shared by
// every actor that shows it in sync.
class Animation : public runtime::Object {
    RUNTIME_CLASS(Animation)

    using Durations = std::shared_ptr<std::vector<int>>;
    using SimpleShapes = std::map<int, std::shared_ptr<collision::Hitbox>>;
    using PhysicsShapes = std::map<int, std::shared_ptr<physics::dynamics::PhysFixtureDef>>;

    Animation(int animID, const std::string& animName, int parentID, SimpleShapes simpleShapes,
              PhysicsShapes physicsShapes, bool looping, bool sync, int imgWidth, int imgHeight, double originX,
              double originY, Durations durations, int frameCount, int framesAcross, int framesDown, int atlasID);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    int sharedFrameIndex = 0;
    double sharedTimer = 0;
    double originY;
    double originX;
    int framesDown;
    int framesAcross;
    int frameCount;
    int imgHeight;
    int imgWidth;
    std::shared_ptr<platform::BitmapData> imgData;
    Durations durations;
    bool sync;
    bool looping;
    PhysicsShapes physicsShapes;
    SimpleShapes simpleShapes;
    int parentID;
    std::string animName;
    int animID;

    // Every animation whose shared timer runs; it only grows during a run.
    static std::vector<Animation*>& allAnimations();
    static void updateAll(double elapsed);
    static void resetStatics();

    // Advances the shared timer; at most one frame per call.
    void update(double elapsed);
    void unloadGraphics();
    void loadGraphics();

    std::string assetKey() const;
    // Placeholder sheets are at most this wide, whatever a bad file says.
    static constexpr int MAX_PLACEHOLDER_WIDTH = 16384;
};

}  // namespace tessark::models::actor
