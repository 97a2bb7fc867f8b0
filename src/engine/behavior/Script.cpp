/*
 * Implements the base script's engine-facing members, and nearly all of them forward to the Engine
 * pointer given at construction. They cover value conversions for game logic, tweening one number
 * attribute, property-change listeners, scene messages and behaviour switches, timed tasks, saving
 * and loading game attributes, and actor, group and region lookups. Property listeners are kept in
 * per-key lists: addPropertyListener fills them and sets checkProperties, and from then on
 * propertyChanged walks them. The last-created pointers and mouse positions are statics shared by
 * all scripts, and resetStatics clears them.
 */
#include "engine/behavior/Script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/TimedTask.h"
#include "engine/data/Data.h"
#include "engine/models/GameModel.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Group.h"
#include "engine/models/scene/layers/RegularLayer.h"
#include "engine/serialization/SaveStore.h"
#include "physics/dynamics/PhysFixture.h"
#include "platform/Tween.h"
#include "runtime/ClassInfo.h"
#include "runtime/NumberFormat.h"
#include "runtime/Random.h"
#include "runtime/TextError.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark::behavior {

using models::Actor;
using models::Region;
using models::actor::ActorType;
using models::actor::Group;
using runtime::trace;
using runtime::Value;

const runtime::ClassInfo& Script::staticClassInfo() {
    // Built once, on the first call. Only the two fields and two methods registered here can be
    // found by name through this class's info.
    static const runtime::ClassInfo info = runtime::ClassBuilder<Script>("com.tessark.behavior.Script")
                                               .noFactory()
                                               .field("scriptInit", &Script::scriptInit)
                                               .field("checkProperties", &Script::checkProperties)
                                               .method("init", &Script::init)
                                               .method("forwardMessage", &Script::forwardMessage)
                                               .build();
    return info;
}

void Script::resetStatics() {
    // Clears state shared by every script, including the mouse press and release positions.
    mpx = mpy = mrx = mry = 0;
    lastCreatedActor = nullptr;
    lastCreatedRegion = nullptr;
    lastCreatedJoint = nullptr;
    lastCreatedTerrainRegion = nullptr;
}

// scene and engine hold the same engine pointer.
Script::Script(Engine* engine) : scene(engine), engine(engine) {}

Script::~Script() {
    // Stops this script's tweens only when tweenNumber has set a field.
    if (!tweenedField_.empty()) platform::Actuate::stop(this);
}

// False for a script that has no behaviour wrapper.
bool Script::enabled() const { return wrapper && wrapper->enabled; }

// ---- Value helpers ----

std::string Script::toInternalName(const std::string& displayName) const {
    // With no name map, or a name the map lacks, the name is returned unchanged, so field names
    // also pass through.
    if (nameMap)
        if (const std::string* f = nameMap->find(displayName)) return *f;
    return displayName;
}

double Script::asNumber(const Value& v) { return v.asNumber(); }

bool Script::asBoolean(const Value& v) {
    // Only the number 1 counts as true (2 is false), and a string counts only when it is exactly
    // "true".
    if (v.isNull()) return false;
    if (v.isBool()) return v.boolValue();
    if (v.isNumber()) return v.asNumber() == 1;
    if (v.isString()) return v.stringValue() == "true";
    return v.text() == "true";
}

bool Script::sameAs(const Value& one, const Value& two) {
    // Null equals only null. When either side is a reference, identity decides, so two distinct
    // lists with the same content compare false.
    if (one.isNull() || two.isNull()) return one.isNull() && two.isNull();
    if (one.isReference() || two.isReference()) return Value::identical(one, two);
    return one == two;
}

bool Script::strCompare(const Value& one, const Value& two, int whichWay) {
    // A negative whichWay asks for "before"; zero or a positive value asks for "after".
    return whichWay < 0 ? strCompareBefore(one, two) : strCompareAfter(one, two);
}

bool Script::strCompareBefore(const Value& one, const Value& two) {
    // Null sorts before any non-null value. Two nulls are not before each other.
    if (one.isNull()) return !two.isNull();
    if (two.isNull()) return false;
    return one.text() < two.text();
}

bool Script::strCompareAfter(const Value& one, const Value& two) { return strCompareBefore(two, one); }

double Script::randomFloat() { return runtime::Random::shared().nextDouble(); }

int Script::randomInt(double low, double high) {
    // The bounds are ordered first. For example, low 5 and high 2 give lo 2 and hi 5, and floor(r
    // * 4) + 2 then spans 2 to 5 for r from 0 up to but not including 1.
    int lo = runtime::truncToInt(std::min(low, high));
    int hi = runtime::truncToInt(std::max(low, high));
    return runtime::truncToInt(std::floor(randomFloat() * (double(hi) - lo + 1)) + lo);
}

// ---- Number tweens ----

void Script::tweenNumber(const std::string& attributeName, double toValue, double duration,
                         const platform::Easing& easing) {
    // Resolving the name first lets callers pass either the display name or the field name.
    const std::string field = toInternalName(attributeName);
    const Value current = getField(field);
    if (!current.isNumber()) {
        trace("tweenNumber: " + attributeName + " is not a number");
        return;
    }
    tweenedField_ = field;
    // The tween steps tweenedValue_, starting from the field's current number. writeTweenedNumber
    // copies each step into the field.
    tweenedValue_ = current.asNumber();
    platform::Actuate::tween(this, duration, {{0, &tweenedValue_, toValue}}, true, &Script::writeTweenedNumber)
        .ease(easing);
}

void Script::writeTweenedNumber(void* script, int, double value) {
    // This is a static callback that gets the script as void*. A setField error is traced and not
    // passed on.
    auto* self = static_cast<Script*>(script);
    self->tweenedValue_ = value;
    try {
        self->setField(self->tweenedField_, Value(value));
    } catch (const runtime::TextError& e) {
        trace(e.what());
    }
}

// ---- Listeners ----

void Script::addNativeListener(int kind, int code, event::NativeListener::Fn fn) {
    // Native listeners go to the engine's list and are not tied to the script's own actor.
    engine->nativeListeners.push_back(std::make_shared<event::NativeListener>(kind, code, std::move(fn)));
}

void Script::traceNullTarget(const char* what) const {
    // Names the behaviour's class when wrapped, else the runtime class name.
    trace("Error in " + (wrapper ? wrapper->classname : className()) + ": Cannot add listener function to null " +
          what + ".");
}

void Script::tieProperty(const PropertyListsRef& list, const PropertyListenerRef& f) {
    Actor* own = ownActor();
    // A scene script has no own actor, so nothing is tied.
    if (!own) return;
    // The record holds the list: clearListeners may drop it from this script first.
    own->registerListenerRecord(Actor::ListenerRecord{list.get(), f.get(), [list, f] { list->remove(f); }});
}

Script::PropertyListenerRef Script::addPropertyListener(const std::string& key, const std::string* key2,
                                                        PropertyListenerRef f) {
    // Creates an empty list the first time a key is used.
    auto listFor = [this](const std::string& k) {
        PropertyListsRef* l = propertyChangeListeners.find(k);
        if (!l) l = &propertyChangeListeners.set(k, std::make_shared<PropertyListeners>());
        return *l;
    };
    PropertyListsRef listeners = listFor(key);
    PropertyListsRef listeners2 = key2 ? listFor(*key2) : nullptr;
    listeners->add(f);
    // A two-key listener sits in both lists. It is remembered by closure identity, so the walk can
    // drop it from the partner list once it leaves one list.
    if (listeners2) {
        listeners2->add(f);
        equalityPairs[f.get()] = {listeners, listeners2};
    }
    tieProperty(listeners, f);
    if (listeners2) tieProperty(listeners2, f);
    // This switches propertyChanged on, and clearListeners does not switch it off.
    checkProperties = true;
    return f;
}

void Script::walkPropertyListeners(const std::string& propertyKey, const Value& property) {
    const PropertyListsRef* found = propertyChangeListeners.find(propertyKey);
    if (!found || !*found) return;
    PropertyListsRef listeners = *found;  // held: a listener may clear the map
    for (int r = 0; r < listeners->length(); ++r) {
        PropertyListenerRef f = listeners->items()[std::size_t(r)];
        try {
            // A null closure is traced and skipped, and the walk goes on with the next one.
            if (!f || !*f) throw runtime::TextError("Null Function Pointer");
            (*f)(property, *listeners);
        } catch (const runtime::TextError& e) {
            trace(e.what());
            continue;
        }
        // A listener that removed itself shifts later entries down, so r steps back. For example,
        // with three listeners where the second removes itself at r 1, r returns to 0, and the
        // loop's increment then visits the third listener, now at index 1.
        if (listeners->contains(f)) continue;
        --r;
        auto pair = equalityPairs.find(f.get());
        if (pair != equalityPairs.end()) {
            for (const PropertyListsRef& other : pair->second)
                if (other && other != listeners) other->remove(f);
            equalityPairs.erase(pair);
        }
    }
}

// ---- Messages and scene behaviours ----

Value Script::sayToScene(const std::string& behaviorName, const std::string& msg, const runtime::ArrayRef& args) {
    return engine->say(behaviorName, msg, args);
}

Value Script::shoutToScene(const std::string& msg, const runtime::ArrayRef& args) { return engine->shout(msg, args); }

void Script::setValueForScene(const std::string& behaviorName, const std::string& attributeName, const Value& value) {
    engine->setValue(behaviorName, attributeName, value);
}

Value Script::getValueForScene(const std::string& behaviorName, const std::string& attributeName) {
    return engine->getValue(behaviorName, attributeName);
}

void Script::disableThisBehavior() {
    // Without a wrapper this does nothing. The base form looks the name up among the scene's
    // behaviours.
    if (wrapper) disableBehaviorForScene(wrapper->name);
}

bool Script::isBehaviorEnabledForScene(const std::string& name) {
    // With no scene behaviour manager, these answer false or do nothing.
    return engine->behaviors && engine->behaviors->isBehaviorEnabled(name);
}

void Script::disableBehaviorForScene(const std::string& name) {
    if (engine->behaviors) engine->behaviors->disableBehavior(name);
}

void Script::enableBehaviorForScene(const std::string& name) {
    if (engine->behaviors) engine->behaviors->enableBehavior(name);
}

bool Script::sceneHasBehavior(const std::string& name) { return engine->behaviors && engine->behaviors->hasBehavior(name); }

// ---- Timed tasks ----

Script::TaskRef Script::schedule(double delay, TaskFn toExecute, bool repeats, Actor* actor) {
    // The delay is passed on as an integer through Value's asInt. The task is handed to the engine
    // at once and also returned to the caller.
    auto task = std::make_shared<TimedTask>(std::move(toExecute), Value(delay).asInt(), repeats, actor);
    engine->addTask(task);
    return task;
}

Script::TaskRef Script::runLater(double delay, TaskFn toExecute, Actor* actor) {
    return schedule(delay, std::move(toExecute), false, actor);
}

Script::TaskRef Script::runPeriodically(double interval, TaskFn toExecute, Actor* actor) {
    return schedule(interval, std::move(toExecute), true, actor);
}

// ---- Game attributes, saving and loading ----

Value Script::getGameAttribute(const std::string& name) { return engine->getGameAttribute(name); }

double Script::getGameAttributeNumber(const std::string& name) {
    return attributeAsNumber(engine->getGameAttribute(name), name);
}

double Script::attributeAsNumber(const Value& value, const std::string& name) {
    if (value.readsAsNumber()) return value.asNumber();
    runtime::traceOnce("Game attribute \"" + name + "\": " + value.textOrNull() + " is not a number!");
    return 0;
}

void Script::setGameAttribute(const std::string& name, const Value& value) { engine->setGameAttribute(name, value); }

void Script::saveGame(const std::string& fileName, const SaveCallback& onComplete) {
    std::string status;
    try {
        auto so = serialization::openSaveStore(fileName);
        for (const auto& entry : engine->gameAttributes) so->data.setField(entry.key, entry.value);
        // Each game attribute is written under its own name, and flush's result is kept as text.
        status = platform::toString(so->flush());
    } catch (const runtime::TextError& e) {
        trace("Error: Failed to save - " + fileName + " - " + e.what());
        if (onComplete) onComplete(false);
        return;
    }
    trace(status);
    // Any status other than "FLUSHED" is traced, and onComplete is called with neither true nor
    // false.
    if (status != "FLUSHED") return;
    trace("Saved Game: " + fileName);
    if (onComplete) onComplete(true);
}

// A missing save loads as success with no entries; a save that exists but
// cannot be read or read back reports false and changes nothing.
void Script::loadGame(const std::string& fileName, const SaveCallback& onComplete) {
    runtime::AnonObject data;
    bool ok = true;
    try {
        // Save stores are switched to the text format before the path is resolved and read.
        serialization::useTextFormatForSaveStores();
        std::string path = platform::SaveFiles::pathFor(fileName);
        std::error_code ec;
        // The error_code form means a failed existence check reads as "no save" instead of
        // throwing.
        if (std::filesystem::exists(path, ec)) {
            auto text = platform::SaveFiles::read(path);
            // An unreadable file and a parse error both end up in reason and are reported the same
            // way.
            std::string reason = text ? "" : "the file cannot be read";
            try {
                if (text) serialization::readSaveData(*text, data);
            } catch (const runtime::TextError& e) {
                reason = e.what();
            }
            if (!reason.empty()) {
                trace("Could not unserialize SharedObject " + path + ": " + reason);
                ok = false;
            }
        }
    } catch (const runtime::TextError& e) {
        trace(e.what());
        ok = false;
    }
    if (!ok) {
        if (onComplete) onComplete(false);
        return;
    }
    trace("Loaded Save: " + fileName);
    // Each entry is traced and then written over the game attribute of the same name. Attributes
    // that are not in the save are left as they were.
    for (const auto& entry : data.fields()) {
        trace(entry.key + " - " + entry.value.text());
        engine->setGameAttribute(entry.key, entry.value);
    }
    if (onComplete) onComplete(true);
}

// ---- Actors, groups and regions ----

namespace {
// -1 without a layer.
int layerIDOf(const models::scene::layers::RegularLayer* layer) { return layer ? layer->ID : -1; }
}  // namespace

ActorType* Script::getActorType(int actorTypeID) {
    Data* data = Data::get();
    // No data or an unknown ID gives null. A resource that is not an actor type throws "Invalid
    // Cast".
    if (!data) return nullptr;
    models::Resource* r = data->getResource(actorTypeID);
    if (!r) return nullptr;
    auto* type = dynamic_cast<ActorType*>(r);
    if (!type) throw runtime::TextError("Invalid Cast");
    return type;
}

std::vector<std::shared_ptr<ActorType>> Script::getAllActorTypes() {
    Data* data = Data::get();
    return data ? data->getAllActorTypes() : std::vector<std::shared_ptr<ActorType>>{};
}

ActorType* Script::getActorTypeByName(const std::string& typeName) {
    // A linear search: the first type with exactly that name wins.
    for (const auto& t : getAllActorTypes())
        if (t && t->name == typeName) return t.get();
    return nullptr;
}

Actor* Script::getActor(int actorID) { return engine->getActor(actorID); }

std::vector<Engine::ActorRef> Script::getActorsOfType(ActorType* type) {
    if (!type) {
        trace("Error: getActorsOfType was passed a null type");
        return {};
    }
    return engine->getActorsOfType(type);
}

Actor* Script::createActor(ActorType* type, double x, double y, int layerConst) {
    // lastCreatedActor is overwritten on every call with whatever the engine returned.
    lastCreatedActor = engine->createActorOfType(type, x, y, layerConst);
    return lastCreatedActor;
}

Actor* Script::createRecycledActor(ActorType* type, double x, double y, int layerConst) {
    lastCreatedActor = engine->getRecycledActorOfType(type, x, y, layerConst);
    return lastCreatedActor;
}

Actor* Script::createRecycledActorOnLayer(ActorType* type, double x, double y, int layerRefType,
                                          const std::string& layerRef) {
    auto* layer = engine->getLayer(layerRefType, layerRef);
    int id = layerIDOf(layer);
    // A missing layer gives ID -1, which is traced and clears lastCreatedActor.
    if (id < 0) {
        trace("Layer does not exist: " + layerRef);
        lastCreatedActor = nullptr;
        return nullptr;
    }
    lastCreatedActor = engine->getRecycledActorOfTypeOnLayer(type, x, y, id);
    return lastCreatedActor;
}

void Script::recycleActor(Actor* a) { engine->recycleActor(a); }

void Script::createActorInNextScene(ActorType* type, double x, double y, int layerConst) {
    engine->createActorInNextScene(type, x, y, layerConst);
}

Group* Script::getActorGroup(int groupID) { return engine->getGroup(groupID, nullptr); }

Group* Script::getGroupByName(const std::string& groupName) { return engine->getGroupByName(groupName); }

Group* Script::internalGetGroup(Actor* a, const physics::dynamics::PhysFixture* shape) {
    // Without physics the shape is ignored, and a null actor gives null.
    if (Engine::NO_PHYSICS) return a ? a->getGroup() : nullptr;
    if (!shape) {
        trace("internalGetGroup - Warning - null shape passed in");
        return a ? a->getGroup() : nullptr;
    }
    // This is only a warning; the group is still looked up through shapeGroupID.
    if (shape->groupID == models::GameModel::INHERIT_ID && !shape->getBody())
        trace("internalGetGroup - Warning - shape inherits groupID from actor but is not attached to a body");
    return engine->getGroup(Engine::shapeGroupID(shape), nullptr);
}

Region* Script::createBoxRegion(double x, double y, double w, double h) {
    lastCreatedRegion = engine->createBoxRegion(x, y, w, h);
    return lastCreatedRegion;
}

Region* Script::createCircularRegion(double x, double y, double r) {
    lastCreatedRegion = engine->createCircularRegion(x, y, r);
    return lastCreatedRegion;
}

Region* Script::getRegion(int regionID) { return engine->getRegion(regionID); }

void Script::removeRegion(int regionID) { engine->removeRegion(regionID); }

std::vector<Region*> Script::getAllRegions() {
    std::vector<Region*> out;
    // Null entries in the engine's region map are skipped.
    for (const auto& entry : engine->getRegions())
        if (entry.value) out.push_back(entry.value.get());
    return out;
}

bool Script::isInRegion(Actor* a, Region* r) { return engine->isInRegion(a, r); }

std::vector<Actor*> Script::getActorsInRegion(Region* r) {
    std::vector<Actor*> out;
    if (!r) return out;
    // Each contained actor ID is looked up in the engine, and the result is appended as returned.
    for (const auto& entry : r->getContainedActors()) out.push_back(engine->getActor(entry.key));
    return out;
}

}  // namespace tessark::behavior
