#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawnActor.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/CollisionTable.h"
#include "engine/models/collision/EntryIds.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/PhysContactOwner.h"
#include "physics/dynamics/PhysContactTable.h"
#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "runtime/ListenerList.h"
#include "runtime/Object.h"
#include "runtime/OrderedMap.h"
#include "runtime/Value.h"

namespace tessark {
class Engine;
}
namespace tessark::behavior {
class Behavior;
class BehaviorInstance;
class BehaviorManager;
}  // namespace tessark::behavior
namespace tessark::graphics {
class FramePlayer;
class G;
class BitmapWrapper;
}  // namespace tessark::graphics
namespace tessark::graphics::fonts {
class Label;
}
namespace tessark::models::actor {
class ActorType;
class Sprite;
class Collision;
class Group;
class AngleHolder;
}  // namespace tessark::models::actor
namespace tessark::models::collision {
class Mask;
class BroadPhase;
}
namespace platform {
class BitmapData;
enum class BlendMode;
}
namespace physics::dynamics {
class PhysBody;
class PhysBodyDef;
}  // namespace physics::dynamics
namespace physics::collision::shapes {
class PhysMassData;
class PhysShape;
}

namespace tessark::models {

// The game object of a scene: a display object with a position, velocities,
// animations with their collision shapes, behaviours and its own listener lists.
// Actors are always owned through std::shared_ptr (the engine's tables, the layers);
// other places hold plain pointers for the life of the scene.
// Both bases carry their own weak self reference, so neither self() nor
// shared_from_this() is set: box an actor from its shared_ptr.
class Actor : public platform::Sprite,
              public runtime::Object,
              public graphics::DrawnActor,
              public physics::dynamics::PhysContactOwner {
public:
    using Mask = collision::Mask;
    using MaskRef = std::shared_ptr<Mask>;
    using ActorRef = std::shared_ptr<Actor>;
    using BehaviorValues = runtime::OrderedMap<std::string, std::shared_ptr<behavior::BehaviorInstance>>;
    using PhysShapeRef = std::shared_ptr<physics::collision::shapes::PhysShape>;
    using PhysShapes = std::vector<PhysShapeRef>;

    // Listener lists of the actor; every closure gets its event's values, then the list.
    using CollisionListeners = runtime::ListenerList<actor::Collision*>;
    using PositionListeners = runtime::ListenerList<bool, bool, bool, bool>;  // entered/exited screen, entered/exited scene
    using MouseOverListeners = runtime::ListenerList<int>;                    // mouse state
    using KilledListeners = runtime::ListenerList<>;
    using DrawingListeners = runtime::ListenerList<graphics::G*, double, double>;  // surface, x, y
    using UpdatedListeners = runtime::ListenerList<double>;                          // elapsed ms
    using CreatedListeners = runtime::ListenerList<>;

    // A closure recorded on the actor's behalf in some listener list (its own, another
    // actor's, a region's or the engine's): the list's identity and how to take it out.
    struct ListenerRecord {
        const void* list = nullptr;
        const void* listener = nullptr;
        std::function<void()> remove;
    };

    static constexpr int GROUP_OFFSET = 1000000;
    // The other actor of the collision being reported.
    static inline Actor* lastCollided = nullptr;
    static void resetStatics();

    // The constructor's 21 arguments; absent ones take these defaults.
    struct Args {
        Engine* engine = nullptr;
        int ID = 0;
        int groupID = 0;
        double x = 0;  // physics units (pixels / Engine::physicsScale)
        double y = 0;
        int layerID = 0;
        double width = 32;
        double height = 32;
        actor::Sprite* sprite = nullptr;
        const BehaviorValues* behaviorValues = nullptr;
        actor::ActorType* actorType = nullptr;
        std::shared_ptr<physics::dynamics::PhysBodyDef> bodyDef;
        bool isSensor = false;
        bool isStationary = false;
        bool isKinematic = false;
        bool canRotate = false;
        // A Mask (tile collision) or null for the default box.
        MaskRef shape;
        // Full physics: the body's shapes instead of the default box. One shape
        // makes one fixture of the actor's group; a list (physShapeList) makes
        // solid terrain fixtures, one per shape.
        PhysShapes physShapes;
        bool physShapeList = false;
        // Full physics: the body is made without fixtures (the maker adds its own).
        bool bareBody = false;
        int typeID = 0;
        bool autoScale = true;
        bool ignoreGravity = false;
        int physicsMode = 0;
    };

    explicit Actor(const Args& args);
    ~Actor() override;

    // ---- Per-step state ----
    // What a logic step reads, packed into seven cache lines at the front of the
    // actor's own fields, the first of them aligned: a step touches a few
    // neighbouring lines instead of one in every corner of a large object.
    // The first line holds what other actors' collision tests read.
    alignas(64) double colX = 0;
    double colY = 0;
    double cacheWidth = 0;
    double cacheHeight = 0;
    MaskRef _mask;
    int ID = 0;
    bool recycled = false;
    bool dead = false;
    bool dying = false;
    bool destroyed = false;
    bool collidable = true;
    bool isRegion = false;
    bool paused = false;
    bool isCamera = false;
    bool isHUD = false;
    bool alwaysSimulate = false;
    bool ignoreGravity = false;
    bool fixedRotation = false;
    // The mover's own line.
    double realX = 0;
    double realY = 0;
    double xSpeed = 0;
    double ySpeed = 0;
    double rSpeed = 0;
    double realAngle = 0;
    double realScaleX = 1;
    double realScaleY = 1;
    // What the step compares to see whether the drawing must follow.
    double lastX = -1000;
    double lastY = -1000;
    double lastAngle = 0;
    platform::Point lastScale{1, 1};
    platform::Point currOffset;
    Engine* engine = nullptr;
    // Counts and links the step asks about.
    int physicsMode = 0;
    int typeID = 0;
    int groupID = 0;
    int collisionsCount = 0;
    int collisionListenerCount = 0;
    int positionListenerCount = 0;
    int activePositionTweens = 0;
    int activeAngleTweens = 0;
    int listChecked = 0;
    bool updateMatrix = true;
    physics::dynamics::PhysBody* body = nullptr;
    graphics::FramePlayer* currAnimationAsAnim = nullptr;
    // The engine's collision broad phase that indexes this actor (null when none),
    // the collision box its entries were placed with and the entries themselves.
    collision::BroadPhase* broadPhase = nullptr;
    // The game model's list for the actor's group (shared by the group's actors); may be null.
    std::shared_ptr<std::vector<int>> groupsToCollideWith;
    std::shared_ptr<graphics::fonts::Label> label;
    struct IndexedBox {
        double left = 0, top = 0, width = -1, height = -1;
    } broadPhaseBox;
    collision::EntryIds broadPhaseEntries;
    std::vector<Actor*> collidedList;
    MouseOverListeners mouseOverListeners;
    UpdatedListeners whenUpdatedListeners;
    // (End of the per-step lines.)
    MaskRef HITBOX;
    Mask* colMask = nullptr;
    actor::CollisionTable simpleCollisions;

    // ---- Collision working state (simple mode) ----
    platform::Point* _point = nullptr;
    double _moveY = 0;
    double _moveX = 0;
    int contactCount = 0;
    physics::common::math::PhysVec2 zero;
    physics::common::math::PhysVec2 dummy;
    runtime::OrderedMap<int, actor::Collision*> collisions;
    physics::dynamics::PhysContactTable regionContacts;
    physics::dynamics::PhysContactTable contacts;
    bool handlesCollisions = true;
    std::shared_ptr<platform::Point> bodyScale;
    std::shared_ptr<physics::collision::shapes::PhysMassData> md;
    std::shared_ptr<physics::dynamics::PhysBodyDef> bodyDef;

    // ---- Screen state and listeners ----
    bool isOnScreenCache = false;
    bool lastSceneState = false;
    bool lastScreenState = false;
    int mouseState = 0;
    CollisionListeners collisionListeners;
    PositionListeners positionListeners;
    KilledListeners whenKilledListeners;
    DrawingListeners whenDrawingListeners;
    CreatedListeners whenCreatedListeners;
    std::vector<const void*> allListenerReferences;
    runtime::OrderedMap<int, std::vector<ListenerRecord>> allListeners;
    runtime::OrderedMap<std::string, runtime::Value> registry;
    std::shared_ptr<behavior::BehaviorManager> behaviors;

    // ---- Smooth motion and drawing ----
    double maxMove = 99999;
    double minMove = 3;
    double moveYDistance = 0;
    double moveXDistance = 0;
    double moveMultiplier = 0.33;
    double drawY = 0;
    double drawX = 0;
    bool snapOnSet = false;
    bool firstMove = false;
    bool smoothMove = false;
    std::vector<std::shared_ptr<graphics::BitmapWrapper>> attachedImages;
    platform::Matrix drawMatrix;
    platform::Matrix transformMatrix;
    platform::Point transformPoint;
    platform::DisplayObject* transformObj = nullptr;
    platform::Point currOrigin;

    // ---- Animations ----
    std::string defaultAnim;
    runtime::OrderedMap<std::string, physics::common::math::PhysVec2> originMap;
    runtime::OrderedMap<std::string, MaskRef> shapeMap;
    // Full physics: each animation's collision shapes (its sprite's fixture definitions), by name.
    runtime::OrderedMap<std::string, const actor::Animation::PhysicsShapes*> bodyShapeMap;
    actor::Sprite* sprite = nullptr;
    bool tint = false;
    bool animsBackedUp = false;
    // The unfiltered sheet images, by animation name.
    std::unique_ptr<runtime::OrderedMap<std::string, std::shared_ptr<platform::BitmapData>>> backupAnimationMap;
    runtime::OrderedMap<std::string, platform::DisplayObjectPtr> animationMap;
    std::string currAnimationName;
    platform::DisplayObjectPtr currAnimation;

    // ---- Tweens and motion ----
    std::shared_ptr<actor::AngleHolder> tweenAngle;
    platform::Point tweenLoc;
    bool continuousCollision = false;
    double originY = 0;
    double originX = 0;
    bool resetOrigin = true;

    // ---- Flags and identity ----
    bool solid = true;
    bool autoScale = true;
    bool killLeaveScreen = false;
    bool drawActor = true;
    bool isTerrain = false;
    bool isTerrainRegion = false;
    actor::ActorType* type = nullptr;
    int layerID = 0;
    double createTime = 0;
    // Grows on every revival from the pool: what was bound to an earlier life
    // (tasks, listeners) knows it is stale.
    int life = 0;
    // The owning pointer's weak twin, set by whoever makes the actor (the engine):
    // containers take the actor by shared pointer.
    std::weak_ptr<Actor> selfRef;
    // Creation order within the scene (the pools hand out the earliest first).
    std::uint64_t poolOrder = 0;

    std::string toString() const override;
    bool isHUDActor() const override { return isHUD; }
    graphics::ActorPlacement drawPlacement() const override {
        return {smoothMove, drawX, drawY, cacheWidth, cacheHeight, currOffset.x, currOffset.y, colX, colY};
    }

    // ---- Simple-mode movement and collision tests ----
    virtual void handleCollisionsSimple();
    virtual actor::Collision* fillCollisionInfo(actor::Collision* info, Actor* a, double dx, double dy);
    virtual void moveCollideY(Actor* a);
    virtual void moveCollideX(Actor* a);
    virtual void moveActorTowards(double x, double y, double distance, const std::vector<int>* groups, bool sweep = false);
    virtual void moveActorTo(double x, double y, const std::vector<int>* groups, bool sweep = false);
    virtual void moveActorBy(double dx, double dy, const std::vector<int>* groups, bool sweep = false);
    virtual actor::Collision* getAllCollisionInfo(double dx, double dy);
    virtual void resetReal(double x, double y);
    virtual int alreadyCollided(Mask* maskA, Mask* maskB);
    virtual actor::Collision* addCollision(actor::Collision* info);
    virtual void clearCollidedList();
    virtual void clearCollisionInfoList();
    virtual void collideInto(int groupID, double x, double y, std::vector<Actor*>& list);
    virtual Actor* collideWith(Actor* other, double x, double y);
    virtual Actor* collideTypes(const std::vector<int>* groups, double x, double y);
    virtual Actor* collide(int groupID, double x, double y);
    virtual Mask* set_shape(const MaskRef& mask);
    virtual Mask* get_shape();
    virtual void setLocation(double x, double y);
    virtual void addPolygonalShape(const std::vector<physics::common::math::PhysVec2>& vertices);
    virtual void addVertex(std::vector<physics::common::math::PhysVec2>& vertices, double x, double y);
    virtual void addCircularShape(double radius, double x = 0, double y = 0);
    virtual void addRectangularShape(double x, double y, double w, double h);

    // ---- Screen state, life ----
    virtual void killSelfAfterLeavingScreen();
    virtual Actor* getLastCollidedActor();
    virtual bool isInScene();
    virtual bool isOnScreen();
    virtual bool isAlive();
    virtual bool isDying();
    virtual void die();
    virtual bool alwaysSimulates();
    virtual void makeSometimesSimulate(bool alterBody = true);
    virtual void makeAlwaysSimulate(bool alterBody = true);
    virtual bool isAnchoredToScreen();
    virtual void unanchorFromScreen();
    virtual void anchorToScreen();

    // ---- Listeners, behaviours and actor values ----
    virtual void removeAllListeners();
    // Records that `listener` was added to `list` on this actor's behalf. The list
    // may go first (a removed region, a scene list pruned by the collision dispatch):
    // the record holds a handle that expires with it.
    template <class... A>
    void registerListener(runtime::ListenerList<A...>& list, const typename runtime::ListenerList<A...>::Ref& listener) {
        std::weak_ptr<runtime::ListenerList<A...>> handle = list.handle();
        // Every copy goes, not only the first.
        registerListenerRecord(ListenerRecord{&list, listener.get(), [handle, listener] {
            if (auto l = handle.lock())
                while (l->remove(listener)) {
                }
        }});
    }
    virtual void registerListenerRecord(ListenerRecord record);
    virtual bool hasActorValue(const std::string& name);
    virtual runtime::Value getActorValue(const std::string& name);
    virtual void setActorValue(const std::string& name, const runtime::Value& value);
    virtual runtime::Value say(const std::string& behaviorName, const std::string& msg, const runtime::ArrayRef& args = nullptr);
    virtual runtime::Value shout(const std::string& msg, const runtime::ArrayRef& args = nullptr);
    virtual void setValue(const std::string& behaviorName, const std::string& attributeName, const runtime::Value& value);
    virtual runtime::Value getValue(const std::string& behaviorName, const std::string& attributeName);
    virtual void enableAllBehaviors();
    virtual bool isBehaviorEnabled(const std::string& name);
    virtual void disableBehavior(const std::string& name);
    virtual void enableBehavior(const std::string& name);
    virtual bool hasBehavior(const std::string& name);
    virtual void addBehavior(const std::shared_ptr<behavior::Behavior>& b);

    // ---- Drawing, filters and blend modes ----
    virtual void resetBlendMode();
    // A blend mode or its name in any case; "ADD", "MULTIPLY" and "SCREEN" change the drawing.
    virtual void setBlendMode(const std::string& mode);
    void setBlendMode(platform::BlendMode mode);
    virtual void clearFilters();
    virtual void setFilter(const runtime::ArrayRef& filters);
    virtual bool drawsImage();
    virtual void disableActorDrawing();
    virtual void enableActorDrawing();
    virtual std::shared_ptr<platform::BitmapData> getCurrentImage();
    virtual void drawImage(graphics::G* g);

    // ---- Tweens ----
    virtual void onTweenPositionComplete();
    virtual void onTweenAngleComplete();
    virtual void moveBy(double x, double y, double duration = 1, const platform::Easing& easing = platform::Linear::easeNone);
    virtual void spinBy(double angle, double duration = 1, const platform::Easing& easing = platform::Linear::easeNone);
    virtual void moveTo(double x, double y, double duration = 1, const platform::Easing& easing = platform::Linear::easeNone);
    virtual void spinTo(double angle, double duration = 1, const platform::Easing& easing = platform::Linear::easeNone);
    virtual void growTo(double scaleX = 1, double scaleY = 1, double duration = 1, const platform::Easing& easing = platform::Linear::easeNone);
    virtual void fadeTo(double value, double duration = 1, const platform::Easing& easing = platform::Linear::easeNone);
    virtual void cancelTweens();

    // ---- Mouse, size and physical properties ----
    virtual bool isMouseReleased();
    virtual bool isMousePressed();
    virtual bool isMouseDown();
    virtual bool isMouseHover();
    virtual bool isMouseOver();
    virtual void setAngularDamping(double damping);
    virtual void setLinearDamping(double damping);
    virtual void setAngularMass(double newAMass);
    virtual void setMass(double newMass);
    virtual void setBounciness(double bounciness);
    virtual void setFriction(double friction);
    virtual double getAngularDamping();
    virtual double getLinearDamping();
    virtual double getAngularMass();
    virtual double getMass();
    virtual double getBounciness();
    virtual double getFriction();
    virtual bool ignoresGravity();
    virtual void setIgnoreGravity(bool state);
    virtual void disableRotation();
    virtual void enableRotation();
    virtual physics::dynamics::PhysBody* getBody();
    virtual double getPhysicsHeight();
    virtual double getPhysicsWidth();
    virtual double getHeight();
    virtual double getWidth();

    // ---- Position, velocity, angle and forces ----
    virtual void applyTorque(double torque);
    virtual void applyImpulseInDirection(double angle, double strength);
    virtual void applyImpulse(double dirX, double dirY, double strength);
    virtual void pushInDirection(double angle, double strength);
    virtual void push(double dirX, double dirY, double strength);
    virtual void changeAngularVelocity(double dw);
    virtual void setAngularVelocity(double omega);
    virtual double getAngularVelocity();
    virtual void rotate(double angle, bool inRadians = true);
    virtual void setAngle(double angle, bool inRadians = true);
    virtual double getAngleInDegrees();
    virtual double getAngle();
    virtual void accelerate(double angle, double speed);
    virtual void accelerateY(double dy);
    virtual void accelerateX(double dx);
    virtual void setVelocity(double angle, double speed);
    virtual void setYVelocity(double dy);
    virtual void setXVelocity(double dx);
    virtual double getYVelocity();
    virtual double getXVelocity();
    virtual void setOriginPoint(int x, int y);
    virtual void followWithOffset(Actor* a, int ox, int oy);
    virtual void follow(Actor* a);
    virtual void setY(double y, bool resetSpeed = false, bool noCollision = false);
    virtual void setX(double x, bool resetSpeed = false, bool noCollision = false);
    virtual double getScreenY();
    virtual double getScreenX();
    virtual double getYCenter();
    virtual double getXCenter();
    virtual double getY(bool round = true);
    virtual double getX(bool round = true);
    virtual void enableSmoothMotion();

    // ---- Layering, identity and pause ----
    virtual void setZIndex(int zindex);
    virtual int getZIndex();
    virtual void moveUp();
    virtual void moveDown();
    virtual void moveToTop();
    virtual void moveToBottom();
    virtual void sendBackward();
    virtual void sendToBack();
    virtual void bringForward();
    virtual void bringToFront();
    virtual void moveToLayer(int refType, const std::string& ref);
    virtual bool getIsTerrainRegion();
    virtual bool getIsRegion();
    virtual actor::Group* getGroup();
    virtual void unpause();
    virtual void pause();
    virtual bool isPaused();
    virtual bool isPausable();
    virtual actor::ActorType* getType();
    virtual int getLayerOrder();
    virtual int getLayerID();
    virtual int getGroupID();
    virtual std::string getName();
    virtual int getID();

    // ---- Full-physics contacts (idle without a physics world) ----
    virtual void removeRegionContact(int key);
    virtual void addRegionContact(int key);
    virtual void removeContact(int key);
    virtual void addContact(int key);
    // Turns the body's new contacts into collision records.
    virtual void handleCollisions();
    // Hands this step's records to the own listeners and the engine.
    void deliverCollisions();

    // ---- Full-physics body ----
    // A body in the engine's world at the actor's position, with one fixture
    // per shape (see Args::physShapes).
    virtual void initBody(int groupID, bool isSensor, bool isStationary, bool isKinematic, bool canRotate,
                          const PhysShapes& shapes, bool shapeList);
    virtual void initFromBody(const std::shared_ptr<physics::dynamics::PhysBodyDef>& def);
    // The actor has a body it moves by (full physics).
    bool hasBody() const { return physicsMode == 0 && body; }
    // Settles the body's touching contacts with the listener (region exits, partners' tables).
    void endBodyContacts();
    // After a switch from `previous`: the body takes the shown animation's shapes and screen box.
    void switchBodyShapes(const std::string& previous);
    // Rescales the body's shapes to the actor's scale (autoScale; static bodies keep theirs).
    void autoScaleBody();
    // Scales a shape about the body's origin by a factor per axis; a circle takes the
    // factor that keeps its area.
    static void scaleShape(physics::collision::shapes::PhysShape& shape, double factorX, double factorY);

    // ---- What the contact listener asks of the actor ----
    bool physIsRegion() const override { return isRegion; }
    bool physIsTerrain() const override { return isTerrainRegion; }
    bool physIsRecycled() const override { return recycled; }
    physics::dynamics::PhysContactTable* physContacts() override { return destroyed ? nullptr : &contacts; }
    physics::dynamics::PhysContactTable* physRegionContacts() override {
        return destroyed ? nullptr : &regionContacts;
    }
    bool physRemoveCollision(int key) override;

    // ---- Per-step update ----
    virtual void checkScreenState();
    virtual void scaleBody(double scaleX, double scaleY);
    virtual void updateTweenProperties();
    virtual void updateDrawingMatrix(bool force = false);
    virtual void internalUpdate(double elapsedTime, bool updateAnimation);
    virtual void innerUpdate(double elapsedTime, bool hudCheck);
    virtual void update(double elapsedTime);

    // ---- Animations ----
    virtual void removeAttachedImages();
    virtual void switchAnimation(const std::string& name);
    virtual int getNumFrames();
    virtual void setCurrentFrame(int frame);
    virtual int getCurrentFrame();
    virtual bool isAnimationPlaying();
    virtual void switchToDefaultAnimation();
    virtual void setAnimation(const std::string& name);
    virtual std::string getAnimation();
    virtual void addAnimation(const std::string& name, const platform::DisplayObjectPtr& sprite);

    // Builds one animation of the sprite (frame size from the image) with its masks and origin.
    virtual void addAnim(int animationID, const std::string& name, const std::shared_ptr<platform::BitmapData>& image,
                         int frameCount, int frameWidth, int frameHeight, int framesAcross, int framesDown,
                         double originX, double originY, const std::shared_ptr<std::vector<int>>& durations,
                         bool looping, const actor::Animation::SimpleShapes* shapes);

    // ---- Start, death and destruction ----
    virtual void initScripts();
    virtual void resetListeners();
    virtual void destroy();

    // The mask a test uses: the actor's own, else its default box.
    Mask* testMask();
    // Whether this step's collision records have anyone to go to.
    bool listensToCollisions();
    // Own when-killed listeners, then the type's and the group's dies lists.
    void callDeathListeners();
    // Leaves the broad phase (destroyed or removed actors are never candidates).
    void leaveBroadPhase();
    // Gives this actor's collision records back to the pool; partners drop their links to them.
    void releaseCollisions();
    // The left and top edges of the collision box for the actor standing at x or y.
    double boxLeftAt(double x) const;
    double boxTopAt(double y) const;

private:
    // Places the actor's box at (x, y) without telling the broad phase (a probe).
    void probeAt(double x, double y);
    void makeBody(const Args& a);
    // realX, realY and realAngle from the body.
    void syncFromBody();
    // Puts the actor back after a collision test elsewhere.
    void restoreAfterProbe(double x, double y);
    template <class F>
    void forEachCandidate(actor::Group* g, F&& visit);
    template <class F>
    void forEachCandidateAt(int group, double x, double y, F&& visit);
    bool masksHit(Actor* other);
    // Tells the regions at (x, y) that the actor is in them.
    void tellRegionsAt(double x, double y);
    void setAnimationsVisible(bool visible);
    // Records are being handed out: stale pairs stay until the walk ends.
    bool delivering_ = false;
    // The keys of the records being handed out (reused each step).
    std::vector<int> deliveryKeys_;
    std::vector<Actor*> regionScratch;
};

}  // namespace tessark::models
