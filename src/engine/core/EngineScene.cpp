// Scene loading and clean-up, sound channels.
#include <algorithm>
#include <cmath>

#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/Script.h"
#include "engine/behavior/TimedTask.h"
#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/io/XmlReader.h"
#include "engine/models/BodyParts.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/Scene.h"
#include "engine/models/Sound.h"
#include "engine/models/SoundChannel.h"
#include "engine/models/Terrain.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Group.h"
#include "engine/models/background/Background.h"
#include "engine/models/background/BackgroundLayer.h"
#include "engine/models/scene/ActorInstance.h"
#include "engine/models/scene/DeferredActor.h"
#include "engine/models/scene/Layer.h"
#include "engine/models/scene/RegionDef.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/Wireframe.h"
#include "engine/models/scene/layers/RegularLayer.h"
#include "engine/utils/Utils.h"
#include "physics/common/PhysDebugDraw.h"
#include "physics/dynamics/PhysWorld.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "runtime/TextError.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark {

using models::Actor;
using models::GameModel;
using models::scene::Layer;
using models::scene::layers::RegularLayer;
using runtime::trace;
using utils::Utils;

// The scene list, read once at start-up.
void Engine::loadSceneModels() {
    // The list is emptied first, so missing data or a missing scene list leaves no scenes.
    // findScene then finds none.
    scenes_.clear();
    Data* data = Data::instance.get();
    if (data && data->sceneListXML) scenes_ = models::Scene::readScenes(data->sceneListXML->root());
}

// This is the default channel factory; a watcher may override it to supply its own channel
// objects.
std::shared_ptr<models::SoundChannel> EngineWatcher::makeChannel(Engine* engine, int channelNum) {
    return std::make_shared<models::SoundChannel>(engine, channelNum);
}

void Engine::makeChannels() {
    // One channel per Script::CHANNELS index, with index i stored at position i, which
    // soundFinished relies on. The Sound hook reads channels when it is called, so it stops every
    // channel currently playing the given source.
    channels.clear();
    for (int i = 0; i < behavior::Script::CHANNELS; ++i)
        channels.push_back(watcher ? watcher->makeChannel(this, i) : std::make_shared<models::SoundChannel>(this, i));
    models::Sound::stopChannelsPlaying = [this](const std::shared_ptr<platform::Sound>& src) {
        for (const auto& ch : channels)
            if (ch && ch->currentSource == src) ch->stopSound();
    };
}

void Engine::soundFinished(int channelNum) {
    // Both lists are looked up before either runs. Channel objects (and so the
    // clip a channel plays) come with the sound resources.
    auto byChannel = soundListeners.channels.find(channelNum);
    // A clip is found only for an in-range channel number with a non-null slot; otherwise the
    // per-sound listeners are not consulted.
    const void* clip = nullptr;
    if (channelNum >= 0 && channelNum < int(channels.size()) && channels[std::size_t(channelNum)])
        clip = channels[std::size_t(channelNum)]->currentClip.get();
    auto bySound = clip ? soundListeners.sounds.find(clip) : nullptr;
    // Channel listeners run before sound listeners.
    if (byChannel) byChannel->invoke();
    if (bySound) bySound->invoke();
}

// Teardown order: display children are detached, then behaviours and the camera are destroyed, and
// the world is torn down. Actors are destroyed before the scene unloads, and every table is
// emptied. world is nulled last.
void Engine::cleanup() {
    if (debugDrawer && debugDrawer->getSprite()) debugDrawer->getSprite()->graphics.clear();
    if (master) Utils::removeAllChildren(master.get());
    if (hudLayer) Utils::removeAllChildren(hudLayer.get());
    if (behaviors) behaviors->destroy();
    for (auto& e : actorsPerLayer)
        if (e.value) Utils::removeAllChildren(e.value.get());
    if (camera) camera->destroy();
    camera = nullptr;
    tearDownWorld();
    for (auto& e : actorsOfType) e.value.clear();
    // Pooled actors are destroyed unless already destroyed, and the pools are emptied only
    // afterwards.
    for (auto& e : recycledActorsOfType)
        for (auto& a : e.value)
            if (a && !a->destroyed) a->destroy();
    for (auto& e : recycledActorsOfType) e.value.clear();
    for (const auto& l : interactiveLayers) {
        // The static_cast relies on initLayers putting only layers that pass isActorLayer into
        // interactiveLayers. Tile bitmaps are cleared while that list is still filled.
        auto* layer = static_cast<Layer*>(l.get());
        if (layer->tiles) layer->tiles->clearBitmap();
    }
    // The walk goes by slot; empty slots give a null ref and are skipped.
    for (std::size_t i = 0; i < allActors.slotCount(); ++i)
        if (ActorRef a = allActors.slot(i)) a->destroy();
    allActors.clear();
    if (scene) scene->unload();
    actorsOfType.clear();
    recycledActorsOfType.clear();
    clearActorPools();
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
    terrainActors_.clear();
    joints.clear();
    groups.clear();
    reverseGroups.clear();
    scene = nullptr;
    tasks.clear();
    collisionPairs.reset();
    disableCollisionList.clear();
    resetSceneListeners();
    clearLastCreated();
    Input::update();
    world = nullptr;
}

std::shared_ptr<models::Scene> Engine::findScene(int sceneID) {
    // The ID -1, an unknown ID or a null entry falls back to the game's default scene. If that is
    // missing too, or there is no game model, the result is null. Example: findScene(7) with no
    // scene 7 gives the default.
    auto it = sceneID == -1 ? scenes_.end() : scenes_.find(sceneID);
    if (it == scenes_.end() || !it->second) {
        GameModel* gm = GameModel::get();
        it = gm ? scenes_.find(gm->defaultSceneID) : scenes_.end();
    }
    return it == scenes_.end() ? nullptr : it->second;
}

void Engine::stopFrameHandler() {
    frameHandlerActive = false;
    if (stage && frameListener_) stage->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
}

void Engine::loadScene(int sceneID) {
    // A fresh collision-pair set and zero padding are set before the lookup, so even a failed load
    // leaves no state from the previous scene.
    collisionPairs = std::make_unique<runtime::IdPairSet>();
    paddingLeft = paddingTop = paddingRight = paddingBottom = 0;
    tasks.clear();
    sceneLoadError_.clear();
    scene = findScene(sceneID);
    // With no scene, the error is kept and traced, and frames stop. scene stays null and nothing
    // else loads.
    if (!scene) {
        sceneLoadError_ = "Could not load scene: " + std::to_string(sceneID);
        trace(sceneLoadError_);
        stopFrameHandler();
        return;
    }
    // Only text errors are caught. The scene still loads its layers, actors and the rest from
    // whatever load left; any other exception escapes loadScene.
    try {
        scene->load();
    } catch (const runtime::TextError& e) {
        // A scene whose files cannot be read runs empty.
        sceneLoadError_ = e.what();
        trace(e.what());
    }
    // Atlases.
    GameModel* gm = GameModel::get();
    // keep is the set of atlases to hold. Already loaded atlases stay if the scene retains atlases
    // or the atlas is marked allScenes. The scene's own atlases (unless retaining) and queued
    // loads are added, and queued unloads are removed last, so an unload wins. Example: loaded
    // {1,2}, atlas 2 allScenes, scene lists {3}, unload queue {2}: keep is {3}, so 1 and 2 unload
    // and 3 loads.
    runtime::OrderedMap<int, int> keep;
    for (const auto& e : loadedAtlases) {
        bool all = false;
        if (gm)
            if (auto* atlas = gm->getAtlas(e.key)) all = atlas->allScenes;
        if (scene->retainsAtlases || all) keep.set(e.key, e.key);
    }
    if (!scene->retainsAtlases)
        for (int id : scene->atlases) keep.set(id, id);
    for (const auto& e : atlasesToLoad) keep.set(e.key, e.key);
    for (const auto& e : atlasesToUnload) keep.remove(e.key);
    Data* data = Data::instance.get();
    for (int id : loadedAtlases.keys())
        if (!keep.contains(id)) {
            if (data) data->unloadAtlas(id);
            loadedAtlases.remove(id);
        }
    for (const auto& e : keep)
        if (!loadedAtlases.contains(e.key)) {
            if (data) data->loadAtlas(e.key);
            loadedAtlases.set(e.key, e.key);
        }
    // The queues are emptied so each request applies to one scene change only.
    atlasesToLoad.clear();
    atlasesToUnload.clear();
    sceneWidth = scene->sceneWidth;
    sceneHeight = scene->sceneHeight;
    behaviors = std::make_shared<behavior::BehaviorManager>();
    groups.clear();
    reverseGroups.clear();
    if (gm)
        for (const auto& def : gm->groups) {
            auto grp = std::make_shared<models::actor::Group>(def.ID, def.name);
            groups.set(def.ID, grp);
            reverseGroups.set(def.name, grp);
        }
    // The region group is always made, so addRegion's lookup under REGION_ID finds it in the
    // simple mode.
    auto regionGroup = std::make_shared<models::actor::Group>(GameModel::REGION_ID, "Regions");
    groups.set(regionGroup->ID, regionGroup);
    reverseGroups.set(regionGroup->name, regionGroup);
    disableCollisionList.clear();
    actorsOfType.clear();
    recycledActorsOfType.clear();
    regions.clear();
    terrainRegions.clear();
    joints.clear();
    dynamicTiles.clear();
    animatedTiles.clear();
    hudActors.clear();
    allActors.clear();
    actorsPerLayer.clear();
    nextID = 0;
    resetSceneListeners();
    // Physics must exist before the loaders below, since terrain, regions and terrain regions each
    // check world.
    if (!NO_PHYSICS) initPhysics();
    gravityX = scene->gravityX;
    gravityY = scene->gravityY;
    // Order matters: loadTerrain runs initLayers, so layers exist before regions, actors and the
    // camera ask for getTopLayer. Deferred actors come after the scene's own, and scripts start
    // only once everything exists.
    loadTerrain();
    loadRegions();
    loadTerrainRegions();
    loadActors();
    loadCamera();
    loadJoints();
    loadDeferredActors();
    initBehaviors(*behaviors, scene->behaviorValues.get(), runtime::Value(), this, true);
    initActorScripts();
}

// What scripts made last belongs to the scene: no pointer to it survives clean-up.
void Engine::clearLastCreated() {
    behavior::Script::lastCreatedActor = nullptr;
    behavior::Script::lastCreatedJoint = nullptr;
    behavior::Script::lastCreatedRegion = nullptr;
    behavior::Script::lastCreatedTerrainRegion = nullptr;
}

void Engine::setColorBackground(const std::shared_ptr<models::background::Background>& bg) {
    if (!bg || !colorLayer) return;
    // The colour background fills the whole scaled screen; a null background or colour layer draws
    // nothing.
    bg->draw(colorLayer->graphics, 0, 0, int(screenWidth * SCALE), int(screenHeight * SCALE));
}

void Engine::initLayers() {
    setColorBackground(scene->colorBackground);
    animatedTiles.clear();
    // Each animated tile restarts at frame 0. The engine keeps raw pointers into the scene's list.
    if (scene->animatedTiles)
        for (const auto& t : *scene->animatedTiles)
            if (t) {
                t->currTime = 0;
                t->currFrame = 0;
                animatedTiles.push_back(t.get());
            }
    layers.clear();
    if (scene->layers)
        for (const auto& e : *scene->layers) layers.set(e.key, e.value);
    layersToDraw.clear();
    layersByName.clear();
    interactiveLayers.clear();
    backgroundLayers.clear();
    // byOrder is keyed by order, so of two layers sharing an order only the later one is drawn.
    // highest stays -1 when there are no layers.
    std::map<int, LayerRef> byOrder;
    int highest = -1;
    for (const auto& e : layers) {
        const LayerRef& l = e.value;
        if (!l) continue;
        byOrder[l->order] = l;
        highest = std::max(highest, l->order);
        layersByName.set(l->layerName, l);
        if (isActorLayer(l.get()))
            interactiveLayers.push_back(l);
        else if (std::dynamic_pointer_cast<models::background::BackgroundLayer>(l))
            backgroundLayers.push_back(l);
    }
    // Renumber from the back: order 0 is drawn first. Negative orders are not drawn.
    // Walk the orders there are, not the range up to the highest: it may be huge.
    for (const auto& [order, l] : byOrder) {
        if (order < 0) continue;
        // Example: orders {0, 2, 5} with highest 5 become 5, 3 and 0, so the old order 5 is drawn
        // first at index 0. l->order changes, but the byOrder keys keep the old values.
        l->order = highest - order;
        layersToDraw[highest - order] = l;
    }
    int actorLayersMet = 0;
    bool bottomSet = false, middleSet = false;
    // middleIndex is half the actor-layer count, rounded down. With 3 actor layers it is 1, so the
    // second actor layer met becomes the middle.
    int middleIndex = int(std::floor(interactiveLayers.size() * 0.5));
    std::shared_ptr<platform::DisplayObjectContainer> lastContainer;
    // The reverse walk visits new positions 0, 1, 2 and so on, adding children back to front. It
    // stops at the first negative order.
    for (auto it = byOrder.rbegin(); it != byOrder.rend() && it->first >= 0; ++it) {
        const int p = highest - it->first;
        const LayerRef& l = it->second;
        if (auto* bg = dynamic_cast<models::background::BackgroundLayer*>(l.get())) {
            bg->load();
            master->addChild(l);
        } else if (auto* layer = dynamic_cast<Layer*>(l.get())) {
            // The bottom layer is the first actor layer met, and topLayer ends as the last one.
            if (!bottomSet) {
                bottomLayer = p;
                bottomSet = true;
            }
            if (!middleSet && actorLayersMet == middleIndex) {
                middleLayer = p;
                middleSet = true;
            }
            ++actorLayersMet;
            master->addChild(l);
            actorsPerLayer.set(layer->ID, layer->actorContainer);
            topLayer = p;
            lastContainer = layer->actorContainer;
            // Tile grids are mounted only in the simple mode.
            if (NO_PHYSICS && layer->tiles) layer->tiles->mountGrid();
        } else {
            master->addChild(l);
        }
    }
    if (lastContainer) {
        defaultGroup = lastContainer;
    } else {
        // No actor layer: a fresh default layer on top, and the three positions on it,
        // rather than an earlier scene's container that is no longer shown.
        auto fresh = std::make_shared<RegularLayer>(0, "", 0, 1, 1, 1, std::nullopt);
        master->addChild(fresh);
        defaultGroup = fresh;
        // The fresh layer is master's last child, so its index is numChildren() - 1.
        topLayer = middleLayer = bottomLayer = master->numChildren() - 1;
        layersToDraw[topLayer] = fresh;
    }
}

void Engine::loadTerrain() {
    initLayers();
    terrainActors_.clear();
    // Wireframes make terrain only with full physics: a static body of edges each.
    if (!world || !scene->wireframes) return;
    for (const auto& w : *scene->wireframes) {
        if (!w || !w->shape) continue;
        // Each wireframe's edges are copied into the terrain piece's shape list.
        Actor::PhysShapes edges(w->shape->edges.begin(), w->shape->edges.end());
        auto t = models::makeTerrainPiece(this, w->x, w->y, getTopLayer(), runtime::truncToInt(w->width),
                                          runtime::truncToInt(w->height), edges, true);
        // The piece joins the terrain group only if that group exists, but it is kept in
        // terrainActors_ either way.
        if (auto* g = getGroup(GameModel::TERRAIN_ID)) g->addChild(t.get());
        terrainActors_.push_back(t);
    }
}

void Engine::loadTerrainRegions() {
    terrainRegions.clear();
    if (!world || !scene->terrainRegions) return;
    for (const auto& e : *scene->terrainRegions) {
        const auto& def = e.value;
        if (!def) continue;
        auto t = std::make_shared<models::Terrain>(this, def->x, def->y, def->shapes, def->groupID, def->fillColor);
        t->selfRef = t;
        t->name = def->name;
        // This is the same top-left-to-centre offset as createTerrainRegion, using the terrain's
        // measured size.
        t->setX(def->x * physicsScale + t->regionWidth * 0.5);
        t->setY(def->y * physicsScale + t->regionHeight * 0.5);
        t->ID = def->ID;
        addTerrainRegion(t);
    }
}

void Engine::loadRegions() {
    regions.clear();
    if (!scene->regions) return;
    for (const auto& e : *scene->regions) {
        const auto& def = e.value;
        if (!def) continue;
        // A region without simple bounds gets an empty rectangle. Only with a world does it get
        // shapes and the centring offset; otherwise def->x and def->y are used as they are.
        platform::Rectangle bounds = def->simpleBounds.value_or(platform::Rectangle());
        auto r = std::make_shared<models::Region>(this, def->x, def->y, world ? def->shapes : models::scene::ShapeList{},
                                                  bounds);
        r->name = def->name;
        if (world) {
            r->setX(def->x * physicsScale + r->regionWidth * 0.5);
            r->setY(def->y * physicsScale + r->regionHeight * 0.5);
        }
        r->ID = def->ID;
        addRegion(r);
    }
}

void Engine::loadCamera() {
    // The camera is a 2 by 2 kinematic sensor with ID -1 in the doodad group on the top layer.
    Actor::Args a;
    a.engine = this;
    a.ID = -1;
    a.groupID = GameModel::DOODAD_ID;
    a.layerID = getTopLayer();
    a.width = 2;
    a.height = 2;
    a.isSensor = true;
    a.isKinematic = true;
    camera = std::make_shared<Actor>(a);
    camera->selfRef = camera;
    camera->name = "Camera";
    camera->isCamera = true;
    // With the old position at -1 and cameraMoved true, the first frame treats the camera as
    // moved.
    cameraOldX = -1.0;
    cameraOldY = -1.0;
    cameraMoved = true;
}

void Engine::loadActors() {
    actorsToCreate.clear();
    if (!scene->actors) return;
    for (const auto& e : *scene->actors) {
        if (!e.value) continue;
        Actor* a = createActor(*e.value);
        // Scripts start later in initActorScripts, after all scene actors exist. An actor not
        // found in allActors under its ID adds a null ref, which is skipped there.
        if (a) actorsToCreate.push_back(allActorsRef(a));
    }
}

void Engine::loadDeferredActors() {
    std::vector<std::shared_ptr<models::scene::DeferredActor>> list;
    // The swap empties the queue before creating, so actors queued for the next scene during this
    // creation wait for the following load.
    list.swap(actorsToCreateInNextScene);
    for (const auto& d : list)
        if (d) {
            Actor* a = createActorOfType(d->type, d->x, d->y, d->layer);
            noteLastCreated(a);
        }
}

void Engine::initActorScripts() {
    // The size is read on every pass, so actors appended while scripts start also get their
    // scripts started.
    for (std::size_t i = 0; i < actorsToCreate.size(); ++i) {
        ActorRef a = actorsToCreate[i];
        if (a) a->initScripts();
    }
    actorsToCreate.clear();
}

Engine::ActorRef Engine::allActorsRef(Actor* a) {
    // A ref is returned only when the actor's ID maps to this same actor in allActors; otherwise
    // the result is null.
    return a && allActors.get(a->ID) == a ? allActors.ref(a->ID) : nullptr;
}

void Engine::noteLastCreated(Actor* a) { behavior::Script::lastCreatedActor = a; }

// ---------------------------------------------------------------------------
// Scene switching

bool Engine::isTransitioning() { return (enter && enter->isActive()) || (leave && leave->isActive()); }

bool Engine::isTransitioningOut() { return leave && leave->isActive(); }

void Engine::switchScene(int sceneID, const TransitionRef& leaveT, const TransitionRef& enterT) {
    // Requests made during a transition are dropped.
    if (isTransitioning()) return;
    // A scene whose sizes cannot be used is skipped before the running one is torn down.
    if (auto target = findScene(sceneID))
        if (std::optional<std::string> problem = target->sizeProblem()) {
            trace(*problem + "; staying in the current scene");
            return;
        }
    trace("Switching to scene " + std::to_string(sceneID));
    TransitionRef l = leaveT;
    // A finished leave transition is reset so it can run again. A null or zero-length leave
    // becomes an instant Transition(0), and a missing or zero-length enter becomes a one-second
    // Transition(1.0).
    if (l && l->isComplete()) l->reset();
    if (!l || l->duration == 0) l = std::make_shared<graphics::transitions::Transition>(0);
    TransitionRef e = enterT;
    if (!e || e->duration == 0) e = std::make_shared<graphics::transitions::Transition>(1.0);
    leave = l;
    enter = e;
    if (!leave->isComplete()) leave->start();
    sceneToEnter = sceneID;
}

void Engine::enterScene() {
    // switchScene always sets enter, so this expects to run only after it.
    if (!enter->isComplete()) enter->start();
    // A finished enter transition handed in again does not start, but the leave
    // transition's picture still has to go.
    if (leave) leave->cleanup();
    leave = nullptr;
    // Teardown comes before loading, and leave is dropped first so isTransitioning only sees the
    // enter transition.
    cleanup();
    loadScene(sceneToEnter);
}

}  // namespace tessark
