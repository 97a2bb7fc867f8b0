#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ListenerList.h"
#include "runtime/OrderedMap.h"

namespace platform {
class Stage;
class DisplayObjectContainer;
}
namespace tessark::models {
class Actor;
}
namespace tessark::models::actor {
class ActorType;
class Collision;
class Group;
}  // namespace tessark::models::actor
namespace tessark::models::scene {
class ActorInstance;
class DeferredActor;
}  // namespace tessark::models::scene
namespace tessark::models::collision {
class BroadPhase;
}
namespace tessark::behavior {
class BehaviorManager;
class BehaviorInstance;
}  // namespace tessark::behavior

namespace tessark {

// The running game. Its class-level state lives here from the start, so the
// data readers, graphics and input can read the scale, screen size and mode
// before the engine object itself exists.
class Engine {
public:
    static inline Engine* engine = nullptr;

    static inline double SCALE = 1.0;
    static inline std::string IMG_BASE = "";
    static inline std::string DOODAD = "";
    static inline const std::string INTERNAL_SHIFT = "iSHIFT";
    static inline const std::string INTERNAL_CTRL = "iCTRL";
    static inline bool NO_PHYSICS = false;
    static inline bool DEBUG_DRAW = false;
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

    // Back to the start values (tests).
    static void resetStatics();

    static double toPhysicalUnits(double pixels) { return pixels / physicsScale; }
    static double toPixelUnits(double units) { return units * physicsScale; }

    // ---- The scene's actors: creation, lookup, removal, pools, collision dispatch ----
    using Actor = models::Actor;
    using ActorRef = std::shared_ptr<models::Actor>;
    using ActorList = std::shared_ptr<std::vector<Actor*>>;
    using CollisionList = runtime::ListenerList<models::actor::Collision*>;
    using TypeGroupListeners = runtime::ListenerTable<const void*, Actor*>;
    using PositionListeners = runtime::ListenerTable<int, Actor*, bool, bool, bool, bool>;

    Engine();
    ~Engine();

    // The scene's gravity (simple mode: added to the actors' speeds each step).
    double gravityX = 0;
    double gravityY = 0;
    // Actors are drawn at whole pixels.
    static inline bool pixelsnap = false;

    runtime::OrderedMap<int, ActorRef> allActors;
    int nextID = 0;
    std::map<int, ActorList> actorsOfType;
    // Per type: every actor made in the scene, in creation order (pooled ones included).
    std::map<int, std::vector<ActorRef>> recycledActorsOfType;
    std::map<int, std::shared_ptr<platform::DisplayObjectContainer>> actorsPerLayer;
    std::shared_ptr<platform::DisplayObjectContainer> defaultGroup;
    std::map<int, std::shared_ptr<models::actor::Group>> groups;
    std::map<std::string, models::actor::Group*> reverseGroups;
    runtime::OrderedMap<int, Actor*> hudActors;
    TypeGroupListeners whenTypeGroupCreatedListeners;
    TypeGroupListeners whenTypeGroupDiesListeners;
    PositionListeners typeGroupPositionListeners;
    // (first key, second key) -> list; keys are type IDs or group keys.
    std::map<int, std::map<int, std::shared_ptr<CollisionList>>> collisionListeners;
    // Actor ID -> IDs already dispatched with it; null skips the pair gate.
    std::unique_ptr<std::map<int, std::map<int, bool>>> collisionPairs;
    std::vector<models::scene::DeferredActor> actorsToCreateInNextScene;
    std::unique_ptr<models::collision::BroadPhase> broadPhase;

    Actor* createActor(const models::scene::ActorInstance& r);
    Actor* createActorOfType(models::actor::ActorType* type, double x, double y, int layerID);
    void removeActor(Actor* a);
    void createActorInNextScene(models::actor::ActorType* type, double x, double y, int layerID);
    Actor* getActor(int ID);
    ActorList getActorsOfType(models::actor::ActorType* type);
    void moveActorToLayer(Actor* a, int layerID);
    void removeActorFromLayer(Actor* a, int layerID);
    models::actor::Group* getGroup(int ID, Actor* a = nullptr);
    models::actor::Group* getGroupByName(const std::string& name);

    void handleCollision(Actor* a, models::actor::Collision* event);

    Actor* getRecycledActorOfType(models::actor::ActorType* type, double x, double y, int layerChoice);
    Actor* getRecycledActorOfTypeOnLayer(models::actor::ActorType* type, double x, double y, int layerID);
    void recycleActor(Actor* a);
    void optimizePool();
    std::vector<ActorRef>* getRecycledActorsOfType(models::actor::ActorType* type);

    // What the actors ask of the tables above.
    bool hasCollisionListeners(int key) const { return collisionListeners.count(key) != 0; }
    bool hasPositionListeners(int key) const { return typeGroupPositionListeners.contains(key); }
    void invokePositionListeners(int key, Actor* a, bool enteredScreen, bool exitedScreen, bool enteredScene,
                                 bool exitedScene);
    std::shared_ptr<runtime::ListenerList<Actor*>> findDiesListeners(const void* typeOrGroup) const {
        return whenTypeGroupDiesListeners.find(typeOrGroup);
    }
    // Drops the scene's actor tables (scene clean-up): destroys every actor.
    void clearActors();

    // Layers and HUD, as the actors use them.
    void addHUDActor(Actor* a);
    void removeHUDActor(Actor* a);
    void addToHUDLayer(Actor* a);
    void removeFromHUDLayer(Actor* a);
    std::shared_ptr<platform::DisplayObjectContainer> hudLayer;
    int getTopLayer();
    int getMiddleLayer();
    int getBottomLayer();
    int getLayerOrder(int layerID);
    void sendBackward(Actor* a);
    void sendToBack(Actor* a);
    void bringForward(Actor* a);
    void bringToFront(Actor* a);
    void moveToLayer(Actor* a, int refType, const std::string& ref);
    // Attaches one behaviour per enabled entry of the values (scripts not started).
    void initBehaviors(behavior::BehaviorManager& manager,
                       const runtime::OrderedMap<std::string, std::shared_ptr<behavior::BehaviorInstance>>& values,
                       Actor* owner, Engine* engine, bool initialize);

private:
    // Pool bookkeeping: per type, the pooled actors by creation order (earliest first).
    struct PoolSlot {
        std::uint64_t order;
        Actor* actor;
        bool operator>(const PoolSlot& o) const { return order > o.order; }
    };
    std::map<int, std::vector<PoolSlot>> freeActors_;
    std::uint64_t creationCounter_ = 0;
    // Removed actors stay allocated until the scene ends: groups keep listing them.
    std::vector<ActorRef> removedActors_;
    void ensureBroadPhase();
    // What createActor reads of a placement.
    struct Placement {
        int elementID;
        int x, y;
        double scaleX, scaleY;
        int layerID;
        int angle;
        int groupID;
        models::actor::ActorType* type;
        const runtime::OrderedMap<std::string, std::shared_ptr<behavior::BehaviorInstance>>* values;
    };
    Actor* createPlaced(const Placement& r);
    static ActorRef refOf(Actor* a);
};

}  // namespace tessark
