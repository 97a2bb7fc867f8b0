#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/Tween.h"
#include "runtime/Object.h"

namespace platform {
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class Graphics;
class Shape;
}  // namespace platform

namespace tessark::graphics {
class G;
}

namespace tessark::graphics::transitions {

// What transitions use of the engine: the container their pictures go on (above
// the scene and the HUD) and the scene container some of them capture.
class TransitionHost {
public:
    virtual ~TransitionHost() = default;
    virtual platform::DisplayObjectContainer* transitionLayer() = 0;
    virtual platform::DisplayObject* master() = 0;
};

// The do-nothing transition, and the base of every kind. The engine polls
// isComplete / isActive; kinds put up a picture in start and remove it in cleanup.
class Transition : public runtime::Object {
    RUNTIME_CLASS(Transition)

public:
    static inline const std::string IN = "in";
    static inline const std::string OUT = "out";
    static inline const std::string THROUGH = "through";

    // Set by the engine; without one, kinds run their state machine but show nothing.
    static inline TransitionHost* host = nullptr;
    static void resetStatics() { host = nullptr; }

    explicit Transition(double duration);
    ~Transition() override;

    bool complete = false;
    bool active = false;
    std::string direction;  // empty: none
    double duration = 0;

    virtual double getDuration() { return duration; }
    virtual void draw(G* g) { (void)g; }
    virtual void update(double elapsed) { (void)elapsed; }
    virtual bool isComplete() { return complete; }
    virtual bool isActive() { return active; }
    virtual void cleanup() {}
    virtual void deactivate() { active = false; }
    virtual void stop() { complete = true; }
    virtual void reset() { complete = false; }
    virtual void start() {}

    // Screen size in display pixels (screen size × scale).
    static double screenW();
    static double screenH();

protected:
    // One linear tween over `duration` that stops the transition at its end.
    void tweenTo(std::initializer_list<platform::TweenProperty> properties, platform::TweenSetter setter = nullptr);
    // Adds the picture to the transition layer (when there is one).
    static void show(const std::shared_ptr<platform::Shape>& picture);
    // Takes the picture off the transition layer and drops it.
    static void hide(std::shared_ptr<platform::Shape>& picture);
    // Renders the engine's scene container into the bitmap (when there is one).
    static void captureMaster(platform::BitmapData& into);
    // The whole screen in one colour.
    static void cover(platform::Graphics& graphics, unsigned color, double width, double height);
    static std::shared_ptr<platform::BitmapData> screenBitmap();
};

void registerClasses();

}  // namespace tessark::graphics::transitions
