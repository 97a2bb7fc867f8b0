/*
 * Runs the game. An Engine owns the scene's actors, regions, physics world, display layers,
 * listener lists and tasks, while values such as SCALE, the camera, the screen size and paused are
 * static members read across the engine. Construction registers the transition and shader hosts
 * and the stage's frame and focus listeners, then begin loads the first scene. Each ENTER_FRAME
 * runs onUpdate, which advances transitions; postUpdate then runs fixed STEP_SIZE logic steps from
 * an accumulator, updates each actor's drawing, moves the tile camera and draws. switchScene arms
 * leave and enter transitions, and enterScene cleans up and loads the next scene once leaving is
 * complete.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/Data.h"
#include "engine/Input.h"
#include "platform/SoundChannel.h"
#include "engine/behavior/Attribute.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorInstance.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/TimedTask.h"
#include "engine/graphics/G.h"
#include "engine/graphics/shaders/PostProcess.h"
#include "engine/graphics/shaders/ShaderHost.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/models/collision/BroadPhase.h"
#include "engine/io/AssetSource.h"
#include "engine/models/Actor.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "engine/utils/Utils.h"
#include "engine/models/Terrain.h"
#include "physics/collision/PhysAABB.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/PhysDebugDraw.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysContactFilter.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/joints/PhysJointEdge.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "runtime/Clock.h"
#include "runtime/Random.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

#if __has_include("physics/dynamics/joints/PhysJoint.h")
#include "physics/dynamics/joints/PhysJoint.h"
#endif

namespace tessark {

using models::GameModel;
using runtime::trace;
using utils::Utils;

using models::Actor;
using physics::collision::shapes::PhysCircleShape;
using physics::collision::shapes::PhysPolygonShape;
using physics::collision::shapes::PhysShape;
using physics::common::math::PhysVec2;

// ---------------------------------------------------------------------------
// Statics

void Engine::resetStatics() {
    // Puts every static back to its start value, with physicsScale at 10 pixels per physics unit.
    engine = nullptr;
    SCALE = 1.0;
    IMG_BASE.clear();
    DOODAD.clear();
    NO_PHYSICS = DEBUG_DRAW = false;
    debugDrawer = nullptr;
    isStandardIOS = isExtendedIOS = isIPhone6 = isIPhone6Plus = isTabletIOS = false;
    landscape = paused = started = false;
    physicsScale = 10.0;
    elapsedTime = 0;
    paddingTop = paddingLeft = paddingBottom = paddingRight = 0;
    timeScale = 1.0;
    debug = debugDraw = false;
    screenWidth = screenHeight = screenWidthHalf = screenHeightHalf = 0;
    sceneWidth = sceneHeight = 0;
    cameraX = cameraY = 0;
    screenScaleX = screenScaleY = 0;
    screenOffsetX = screenOffsetY = 0;
    stage = nullptr;
    watcher = nullptr;
    events.clear();
}

physics::common::math::PhysVec2& Engine::vToPhysicalUnits(physics::common::math::PhysVec2& v) {
    // Converts in place and returns the same vector, e.g. (50, 20) pixels becomes (5, 2) at
    // physicsScale 10.
    v.x /= physicsScale;
    v.y /= physicsScale;
    return v;
}

physics::common::math::PhysVec2& Engine::vToPixelUnits(physics::common::math::PhysVec2& v) {
    v.x *= physicsScale;
    v.y *= physicsScale;
    return v;
}

// ---------------------------------------------------------------------------
// Actor table

bool Engine::ActorTable::set(int id, const ActorRef& a) {
    // slots_ keeps (id, actor) pairs in insertion order and index_ maps id to slot; an existing id
    // is replaced in place (returns false), a new one is appended (returns true).
    auto it = index_.find(id);
    if (it != index_.end()) {
        slots_[it->second].second = a;
        return false;
    }
    index_.emplace(id, slots_.size());
    slots_.emplace_back(id, a);
    return true;
}

bool Engine::ActorTable::remove(int id) {
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    // Removal leaves a null slot, so slot indexes stay valid for a loop that is running; compact
    // closes the holes later.
    slots_[it->second].second.reset();
    index_.erase(it);
    ++holes_;
    return true;
}

Actor* Engine::ActorTable::get(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : slots_[it->second].second.get();
}

Engine::ActorRef Engine::ActorTable::ref(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : slots_[it->second].second;
}

// Compaction keeps the order and rewrites the index of each surviving slot; with no holes it does
// nothing.
void Engine::ActorTable::compact() {
    if (holes_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < slots_.size(); ++r) {
        if (!slots_[r].second) continue;
        if (w != r) slots_[w] = std::move(slots_[r]);
        index_[slots_[w].first] = w;
        ++w;
    }
    slots_.resize(w);
    holes_ = 0;
}

void Engine::ActorTable::clear() {
    slots_.clear();
    index_.clear();
    holes_ = 0;
}

// ---------------------------------------------------------------------------
// What transitions and shaders use of the engine.

struct Engine::Hosts : graphics::transitions::TransitionHost, graphics::shaders::ShaderHost {
    // Adapter giving transitions and shaders the engine's layers and sizes through their static
    // host pointers; the game size is the stage times SCALE, e.g. 1024 at SCALE 2 gives 2048.
    Engine& e;
    explicit Hosts(Engine& engine) : e(engine) {}
    platform::DisplayObjectContainer* transitionLayer() override { return e.transitionLayer.get(); }
    platform::DisplayObject* master() override { return e.master.get(); }
    void addShader(const std::shared_ptr<graphics::shaders::PostProcess>& pass, bool addToDisplayTree) override {
        e.addShader(pass, addToDisplayTree);
    }
    void clearShaders() override { e.clearShaders(); }
    platform::DisplayObjectContainer* root() override { return e.root.get(); }
    bool isInFullScreen() override { return e.isInFullScreen(); }
    int gameWidth() override { return int(e.settings.stageWidth * SCALE); }
    int gameHeight() override { return int(e.settings.stageHeight * SCALE); }
};

// ---------------------------------------------------------------------------
// Construction

Engine::Engine(const std::shared_ptr<platform::Sprite>& rootSprite, const Settings& s) : settings(s) {
    isFullScreen = false;
    shaderLayer = std::make_shared<platform::Sprite>();
    if (rootSprite) {
        rootSprite->mouseChildren = false;
        rootSprite->mouseEnabled = false;
    }
    // The setting can only turn DEBUG_DRAW on; it never turns it off here.
    if (settings.debugDraw) DEBUG_DRAW = true;
    // The static points at this engine before begin, so code reached from begin finds it.
    engine = this;
    root = rootSprite;
    // The screen statics start as the root's placement, as the full-screen switch records them.
    if (root) {
        screenScaleX = root->scaleX;
        screenScaleY = root->scaleY;
        screenOffsetX = int(root->x);
        screenOffsetY = int(root->y);
    }
    // Physics mode 1 selects the simple mode without a physics world.
    NO_PHYSICS = settings.physicsMode == 1;
    hosts_ = std::make_unique<Hosts>(*this);
    graphics::transitions::Transition::host = hosts_.get();
    graphics::shaders::ShaderHost::current = hosts_.get();
    // Stage listeners are added only when Engine::stage is set, which Universal::initScreen does.
    if (stage) {
        frameListener_ = platform::makeListener([this](platform::Event& e) { onUpdate(&e); });
        deactivateListener_ = platform::makeListener([this](platform::Event& e) { onFocusLost(&e); });
        activateListener_ = platform::makeListener([this](platform::Event& e) { onFocus(&e); });
        stage->addEventListener(platform::Event::ENTER_FRAME, frameListener_);
        stage->addEventListener(platform::Event::DEACTIVATE, deactivateListener_);
        stage->addEventListener(platform::Event::ACTIVATE, activateListener_);
    }
    try {
        begin(settings.initSceneID);
    } catch (...) {
        // Nothing may call back into an engine that was never made.
        detachFromStage();
        throw;
    }
    // Added after begin's layers, so the shader layer is the root's topmost child.
    if (root) root->addChild(shaderLayer);
}

Engine::~Engine() {
    // Scene clean-up breaks the cycles between actors and the scripts and closures that
    // hold them; without it a dropped engine keeps its whole scene alive.
    cleanup();
    // Cleanup runs first, while the statics and hosts still point at this engine.
    detachFromStage();
}

void Engine::detachFromStage() {
    // All three listeners are registered together, so the frame listener stands for all of them.
    if (stage && frameListener_) {
        stage->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
        stage->removeEventListener(platform::Event::DEACTIVATE, deactivateListener_);
        stage->removeEventListener(platform::Event::ACTIVATE, activateListener_);
    }
    // Host pointers are cleared only while they still name this engine, so a newer engine's hosts
    // survive.
    if (graphics::transitions::Transition::host == hosts_.get()) graphics::transitions::Transition::host = nullptr;
    if (graphics::shaders::ShaderHost::current == hosts_.get()) graphics::shaders::ShaderHost::current = nullptr;
    if (engine == this) {
        engine = nullptr;
        // Input hooks are reset only by the engine that is current, since they capture it.
        Input::hooks = InputHooks{};
    }
}

// The input module reaches the scene-wide input lists through its hooks.
// There is no touch input on this platform, so the touch lists stay unfed.
void Engine::connectInputHooks() {
    // Each hook captures this and feeds one scene-wide list; detachFromStage replaces them with
    // empty hooks.
    InputHooks& h = Input::hooks;
    h.anyKeyPressed = [this](const platform::KeyboardEvent& e) { whenAnyKeyPressedListeners.invoke(&e); };
    h.anyKeyReleased = [this](const platform::KeyboardEvent& e) { whenAnyKeyReleasedListeners.invoke(&e); };
    h.keyState = [this](const std::string& control, bool pressed, bool released) {
        whenKeyPressedListeners.invoke(control, pressed, released);
    };
    h.swiped = [this] { whenSwipedListeners.invoke(); };
    h.anyGamepadPressed = [this](const std::string& id) { whenAnyGamepadPressedListeners.invoke(id); };
    h.anyGamepadReleased = [this](const std::string& id) { whenAnyGamepadReleasedListeners.invoke(id); };
}

void Engine::begin(int initSceneID) {
    // Atlas sets are emptied, then each active atlas of the game model is queued for loading.
    loadedAtlases.clear();
    atlasesToLoad.clear();
    atlasesToUnload.clear();
    Input::enable();
    connectInputHooks();
    // Internal controls, so the engine can ask Input for them by name.
    Input::define(INTERNAL_SHIFT, std::vector<int>{16});
    Input::define(INTERNAL_CTRL, std::vector<int>{17});
    landscape = settings.landscape;
    screenWidth = settings.stageWidth;
    screenHeight = settings.stageHeight;
    screenWidthHalf = int(settings.stageWidth * 0.5);
    screenHeightHalf = int(settings.stageHeight * 0.5);
    // Data is fetched before the scene models are loaded.
    Data::get();
    loadSceneModels();
    if (GameModel* gm = GameModel::get())
        for (const auto& [id, atlas] : gm->atlases)
            if (atlas && atlas->active) atlasesToLoad.set(id, id);
    g = std::make_unique<graphics::G>();
    started = true;
    shakeIntensity = 0.01;
    cameraMoved = false;
    tileUpdated = false;
    shakeTimer = 0;
    isShaking = false;
    leave = nullptr;
    enter = nullptr;
    cameraX = 0;
    cameraY = 0;
    // Old camera position starts at -1, unlike the camera at 0.
    cameraOldX = -1;
    cameraOldY = -1;
    acc = 0;
    // lastTime starts now, so the first frame's elapsed time counts from here.
    lastTime = double(runtime::Clock::now());
    sceneWidth = settings.stageWidth;
    sceneHeight = settings.stageHeight;
    colorLayer = std::make_shared<platform::Shape>();
    master = std::make_shared<platform::Sprite>();
    hudLayer = std::make_shared<platform::Sprite>();
    transitionLayer = std::make_shared<platform::Sprite>();
    transitionBitmapLayer = std::make_shared<platform::Sprite>();
    debugLayer = std::make_shared<platform::Sprite>();
    // addChild order is drawing order: colour at the back, then the game, HUD, transitions and
    // debug drawing on top.
    if (root) {
        root->addChild(colorLayer);
        root->addChild(master);
        root->addChild(hudLayer);
        root->addChild(transitionLayer);
        root->addChild(debugLayer);
    }
    actorsToCreateInNextScene.clear();
    gameAttributes.clear();
    // The statistics overlay (showConsole) is not part of this build.
    if (GameModel* gm = GameModel::get(); gm && gm->gameAttributes)
        for (const auto& entry : *gm->gameAttributes) gameAttributes.set(entry.key.text(), entry.value);
    makeChannels();
    // The first scene fades in over 0.5, started before the scene is loaded.
    enter = std::make_shared<graphics::transitions::FadeInTransition>(0.5);
    enter->start();
    sceneToEnter = initSceneID;
    // A load error throws only when the scene exists and its description file is present; a scene
    // without files runs empty.
    loadScene(initSceneID);
    // The first scene has nothing to fall back on: one whose description is there but
    // damaged is a start-up error, not a black screen (a scene without files runs empty).
    if (!sceneLoadError_.empty() && scene &&
        io::AssetSource::current().getText("assets/data/scene-" + std::to_string(initSceneID) + ".xml"))
        throw runtime::TextError(sceneLoadError_);
}

// ---------------------------------------------------------------------------
// Game attributes, messages, tasks

runtime::Value Engine::getGameAttribute(const std::string& name) { return gameAttributes.get(name); }

// Sets the value under that name, whether or not it existed.
void Engine::setGameAttribute(const std::string& name, const runtime::Value& value) { gameAttributes.set(name, value); }

runtime::Value Engine::shout(const std::string& msg, const runtime::ArrayRef& args) {
    // say, shout, setValue and getValue do nothing (or give an empty Value) when there is no
    // behaviour manager.
    return behaviors ? behaviors->call(msg, args) : runtime::Value();
}

runtime::Value Engine::say(const std::string& behaviorName, const std::string& msg, const runtime::ArrayRef& args) {
    return behaviors ? behaviors->call2(behaviorName, msg, args) : runtime::Value();
}

void Engine::setValue(const std::string& behaviorName, const std::string& attributeName, const runtime::Value& value) {
    if (behaviors) behaviors->setAttribute(behaviorName, attributeName, value);
}

runtime::Value Engine::getValue(const std::string& behaviorName, const std::string& attributeName) {
    return behaviors ? behaviors->getAttribute(behaviorName, attributeName) : runtime::Value();
}

void Engine::addTask(const TaskRef& task) { tasks.push_back(task); }

void Engine::removeTask(const TaskRef& task) {
    // Removes only the first entry equal to the task.
    auto it = std::find(tasks.begin(), tasks.end(), task);
    if (it != tasks.end()) tasks.erase(it);
}

void Engine::setOffscreenTolerance(int top, int left, int bottom, int right) {
    paddingTop = top;
    paddingLeft = left;
    paddingBottom = bottom;
    paddingRight = right;
}

// ---------------------------------------------------------------------------
// Behaviours of an owner

void Engine::initBehaviors(behavior::BehaviorManager& manager, const BehaviorValues* behaviorValues,
                           const runtime::Value& owner, Engine* engine, bool initialize) {
    // A behaviour instance is skipped when disabled, and also, with a trace, when its template ID
    // is not in Data.
    if (!behaviorValues) return;
    Data* data = Data::instance.get();
    for (const auto& entry : *behaviorValues) {
        const auto& bi = entry.value;
        if (!bi || !bi->enabled) continue;
        std::shared_ptr<behavior::Behavior> tpl;
        if (data) {
            auto it = data->behaviors.find(bi->behaviorID);
            if (it != data->behaviors.end()) tpl = it->second;
        }
        if (!tpl) {
            trace("Non-Existent Behavior ID (Init): " + std::to_string(bi->behaviorID));
            continue;
        }
        behavior::Behavior::AttributeMap attributes;
        // Event behaviours give each list or map attribute a fresh empty array or string map, so
        // instances never share one container.
        if (tpl->isEvent) {
            for (const auto& a : tpl->attributes) {
                const auto& att = a.value;
                if (!att) continue;
                if (att->type == "list")
                    attributes.set(a.key, std::make_shared<behavior::Attribute>(att->ID, att->fieldName, att->fullName,
                                                                                runtime::Value(runtime::Array::make()),
                                                                                att->type, runtime::Value(), att->hidden));
                else if (att->type == "map")
                    attributes.set(a.key, std::make_shared<behavior::Attribute>(
                                              att->ID, att->fieldName, att->fullName,
                                              runtime::Value(runtime::Map::makeStringMap()), att->type,
                                              runtime::Value(), att->hidden));
            }
        }
        // Stored values override the template's attributes, only for keys the template defines;
        // other keys are dropped.
        if (bi->values) {
            for (const auto& v : *bi->values) {
                std::string key = v.key.text();
                const auto* att = tpl->attributes.find(key);
                if (!att || !*att) continue;
                attributes.set(key, std::make_shared<behavior::Attribute>((*att)->ID, (*att)->fieldName,
                                                                          (*att)->fullName, v.value, (*att)->type,
                                                                          runtime::Value(), (*att)->hidden));
            }
        }
        manager.add(std::make_shared<behavior::Behavior>(owner, engine, tpl->ID, tpl->name, tpl->classname, true,
                                                         false, std::move(attributes), tpl->type, tpl->isEvent));
    }
    // Scripts are initialised once, after every behaviour is added, and only when asked.
    if (initialize) manager.initScripts();
}

// ---------------------------------------------------------------------------
// Pause, focus, sound completion

bool Engine::isPaused() { return paused; }

void Engine::pause() {
    // Pausing is refused during a transition; unpause has no such check.
    if (isTransitioning()) return;
    paused = true;
    // Slots include holes left by removal, hence the null check.
    for (std::size_t i = 0; i < allActors.slotCount(); ++i)
        if (ActorRef a = allActors.slot(i)) a->pause();
    whenPausedListeners.invoke(true);
}

void Engine::unpause() {
    paused = false;
    for (std::size_t i = 0; i < allActors.slotCount(); ++i)
        if (ActorRef a = allActors.slot(i)) a->unpause();
    whenPausedListeners.invoke(false);
}

void Engine::focusChanged(bool lost) { whenFocusChangedListeners.invoke(lost); }

void Engine::onFocusLost(platform::Event*) { focusChanged(true); }

void Engine::onFocus(platform::Event*) { focusChanged(false); }

// ---------------------------------------------------------------------------
// Frame loop

void Engine::onUpdate(platform::Event*) {
    // While the flag is off, the frame does nothing, not even the clock bookkeeping.
    if (!frameHandlerActive) return;
    // Sounds that ended on the audio thread report here, between frames.
    platform::pumpSoundEvents();
    double currTime = double(runtime::Clock::now());
    double elapsed = currTime - lastTime;
    // Elapsed time is capped at 200 ms, e.g. a 2 s stall adds only 200 ms, which bounds the
    // catch-up steps.
    if (elapsed >= 200) elapsed = 200;
    acc += elapsed;
    elapsedTime = elapsed;
    // While leaving, tweens tick here as well as in each step; the new scene is entered only once
    // the leave transition is complete.
    if (leave) {
        platform::Actuate::tick();
        if (leave->isComplete()) {
            leave->deactivate();
            enterScene();
        }
    } else if (enter && enter->isComplete()) {
        enter->deactivate();
        enter->cleanup();
        enter = nullptr;
    }
    postUpdate(currTime);
}

void Engine::postUpdate(double currTime) {
    // The strict test leaves up to one STEP_SIZE in acc for the next frame; Input::update after
    // each step means pressed and released flags last one step.
    while (STEP_SIZE < acc) {
        update(STEP_SIZE);
        acc -= STEP_SIZE;
        Input::update();
    }
    lastTime = currTime;
    // Compacting first gives the loop dense slots.
    allActors.compact();
    for (std::size_t i = 0; i < allActors.slotCount(); ++i) {
        ActorRef a = allActors.slot(i);
        if (!a) continue;
        // Mode-0 actors without a body are skipped; all others get their animation and drawing
        // updates.
        if (a->physicsMode == 0 && !a->body) continue;
        updateAnimationBitmap(*a);
        // Dead or dying actors are removed here, after their last animation update.
        if (a->dead || a->dying) {
            removeActor(a.get());
        } else if (a->updateMatrix || a->resetOrigin) {
            a->updateDrawingMatrix();
            a->updateMatrix = false;
            a->resetOrigin = false;
        } else if (a->smoothMove && (a->drawX != a->realX || a->drawY != a->realY)) {
            a->updateDrawingMatrix();
        }
    }
    updateTileCamera();
    draw();
}

// ---------------------------------------------------------------------------
// Logic step

bool Engine::isOnScreenForStep(const Actor& a) {
    // Mode 0 or lower needs a body to count. The camera in scene pixels is -cameraX/SCALE, e.g.
    // cameraX -200 at SCALE 2 gives left 100, and the screen is widened by the padding.
    if (a.physicsMode <= 0 && !a.body) return false;
    double left = -cameraX / SCALE;
    double top = -cameraY / SCALE;
    return a.colX + a.cacheWidth >= left - paddingLeft && a.colY + a.cacheHeight >= top - paddingTop &&
           a.colX < left + screenWidth + paddingRight && a.colY < top + screenHeight + paddingBottom;
}

void Engine::clampCamera(double realX, double realY) {
    // Signed positions: a camera actor left of or above the scene origin keeps the
    // screen at the scene's left or top edge rather than mirroring to the far side.
    double cx = screenWidthHalf - realX;
    double cy = screenHeightHalf - realY;
    cx = std::max(cx, double(screenWidth) - sceneWidth);
    cy = std::max(cy, double(screenHeight) - sceneHeight);
    cameraX = cx * SCALE;
    cameraY = cy * SCALE;
    if (cameraX > 0) cameraX = 0;
    if (cameraY > 0) cameraY = 0;
}

void Engine::update(double elapsed) {
    if (!scene) return;
    platform::Actuate::tick();
    if (world) updateScreenBounds();
    // Mouse positions are converted to logical pixels.
    int mxNow = int(Input::mouseX / SCALE);
    int myNow = int(Input::mouseY / SCALE);
    if (Input::mousePressed) {
        onMousePressedAt(mxNow, myNow);
        whenMousePressedListeners.invoke();
    }
    if (Input::mouseReleased) {
        onMouseReleasedAt(mxNow, myNow);
        whenMouseReleasedListeners.invoke();
    }
    if (mxNow != mx || myNow != my) {
        mx = mxNow;
        my = myNow;
        whenMouseMovedListeners.invoke();
        // Dragging counts only while the button is held and was not pressed this step.
        if (Input::mouseDown && !Input::mousePressed) whenMouseDraggedListeners.invoke();
    }
    // A finished task is erased and i steps back so the next one is not skipped.
    for (int i = 0; i < int(tasks.size()); ++i) {
        TaskRef t = tasks[std::size_t(i)];
        if (!t->done) t->update(STEP_SIZE);
        if (t->done) {
            auto it = std::find(tasks.begin(), tasks.end(), t);
            if (it != tasks.end()) tasks.erase(it);
            --i;
        } else if (i >= int(tasks.size()) || tasks[std::size_t(i)] != t) {
            // The closure removed tasks (itself among them, perhaps): go on after where
            // this task stands now, so none that moved up is skipped.
            auto it = std::find(tasks.begin(), tasks.end(), t);
            // When the task changed the list, i is set to where it stands now; if it removed
            // itself, i - 1 picks up the task that moved into its place.
            i = it != tasks.end() ? int(it - tasks.begin()) : i - 1;
        }
    }
    if (hasKeyPressedListeners) {
        // Key names are copied first, so listeners may add or remove keys during the loop.
        keyScratch_.clear();
        for (const auto& e : whenKeyPressedListeners) keyScratch_.push_back(e.key);
        for (const std::string& name : keyScratch_) {
            bool pressed = Input::pressed(name);
            bool released = Input::released(name);
            if (pressed || released) whenKeyPressedListeners.invoke(name, pressed, released);
        }
    }
    whenUpdatedListeners.invoke(elapsed);
    if (world) {
        // The world steps a fixed 0.01 with 3 and 3 iterations, whatever the elapsed time.
        world->step(0.01, 3, 3);
        world->clearForces();
        if (DEBUG_DRAW) world->drawDebugData();
    }
    if (!regions.empty()) {
        regionScratch_.clear();
        // Regions are copied first so an update may add or remove regions.
        for (const auto& e : regions) regionScratch_.push_back(e.value);
        for (const auto& r : regionScratch_)
            if (r) r->innerUpdate(elapsed, true);
        regionScratch_.clear();
    }
    while (!disableCollisionList.empty()) disableCollisionList.pop_back();
    // Full physics reports touching pairs every step, so each step dispatches them afresh.
    if (world && collisionPairs) collisionPairs->clear();
    updateSharedAnimations(elapsed);
    allActors.compact();
    for (std::size_t i = 0; i < allActors.slotCount(); ++i) {
        ActorRef a = allActors.slot(i);
        if (!a || a->dead || a->recycled) continue;
        bool onScreen = isOnScreenForStep(*a);
        a->isOnScreenCache = onScreen;
        // Physics actors simulate when on screen, always-simulated or HUD; mode-0 body actors when
        // their body is active; either kind leaving the screen with killLeaveScreen is recycled.
        if (a->physicsMode > 0) {
            if (a->killLeaveScreen && !onScreen)
                recycleActor(a.get());
            else if (onScreen || a->alwaysSimulate || a->isHUD)
                a->innerUpdate(elapsed, false);
        } else if (a->physicsMode == 0 && a->body) {
            if (a->killLeaveScreen && !onScreen)
                recycleActor(a.get());
            else if (a->body->isActive() || a->alwaysSimulate || a->isHUD)
                a->innerUpdate(elapsed, false);
        }
        // Actors that died this step stop handling collisions after the loop.
        if (a->dead) disableCollisionList.push_back(a);
    }
    for (const auto& a : disableCollisionList) a->handlesCollisions = false;
    updateAnimatedTiles(elapsed);
    // Only one transition advances per step, the leave transition first.
    if (leave && leave->isActive())
        leave->update(elapsed);
    else if (enter && enter->isActive())
        enter->update(elapsed);
    if (camera) clampCamera(camera->realX, camera->realY);
    positionLayers(elapsed);
    if (world && DEBUG_DRAW && debugLayer) {
        debugLayer->x = cameraX;
        debugLayer->y = cameraY;
    }
    if (isShaking) {
        shakeTimer -= STEP_SIZE;
        if (shakeTimer <= 0) {
            stopShakingScreen();
        } else {
            double r1 = runtime::Random::shared().nextDouble();
            double r2 = runtime::Random::shared().nextDouble();
            // Shake offsets are uniform in plus or minus intensity times the screen size, e.g.
            // 0.01 of 1024 is about 10 logical pixels, then times SCALE; the game layer moves, not
            // the camera.
            double dx = (2 * r1 - 1) * shakeIntensity * screenWidth;
            double dy = (2 * r2 - 1) * shakeIntensity * screenHeight;
            master->x = dx * SCALE;
            master->y = dy * SCALE;
        }
    }
}

void Engine::cameraFollow(Actor* a, bool, bool) {
    if (!a || !camera) return;
    // Centres the camera on the actor's collision box; the two flags are ignored.
    camera->setLocation(a->colX + a->cacheWidth * 0.5, a->colY + a->cacheHeight * 0.5);
}

void Engine::shakeScreen(double intensity, double duration) {
    shakeIntensity = intensity;
    // Seconds become whole milliseconds, counted down by STEP_SIZE each step.
    shakeTimer = int(MS_PER_SEC * duration);
    isShaking = true;
}

void Engine::stopShakingScreen() {
    shakeTimer = 0;
    isShaking = false;
    if (master) {
        master->x = 0;
        master->y = 0;
    }
}

// ---------------------------------------------------------------------------
// Scene switching

bool Engine::isTransitioning() { return (enter && enter->isActive()) || (leave && leave->isActive()); }

bool Engine::isTransitioningOut() { return leave && leave->isActive(); }

void Engine::switchScene(int sceneID, const TransitionRef& leaveT, const TransitionRef& enterT) {
    // Requests during a transition are ignored; a target whose sizes are unusable is refused
    // before the current scene is touched.
    if (isTransitioning()) return;
    // A scene whose sizes cannot be used is skipped before the running one is torn down.
    if (auto target = findScene(sceneID))
        if (std::optional<std::string> problem = target->sizeProblem()) {
            trace(*problem + "; staying in the current scene");
            return;
        }
    trace("Switching to scene " + std::to_string(sceneID));
    TransitionRef l = leaveT;
    // A finished leave transition is reset for reuse; a missing or zero-length one becomes an
    // instant transition, and a missing or zero-length enter becomes a plain one of 1.0.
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
    // Enter starts unless complete, the leave picture goes, then the old scene is cleaned up
    // before the new one loads.
    if (!enter->isComplete()) enter->start();
    // A finished enter transition handed in again does not start, but the leave
    // transition's picture still has to go.
    if (leave) leave->cleanup();
    leave = nullptr;
    cleanup();
    loadScene(sceneToEnter);
}

// ---------------------------------------------------------------------------
// Regions

namespace {
template <class Map>
int nextIDOf(const Map& m) {
    // Next ID is the largest stored ID plus one, e.g. 0 and 3 give 4; an empty table gives 0.
    int maxID = -1;
    for (const auto& e : m)
        if (e.value) maxID = std::max(maxID, e.value->ID);
    return maxID + 1;
}
}  // namespace

int Engine::nextRegionID() { return nextIDOf(regions); }

int Engine::nextTerrainRegionID() { return nextIDOf(terrainRegions); }

void Engine::addRegion(const std::shared_ptr<models::Region>& r) {
    if (!r) return;
    r->ID = nextRegionID();
    regions.set(r->ID, r);
    // In the simple mode, regions also join the region group's children.
    if (NO_PHYSICS && !world)
        if (auto* grp = groups.find(GameModel::REGION_ID); grp && *grp) (*grp)->addChild(r.get());
}

models::Region* Engine::getRegion(int ID) {
    auto* r = regions.find(ID);
    return r ? r->get() : nullptr;
}

void Engine::removeRegion(int ID) {
    auto* found = regions.find(ID);
    if (!found) return;
    std::shared_ptr<models::Region> r = *found;
    regions.remove(ID);
    // Destroyed only after leaving the table, so lookups no longer find it.
    if (r) r->destroy();
    if (NO_PHYSICS && r) {
        if (auto* grp = groups.find(GameModel::REGION_ID); grp && *grp) (*grp)->removeChild(r.get());
    }
}

models::Region* Engine::createRegion(double x, double y, const std::shared_ptr<PhysShape>& shape, bool offset) {
    // Shaped regions need the physics world; x and y are in physics units.
    if (!world) {
        trace("Full physics is not available: no region made");
        return nullptr;
    }
    auto r = std::make_shared<models::Region>(this, x, y, models::scene::ShapeList{shape}, platform::Rectangle());
    if (offset) {
        // With offset, the position goes back to pixels and moves to the centre, e.g. x 5 at scale
        // 10 and width 40 gives 70.
        r->setX(x * physicsScale + r->regionWidth * 0.5);
        r->setY(y * physicsScale + r->regionHeight * 0.5);
    }
    addRegion(r);
    return r.get();
}

models::Region* Engine::createBoxRegion(double x, double y, double w, double h) {
    if (!NO_PHYSICS) {
        auto box = std::make_shared<PhysPolygonShape>();
        // Half extents in physics units, e.g. 100x40 pixels gives 5 by 2 at scale 10.
        box->setAsBox(w / physicsScale / 2, h / physicsScale / 2);
        return createRegion(x / physicsScale, y / physicsScale, box, true);
    }
    // The simple mode uses a pixel rectangle with no shapes; the position is still divided by
    // physicsScale.
    auto r = std::make_shared<models::Region>(this, x / physicsScale, y / physicsScale, models::scene::ShapeList{},
                                              platform::Rectangle(0, 0, w, h));
    addRegion(r);
    return r.get();
}

models::Region* Engine::createCircularRegion(double x, double y, double radius) {
    if (!NO_PHYSICS)
        return createRegion(x / physicsScale, y / physicsScale,
                            std::make_shared<PhysCircleShape>(radius / physicsScale), true);
    auto r = std::make_shared<models::Region>(this, x / physicsScale, y / physicsScale, models::scene::ShapeList{},
                                              platform::Rectangle(0, 0, 2 * radius, 2 * radius));
    addRegion(r);
    return r.get();
}

bool Engine::isInRegion(Actor* a, models::Region* r) {
    if (r) {
        auto* stored = regions.find(r->ID);
        // Looked up by ID, so a region removed from the table counts as absent and is traced.
        if (stored && *stored) return (*stored)->containsActor(a);
    }
    trace("Region does not exist.");
    return false;
}

// Terrain regions need the physics world; the simple mode never makes one.
Actor* Engine::getTerrainRegion(int ID) {
    auto* t = terrainRegions.find(ID);
    return t ? t->get() : nullptr;
}

void Engine::addTerrainRegion(const std::shared_ptr<Actor>& t) {
    if (!t) return;
    t->ID = nextTerrainRegionID();
    terrainRegions.set(t->ID, t);
}

void Engine::removeTerrainRegion(int ID) {
    auto* found = terrainRegions.find(ID);
    if (!found) return;
    auto t = *found;
    terrainRegions.remove(ID);
    if (t) t->destroy();
}

Actor* Engine::createTerrainRegion(double x, double y, const std::shared_ptr<PhysShape>& shape, bool offset,
                                   int groupID) {
    if (!world) {
        trace("Full physics is not available: no terrain region made");
        return nullptr;
    }
    auto t = std::make_shared<models::Terrain>(this, x, y, models::scene::ShapeList{shape}, groupID);
    t->selfRef = t;
    if (offset) {
        t->setX(x * physicsScale + t->regionWidth * 0.5);
        t->setY(y * physicsScale + t->regionHeight * 0.5);
    }
    addTerrainRegion(t);
    return t.get();
}

Actor* Engine::createBoxTerrainRegion(double x, double y, double w, double h, int groupID) {
    auto box = std::make_shared<PhysPolygonShape>();
    box->setAsBox(w / physicsScale / 2, h / physicsScale / 2);
    return createTerrainRegion(x / physicsScale, y / physicsScale, box, true, groupID);
}

Actor* Engine::createCircularTerrainRegion(double x, double y, double r, int groupID) {
    return createTerrainRegion(x / physicsScale, y / physicsScale, std::make_shared<PhysCircleShape>(r / physicsScale),
                               true, groupID);
}

// Joints, their makers and the world's sleeping switches are in EngineJoints.cpp.

// ---------------------------------------------------------------------------
// The physics world (full physics only)

void Engine::initPhysics() {
    // Scene gravity drives the new world; the switches set after it are static members of
    // PhysWorld.
    world = std::make_shared<physics::dynamics::PhysWorld>(PhysVec2(scene->gravityX, scene->gravityY), false);
    physics::dynamics::PhysWorld::m_continuousPhysics = false;
    physics::dynamics::PhysWorld::m_warmStarting = true;
    // Fixtures collide by the game's group table.
    physics::dynamics::PhysContactFilter::collisionMap = &GameModel::collisionMap;
    if (!screenBounds_) screenBounds_ = std::make_shared<physics::collision::PhysAABB>();
    screenBounds_->lowerBound.set(0, 0);
    // Screen bounds start at the origin, spanning the screen in physics units; updateScreenBounds
    // moves them with the camera each step.
    screenBounds_->upperBound.set(screenWidth / physicsScale, screenHeight / physicsScale);
    world->setScreenBounds(screenBounds_.get());
    debugDrawer = std::make_shared<physics::common::PhysDebugDraw>();
    debugDrawer->setSprite(debugLayer);
    debugDrawer->setLineThickness(3.0);
    debugDrawer->setDrawScale(SCALE * 10.0);
    debugDrawer->setFillAlpha(0);
    debugDrawer->setFlags(physics::common::PhysDebugDraw::e_jointBit | physics::common::PhysDebugDraw::e_shapeBit);
    world->setDebugDraw(debugDrawer.get());
}

void Engine::updateScreenBounds() {
    // cameraX is never positive after clampCamera, so its absolute value is the scroll, e.g. -400
    // at SCALE 2 is 200 pixels, 20 physics units.
    const double left = (std::fabs(cameraX / SCALE) - paddingLeft) / physicsScale;
    const double top = (std::fabs(cameraY / SCALE) - paddingTop) / physicsScale;
    screenBounds_->lowerBound.set(left, top);
    screenBounds_->upperBound.set(left + (screenWidth + paddingRight + paddingLeft) / physicsScale,
                                  top + (screenHeight + paddingBottom + paddingTop) / physicsScale);
}

void Engine::destroyBody(physics::dynamics::PhysBody* body) {
    if (!body || !world) return;
    // The world takes the body's joints with it; the table lets go of them too.
    for (auto* edge = body->getJointList(); edge; edge = edge->next) {
        auto* held = joints.find(edge->joint->ID);
        if (held && held->get() == edge->joint) joints.remove(edge->joint->ID);
    }
    world->destroyBody(body);
}

void Engine::tearDownWorld() {
    if (!world) return;
    while (auto* j = world->getJointList()) world->destroyJoint(j);
    while (auto* b = world->getBodyList()) world->destroyBody(b);
    // Bodies are gone (or go with the world): no actor may reach one again.
    auto detach = [](Actor* a) {
        if (a) a->body = nullptr;
    };
    for (std::size_t i = 0; i < allActors.slotCount(); ++i) detach(allActors.slot(i).get());
    for (auto& e : recycledActorsOfType)
        for (auto& a : e.value) detach(a.get());
    for (auto& e : regions) detach(e.value.get());
    for (auto& e : terrainRegions) detach(e.value.get());
    for (auto& a : terrainActors_) detach(a.get());
    for (auto& e : dynamicTiles) detach(e.value.get());
    for (auto& a : removedActors_) detach(a.get());
    if (camera) detach(camera.get());
}

// ---------------------------------------------------------------------------
// Groups and lookups

models::actor::Group* Engine::getGroupByName(const std::string& name) {
    // An unknown name falls back to the actor group.
    if (auto* g = reverseGroups.find(name); g && *g) return g->get();
    auto* g = groups.find(GameModel::ACTOR_ID);
    return g ? g->get() : nullptr;
}

models::actor::Group* Engine::getGroup(int ID, Actor* a) {
    // INHERIT_ID resolves to the given actor's group.
    if (ID == GameModel::INHERIT_ID && a) ID = a->getGroupID();
    return groups.group(ID);
}

Actor* Engine::getActor(int ID) { return allActors.get(ID); }

std::vector<Engine::ActorRef>& Engine::getActorsOfType(models::actor::ActorType* type) {
    // Null or unknown types get a shared empty vector, emptied again on each call on that thread.
    static thread_local std::vector<ActorRef> empty;
    empty.clear();
    if (!type) {
        trace("Error: getActorsOfType was passed a null type");
        return empty;
    }
    auto* list = actorsOfType.find(resourceID(type));
    return list ? *list : empty;
}

std::vector<Engine::ActorRef>* Engine::getRecycledActorsOfType(models::actor::ActorType* type) {
    if (!type) return nullptr;
    return recycledActorsOfType.find(resourceID(type));
}

void Engine::addHUDActor(Actor* a) {
    // Entries pair the ID with a raw pointer; removal drops the first entry with that ID.
    if (a) hudActors.emplace_back(a->ID, a);
}

void Engine::removeHUDActor(Actor* a) {
    if (!a) return;
    for (auto it = hudActors.begin(); it != hudActors.end(); ++it)
        if (it->first == a->ID) {
            hudActors.erase(it);
            return;
        }
}

// ---------------------------------------------------------------------------
// Collision dispatch to the scene-wide lists

void Engine::handleCollision(Actor* a, models::actor::Collision* e) {
    if (!a || !e || !e->otherActor) return;
    Actor* other = e->otherActor;
    int typeA = a->typeID;
    int typeB = other->typeID;
    // One key scheme in both modes: a group's lists sit under its ID plus GROUP_OFFSET,
    // where the actors look when they decide whether anyone listens to their collisions.
    int groupA = a->getGroupID() + Actor::GROUP_OFFSET;
    int groupB = other->getGroupID() + Actor::GROUP_OFFSET;
    // A pair already handled this step, in either order, is skipped.
    if (collisionPairs) {
        auto& pa = (*collisionPairs)[a->ID];
        auto& pb = (*collisionPairs)[other->ID];
        if (std::find(pa.begin(), pa.end(), other->ID) != pa.end() ||
            std::find(pb.begin(), pb.end(), a->ID) != pb.end())
            return;
    }
    auto dispatch = [this](int k1, int k2, models::actor::Collision* record) {
        CollisionTable* inner = collisionListeners.find(k1);
        if (!inner) return;
        auto list = inner->find(k2);
        if (!list) return;
        list->invoke(record);
        // A list left empty is removed; the table is fetched again because the listeners may have
        // changed it.
        if (list->length() == 0)
            if (CollisionTable* again = collisionListeners.find(k1)) again->removeList(k2);
    };
    auto has = [this](int k1, int k2) {
        CollisionTable* inner = collisionListeners.find(k1);
        return inner && inner->find(k2) != nullptr;
    };
    // The reversed lists get a pooled mirror of the record. The delivered record
    // keeps its link to its real mirror in the other actor's table, and the copy
    // keeps its own points list, so recycling it touches nothing of the pair.
    auto dispatchMirrored = [&](int k1, int k2) {
        models::actor::Collision* copy = models::actor::Collision::get();
        models::actor::Collision::Points own = copy->points;
        e->mirrorInto(copy);
        dispatch(k1, k2, copy);
        copy->points = std::move(own);
        models::actor::Collision::recycle(copy);
    };
    // Type lists are used when either type is 0 or more; a collision with terrain skips the
    // forward type list but may still reach the reversed one.
    if (typeA > -1 || typeB > -1) {
        if (!e->otherCollidedWithTerrain) dispatch(typeA, typeB, e);
        if (typeA != typeB && has(typeB, typeA)) dispatchMirrored(typeB, typeA);
    }
    // Group keys are the group ID plus GROUP_OFFSET and are used only when both are positive.
    if (groupA > 0 && groupB > 0) {
        dispatch(groupA, groupB, e);
        if (groupA != groupB && has(groupB, groupA)) dispatchMirrored(groupB, groupA);
    }
    // The pair is recorded both ways for the rest of the step.
    if (collisionPairs) {
        (*collisionPairs)[a->ID].push_back(other->ID);
        (*collisionPairs)[other->ID].push_back(a->ID);
    }
}

// ---------------------------------------------------------------------------
// Listener lists of the scene

void Engine::resetSceneListeners() {
    // Every scene-wide listener list is emptied, and the key flag is cleared with them.
    whenKeyPressedListeners.clear();
    hasKeyPressedListeners = false;
    whenAnyKeyPressedListeners.clear();
    whenAnyKeyReleasedListeners.clear();
    whenAnyGamepadPressedListeners.clear();
    whenAnyGamepadReleasedListeners.clear();
    whenTypeGroupCreatedListeners.clear();
    whenTypeGroupDiesListeners.clear();
    typeGroupPositionListeners.clear();
    collisionListeners.clear();
    soundListeners.clear();
    nativeListeners.clear();
    whenUpdatedListeners.clear();
    whenDrawingListeners.clear();
    whenMousePressedListeners.clear();
    whenMouseReleasedListeners.clear();
    whenMouseMovedListeners.clear();
    whenMouseDraggedListeners.clear();
    whenPausedListeners.clear();
    whenSwipedListeners.clear();
    whenMTStartListeners.clear();
    whenMTDragListeners.clear();
    whenMTEndListeners.clear();
    whenFocusChangedListeners.clear();
}


}  // namespace tessark

#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Animation.h"
#if __has_include("engine/behavior/Script.h")
#include "engine/behavior/Script.h"
// Defined only when the script header exists; without it, mouse press and release positions are
// not recorded.
#define TESSARK_HAVE_SCRIPT 1
#endif

namespace tessark {

using models::GameModel;
using runtime::trace;
using utils::Utils;

void Engine::updateSharedAnimations(double elapsed) { models::actor::Animation::updateAll(elapsed); }

// A null type gives -1.
int Engine::resourceID(const models::actor::ActorType* type) { return type ? type->ID : -1; }

void Engine::onMousePressedAt(int x, int y) {
#ifdef TESSARK_HAVE_SCRIPT
    // Press and release positions are stored in logical pixels, as update converts them.
    behavior::Script::mpx = x;
    behavior::Script::mpy = y;
#endif
}

void Engine::onMouseReleasedAt(int x, int y) {
#ifdef TESSARK_HAVE_SCRIPT
    behavior::Script::mrx = x;
    behavior::Script::mry = y;
#endif
}

}  // namespace tessark
