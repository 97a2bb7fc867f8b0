#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FullScreenSwitch.h"
#include "engine/event/EventMaster.h"
#include "engine/event/NativeListener.h"
#include "engine/models/actor/GroupTable.h"
#include "runtime/IdPairSet.h"
#include "runtime/ListenerList.h"
#include "runtime/Object.h"
#include "runtime/OrderedMap.h"
#include "runtime/Value.h"

namespace platform {
class Stage;
class Sprite;
class Shape;
class DisplayObject;
class DisplayObjectContainer;
class Event;
class KeyboardEvent;
class TouchEvent;
}  // namespace platform
namespace physics::common::math {
class PhysVec2;
}
namespace physics::common {
class PhysDebugDraw;
}
namespace physics::collision {
class PhysAABB;
}
namespace physics::collision::shapes {
class PhysShape;
}
namespace physics::dynamics {
class PhysBody;
class PhysFixture;
class PhysWorld;
}  // namespace physics::dynamics
namespace physics::dynamics::joints {
class PhysJoint;
class PhysJointDef;
}
namespace tessark::behavior {
class BehaviorManager;
class TimedTask;
class BehaviorInstance;
}  // namespace tessark::behavior
namespace tessark::graphics {
class G;
class StatsOverlay;
}  // namespace tessark::graphics
namespace tessark::graphics::transitions {
class Transition;
}
namespace tessark::graphics::shaders {
class PostProcess;
}
namespace tessark::models {
class Actor;
class Region;
class Terrain;
class Scene;
class SoundChannel;
}  // namespace tessark::models
namespace tessark::models::actor {
class ActorType;
class Collision;
class Group;
}  // namespace tessark::models::actor
namespace tessark::models::collision {
class BroadPhase;
}
namespace tessark::models::scene {
class Layer;
class ActorInstance;
class Tile;
class DeferredActor;
}  // namespace tessark::models::scene
namespace tessark::models::scene::layers {
class RegularLayer;
}
namespace tessark::models::background {
class Background;
}

namespace tessark {

class Engine;

// Lets a harness (tests, tools) watch the running engine; the game runs without one.
class EngineWatcher {
public:
    virtual ~EngineWatcher() = default;
    // An actor entered the scene: newly made (placed, created, deferred) or revived from its pool.
    // Called before its behaviours start, so an actor is told of before the ones it makes.
    virtual void actorCreated(models::Actor&, bool /*revived*/) {}
    // Makes sound channel n; a watcher may hand out channels that note what they play.
    virtual std::shared_ptr<models::SoundChannel> makeChannel(Engine* engine, int channelNum);
};

// The compiled-in settings the engine reads at start-up.
struct EngineSettings {
    int physicsMode = 1;
    bool debugDraw = false;
    int initSceneID = 28;
    int stageWidth = 1024;
    int stageHeight = 640;
    bool landscape = true;
    bool showConsole = false;
};

// The running game: the display containers under the root sprite, the running
// scene's actors, layers, regions, listener lists and timed tasks, the game
// attributes and the sound channels; it runs the frame loop.
class Engine : public runtime::Object {
public:
    // ---- Class-level state ----
    static inline Engine* engine = nullptr;

    static inline double SCALE = 1.0;
    static inline std::string IMG_BASE = "";
    static inline std::string DOODAD = "";
    static inline const std::string INTERNAL_SHIFT = "iSHIFT";
    static inline const std::string INTERNAL_CTRL = "iCTRL";
    static inline bool NO_PHYSICS = false;
    static inline bool DEBUG_DRAW = false;
    // Draws the physics world on debugLayer; made with the world (full physics only).
    static inline std::shared_ptr<physics::common::PhysDebugDraw> debugDrawer;
    static inline bool isStandardIOS = false;
    static inline bool isExtendedIOS = false;
    static inline bool isIPhone6 = false;
    static inline bool isIPhone6Plus = false;
    static inline bool isTabletIOS = false;
    static inline bool landscape = false;
    static inline bool paused = false;
    static inline bool started = false;
    static inline double physicsScale = 10.0;
    static inline double elapsedTime = 0;
    static inline int paddingTop = 0;
    static inline int paddingLeft = 0;
    static inline int paddingBottom = 0;
    static inline int paddingRight = 0;
    static inline double timeScale = 1.0;
    static inline bool debug = false;
    static inline bool debugDraw = false;
    static constexpr int ITERATIONS = 3;
    static constexpr int STEP_SIZE = 10;
    static constexpr int MS_PER_SEC = 1000;
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
    static inline int screenWidthHalf = 0;
    static inline int screenHeightHalf = 0;
    static inline int sceneWidth = 0;
    static inline int sceneHeight = 0;
    static inline double cameraX = 0;
    static inline double cameraY = 0;
    static inline double screenScaleX = 0;
    static inline double screenScaleY = 0;
    static inline int screenOffsetX = 0;
    static inline int screenOffsetY = 0;
    static inline platform::Stage* stage = nullptr;
    // The queue of platform-service events for the whole run. Nothing on this
    // platform feeds or drains it.
    static inline event::EventMaster events;
    // Set before the engine is made to watch it from its start; null in the game.
    static inline EngineWatcher* watcher = nullptr;

    // Back to the start values (tests).
    static void resetStatics();

    static double toPhysicalUnits(double pixels) { return pixels / physicsScale; }
    static double toPixelUnits(double units) { return units * physicsScale; }
    static physics::common::math::PhysVec2& vToPhysicalUnits(physics::common::math::PhysVec2& v);
    static physics::common::math::PhysVec2& vToPixelUnits(physics::common::math::PhysVec2& v);

    // ---- Types ----
    using ActorRef = std::shared_ptr<models::Actor>;
    using LayerRef = std::shared_ptr<models::scene::layers::RegularLayer>;
    using TransitionRef = std::shared_ptr<graphics::transitions::Transition>;
    using TaskRef = std::shared_ptr<behavior::TimedTask>;
    using BehaviorValues = runtime::OrderedMap<std::string, std::shared_ptr<behavior::BehaviorInstance>>;

    using Settings = EngineSettings;

    // Actors by ID in insertion order. Removal leaves a hole so a walk by slot
    // index stays valid while actors are removed or added (added ones are
    // visited by the running walk); holes are compacted only by compact().
    class ActorTable {
    public:
        bool set(int id, const ActorRef& a);
        bool remove(int id);
        models::Actor* get(int id) const;
        ActorRef ref(int id) const;
        bool contains(int id) const { return index_.count(id) != 0; }
        std::size_t size() const { return index_.size(); }
        bool empty() const { return index_.empty(); }
        std::size_t slotCount() const { return slots_.size(); }
        const ActorRef& slot(std::size_t i) const { return slots_[i].second; }
        void compact();
        void clear();

    private:
        std::vector<std::pair<int, ActorRef>> slots_;
        std::unordered_map<int, std::size_t> index_;
        std::size_t holes_ = 0;
    };

    // Listener lists (each closure gets the event's values, then the list).
    using VoidListeners = runtime::ListenerList<>;
    using UpdatedListeners = runtime::ListenerList<double>;
    using DrawingListeners = runtime::ListenerList<graphics::G*, double, double>;
    using BoolListeners = runtime::ListenerList<bool>;
    using KeyEventListeners = runtime::ListenerList<const platform::KeyboardEvent*>;
    using GamepadListeners = runtime::ListenerList<std::string>;
    using TouchListeners = runtime::ListenerList<const platform::TouchEvent*>;
    using KeyStateTable = runtime::ListenerTable<std::string, bool, bool>;
    // Sound-completion lists: under a channel number (by value) or a Sound resource (by identity).
    struct SoundTable {
        runtime::ListenerTable<int> channels;
        runtime::ListenerTable<const void*> sounds;
        void clear() {
            channels.clear();
            sounds.clear();
        }
    };
    using ActorTable1 = runtime::ListenerTable<const void*, models::Actor*>;
    using PositionTable = runtime::ListenerTable<int, models::Actor*, bool, bool, bool, bool>;
    using CollisionTable = runtime::ListenerTable<int, models::actor::Collision*>;
    using CollisionListeners = runtime::OrderedMap<int, CollisionTable>;

    // Builds the display containers and begins: loads the first scene.
    // `root` may be null (headless tests: the containers stand alone).
    explicit Engine(const std::shared_ptr<platform::Sprite>& root, const Settings& settings = Settings());
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- Instance state ----
    Settings settings;
    bool isFullScreen = false;
    std::vector<std::shared_ptr<graphics::shaders::PostProcess>> shaders;
    bool hasShaderList = false;
    std::shared_ptr<platform::Sprite> shaderLayer;
    std::shared_ptr<graphics::shaders::PostProcess> shader;
    // The statistics overlay on the stage, above the root; only with the showConsole setting.
    std::shared_ptr<graphics::StatsOverlay> stats;
    // Platform-service listeners of the running scene (never called here); emptied at each scene load.
    std::vector<std::shared_ptr<event::NativeListener>> nativeListeners;
    BoolListeners whenFocusChangedListeners;
    TouchListeners whenMTEndListeners;
    TouchListeners whenMTDragListeners;
    TouchListeners whenMTStartListeners;
    VoidListeners whenSwipedListeners;
    BoolListeners whenPausedListeners;
    VoidListeners whenMouseDraggedListeners;
    VoidListeners whenMouseMovedListeners;
    VoidListeners whenMouseReleasedListeners;
    VoidListeners whenMousePressedListeners;
    DrawingListeners whenDrawingListeners;
    UpdatedListeners whenUpdatedListeners;
    SoundTable soundListeners;
    CollisionListeners collisionListeners;
    PositionTable typeGroupPositionListeners;
    ActorTable1 whenTypeGroupDiesListeners;
    ActorTable1 whenTypeGroupCreatedListeners;
    GamepadListeners whenAnyGamepadReleasedListeners;
    GamepadListeners whenAnyGamepadPressedListeners;
    KeyEventListeners whenAnyKeyReleasedListeners;
    KeyEventListeners whenAnyKeyPressedListeners;
    bool hasKeyPressedListeners = false;
    KeyStateTable whenKeyPressedListeners;
    std::vector<ActorRef> disableCollisionList;
    // Actor ID -> the IDs of actors it was already dispatched with; null outside a scene.
    std::unique_ptr<runtime::IdPairSet> collisionPairs;
    double my = 0;
    double mx = 0;
    double acc = 0;
    double lastTime = 0;
    std::shared_ptr<behavior::BehaviorManager> behaviors;
    runtime::OrderedMap<std::string, runtime::Value> gameAttributes;
    std::vector<ActorRef> actorsToCreate;
    runtime::OrderedMap<int, int> atlasesToUnload;
    runtime::OrderedMap<int, int> atlasesToLoad;
    runtime::OrderedMap<int, int> loadedAtlases;
    double cameraOldY = -1;
    double cameraOldX = -1;
    bool cameraMoved = false;
    bool tileUpdated = false;
    std::unordered_map<int, LayerRef> layersToDraw;
    int middleLayer = 0;
    int bottomLayer = 0;
    int topLayer = 0;
    std::vector<models::scene::Tile*> animatedTiles;  // tiles belong to their tilesets
    // Full physics: the actors that carry tiles' collision shapes, by cell (see Script::setTileAt).
    runtime::OrderedMap<std::string, std::shared_ptr<models::Actor>> dynamicTiles;
    std::vector<LayerRef> backgroundLayers;
    std::vector<LayerRef> interactiveLayers;
    runtime::OrderedMap<std::string, LayerRef> layersByName;
    runtime::OrderedMap<int, LayerRef> layers;
    std::vector<std::shared_ptr<models::scene::DeferredActor>> actorsToCreateInNextScene;
    runtime::OrderedMap<int, std::vector<ActorRef>> recycledActorsOfType;
    runtime::OrderedMap<int, std::vector<ActorRef>> actorsOfType;
    // Actor ID and actor; one entry per addHUDActor.
    std::vector<std::pair<int, models::Actor*>> hudActors;
    runtime::OrderedMap<int, std::shared_ptr<platform::DisplayObjectContainer>> actorsPerLayer;
    int nextID = 0;
    ActorTable allActors;
    runtime::OrderedMap<std::string, std::shared_ptr<models::actor::Group>> reverseGroups;
    models::actor::GroupTable groups;
    std::unique_ptr<graphics::G> g;
    std::shared_ptr<platform::Sprite> debugLayer;
    std::shared_ptr<platform::Sprite> transitionLayer;
    std::shared_ptr<platform::Sprite> transitionBitmapLayer;
    std::shared_ptr<platform::Sprite> hudLayer;
    std::shared_ptr<platform::Sprite> master;
    std::shared_ptr<platform::Shape> colorLayer;
    std::shared_ptr<platform::Sprite> root;
    std::shared_ptr<platform::DisplayObjectContainer> defaultGroup;
    runtime::OrderedMap<int, std::shared_ptr<physics::dynamics::joints::PhysJoint>> joints;
    // Terrain regions (Terrain actors; only the full-physics mode makes them).
    runtime::OrderedMap<int, std::shared_ptr<models::Actor>> terrainRegions;
    runtime::OrderedMap<int, std::shared_ptr<models::Region>> regions;
    std::vector<TaskRef> tasks;
    std::vector<std::shared_ptr<models::SoundChannel>> channels;
    ActorRef camera;
    std::shared_ptr<models::Scene> scene;
    bool isShaking = false;
    double shakeIntensity = 0.01;
    int shakeTimer = 0;
    int sceneToEnter = 0;
    TransitionRef enter;
    TransitionRef leave;
    double physicalHeight = 0;
    double physicalWidth = 0;
    double gravityY = 0;
    double gravityX = 0;
    std::shared_ptr<physics::dynamics::PhysWorld> world;
    // False once a scene could not be loaded: the frame handler is gone for good.
    bool frameHandlerActive = true;

    // ---- Scroll, off-screen tolerance, game attributes ----
    virtual void setScrollFactor(int layerID, double x, double y);
    void setScrollFactor(int layerID, double x) { setScrollFactor(layerID, x, x); }
    virtual void setOffscreenTolerance(int top, int left, int bottom, int right);
    virtual runtime::Value getGameAttribute(const std::string& name);
    virtual void setGameAttribute(const std::string& name, const runtime::Value& value);

    // ---- Regions and terrain regions ----
    virtual int nextTerrainRegionID();
    virtual runtime::OrderedMap<int, std::shared_ptr<models::Actor>>& getTerrainRegions() { return terrainRegions; }
    virtual models::Actor* getTerrainRegion(int ID);
    virtual void removeTerrainRegion(int ID);
    virtual void addTerrainRegion(const std::shared_ptr<models::Actor>& r);
    virtual bool isInRegion(models::Actor* a, models::Region* r);
    virtual int nextRegionID();
    virtual runtime::OrderedMap<int, std::shared_ptr<models::Region>>& getRegions() { return regions; }
    virtual models::Region* getRegion(int ID);
    virtual void removeRegion(int ID);
    virtual void addRegion(const std::shared_ptr<models::Region>& r);
    virtual models::Region* createCircularRegion(double x, double y, double r);
    virtual models::Region* createBoxRegion(double x, double y, double w, double h);
    // Full physics: x, y in physics units; offset places (x, y) at the top-left corner.
    virtual models::Region* createRegion(double x, double y,
                                         const std::shared_ptr<physics::collision::shapes::PhysShape>& shape,
                                         bool offset = false);
    virtual models::Actor* createCircularTerrainRegion(double x, double y, double r, int groupID = 1);
    virtual models::Actor* createBoxTerrainRegion(double x, double y, double w, double h, int groupID = 1);
    virtual models::Actor* createTerrainRegion(double x, double y,
                                               const std::shared_ptr<physics::collision::shapes::PhysShape>& shape,
                                               bool offset = false, int groupID = 1);
    // Takes a body out of the world with its joints (dropped from the joint table too).
    void destroyBody(physics::dynamics::PhysBody* body);

    // ---- Joints and the physics world (no world in the simple collision mode) ----
    virtual physics::dynamics::joints::PhysJoint* createSlidingJoint(physics::dynamics::PhysBody* one,
                                                                     physics::dynamics::PhysBody* two = nullptr,
                                                                     physics::common::math::PhysVec2* dir = nullptr,
                                                                     int jointID = -1, bool collide = false,
                                                                     bool limit = false, bool motor = false,
                                                                     double lower = 0, double upper = 0,
                                                                     double force = 0, double speed = 0);
    virtual physics::dynamics::joints::PhysJoint* createHingeJoint(physics::dynamics::PhysBody* one,
                                                                   physics::dynamics::PhysBody* two = nullptr,
                                                                   physics::common::math::PhysVec2* pt = nullptr,
                                                                   int jointID = -1, bool collide = false,
                                                                   bool limit = false, bool motor = false,
                                                                   double lower = 0, double upper = 0,
                                                                   double torque = 0, double speed = 0);
    virtual physics::dynamics::joints::PhysJoint* createCustomStickJoint(physics::dynamics::PhysBody* one, double x1,
                                                                         double y1, physics::dynamics::PhysBody* two,
                                                                         double x2, double y2);
    virtual physics::dynamics::joints::PhysJoint* createStickJoint(physics::dynamics::PhysBody* one,
                                                                   physics::dynamics::PhysBody* two, int jointID = -1,
                                                                   bool collide = false, double damping = 0,
                                                                   double frequency = 0);
    // Drops the joint from the table and destroys it in the world.
    virtual void destroyJoint(physics::dynamics::joints::PhysJoint* joint);
    // Builds the joint in the world and files it under jointID (-1: the next free id).
    physics::dynamics::joints::PhysJoint* registerJoint(const physics::dynamics::joints::PhysJointDef& def,
                                                        int jointID);
    virtual physics::dynamics::joints::PhysJoint* getJoint(int ID);
    virtual void addJoint(const std::shared_ptr<physics::dynamics::joints::PhysJoint>& joint);
    // Stores a joint under an explicit id; an earlier joint under that id is destroyed first.
    virtual void putJoint(int ID, const std::shared_ptr<physics::dynamics::joints::PhysJoint>& joint);
    virtual int nextJointID();
    virtual void disableGlobalSleeping();
    virtual void enableGlobalSleeping();
    virtual double getPhysicalHeight() { return physicalHeight; }
    virtual double getPhysicalWidth() { return physicalWidth; }

    // ---- Groups (with the actors) ----
    virtual models::actor::Group* getGroupByName(const std::string& name);
    virtual models::actor::Group* getGroup(int ID, models::Actor* a = nullptr);

    // ---- Layers and HUD actors ----
    virtual void refreshLayers();
    virtual void removeLayer(const LayerRef& layer);
    virtual void insertLayer(const LayerRef& layer, int position);
    virtual int getNextLayerID();
    virtual void moveLayerToOrder(int refType, const std::string& ref, int position);
    virtual int getOrderOfLayer(int refType, const std::string& ref);
    virtual int getNumberOfLayers();
    virtual int getNumberOfActorsWithinLayer(int refType, const std::string& ref);
    virtual void bringForward(models::Actor* a);
    virtual void bringToFront(models::Actor* a);
    virtual void sendBackward(models::Actor* a);
    virtual void sendToBack(models::Actor* a);
    virtual void moveToLayer(models::Actor* a, int refType, const std::string& ref);
    virtual models::scene::layers::RegularLayer* getLayer(int refType, const std::string& ref);
    virtual void removeHUDActor(models::Actor* a);
    virtual void addHUDActor(models::Actor* a);

    // ---- Actors: lookup (here) and creation, removal, pools (with the actors) ----
    virtual std::vector<ActorRef>* getRecycledActorsOfType(models::actor::ActorType* type);
    virtual std::vector<ActorRef>& getActorsOfType(models::actor::ActorType* type);
    virtual models::Actor* getActor(int ID);

    // ---- Messages to the scene's behaviours ----
    virtual runtime::Value shout(const std::string& msg, const runtime::ArrayRef& args = nullptr);
    virtual runtime::Value say(const std::string& behaviorName, const std::string& msg,
                               const runtime::ArrayRef& args = nullptr);
    virtual void setValue(const std::string& behaviorName, const std::string& attributeName, const runtime::Value& value);
    virtual runtime::Value getValue(const std::string& behaviorName, const std::string& attributeName);

    // ---- Drawing ----
    virtual void draw();

    // ---- Pause ----
    virtual bool isPaused();
    virtual void unpause();
    virtual void pause();

    // ---- Camera and shake ----
    virtual void cameraFollow(models::Actor* a, bool lockX = true, bool lockY = true);
    virtual void stopShakingScreen();
    virtual void shakeScreen(double intensity, double duration);

    // ---- Tasks ----
    virtual void removeTask(const TaskRef& task);
    virtual void addTask(const TaskRef& task);

    // ---- Outside events ----
    virtual void soundFinished(int channelNum);
    virtual void handleCollision(models::Actor* a, models::actor::Collision* event);
    // A physics shape's collision group: its own, or its body's where it inherits
    // (GameModel::INHERIT_ID); INHERIT_ID when it has no body.
    static int shapeGroupID(const physics::dynamics::PhysFixture* shape);
    virtual void focusChanged(bool lost);
    virtual void onFocusLost(platform::Event* e = nullptr);
    virtual void onFocus(platform::Event* e = nullptr);

    // ---- Frame loop and logic step ----
    virtual void postUpdate(double currTime);
    virtual void onUpdate(platform::Event* e = nullptr);
    virtual void update(double elapsedTime);

    virtual int getMiddleLayer();
    virtual int getBottomLayer();
    virtual int getTopLayer();

    // Creation, pools and removal of actors (EngineActors.cpp).
    virtual models::Actor* createActorOfType(models::actor::ActorType* type, double x, double y, int layerID);
    virtual models::Actor* getRecycledActorOfTypeOnLayer(models::actor::ActorType* type, double x, double y,
                                                        int layerID);
    virtual models::Actor* getRecycledActorOfType(models::actor::ActorType* type, double x, double y, int layerConst);
    virtual void recycleActor(models::Actor* a);
    virtual void moveActorToLayer(models::Actor* a, int layerID);
    virtual void removeActorFromLayer(models::Actor* a, int layerID);
    virtual void removeActor(models::Actor* a);
    virtual models::Actor* createActor(const models::scene::ActorInstance& ai);
    virtual void createActorInNextScene(models::actor::ActorType* type, double x, double y, int layerID);

    // ---- Scene switching ----
    virtual bool isTransitioningOut();
    virtual bool isTransitioning();
    // The game's scenes by ID, as the scene list names them.
    const std::map<int, std::shared_ptr<models::Scene>>& getScenes() const { return scenes_; }
    virtual void enterScene();
    virtual void switchScene(int sceneID, const TransitionRef& leave = nullptr, const TransitionRef& enter = nullptr);
    virtual void cleanup();
    virtual void optimizePool();

    // ---- Scene loading ----
    virtual void setColorBackground(const std::shared_ptr<models::background::Background>& bg);
    virtual void initLayers();
    virtual void loadTerrain();
    virtual void loadJoints();
    virtual void loadTerrainRegions();
    virtual void loadRegions();
    virtual void loadCamera();
    virtual void initActorScripts();
    virtual void loadDeferredActors();
    virtual void loadActors();
    virtual void initPhysics();
    virtual void loadScene(int sceneID);
    virtual void begin(int initSceneID);
    void connectInputHooks();
    void showStats();
    void keepStatsOnTop();

    // ---- Screen shaders ----
    virtual void resetShaders();
    virtual void toggleShadersForHUD();
    virtual void clearShaders();
    virtual void addShader(const std::shared_ptr<graphics::shaders::PostProcess>& pass, bool addToDisplayTree = true);

    // ---- Full screen ----
    // Leaves full screen when in it or when `leave` is true, else enters it.
    virtual void toggleFullscreen(std::optional<bool> leave = std::nullopt);
    virtual bool isInFullScreen();
    virtual void onKeyDown(platform::KeyboardEvent& e);

    // The program's switch, handed over at start-up; without it the flag alone flips.
    void setFullScreenSwitch(FullScreenSwitch s) { fullScreenSwitch_ = std::move(s); }
    // The engine's part in a switch: its Escape handler and its screen shaders.
    FullScreenHooks fullScreenHooks();
    // The flag follows the real display state; when start-up has already entered full
    // screen, Escape is armed so it can leave.
    void adoptStartupFullScreen();
    // The engine made by start-up, kept for the whole run.
    static inline std::unique_ptr<Engine> running;

    // Builds the behaviours of one owner from its behaviour values; starts them when asked.
    static void initBehaviors(behavior::BehaviorManager& manager, const BehaviorValues* behaviorValues,
                              const runtime::Value& owner, Engine* engine, bool initialize);

    // The scene's listener lists and tables, made empty (scene load) or dropped (clean-up).
    void resetSceneListeners();

    // The step's on-screen test (whole collision box against the widened screen).
    static bool isOnScreenForStep(const models::Actor& a);

    // ---- What the actors ask of the engine (EngineActors.cpp) ----
    // Actors are drawn at whole pixels.
    static inline bool pixelsnap = false;
    // The collision broad phase of the scene's groups; made with the first actor.
    std::unique_ptr<models::collision::BroadPhase> broadPhase;
    // Asked by every actor in every step: an empty table answers without a lookup.
    bool hasCollisionListeners(int key) const { return !collisionListeners.empty() && collisionListeners.contains(key); }
    bool hasPositionListeners(int key) const {
        return typeGroupPositionListeners.size() != 0 && typeGroupPositionListeners.contains(key);
    }
    void invokePositionListeners(int key, models::Actor* a, bool enteredScreen, bool exitedScreen, bool enteredScene,
                                 bool exitedScene);
    std::shared_ptr<runtime::ListenerList<models::Actor*>> findDiesListeners(const void* typeOrGroup) const {
        return whenTypeGroupDiesListeners.find(typeOrGroup);
    }
    void addToHUDLayer(models::Actor* a);
    void removeFromHUDLayer(models::Actor* a);
    int getLayerOrder(int layerID);
    // Drops the pools' free lists, the broad phase and the removed actors (scene clean-up).
    void clearActorPools();
    // Camera offset from the camera actor's position, kept inside the scene.
    static void clampCamera(double realX, double realY);

private:
    // Per type, the pooled actors by creation order (earliest first): O(1)-ish reuse.
    struct PoolSlot {
        std::uint64_t order;
        models::Actor* actor;
        bool operator>(const PoolSlot& o) const { return order > o.order; }
    };
    std::unordered_map<int, std::vector<PoolSlot>> freeActors_;
    std::uint64_t creationCounter_ = 0;
    // Removed actors stay allocated until the scene ends: groups keep listing them.
    std::vector<ActorRef> removedActors_;
    // What createActor reads of a placement.
    struct Placement {
        int elementID;
        int x, y;
        double scaleX, scaleY;
        int layerID;
        int angle;
        int groupID;
        models::actor::ActorType* type;
        const BehaviorValues* values;
    };
    models::Actor* createPlaced(const Placement& r);
    static ActorRef refOf(models::Actor* a);
    // One more than the highest ID in a table of regions or joints (0 when it holds none).
    template <class Table>
    static int nextIDOf(const Table& table) {
        int maxID = -1;
        for (const auto& e : table)
            if (e.value && e.value->ID > maxID) maxID = e.value->ID;
        return maxID + 1;
    }

    struct Hosts;
    std::unique_ptr<Hosts> hosts_;
    std::shared_ptr<std::function<void(platform::Event&)>> frameListener_, deactivateListener_, activateListener_;
    std::vector<std::string> keyScratch_;
    FullScreenSwitch fullScreenSwitch_;
    std::shared_ptr<std::function<void(platform::Event&)>> keyDownListener_;
    std::vector<std::shared_ptr<models::Region>> regionScratch_;
    // The physics world's screen box, rewritten every step (the world keeps a pointer).
    std::shared_ptr<physics::collision::PhysAABB> screenBounds_;
    // The scene's terrain outlines (full physics), kept for the scene's life.
    std::vector<ActorRef> terrainActors_;
    // Full physics: a pooled actor's body leaves the world's body list and comes back on reuse.
    void unlinkBody(physics::dynamics::PhysBody* body);
    void linkBody(physics::dynamics::PhysBody* body);
    // Full physics: takes every body out of the world and the actors' hold on them.
    void tearDownWorld();
    // Full physics: the world's screen box from the camera and the paddings.
    void updateScreenBounds();

    void loadSceneModels();
    void stopFrameHandler();
    void detachFromStage();
    // Why the last scene load failed (empty when it did not).
    std::string sceneLoadError_;
    std::map<int, std::shared_ptr<models::Scene>> scenes_;
    bool middleSet_ = false;
    static bool isActorLayer(const models::scene::layers::RegularLayer* l);
    static std::string layerKey(const models::scene::layers::RegularLayer* l);
    std::shared_ptr<models::Scene> findScene(int sceneID);
    void clearLastCreated();
    void noteLastCreated(models::Actor* a);
    ActorRef allActorsRef(models::Actor* a);
    void makeChannels();
    void updateAnimationBitmap(models::Actor& a);
    void updateTileCamera();
    void updateAnimatedTiles(double elapsed);
    void positionLayers(double elapsed);
    // bringForward (+1) and sendBackward (-1).
    void stepActorLayer(models::Actor* a, int direction);
    void clearOverlays();
    // Points the drawing surface at the overlays of the actor's layer; false: not drawn.
    bool prepareActorDrawing(models::Actor& a);
    void drawTileLayers();
    bool sceneTileSize(int& tileWidth, int& tileHeight);
    void updateSharedAnimations(double elapsed);
    static void onMousePressedAt(int x, int y);
    static void onMouseReleasedAt(int x, int y);
    static int resourceID(const models::actor::ActorType* type);
};

}  // namespace tessark
