#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/models/Region.h"
#include "engine/models/actor/Actor.h"
#include "runtime/ListenerList.h"
#include "runtime/Object.h"
#include "runtime/OrderedMap.h"
#include "runtime/Value.h"

namespace tessark::models::actor {
class ActorType;
class Group;
}  // namespace tessark::models::actor

namespace tessark::models {
class Sound;
}
namespace platform {
class BitmapData;
}

// Types the tile, bitmap and web members name.
namespace tessark::models {
class Font;
}
namespace tessark::models::scene {
class TileLayer;
}
namespace tessark::models::actor {
struct CollisionPoint;
}
namespace platform {
enum class BlendMode;
}

namespace tessark::behavior {

class Behavior;
class TimedTask;
class ScriptClass;

// Base of every behaviour script: the game logic's way into the engine.
// Game scripts derive from ActorScript or SceneScript and publish their
// attributes and custom events with a ScriptBuilder table (ScriptClass.h).
class Script : public runtime::Object {
    RUNTIME_CLASS(Script)

public:
    // Display name to field name of a script class's attributes (shared by its instances).
    using NameMap = runtime::OrderedMap<std::string, std::string>;
    using PropertyListeners = runtime::ListenerList<runtime::Value>;
    using PropertyListenerRef = PropertyListeners::Ref;
    using PropertyListsRef = std::shared_ptr<PropertyListeners>;
    using TaskRef = std::shared_ptr<TimedTask>;
    using TaskFn = std::function<void(TimedTask&)>;
    using SaveCallback = std::function<void(bool)>;

    static constexpr int FRONT = 0;
    static constexpr int MIDDLE = 1;
    static constexpr int BACK = 2;
    static constexpr int CHANNELS = 32;
    static inline double mpx = 0;
    static inline double mpy = 0;
    static inline double mrx = 0;
    static inline double mry = 0;
    static inline models::Actor* lastCreatedActor = nullptr;
    static inline models::Region* lastCreatedRegion = nullptr;
    static inline void* lastCreatedJoint = nullptr;
    static inline models::Actor* lastCreatedTerrainRegion = nullptr;
    static void resetStatics();

    explicit Script(Engine* engine);
    ~Script() override;

    bool scriptInit = false;
    const NameMap* nameMap = nullptr;
    bool checkProperties = false;
    // Closure identity -> the two lists a two-key property listener stands in.
    std::unordered_map<const void*, std::array<PropertyListsRef, 2>> equalityPairs;
    runtime::OrderedMap<std::string, PropertyListsRef> propertyChangeListeners;
    Engine* scene;
    Engine* engine;
    Behavior* wrapper = nullptr;

    // The own actor of an actor script; null for a scene script.
    virtual models::Actor* ownActor() const { return nullptr; }

    // ---- Entry points of the behaviour model ----
    virtual void init() {}
    virtual void forwardMessage(const std::string&) {}
    // True while this script's behaviour is enabled: closures test it first.
    bool enabled() const;

    // ---- Value helpers ----
    std::string toInternalName(const std::string& displayName) const;
    runtime::Value getDefaultValue(const runtime::Value&) const { return {}; }
    static bool isPrimitive(const runtime::Value& v) { return v.isBool() || v.isNumber(); }
    static bool hasValue(const runtime::Value& v) { return !v.isNull(); }
    static double asNumber(const runtime::Value& v);
    static bool asBoolean(const runtime::Value& v);
    static bool sameAs(const runtime::Value& one, const runtime::Value& two);
    static bool sameAsAny(const runtime::Value& o, const runtime::Value& one, const runtime::Value& two) {
        return sameAs(o, one) || sameAs(o, two);
    }
    // The collision listeners' group test, typed: is `group` the other actor's
    // type or its group? Identity, as for any object; a missing group (null)
    // matches an actor that has no type.
    static bool sameAsAny(const models::actor::Group* group, const models::actor::ActorType* type,
                          const models::actor::Group* otherGroup) {
        return static_cast<const void*>(group) == static_cast<const void*>(type) || group == otherGroup;
    }
    static bool strCompare(const runtime::Value& one, const runtime::Value& two, int whichWay);
    static bool strCompareBefore(const runtime::Value& one, const runtime::Value& two);
    static bool strCompareAfter(const runtime::Value& one, const runtime::Value& two);
    static double randomFloat();
    static int randomInt(double low, double high);
    static int getStepSize() { return Engine::STEP_SIZE; }
    // Moves a number attribute of this script (by display or field name) to toValue
    // over duration seconds; a later call replaces a running one. An attribute that is
    // not a number is traced and left alone.
    void tweenNumber(const std::string& attributeName, double toValue, double duration = 1.0,
                     const platform::Easing& easing = platform::Linear::easeNone);
    static void setTimeScale(double scale) { Engine::timeScale = scale; }

    // ---- Listener registration (each returns the closure it added, null when none) ----
    // A callable or an existing closure of the list's type.
    template <class L, class F>
    static typename L::Ref closureFor(F&& f) {
        if constexpr (std::is_convertible_v<F, typename L::Ref>)
            return typename L::Ref(std::forward<F>(f));
        else
            return L::make(std::forward<F>(f));
    }

    template <class F>
    auto addPauseListener(F&& f) { return addTo(engine->whenPausedListeners, std::forward<F>(f)); }
    template <class F>
    auto addFocusChangeListener(F&& f) { return addTo(engine->whenFocusChangedListeners, std::forward<F>(f)); }
    template <class F>
    auto addMousePressedListener(F&& f) { return addTo(engine->whenMousePressedListeners, std::forward<F>(f)); }
    template <class F>
    auto addMouseReleasedListener(F&& f) { return addTo(engine->whenMouseReleasedListeners, std::forward<F>(f)); }
    template <class F>
    auto addMouseMovedListener(F&& f) { return addTo(engine->whenMouseMovedListeners, std::forward<F>(f)); }
    template <class F>
    auto addMouseDraggedListener(F&& f) { return addTo(engine->whenMouseDraggedListeners, std::forward<F>(f)); }
    template <class F>
    auto addAnyKeyPressedListener(F&& f) { return addTo(engine->whenAnyKeyPressedListeners, std::forward<F>(f)); }
    template <class F>
    auto addAnyKeyReleasedListener(F&& f) { return addTo(engine->whenAnyKeyReleasedListeners, std::forward<F>(f)); }
    template <class F>
    auto addAnyGamepadPressedListener(F&& f) {
        return addTo(engine->whenAnyGamepadPressedListeners, std::forward<F>(f));
    }
    template <class F>
    auto addAnyGamepadReleasedListener(F&& f) {
        return addTo(engine->whenAnyGamepadReleasedListeners, std::forward<F>(f));
    }
    template <class F>
    auto addSwipeListener(F&& f) { return addTo(engine->whenSwipedListeners, std::forward<F>(f)); }

    template <class F>
    auto addKeyStateListener(const std::string& key, F&& f) {
        engine->hasKeyPressedListeners = true;
        return addTo(engine->whenKeyPressedListeners.at(key), std::forward<F>(f));
    }
    // Sound-finished lists: under a channel number or under a sound resource's identity.
    template <class F>
    auto addSoundListener(int channel, F&& f) { return addTo(engine->soundListeners.channels.at(channel), std::forward<F>(f)); }
    template <class F>
    auto addSoundListener(const void* sound, F&& f) { return addTo(engine->soundListeners.sounds.at(sound), std::forward<F>(f)); }
    // Keyed by the identity of an actor type or a group.
    template <class F>
    auto addWhenTypeGroupKilledListener(const void* obj, F&& f) {
        return addTo(engine->whenTypeGroupDiesListeners.at(obj), std::forward<F>(f));
    }
    template <class F>
    auto addWhenTypeGroupCreatedListener(const void* obj, F&& f) {
        return addTo(engine->whenTypeGroupCreatedListeners.at(obj), std::forward<F>(f));
    }
    // Keyed by an actor-type ID, or a group ID plus Actor::GROUP_OFFSET.
    template <class F>
    auto addActorTypeGroupPositionListener(int key, F&& f) {
        return addTo(engine->typeGroupPositionListeners.at(key), std::forward<F>(f));
    }
    template <class F>
    auto addSceneCollisionListener(int a, int b, F&& f) {
        if (!engine->collisionListeners.contains(a)) engine->collisionListeners.set(a, {});
        if (!engine->collisionListeners.contains(b)) engine->collisionListeners.set(b, {});
        return addTo(engine->collisionListeners.find(a)->at(b), std::forward<F>(f));
    }

    template <class F>
    auto addCollisionListener(models::Actor* a, F&& f) {
        return addToTarget(a, &models::Actor::collisionListeners, std::forward<F>(f), &models::Actor::collisionListenerCount);
    }
    template <class F>
    auto addActorPositionListener(models::Actor* a, F&& f) {
        return addToTarget(a, &models::Actor::positionListeners, std::forward<F>(f), &models::Actor::positionListenerCount);
    }
    template <class F>
    auto addMouseOverActorListener(models::Actor* a, F&& f) {
        return addToTarget(a, &models::Actor::mouseOverListeners, std::forward<F>(f));
    }
    template <class F>
    auto addWhenKilledListener(models::Actor* a, F&& f) {
        return addToTarget(a, &models::Actor::whenKilledListeners, std::forward<F>(f));
    }
    template <class F>
    auto addWhenCreatedListener(models::Actor* a, F&& f) {
        return addToTarget(a, &models::Actor::whenCreatedListeners, std::forward<F>(f));
    }
    template <class F>
    auto addActorEntersRegionListener(models::Region* r, F&& f) {
        return addToTarget(r, &models::Region::whenActorEntersListeners, std::forward<F>(f));
    }
    template <class F>
    auto addActorExitsRegionListener(models::Region* r, F&& f) {
        return addToTarget(r, &models::Region::whenActorExitsListeners, std::forward<F>(f));
    }
    // The actor's list, else the own actor's (actor scripts), else the scene's.
    template <class F>
    auto addWhenUpdatedListener(models::Actor* a, F&& f) {
        if (models::Actor* target = a ? a : ownActor()) return addTo(target->whenUpdatedListeners, std::forward<F>(f));
        return addTo(engine->whenUpdatedListeners, std::forward<F>(f));
    }
    template <class F>
    auto addWhenDrawingListener(models::Actor* a, F&& f) {
        if (models::Actor* target = a ? a : ownActor()) return addTo(target->whenDrawingListeners, std::forward<F>(f));
        return addTo(engine->whenDrawingListeners, std::forward<F>(f));
    }
    // Touch events never arrive here.
    template <class F>
    void addMultiTouchStartListener(F&&) {}
    template <class F>
    void addMultiTouchMoveListener(F&&) {}
    template <class F>
    void addMultiTouchEndListener(F&&) {}
    // Platform-service listeners (advertising, game center, on-screen keyboard): kept
    // until the next scene load. No such service feeds them here, so they are never called.
    // Advertising handlers take no argument; the others get the event's text.
    template <class F>
    void addMobileAdListener(int code, F&& f) {
        addNativeListener(event::EventMaster::TYPE_ADS, code, nativeHandler(std::forward<F>(f)));
    }
    template <class F>
    void addGameCenterListener(int code, F&& f) {
        addNativeListener(event::EventMaster::TYPE_GAMECENTER, code, nativeHandler(std::forward<F>(f)));
    }
    template <class F>
    void addMobileKeyboardListener(int code, F&& f) {
        addNativeListener(event::EventMaster::TYPE_KEYBOARD, code, nativeHandler(std::forward<F>(f)));
    }

    // ---- Property changes ----
    template <class F>
    PropertyListenerRef addPropertyChangeListener(const std::string& key, const std::string* key2, F&& f) {
        return addPropertyListener(key, key2, closureFor<PropertyListeners>(std::forward<F>(f)));
    }
    PropertyListenerRef addPropertyListener(const std::string& key, const std::string* key2, PropertyListenerRef f);
    void propertyChanged(const std::string& propertyKey, const runtime::Value& property) {
        if (checkProperties) walkPropertyListeners(propertyKey, property);
    }
    void clearListeners() { propertyChangeListeners = {}; }

    // ---- Messages and scene behaviours ----
    runtime::Value sayToScene(const std::string& behaviorName, const std::string& msg,
                              const runtime::ArrayRef& args = nullptr);
    runtime::Value shoutToScene(const std::string& msg, const runtime::ArrayRef& args = nullptr);
    void setValueForScene(const std::string& behaviorName, const std::string& attributeName,
                          const runtime::Value& value);
    runtime::Value getValueForScene(const std::string& behaviorName, const std::string& attributeName);
    virtual void disableThisBehavior();
    bool isBehaviorEnabledForScene(const std::string& name);
    void disableBehaviorForScene(const std::string& name);
    void enableBehaviorForScene(const std::string& name);
    bool sceneHasBehavior(const std::string& name);

    // ---- Timed tasks ----
    TaskRef runLater(double delay, TaskFn toExecute, models::Actor* actor = nullptr);
    TaskRef runPeriodically(double interval, TaskFn toExecute, models::Actor* actor = nullptr);

    // ---- Game attributes, saving and loading ----
    runtime::Value getGameAttribute(const std::string& name);
    // The attribute read as asNumber reads it; one that holds a list, a map or another value
    // that is not a number is traced once with its name and reads as 0.
    double getGameAttributeNumber(const std::string& name);
    // The same for a value already read from the game attribute of that name.
    static double attributeAsNumber(const runtime::Value& value, const std::string& name);
    void setGameAttribute(const std::string& name, const runtime::Value& value);
    virtual void saveGame(const std::string& fileName, const SaveCallback& onComplete = nullptr);
    virtual void loadGame(const std::string& fileName, const SaveCallback& onComplete = nullptr);

    // ---- Actors, groups and regions ----
    static models::actor::ActorType* getActorType(int actorTypeID);
    static models::actor::ActorType* getActorTypeByName(const std::string& typeName);
    static std::vector<std::shared_ptr<models::actor::ActorType>> getAllActorTypes();
    models::Actor* getActor(int actorID);
    std::vector<Engine::ActorRef> getActorsOfType(models::actor::ActorType* type);
    models::Actor* createActor(models::actor::ActorType* type, double x, double y, int layerConst);
    models::Actor* createRecycledActor(models::actor::ActorType* type, double x, double y, int layerConst);
    models::Actor* createRecycledActorOnLayer(models::actor::ActorType* type, double x, double y, int layerRefType,
                                              const std::string& layerRef);
    static models::Actor* getLastCreatedActor() { return lastCreatedActor; }
    void recycleActor(models::Actor* a);
    void createActorInNextScene(models::actor::ActorType* type, double x, double y, int layerConst);
    models::actor::Group* getActorGroup(int groupID);
    models::actor::Group* getGroupByName(const std::string& groupName);
    // The group a collision of the actor's shape belongs to: the actor's in the
    // simple mode, else the shape's own or, where it inherits, its body's.
    models::actor::Group* internalGetGroup(models::Actor* a, const physics::dynamics::PhysFixture* shape);
    models::Region* createBoxRegion(double x, double y, double w, double h);
    models::Region* createCircularRegion(double x, double y, double r);
    static models::Region* getLastCreatedRegion() { return lastCreatedRegion; }
    models::Region* getRegion(int regionID);
    void removeRegion(int regionID);
    std::vector<models::Region*> getAllRegions();
    bool isInRegion(models::Actor* a, models::Region* r);
    std::vector<models::Actor*> getActorsInRegion(models::Region* r);

    // ---- Scenes and transitions; input and mouse ----
    // Scene changes and the current scene (ScriptScenes.cpp). The getters answer 0 or ""
    // while no scene is loaded.
    using TransitionRef = Engine::TransitionRef;
    static constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000;
    void switchScene(int sceneID, const TransitionRef& leave = nullptr, const TransitionRef& enter = nullptr);
    void reloadCurrentScene(const TransitionRef& leave = nullptr, const TransitionRef& enter = nullptr);
    bool isTransitioning();
    models::Scene* getScene();
    int getCurrentScene();
    std::string getCurrentSceneName();
    int getSceneWidth();
    int getSceneHeight();
    int getTileWidth();
    int getTileHeight();
    // The first scene (by ID) with exactly that name; 0 when none has it.
    int getIDForScene(const std::string& sceneName);

    // Transition factories: each gives a new transition, not yet started (durations in seconds).
    static TransitionRef createFadeOut(double duration, std::uint32_t color = OPAQUE_BLACK);
    static TransitionRef createFadeIn(double duration, std::uint32_t color = OPAQUE_BLACK);
    static TransitionRef createCircleOut(double duration, std::uint32_t color = OPAQUE_BLACK);
    static TransitionRef createCircleIn(double duration, std::uint32_t color = OPAQUE_BLACK);
    static TransitionRef createRectangleOut(double duration, std::uint32_t color = OPAQUE_BLACK);
    static TransitionRef createRectangleIn(double duration, std::uint32_t color = OPAQUE_BLACK);
    static TransitionRef createBlindsOut(double duration, std::uint32_t color = OPAQUE_BLACK);
    static TransitionRef createBlindsIn(double duration, std::uint32_t color = OPAQUE_BLACK);
    static TransitionRef createBubblesOut(double duration, std::uint32_t color = OPAQUE_BLACK);
    static TransitionRef createBubblesIn(double duration, std::uint32_t color = OPAQUE_BLACK);
    // The pixel size is the coarse end of the effect in both directions.
    static TransitionRef createPixelizeOut(double duration, int pixelSize = 15);
    static TransitionRef createPixelizeIn(double duration, int pixelSize = 15);
    TransitionRef createCrossfadeTransition(double duration);
    // The slide transition itself reports an unknown direction.
    TransitionRef createSlideTransition(double duration, const std::string& direction);
    TransitionRef createSlideUpTransition(double duration);
    TransitionRef createSlideDownTransition(double duration);
    TransitionRef createSlideLeftTransition(double duration);
    TransitionRef createSlideRightTransition(double duration);

    // Atlas requests, applied by the engine at the next scene load.
    void loadAtlas(int atlasID);
    void unloadAtlas(int atlasID);
    static bool atlasIsLoaded(int atlasID);

    // Keys and controls, polled per logic step (ScriptInput.cpp).
    static bool isKeyDown(const std::string& control);
    static bool isKeyPressed(const std::string& control);
    static bool isKeyReleased(const std::string& control);
    static bool isShiftDown();
    static bool isCtrlDown();
    static void simulateKeyPress(const std::string& control);
    static void simulateKeyRelease(const std::string& control);
    // Mouse: screen positions in game pixels; world positions include the camera offset.
    static bool isMouseDown();
    static bool isMousePressed();
    static bool isMouseReleased();
    static double getMouseX();
    static double getMouseY();
    static double getMouseWorldX();
    static double getMouseWorldY();
    static double getMousePressedX() { return mpx; }
    static double getMousePressedY() { return mpy; }
    static double getMouseReleasedX() { return mrx; }
    static double getMouseReleasedY() { return mry; }
    static void hideCursor();
    static void showCursor();
    // One character of that code; empty for control characters.
    static std::string charFromCharCode(int code);

    // Continuous collision against terrain for an actor of the simple collision mode.
    void makeActorNotPassThroughTerrain(models::Actor* a);
    // Full physics: the world's time-of-impact pass for fast bodies.
    void enableContinuousCollisions();

protected:
    // Appends f to the list and ties it to the own actor (actor scripts).
    template <class... A, class F>
    typename runtime::ListenerList<A...>::Ref addTo(runtime::ListenerList<A...>& list, F&& f) {
        auto ref = closureFor<runtime::ListenerList<A...>>(std::forward<F>(f));
        list.add(ref);
        if (models::Actor* own = ownActor()) own->registerListener(list, ref);
        return ref;
    }
    // An actor's or a region's list; a null target is traced and gets nothing.
    template <class O, class L, class F>
    typename L::Ref addToTarget(O* target, L O::*list, F&& f, int models::Actor::*counter = nullptr) {
        if (!target) {
            traceNullTarget(std::is_base_of_v<models::Region, O> ? "region" : "actor");
            return nullptr;
        }
        if (counter) ++(target->*counter);
        return addTo(target->*list, std::forward<F>(f));
    }
    void traceNullTarget(const char* what) const;
    void addNativeListener(int kind, int code, event::NativeListener::Fn fn);
    template <class F>
    static event::NativeListener::Fn nativeHandler(F&& f) {
        using Fn = event::NativeListener::Fn;
        if constexpr (std::is_convertible_v<F, Fn>)
            return Fn(std::forward<F>(f));
        else if constexpr (std::is_invocable_v<F&>)
            return std::make_shared<Fn::element_type>([f = std::forward<F>(f)](const std::string*) mutable { f(); });
        else
            return std::make_shared<Fn::element_type>(
                [f = std::forward<F>(f)](const std::string* data1) mutable { f(data1 ? *data1 : std::string()); });
    }
    void walkPropertyListeners(const std::string& propertyKey, const runtime::Value& property);
    void tieProperty(const PropertyListsRef& list, const PropertyListenerRef& f);
    static void writeTweenedNumber(void* script, int property, double value);
    // tweenNumber's running tween: the field it moves and the value the kit steps.
    std::string tweenedField_;
    double tweenedValue_ = 0;
    TaskRef schedule(double delay, TaskFn toExecute, bool repeats, models::Actor* actor);
    // ==== Sounds, tiles, bitmaps, layers, filters, outside services, gravity ====
public:
    // Sounds (channels 0 to CHANNELS - 1).
    std::shared_ptr<models::Sound> getSound(int soundID);
    std::shared_ptr<models::Sound> getSoundByName(const std::string& name);
    void playSound(const std::shared_ptr<models::Sound>& clip);
    void loopSound(const std::shared_ptr<models::Sound>& clip);
    void playSoundOnChannel(const std::shared_ptr<models::Sound>& clip, int channelNum);
    void loopSoundOnChannel(const std::shared_ptr<models::Sound>& clip, int channelNum);
    void stopSoundOnChannel(int channelNum);
    void pauseSoundOnChannel(int channelNum);
    void resumeSoundOnChannel(int channelNum);
    void stopAllSounds();
    void setVolumeForChannel(double volume, int channelNum);
    void setVolumeForAllSounds(double volume);
    void fadeOutSoundOnChannel(int channelNum, double time);
    void fadeInSoundOnChannel(int channelNum, double time);
    void fadeOutForAllSounds(double time);
    void fadeInForAllSounds(double time);
    double getSoundLength(const std::shared_ptr<models::Sound>& clip);
    double getSoundLengthForChannel(int channelNum);
    double getPositionForChannel(int channelNum);
    void mute() {}
    void unmute() {}

    // Tiles.
    int getTilePosition(double axis, double value);
    int getTilesetIDByName(const std::string& name);
    // ---- Tile and bitmap members over the helpers (ScriptTiles.h, ScriptBitmaps.h) ----
    // Tiles of a layer's tile grid. Rows and columns are truncated toward zero;
    // a missing layer, a background layer or an empty cell reads as no tile.
    models::scene::TileLayer* getTileLayerAt(int refType, const std::string& ref);
    models::scene::Tile* getTileAt(double row, double col, int refType, const std::string& ref);
    bool tileExistsAt(double row, double col, int refType, const std::string& ref);
    int getTileIDAt(double row, double col, int refType, const std::string& ref);
    int getTileColIDAt(double row, double col, int refType, const std::string& ref);
    int getTilesetIDAt(double row, double col, int refType, const std::string& ref);
    std::string getTileDataAt(double row, double col, int refType, const std::string& ref);
    // Reference type 0 with a negative layer ID asks every actor layer.
    bool tileCollisionAt(double row, double col, int refType, const std::string& ref);
    // The solid tile that the collision point touches, on the first actor layer that has one.
    models::scene::Tile* getTileForCollision(models::Actor* a, models::actor::Collision* event,
                                             const models::actor::CollisionPoint& point);
    std::string getTileDataForCollision(models::Actor* a, models::actor::Collision* event,
                                        const models::actor::CollisionPoint& point);
    void setTileAt(double row, double col, int refType, const std::string& ref, double tilesetID, double tileID);
    void removeTileAt(double row, double col, int refType, const std::string& ref);
    // Full physics: a hidden static actor carrying one tile's shape (x, y in physics units).
    void createDynamicTile(const models::Actor::PhysShapeRef& shape, double x, double y, int layerID, double width,
                           double height);

    // Bitmaps: positions and sizes in game pixels; a null bitmap is ignored (0 for a pixel).
    std::uint32_t imageGetPixel(const std::shared_ptr<platform::BitmapData>& img, int x, int y);
    void imageSetPixel(const std::shared_ptr<platform::BitmapData>& img, int x, int y, std::uint32_t color);
    void fillImage(const std::shared_ptr<platform::BitmapData>& img, std::uint32_t color);
    void clearImage(const std::shared_ptr<platform::BitmapData>& img);
    void clearImagePartially(const std::shared_ptr<platform::BitmapData>& img, int x, int y, int width, int height);
    void imageSwapColor(const std::shared_ptr<platform::BitmapData>& img, std::uint32_t oldColor,
                        std::uint32_t newColor);
    void filterImage(const std::shared_ptr<platform::BitmapData>&, const runtime::Value&) {}
    void setFilterForImage(const std::shared_ptr<platform::BitmapData>&, const runtime::Value&) {}
    void retainImageUsingMask(platform::BitmapData& img, platform::BitmapData& mask, int x, int y);
    void clearImageUsingMask(platform::BitmapData& img, platform::BitmapData& mask, int x, int y);
    void drawImageOnImage(const std::shared_ptr<platform::BitmapData>& source,
                          const std::shared_ptr<platform::BitmapData>& target, int x, int y,
                          platform::BlendMode blendMode);
    void drawTextOnImage(const std::shared_ptr<platform::BitmapData>& img, const std::string& text, int x, int y,
                         models::Font* font);
    void flipImageVertical(platform::BitmapData& img);
    void flipImageHorizontal(platform::BitmapData& img);
    std::shared_ptr<platform::BitmapData> captureScreenshot();
    std::shared_ptr<platform::BitmapData> getImageForActor(models::Actor* a);
    // An image below the data folder, read afresh; null, with a trace, for a path that leaves it.
    std::shared_ptr<platform::BitmapData> getExternalImage(const std::string& path);
    // Calls onLoad with the image once it has arrived; a failed load calls nothing.
    void loadImageFromURL(const std::string& address,
                          std::function<void(std::shared_ptr<platform::BitmapData>)> onLoad);
    // The font resource with that ID; null when there is none.
    std::shared_ptr<models::Font> getFont(int fontID);

    // Web requests: the handler gets the answer once it has arrived, on the game thread.
    struct URLEvent {
        std::string url;
        std::string data;  // the answer's body
    };
    using URLHandler = std::function<void(const URLEvent&)>;
    void visitURL(const std::string& address, URLHandler onComplete = nullptr);
    // data: URL-encoded name=value pairs sent as the request's variables.
    void postToURL(const std::string& address, const std::string& data = "", URLHandler onComplete = nullptr);
    void defaultURLHandler(const URLEvent& event);

    // Colour filters.
    virtual runtime::Value createBrightnessFilter(double amount);
    virtual runtime::Value createSaturationFilter(double amount);
    virtual runtime::Value createHueFilter(double amount);
    virtual runtime::Value createTintFilter(int color, double amount = 1.0);
    virtual runtime::Value createNegativeFilter();
    virtual runtime::Value createSepiaFilter();
    virtual runtime::Value createGrayscaleFilter();

    // Bitmaps.
    static std::string toBase64(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> fromBase64(const std::string& text);
    std::string imageToText(platform::BitmapData& img);
    std::shared_ptr<platform::BitmapData> imageFromText(const std::string& text);
    std::shared_ptr<platform::BitmapData> getSubImage(const std::shared_ptr<platform::BitmapData>& img, int x, int y,
                                                      int width, int height);
    std::shared_ptr<platform::BitmapData> resizeImage(platform::BitmapData& img, double xScale = 1.0,
                                                      double yScale = 1.0, bool smoothing = true);

    // Outside services: on this platform they do nothing or answer a fixed value.
    void showKeyboard() {}
    void hideKeyboard() {}
    void showMobileAd() {}
    void hideMobileAd() {}
    void gameCenterInitialize() {}
    void gameCenterShowAchievements() {}
    void gameCenterResetAchievements() {}
    void kongregateInitAPI() {}
    void newgroundsShowAd() {}
    void setIconBadgeNumber(const runtime::Value&) {}
    void setKeyboardText(const runtime::Value&) {}
    void vibrate(const runtime::Value&) {}
    void gameCenterShowLeaderboard(const runtime::Value&) {}
    void newgroundsHelper(const runtime::Value&) {}
    void newgroundsShowScore(const runtime::Value&) {}
    void newgroundsUnlockMedal(const runtime::Value&) {}
    void showAlert(const runtime::Value&, const runtime::Value&) {}
    void gameCenterShowBanner(const runtime::Value&, const runtime::Value&) {}
    void gameCenterSubmitScore(const runtime::Value&, const runtime::Value&) {}
    void gameCenterSubmitAchievement(const runtime::Value&, const runtime::Value&) {}
    void kongregateSubmitStat(const runtime::Value&, const runtime::Value&) {}
    void newgroundsSubmitScore(const runtime::Value&, const runtime::Value&) {}
    void newgroundsSetMedalPosition(const runtime::Value&, const runtime::Value&) {}
    void mochiShowScores(const runtime::Value&, const runtime::Value&, const runtime::Value&) {}
    void mochiShowAd(const runtime::Value&, const runtime::Value&, const runtime::Value&, const runtime::Value&) {}
    void mochiSubmitScore(const runtime::Value&, const runtime::Value&, const runtime::Value&, const runtime::Value&) {}
    bool gameCenterIsAuthenticated() { return false; }
    std::string gameCenterGetPlayerID() { return "None"; }
    std::string gameCenterGetPlayerName() { return "None"; }
    bool kongregateIsGuest() { return true; }
    std::string kongregateGetUsername() { return "Guest"; }
    int kongregateGetUserID() { return 0; }
    void openURLInBrowser(const std::string& address);
    void simpleTweet(const std::string& message, const std::string& address);
    std::string convertToPseudoUnicode(const std::string& text);
    void enableDebugDrawing();
    void disableDebugDrawing();

    // Gravity and units.
    double toPixelUnits(double value) { return value * Engine::physicsScale; }
    double toPhysicalUnits(double value) { return value / Engine::physicsScale; }
    void setGravity(double x, double y);
    std::pair<double, double> getGravity();

    // ---- Layers, backgrounds, camera and screen; image instances ----
    // A layer reference is (0, ID as text) or (any other type, layer name).
    using LayerPtr = models::scene::layers::RegularLayer*;
    using ImageRef = std::shared_ptr<graphics::BitmapWrapper>;
    using ImageData = std::shared_ptr<platform::BitmapData>;
    LayerPtr getLayer(int refType, const std::string& ref);
    int getTopLayer();
    int getMiddleLayer();
    int getBottomLayer();
    void hideTileLayer(int refType, const std::string& ref);
    void showTileLayer(int refType, const std::string& ref);
    void fadeTileLayerTo(int refType, const std::string& ref, double alpha, double duration,
                         const platform::Easing& easing = platform::Linear::easeNone);
    void setBlendModeForLayer(int refType, const std::string& ref, platform::BlendMode mode);

    void addBackground(const std::string& backgroundName, const std::string& layerName, int order);
    void addBackgroundFromImage(const ImageData& img, bool tiled, const std::string& layerName, int order);
    void removeBackground(int refType, const std::string& ref);
    void changeBackground(const std::string& backgroundName, int refType, const std::string& ref);
    void changeBackgroundImage(const ImageData& img, int refType, const std::string& ref);
    void setScrollFactorForLayer(int refType, const std::string& ref, double x, double y);
    // Reference type 0 with "-1": every background layer of the scene.
    void setScrollSpeedForBackground(int refType, const std::string& ref, double x, double y);
    // -2 (transparent) as the first colour only clears; as the second, a solid colour.
    void setColorBackground(int color, int color2 = -2);

    models::Actor* getCamera();
    double getScreenX();
    double getScreenY();
    double getScreenXCenter();
    double getScreenYCenter();
    int getScreenWidth();
    int getScreenHeight();
    void setOffscreenTolerance(double top, double left, double bottom, double right);
    void startShakingScreen(double intensity = 0.05, double duration = 0.5);
    void stopShakingScreen();
    void toggleFullScreen();
    void pause();
    void unpause();
    // The pause flag alone: no listeners, actors untouched.
    void pauseAll();
    void unpauseAll();

    // Image instances; positions are game pixels. Position 2 means "at the back".
    void attachImageToLayer(const ImageRef& img, int refType, const std::string& ref, int x, int y, int pos = 1);
    void attachImageToHUD(const ImageRef& img, int x, int y);
    void attachImageToActor(const ImageRef& img, models::Actor* a, int x, int y, int pos = 1);
    void removeImage(const ImageRef& img);
    void setXForImage(const ImageRef& img, double value);
    void setYForImage(const ImageRef& img, double value);
    void setOriginForImage(const ImageRef& img, double x, double y);
    void moveImageTo(const ImageRef& img, double x, double y, double duration = 1.0,
                     const platform::Easing& easing = platform::Linear::easeNone);
    void moveImageBy(const ImageRef& img, double x, double y, double duration = 1.0,
                     const platform::Easing& easing = platform::Linear::easeNone);
    void spinImageTo(const ImageRef& img, double angle, double duration = 1.0,
                     const platform::Easing& easing = platform::Linear::easeNone);
    void spinImageBy(const ImageRef& img, double angle, double duration = 1.0,
                     const platform::Easing& easing = platform::Linear::easeNone);
    void growImageTo(const ImageRef& img, double scaleX = 1.0, double scaleY = 1.0, double duration = 1.0,
                     const platform::Easing& easing = platform::Linear::easeNone);
    void fadeImageTo(const ImageRef& img, double alpha, double duration = 1.0,
                     const platform::Easing& easing = platform::Linear::easeNone);
    void clearFiltersForImage(const ImageRef& img);
    static void abortTween(const void*) {}
    int getOrderForImage(const ImageRef& img);
    void setOrderForImage(const ImageRef& img, int order);
    void bringImagetoFront(const ImageRef& img);
    void bringImageToBack(const ImageRef& img);
    void bringImageForward(const ImageRef& img);
    void bringImageBack(const ImageRef& img);
};

}  // namespace tessark::behavior
