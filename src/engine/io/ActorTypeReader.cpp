/*
 * Reads an actor element into a physics body definition and a set of behaviour values, then builds
 * the ActorType from them. Every body number passes through bodyNumber, so a missing or non-finite
 * value becomes 0. Behaviours come from the "snippets" child, where each enabled entry becomes a
 * BehaviorInstance. An instance's values are texts, or lists and maps built by readList and
 * readMap through entryValue and insertAt. An "eventsnippetid" adds one more instance, keyed by
 * that text.
 */
#include "engine/io/ActorTypeReader.h"

#include <cmath>

#include "engine/behavior/BehaviorInstance.h"
#include "engine/io/XmlReader.h"
#include "physics/dynamics/PhysBodyDef.h"
#include "runtime/Parse.h"
#include "runtime/Trace.h"

namespace tessark::io {

using behavior::BehaviorInstance;
using models::actor::ActorType;
using physics::dynamics::PhysBodyDef;
using runtime::Array;
using runtime::ArrayRef;
using runtime::Map;
using runtime::MapRef;
using runtime::Value;

namespace {

// These are the body-type codes as the "bodytype" attribute writes them.
constexpr int STATIC_BODY = 0;
constexpr int KINEMATIC_BODY = 1;
constexpr int DYNAMIC_BODY = 2;

// The list's insert: beyond the end appends, a negative position counts from the end.
void insertAt(Array& list, int pos, Value v) {
    const int n = list.length();
    // A negative position counts back from the end: -1 on a three-entry list becomes 2, and -5
    // clamps to 0.
    if (pos < 0) pos = std::max(0, n + pos);
    list.insert(std::min(pos, n), std::move(v));
}

// The typed value of one entry of a list or map attribute; false when its kind is unknown.
bool entryValue(pugi::xml_node e, Value& out) {
    const std::string kind = e.name();
    if (kind == "number") {
        out = Value(xml::optFloat(e, "value"));
    } else if (kind == "text") {
        out = Value(xml::optText(e, "value"));
    } else if (kind == "bool") {
        out = Value(xml::optBool(e, "value"));
    } else if (kind == "list") {
        // Nested entries stay texts.
        ArrayRef list = Array::make();
        // Inner entries are read as text whatever their element name is, and they are placed by
        // their own "order".
        for (pugi::xml_node g : xml::elements(e)) insertAt(*list, xml::optInt(g, "order"), Value(xml::optText(g, "value")));
        out = Value(list);
    } else if (kind == "map") {
        MapRef map = Map::makeStringMap();
        for (pugi::xml_node g : xml::elements(e)) map->set(Value(xml::optText(g, "key")), Value(xml::optText(g, "value")));
        out = Value(map);
    } else {
        return false;
    }
    return true;
}

// A number of the type's body. Left out it keeps the definition's default, 0; written
// but not a finite number it is 0 too, with a trace, so no not-a-number reaches the body.
double bodyNumber(pugi::xml_node xml, const char* attribute, const std::string& typeName) {
    if (!xml::has(xml, attribute)) return 0;
    const double v = xml::optFloat(xml, attribute);
    // The test rejects infinities as well as NaN.
    if (std::isfinite(v)) return v;
    runtime::trace("Actor type " + typeName + ": " + attribute + " \"" + xml::optText(xml, attribute) +
                   "\" is not a number; 0 is used");
    return 0;
}

}  // namespace

std::shared_ptr<models::Resource> ActorTypeReader::read(int ID, int atlasID, const std::string& type,
                                                        const std::string& name, pugi::xml_node xml) {
    auto bodyDef = std::make_shared<PhysBodyDef>();
    bodyDef->fixedRotation = xml::optBool(xml, "fixedrot");
    const std::string bodyType = xml::optText(xml, "bodytype");
    // Only the exact texts "0" and "1" pick static or kinematic. Any other text, an empty or
    // missing attribute included, gives a dynamic body.
    bodyDef->type = bodyType == "0" ? STATIC_BODY : bodyType == "1" ? KINEMATIC_BODY : DYNAMIC_BODY;
    bodyDef->linearDamping = bodyNumber(xml, "ldamp", name);
    bodyDef->angularDamping = bodyNumber(xml, "adamp", name);
    bodyDef->friction = bodyNumber(xml, "fric", name);
    bodyDef->bounciness = bodyNumber(xml, "rest", name);
    bodyDef->mass = bodyNumber(xml, "mass", name);
    bodyDef->aMass = bodyNumber(xml, "inertia", name);
    bodyDef->active = true;
    bodyDef->bullet = false;
    bodyDef->allowSleep = false;
    bodyDef->awake = true;
    bodyDef->ignoreGravity = xml::optBool(xml, "ignoreg");
    // This replaces the false set just above, so bullet ends up following "continuous".
    bodyDef->bullet = xml::optBool(xml, "continuous");

    const int spriteID = xml::optInt(xml, "sprite");
    const int groupID = xml::optInt(xml, "gid");
    const int physicsMode = xml::optInt(xml, "physicsMode");
    const bool autoScale = xml::optBool(xml, "ascale");
    const bool pausable = xml::optBool(xml, "pausable");
    // The actor type's flag is also true for static and kinematic bodies when "ignoreg" is false.
    // The body definition keeps only the attribute's own value.
    const bool ignoreGravity =
        bodyDef->ignoreGravity || bodyDef->type == STATIC_BODY || bodyDef->type == KINEMATIC_BODY;

    ActorType::BehaviorValues behaviorValues = readBehaviors(xml::node(xml, "snippets"));
    const std::string eventID = xml::optText(xml, "eventsnippetid");
    if (!eventID.empty()) {
        // The text is the key, and its integer reading is the behaviour ID. A reading below 0 adds
        // nothing, and an added instance starts with an empty value map.
        const int n = runtime::readInt(eventID);
        if (n >= 0) behaviorValues.set(eventID, std::make_shared<BehaviorInstance>(n, Map::makeStringMap()));
    }
    return std::make_shared<ActorType>(ID, atlasID, name, groupID, spriteID, std::move(behaviorValues), bodyDef,
                                       physicsMode, autoScale, pausable, ignoreGravity);
}

ActorType::BehaviorValues ActorTypeReader::readBehaviors(pugi::xml_node xml) {
    ActorType::BehaviorValues result;
    for (pugi::xml_node e : xml::elements(xml))
        if (xml::optBool(e, "enabled")) result.set(xml::optText(e, "id"), readBehavior(e));
    return result;
}

std::shared_ptr<BehaviorInstance> ActorTypeReader::readBehavior(pugi::xml_node xml) {
    const int behaviorID = xml::optInt(xml, "id");
    MapRef values = Map::makeStringMap();
    for (pugi::xml_node c : xml::elements(xml)) {
        const Value key(xml::optText(c, "id"));
        // Each child first gets its "val" text, or an empty Value when it has none. A child with
        // nested elements and list kind 1 or 2 then has that value replaced by a list or a map.
        // Any other kind keeps the text.
        values->set(key, xml::has(c, "val") ? Value(xml::optText(c, "val")) : Value());
        if (xml::hasElements(c)) {
            const int kind = xml::optInt(c, "list");
            if (kind == 1) values->set(key, Value(readList(c)));
            else if (kind == 2) values->set(key, Value(readMap(c)));
        }
    }
    return std::make_shared<BehaviorInstance>(behaviorID, values);
}

ArrayRef ActorTypeReader::readList(pugi::xml_node xml) {
    ArrayRef list = Array::make();
    for (pugi::xml_node e : xml::elements(xml)) {
        const int pos = xml::optInt(e, "order");
        Value v;
        // Entries whose element name entryValue does not know are dropped without a trace.
        if (entryValue(e, v)) insertAt(*list, pos, std::move(v));
    }
    return list;
}

MapRef ActorTypeReader::readMap(pugi::xml_node xml) {
    MapRef map = Map::makeStringMap();
    for (pugi::xml_node e : xml::elements(xml)) {
        const std::string key = xml::optText(e, "key");
        Value v;
        // The key is always text, whatever kind of value the entry holds.
        if (entryValue(e, v)) map->set(Value(key), std::move(v));
    }
    return map;
}

}  // namespace tessark::io
