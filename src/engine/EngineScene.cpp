// Scene loading and clean-up, sound channels.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/TimedTask.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/models/Actor.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/Sound.h"
#include "engine/models/SoundChannel.h"
#include "engine/behavior/Script.h"
#include "engine/models/actor/Group.h"
#include "engine/models/scene/DeferredActor.h"
#include "engine/utils/Utils.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "runtime/Trace.h"

namespace tessark {

using models::GameModel;
using runtime::trace;
using utils::Utils;

using models::Actor;

// The scene model's map of scenes comes with the scene readers.
void Engine::loadSceneModels() {}

// One channel per Script::CHANNELS slot, rebuilt from scratch; the static Sound hook then stops
// every channel whose current source is the given sound, and it reaches this engine's channels
// through the captured pointer.
void Engine::makeChannels() {
    channels.clear();
    for (int i = 0; i < behavior::Script::CHANNELS; ++i) channels.push_back(std::make_shared<models::SoundChannel>(this, i));
    models::Sound::stopChannelsPlaying = [this](const std::shared_ptr<platform::Sound>& src) {
        for (const auto& ch : channels)
            if (ch && ch->currentSource == src) ch->stopSound();
    };
}

void Engine::soundFinished(int channelNum) {
    // Both lists are looked up before either runs.
    auto byChannel = soundListeners.channels.find(channelNum);
    // A clip is looked up only for an in-range index that has a channel; otherwise only the
    // channel listeners can run.
    const void* clip = nullptr;
    if (channelNum >= 0 && channelNum < int(channels.size()) && channels[std::size_t(channelNum)])
        clip = channels[std::size_t(channelNum)]->currentClip.get();
    auto bySound = clip ? soundListeners.sounds.find(clip) : nullptr;
    if (byChannel) byChannel->invoke();
    if (bySound) bySound->invoke();
}

// Tears the scene down in order: display children, behaviours and camera first, then pooled actors
// not yet destroyed, then each actor left in allActors, and only after that every table.
void Engine::cleanup() {
    if (master) Utils::removeAllChildren(master.get());
    if (hudLayer) Utils::removeAllChildren(hudLayer.get());
    if (behaviors) behaviors->destroy();
    for (auto& e : actorsPerLayer)
        if (e.value) Utils::removeAllChildren(e.value.get());
    if (camera) camera->destroy();
    camera = nullptr;
    for (auto& e : actorsOfType) e.value.clear();
    for (auto& e : recycledActorsOfType)
        for (auto& a : e.value)
            if (a && !a->destroyed) a->destroy();
    for (auto& e : recycledActorsOfType) e.value.clear();
    // Slots are walked by index, and empty ones are skipped.
    for (std::size_t i = 0; i < allActors.slotCount(); ++i)
        if (ActorRef a = allActors.slot(i)) a->destroy();
    allActors.clear();
    actorsOfType.clear();
    recycledActorsOfType.clear();
    hudActors.clear();
    layers.clear();
    layersByName.clear();
    interactiveLayers.clear();
    backgroundLayers.clear();
    actorsPerLayer.clear();
    layersToDraw.clear();
    dynamicTiles.clear();
    animatedTiles.clear();
    regions.clear();
    terrainRegions.clear();
    joints.clear();
    groups.clear();
    reverseGroups.clear();
    scene = nullptr;
    tasks.clear();
    // A null pair map turns off the pair gate until loadScene makes a new one.
    collisionPairs.reset();
    disableCollisionList.clear();
    resetSceneListeners();
    clearLastCreated();
    Input::update();
    world = nullptr;
}

void Engine::loadScene(int sceneID) {
    // A fresh, empty pair map turns the collision pair gate back on for the new scene, and the
    // padding starts again at zero.
    collisionPairs = std::make_unique<std::unordered_map<int, std::vector<int>>>();
    paddingLeft = paddingTop = paddingRight = paddingBottom = 0;
    tasks.clear();
    scene = findScene(sceneID);
    // An unknown scene ID is traced and stops the frame handler, leaving the scene null.
    if (!scene) {
        trace("Could not load scene: " + std::to_string(sceneID));
        stopFrameHandler();
        return;
    }
}

void Engine::stopFrameHandler() {
    // The flag is cleared even when there is no stage or listener to remove.
    frameHandlerActive = false;
    if (stage && frameListener_) stage->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
}

std::shared_ptr<models::Scene> Engine::findScene(int) { return nullptr; }

void Engine::clearLastCreated() {}

void Engine::setColorBackground(const runtime::Value&) {}
void Engine::initLayers() {}
void Engine::loadTerrain() { initLayers(); }
void Engine::loadJoints() {}
void Engine::loadTerrainRegions() { terrainRegions.clear(); }
void Engine::loadRegions() { regions.clear(); }
void Engine::loadCamera() {}
void Engine::loadActors() { actorsToCreate.clear(); }

void Engine::loadDeferredActors() {
    std::vector<std::shared_ptr<models::scene::DeferredActor>> list;
    // Swapping the queue out first means actors queued while these are being created wait for the
    // scene after, instead of growing the list being walked.
    list.swap(actorsToCreateInNextScene);
    for (const auto& d : list)
        if (d) createActorOfType(d->type, d->x, d->y, d->layer);
}

void Engine::initActorScripts() {
    // The size is read on each pass, so actors appended to the list during initScripts also get
    // their scripts started before the list is cleared.
    for (std::size_t i = 0; i < actorsToCreate.size(); ++i) {
        ActorRef a = actorsToCreate[i];
        if (a) a->initScripts();
    }
    actorsToCreate.clear();
}

}  // namespace tessark
