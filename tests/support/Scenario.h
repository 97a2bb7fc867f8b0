#pragma once
// A headless engine on the manual clock over a content folder: step it N logic
// steps and read back what happened.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"

namespace platform {
class Sprite;
}

namespace testsupport {

// One actor the engine made or revived from its pool, as it entered the scene.
struct Creation {
    int actorID = 0;
    int typeID = 0;
    double x = 0;
    double y = 0;
    int layerID = 0;
    bool revived = false;
};

// One sound a channel was asked to start.
struct PlayedSound {
    int channel = 0;
    int soundID = 0;
    bool loop = false;
};

struct DrawnString {
    std::string text;
    double x = 0;
    double y = 0;
};

class Scenario : private tessark::EngineWatcher {
public:
    // content: a folder under tests/fixtures ("behavior"), or an absolute path.
    explicit Scenario(const std::string& content, tessark::Engine::Settings settings = {});
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Every class-level state back to its start value (also done by the constructor and destructor).
    static void resetAll();

    tessark::Engine& engine() { return *engine_; }
    // The display object the engine draws into (to show it in a window).
    const std::shared_ptr<platform::Sprite>& root() const { return root_; }
    runtime::ManualClock& clock() { return clock_; }

    // Runs n logic steps of 10 ms (one frame each), recording after every frame.
    void step(int n = 1);
    // Logic steps run so far.
    int steps() const { return steps_; }
    // Switches at once (no leave transition, a 10 ms enter) and steps until the scene runs;
    // whether it does.
    bool switchNow(int sceneID);

    // What happened, in order. Creations and sounds are noted by the engine as they
    // happen (also inside a step, and during scene loads).
    std::vector<Creation> creations;
    std::vector<PlayedSound> sounds;
    std::vector<int> switches;  // IDs of the scenes entered after the first
    std::vector<DrawnString> drawn;
    std::vector<std::string> traces() const;
    bool traced(const std::string& line) const;
    void clearTraces() { traces_.clear(); }

    // Folder that save stores are written to for this scenario.
    const std::string& saveFolder() const { return saveFolder_; }

private:
    void record();
    void actorCreated(tessark::models::Actor& a, bool revived) override;
    std::shared_ptr<tessark::models::SoundChannel> makeChannel(tessark::Engine* engine, int channelNum) override;

    runtime::ManualClock clock_{1000};
    std::unique_ptr<runtime::ScopedClock> scopedClock_;
    runtime::TraceCapture traces_;
    std::shared_ptr<platform::Sprite> root_;
    std::unique_ptr<tessark::Engine> engine_;
    int lastSceneID_ = -1;
    int steps_ = 0;
    std::string saveFolder_;
};

}  // namespace testsupport
