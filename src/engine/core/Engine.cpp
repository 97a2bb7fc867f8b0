// The engine: statics, the actor table, construction and start, game attributes,
// messages and tasks, behaviours of an owner, groups and lookups, the scene's listener lists.
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/behavior/Attribute.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorInstance.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/Script.h"
#include "engine/behavior/TimedTask.h"
#include "engine/data/Data.h"
#include "engine/graphics/G.h"
#include "engine/graphics/StatsOverlay.h"
#include "engine/graphics/shaders/PostProcess.h"
#include "engine/graphics/shaders/ShaderHost.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/io/AssetSource.h"
#include "engine/models/GameModel.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/Group.h"
#include "engine/models/collision/BroadPhase.h"
#include "physics/common/math/PhysVec2.h"
#include "platform/Event.h"
#include "platform/InputEvents.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "runtime/Clock.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark {

using models::GameModel;
using runtime::trace;
using models::Actor;
using physics::common::math::PhysVec2;

// ---------------------------------------------------------------------------
// Statics

void Engine::resetStatics() {
    // Returns every engine-wide static listed here to its start value so the next engine begins
    // from the same state; physicsScale goes back to 10 pixels per physics unit.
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
    // Changes the vector in place and returns it: with scale 10, (50, 20) pixels becomes (5, 2).
    v.x /= physicsScale;
    v.y /= physicsScale;
    return v;
}

physics::common::math::PhysVec2& Engine::vToPixelUnits(physics::common::math::PhysVec2& v) {
    // The inverse of vToPhysicalUnits: (5, 2) becomes (50, 20) with scale 10.
    v.x *= physicsScale;
    v.y *= physicsScale;
    return v;
}

// ---------------------------------------------------------------------------
// Actor table

bool Engine::ActorTable::set(int id, const ActorRef& a) {
    // index_ maps an ID to its slot, and slots_ keeps insertion order; setting a known ID replaces
    // its actor in place and returns false, while a new ID is appended and returns true.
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
    // The slot is emptied rather than erased so that every other ID's stored position stays valid
    // until compact runs.
    slots_[it->second].second.reset();
    index_.erase(it);
    ++holes_;
    return true;
}

Actor* Engine::ActorTable::get(int id) const {
    auto it = index_.find(id);
    // Null for an unknown or removed ID.
    return it == index_.end() ? nullptr : slots_[it->second].second.get();
}

Engine::ActorRef Engine::ActorTable::ref(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : slots_[it->second].second;
}

// Moves live slots forward in order and rewrites their positions: [A, empty, B] becomes [A, B],
// with B's index going from 2 to 1.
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
    // Forwards what transitions and shaders ask of the engine to the engine's own layers and
    // methods.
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
    // The stage size scaled by SCALE and truncated: 480 at scale 1.5 gives 720.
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
    // The debug-draw setting can only switch the static on; it is never switched off here.
    if (settings.debugDraw) DEBUG_DRAW = true;
    engine = this;
    root = rootSprite;
    // The screen scale and offset are copied from the root sprite once, when the engine is made.
    if (root) {
        screenScaleX = root->scaleX;
        screenScaleY = root->scaleY;
        screenOffsetX = int(root->x);
        screenOffsetY = int(root->y);
    }
    NO_PHYSICS = settings.physicsMode == 1;
    hosts_ = std::make_unique<Hosts>(*this);
    // Both statics point at this engine's hosts until detachFromStage clears them.
    graphics::transitions::Transition::host = hosts_.get();
    graphics::shaders::ShaderHost::current = hosts_.get();
    // stage is a static; when it is null, no frame, focus-lost or focus listeners are added.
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
        // detachFromStage removes the listeners and clears the statics that point at this engine
        // before the exception leaves.
        throw;
    }
    // Added after begin, so it comes after every layer that begin put into the root.
    if (root) root->addChild(shaderLayer);
}

Engine::~Engine() {
    // Scene clean-up breaks the cycles between actors and the scripts and closures that
    // hold them; without it a dropped engine keeps its whole scene alive.
    cleanup();
    detachFromStage();
}

void Engine::detachFromStage() {
    // frameListener_ is set only when a stage existed at construction, so this removes exactly
    // what the constructor added.
    if (stage && frameListener_) {
        stage->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
        stage->removeEventListener(platform::Event::DEACTIVATE, deactivateListener_);
        stage->removeEventListener(platform::Event::ACTIVATE, activateListener_);
    }
    if (stats) {
        stats->unwatch();
        if (stats->parent()) stats->parent()->removeChild(stats.get());
    }
    if (graphics::transitions::Transition::host == hosts_.get()) graphics::transitions::Transition::host = nullptr;
    if (graphics::shaders::ShaderHost::current == hosts_.get()) graphics::shaders::ShaderHost::current = nullptr;
    // Clears the engine pointer and input hooks only while they are this engine's, so dropping an
    // older engine leaves a newer one hooked up.
    if (engine == this) {
        engine = nullptr;
        Input::hooks = InputHooks{};
    }
}

// The input module reaches the scene-wide input lists through its hooks.
void Engine::connectInputHooks() {
    // Each hook calls the matching scene-wide listener list; resetSceneListeners empties the lists
    // but leaves the hooks in place.
    InputHooks& h = Input::hooks;
    h.anyKeyPressed = [this](const platform::KeyboardEvent& e) { whenAnyKeyPressedListeners.invoke(&e); };
    h.anyKeyReleased = [this](const platform::KeyboardEvent& e) { whenAnyKeyReleasedListeners.invoke(&e); };
    h.keyState = [this](const std::string& control, bool pressed, bool released) {
        whenKeyPressedListeners.invoke(control, pressed, released);
    };
    h.swiped = [this] { whenSwipedListeners.invoke(); };
    h.anyGamepadPressed = [this](const std::string& id) { whenAnyGamepadPressedListeners.invoke(id); };
    h.anyGamepadReleased = [this](const std::string& id) { whenAnyGamepadReleasedListeners.invoke(id); };
    h.multiTouchStart = [this](const platform::TouchEvent& e) { whenMTStartListeners.invoke(&e); };
    h.multiTouchDrag = [this](const platform::TouchEvent& e) { whenMTDragListeners.invoke(&e); };
    h.multiTouchEnd = [this](const platform::TouchEvent& e) { whenMTEndListeners.invoke(&e); };
}

// Frame rate, frame time and memory at the stage's top right, above everything the engine
// draws and outside what the screen shaders capture (they end inside the root).
void Engine::showStats() {
    if (!stage) return;
    stats = std::make_shared<graphics::StatsOverlay>();
    // Places the overlay's right edge on the stage's right edge.
    stats->x = stage->stageWidth - stats->width();
    stats->y = 0;
    stage->addChild(stats);
    stats->watch(*stage);
}

void Engine::begin(int initSceneID) {
    loadedAtlases.clear();
    atlasesToLoad.clear();
    atlasesToUnload.clear();
    Input::enable();
    connectInputHooks();
    Input::define(INTERNAL_SHIFT, std::vector<int>{16});
    Input::define(INTERNAL_CTRL, std::vector<int>{17});
    landscape = settings.landscape;
    screenWidth = settings.stageWidth;
    screenHeight = settings.stageHeight;
    screenWidthHalf = int(settings.stageWidth * 0.5);
    screenHeightHalf = int(settings.stageHeight * 0.5);
    Data::get();
    loadSceneModels();
    // Only active atlases are queued for loading, keyed by their own ID.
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
    cameraOldX = -1;
    cameraOldY = -1;
    acc = 0;
    // The step timing starts from the current clock reading, with no time accumulated in acc.
    lastTime = double(runtime::Clock::now());
    sceneWidth = settings.stageWidth;
    sceneHeight = settings.stageHeight;
    colorLayer = std::make_shared<platform::Shape>();
    master = std::make_shared<platform::Sprite>();
    hudLayer = std::make_shared<platform::Sprite>();
    transitionLayer = std::make_shared<platform::Sprite>();
    transitionBitmapLayer = std::make_shared<platform::Sprite>();
    debugLayer = std::make_shared<platform::Sprite>();
    if (root) {
        root->addChild(colorLayer);
        root->addChild(master);
        root->addChild(hudLayer);
        root->addChild(transitionLayer);
        root->addChild(debugLayer);
    }
    actorsToCreateInNextScene.clear();
    // Cleared first, then filled from the game model, so every begin starts from the model's
    // attribute values.
    gameAttributes.clear();
    if (settings.showConsole) showStats();
    // Without a game model or its attribute list, the game starts with no game attributes.
    if (GameModel* gm = GameModel::get(); gm && gm->gameAttributes)
        for (const auto& entry : *gm->gameAttributes) gameAttributes.set(entry.key.text(), entry.value);
    makeChannels();
    enter = std::make_shared<graphics::transitions::FadeInTransition>(0.5);
    enter->start();
    sceneToEnter = initSceneID;
    // The scene was chosen above as the one to enter, and the fade-in has already started.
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

void Engine::setGameAttribute(const std::string& name, const runtime::Value& value) { gameAttributes.set(name, value); }

runtime::Value Engine::shout(const std::string& msg, const runtime::ArrayRef& args) {
    // Without a behaviour manager, shout, say and getValue return an empty Value and setValue does
    // nothing.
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

// Duplicates are allowed; removeTask removes only the first entry holding the same pointer.
void Engine::addTask(const TaskRef& task) { tasks.push_back(task); }

void Engine::removeTask(const TaskRef& task) {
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
    // A null value list adds nothing and skips initScripts too.
    if (!behaviorValues) return;
    Data* data = Data::instance.get();
    for (const auto& entry : *behaviorValues) {
        const auto& bi = entry.value;
        // Disabled and null instances are skipped without a trace; an ID missing from the data's
        // behaviours is traced and skipped.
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
        // For event behaviours, list and map attributes each get a new empty container first, so
        // instances never share one; any value given below replaces it.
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
        if (bi->values) {
            for (const auto& v : *bi->values) {
                std::string key = v.key.text();
                const auto* att = tpl->attributes.find(key);
                // A value whose key the template does not declare is dropped.
                if (!att || !*att) continue;
                attributes.set(key, std::make_shared<behavior::Attribute>((*att)->ID, (*att)->fieldName,
                                                                          (*att)->fullName, v.value, (*att)->type,
                                                                          runtime::Value(), (*att)->hidden));
            }
        }
        manager.add(std::make_shared<behavior::Behavior>(owner, engine, tpl->ID, tpl->name, tpl->classname, true,
                                                         false, std::move(attributes), tpl->type, tpl->isEvent));
    }
    // Scripts are initialised only after every behaviour of the owner has been added.
    if (initialize) manager.initScripts();
}

// ---------------------------------------------------------------------------
// Groups and lookups

models::actor::Group* Engine::getGroupByName(const std::string& name) {
    // An unknown name falls back to the group stored under GameModel::ACTOR_ID, and gives null if
    // that is absent too.
    if (auto* g = reverseGroups.find(name); g && *g) return g->get();
    auto* g = groups.find(GameModel::ACTOR_ID);
    return g ? g->get() : nullptr;
}

models::actor::Group* Engine::getGroup(int ID, Actor* a) {
    // INHERIT_ID takes the actor's own group ID; with no actor the ID is looked up as it is.
    if (ID == GameModel::INHERIT_ID && a) ID = a->getGroupID();
    return groups.group(ID);
}

Actor* Engine::getActor(int ID) { return allActors.get(ID); }

std::vector<Engine::ActorRef>& Engine::getActorsOfType(models::actor::ActorType* type) {
    // The empty result is a single thread_local vector cleared on every call, so callers must
    // neither fill it nor keep it across calls.
    static thread_local std::vector<ActorRef> empty;
    empty.clear();
    if (!type) {
        trace("Error: getActorsOfType was passed a null type");
        return empty;
    }
    // Returns the engine's own list by reference, so callers see actors added or removed
    // afterwards.
    auto* list = actorsOfType.find(resourceID(type));
    return list ? *list : empty;
}

std::vector<Engine::ActorRef>* Engine::getRecycledActorsOfType(models::actor::ActorType* type) {
    if (!type) return nullptr;
    // Null for a null type and for a type that has no recycled list.
    return recycledActorsOfType.find(resourceID(type));
}

void Engine::addHUDActor(Actor* a) {
    // Nothing prevents the same actor being added twice; removeHUDActor takes out only the first
    // entry with that actor's ID.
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
// Listener lists of the scene

void Engine::resetSceneListeners() {
    // Empties the scene's listener lists and resets hasKeyPressedListeners; the input hooks that
    // call these lists stay connected.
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

void Engine::updateSharedAnimations(double elapsed) { models::actor::Animation::updateAll(elapsed); }

// -1 for a null type.
int Engine::resourceID(const models::actor::ActorType* type) { return type ? type->ID : -1; }

void Engine::onMousePressedAt(int x, int y) {
    // Kept in Script statics, where script code reads the last press position.
    behavior::Script::mpx = x;
    behavior::Script::mpy = y;
}

void Engine::onMouseReleasedAt(int x, int y) {
    behavior::Script::mrx = x;
    behavior::Script::mry = y;
}

}  // namespace tessark
