/*
 * Runs the engine headless on a manual clock and captures what it does. The constructor resets all
 * class-level state, points assets and save files at per-scenario folders, and registers itself as
 * the engine's watcher, so actor creations and new sound channels come back through actorCreated
 * and makeChannel. Each step advances the clock by one step size, calls onUpdate once, then record
 * notes any scene change into switches. Sounds go through RecordingChannel and drawn strings
 * through RecordingG, both appending to the scenario's public vectors; the destructor therefore
 * destroys the engine first, before the clock and folders go.
 */
#include "Scenario.h"

#include <atomic>
#include <filesystem>

#include "engine/behavior/Script.h"
#include "engine/data/Data.h"
#include "engine/graphics/G.h"
#include "engine/graphics/shaders/ShaderHost.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/io/AssetSource.h"
#include "engine/models/GameModel.h"
#include "engine/models/Scene.h"
#include "engine/models/Sound.h"
#include "engine/models/SoundChannel.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/Collision.h"
#include "platform/SharedObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "runtime/Random.h"

#include <unistd.h>

namespace testsupport {

using tessark::Engine;

namespace {

// The drawing surface, noting every string drawn.
class RecordingG : public tessark::graphics::G {
public:
    // Holds a reference to the scenario's drawn vector, which must outlive this surface.
    explicit RecordingG(std::vector<DrawnString>& out) : out_(out) {}
    void drawString(std::string_view text, double x, double y) override {
        out_.push_back({std::string(text), x, y});
        // Still forwards to the base, so recording does not change what gets drawn.
        G::drawString(text, x, y);
    }

private:
    std::vector<DrawnString>& out_;
};

// A sound channel noting every sound it is asked to start.
class RecordingChannel : public tessark::models::SoundChannel {
public:
    RecordingChannel(Engine* engine, int n, std::vector<PlayedSound>& out) : SoundChannel(engine, n), out_(out) {}
    std::shared_ptr<platform::SoundChannel> playSound(const std::shared_ptr<tessark::models::Sound>& clip) override {
        note(clip, false);
        return SoundChannel::playSound(clip);
    }
    std::shared_ptr<platform::SoundChannel> loopSound(const std::shared_ptr<tessark::models::Sound>& clip) override {
        // Only a loopSound call made outside looped() is noted, so a loop is listed once however
        // often it restarts.
        if (!repeating_) note(clip, true);
        return SoundChannel::loopSound(clip);
    }
    // A loop starting over is the same sound still playing.
    void looped() override {
        // repeating_ is raised only for the duration of the base looped(), so any loopSound it
        // calls while restarting is not noted again.
        repeating_ = true;
        SoundChannel::looped();
        repeating_ = false;
    }

private:
    void note(const std::shared_ptr<tessark::models::Sound>& clip, bool loop) {
        // A null clip is skipped; the channel number is the base channel's own channelNum.
        if (clip) out_.push_back({channelNum, clip->ID, loop});
    }
    std::vector<PlayedSound>& out_;
    bool repeating_ = false;
};

// The process id and an atomic counter keep each scenario's saves apart, both between test
// processes running at once and between scenarios in one process.
std::string uniqueSaveFolder() {
    static std::atomic<int> counter{0};
    return std::string(ONDRIC_BUILD_DIR) + "/scenario-saves/" + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

}  // namespace

void Scenario::resetAll() {
    Engine::resetStatics();
    tessark::Input::resetStatics();
    tessark::Data::resetStatics();
    tessark::models::GameModel::resetStatics();
    tessark::models::actor::Animation::resetStatics();
    tessark::models::actor::Collision::resetStatics();
    tessark::models::Actor::resetStatics();
    tessark::graphics::transitions::Transition::resetStatics();
    tessark::graphics::shaders::ShaderHost::resetStatics();
    tessark::behavior::Script::resetStatics();
    platform::Actuate::resetStatics();
    runtime::Random::resetStatics();
}

Scenario::Scenario(const std::string& content, Engine::Settings settings) {
    // Clears whatever a previous scenario left in class-level state before anything below reads
    // it.
    resetAll();
    // The image folder that screen fitting picks for the 1024 x 640 window; without it
    // every sprite would load as a placeholder.
    Engine::IMG_BASE = "1x";
    // Held in a unique_ptr so the destructor can release it after the engine is gone.
    scopedClock_ = std::make_unique<runtime::ScopedClock>(clock_);
    // A relative content name is taken under ONDRIC_FIXTURES.
    std::string folder = content.starts_with("/") ? content : std::string(ONDRIC_FIXTURES) + "/" + content;
    tessark::io::AssetSource::setCurrent(std::make_shared<tessark::io::FolderAssetSource>(folder));
    saveFolder_ = uniqueSaveFolder();
    std::filesystem::create_directories(saveFolder_);
    platform::SaveFiles::folderOverride = saveFolder_;
    if (settings.initSceneID == 28) settings.initSceneID = 0;
    root_ = std::make_shared<platform::Sprite>();
    // Set before the engine is built so creations during construction and the first scene load are
    // already recorded.
    Engine::watcher = this;
    engine_ = std::make_unique<Engine>(root_, settings);
    // Until scenes load from the content, the scenario runs an empty scene.
    if (!engine_->scene) {
        engine_->scene = std::make_shared<tessark::models::Scene>(settings.initSceneID, "Scenario");
        engine_->frameHandlerActive = true;
    }
    // Installed after construction, so strings drawn during the constructor itself are not
    // recorded.
    engine_->g = std::make_unique<RecordingG>(drawn);
    // Each 10 ms frame from here runs exactly one logic step.
    engine_->acc = Engine::STEP_SIZE;
    engine_->lastTime = double(runtime::Clock::now());
    // Starting from the current scene keeps the initial scene out of switches.
    lastSceneID_ = engine_->scene ? engine_->scene->ID : -1;
    record();
}

Scenario::~Scenario() {
    // The engine goes first, while the clock, asset source and recording vectors it uses still
    // exist.
    engine_.reset();
    tessark::io::AssetSource::setCurrent(nullptr);
    platform::SaveFiles::folderOverride.clear();
    std::error_code ec;
    // The error_code overload keeps a failing removal from throwing out of the destructor.
    std::filesystem::remove_all(saveFolder_, ec);
    scopedClock_.reset();
    resetAll();
}

bool Scenario::switchNow(int sceneID) {
    using tessark::graphics::transitions::Transition;
    // Unlike the fixtures' enter(), the enter here is a plain 10 ms Transition rather than a fade;
    // at most 20 steps are run to reach the scene.
    engine_->switchScene(sceneID, std::make_shared<Transition>(0), std::make_shared<Transition>(0.01));
    for (int i = 0; i < 20 && !(engine_->scene && engine_->scene->ID == sceneID); ++i) step();
    return engine_->scene && engine_->scene->ID == sceneID;
}

void Scenario::step(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before onUpdate, so the engine sees exactly one step size of elapsed
        // time in each call.
        clock_.advance(Engine::STEP_SIZE);
        engine_->onUpdate();
        ++steps_;
        record();
    }
}

void Scenario::record() {
    Engine& e = *engine_;
    int sceneID = e.scene ? e.scene->ID : -1;
    if (sceneID != lastSceneID_) {
        // A moment with no scene (-1) is not listed but still updates lastSceneID_, so entering
        // the same scene again after it counts as a switch.
        if (sceneID >= 0) switches.push_back(sceneID);
        lastSceneID_ = sceneID;
    }
}

void Scenario::actorCreated(tessark::models::Actor& a, bool revived) {
    // The revived flag comes from the engine; position and layer are the actor's values at the
    // moment it was noted.
    creations.push_back({a.ID, a.typeID, a.realX, a.realY, a.layerID, revived});
}

std::shared_ptr<tessark::models::SoundChannel> Scenario::makeChannel(Engine* engine, int channelNum) {
    return std::make_shared<RecordingChannel>(engine, channelNum, sounds);
}

std::vector<std::string> Scenario::traces() const {
    std::vector<std::string> out;
    // Only the text of each captured line is copied out.
    for (const auto& l : traces_.lines()) out.push_back(l.text);
    return out;
}

bool Scenario::traced(const std::string& line) const {
    for (const auto& l : traces_.lines())
        if (l.text == line) return true;
    return false;
}

}  // namespace testsupport
