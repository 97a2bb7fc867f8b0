/*
 * Turns a behaviour attribute's stored value into the typed value a script receives, and creates
 * and sets up each behaviour's script. The constructor finds the script class by class name.
 * initScript instantiates it for the owning actor, links it back to the behaviour, copies the
 * attributes into script fields through initAttributes and then runs the script's init unless told
 * not to. Attribute values pass through getRealValue, which converts by type name and keeps the
 * result once it is not null.
 */
#include "engine/behavior/Behavior.h"

#include <cstdint>

#include "engine/behavior/ScriptClass.h"
#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/Font.h"
#include "engine/models/Sound.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/ActorType.h"
#include "runtime/Array.h"
#include "runtime/Map.h"
#include "runtime/Parse.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::behavior {

using runtime::trace;
using runtime::Value;

namespace {

std::string textOf(const Value& v) { return v.isString() ? v.stringValue() : v.text(); }

// Ints pass through and anything else is parsed from its text: "12" gives 12, while "abc" gives a
// null Value.
Value intOf(const Value& v) {
    if (v.isInt()) return v;
    auto i = runtime::parseInt(textOf(v));
    return i ? Value(*i) : Value();
}

// The resource of that ID when it is a T.
template <class T>
Value resourceOf(const Value& v) {
    if (v.isNull()) return {};
    std::string t = textOf(v);
    // A null or empty value, the text "null", or no Data instance gives a null Value, and so does
    // a resource of another class.
    if (t.empty() || t == "null" || !Data::instance) return {};
    auto it = Data::instance->resources.find(runtime::readInt(t));
    if (it == Data::instance->resources.end()) return {};
    auto r = std::dynamic_pointer_cast<T>(it->second);
    return r ? Value(r) : Value();
}

// "r,g,b,a" to alpha-red-green-blue; missing parts count 0 and nothing is masked.
Value colorOf(const Value& v) {
    // A null or empty value gives alpha 0xFF with zero colour.
    if (v.isNull() || textOf(v).empty()) return Value(std::int32_t(0xFF000000u));
    std::string t = textOf(v);
    std::int32_t parts[4] = {0, 0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 4 && start <= t.size(); ++i) {
        std::size_t comma = t.find(',', start);
        std::size_t end = comma == std::string::npos ? t.size() : comma;
        parts[i] = runtime::readInt(std::string_view(t).substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::uint32_t r = std::uint32_t(parts[0]), g = std::uint32_t(parts[1]), b = std::uint32_t(parts[2]),
                  a = std::uint32_t(parts[3]);
    // Each part is shifted into its byte: "255,128,0,255" gives 0xFFFF8000, and "10,20,30" leaves
    // alpha at 0, giving 0x000A141E.
    return Value(std::int32_t((((a << 8 | r) << 8 | g) << 8) | b));
}

// The integer read from the value's text, 0 when there is none.
int idOf(const Value& v) { return v.isNull() ? 0 : runtime::readInt(textOf(v)); }

}  // namespace

Value Attribute::getRealValue() {
    // A null result is not kept, so it is worked out again on the next call.
    if (!realValue.isNull()) return realValue;
    Value r;
    // A scene arrives as its ID; the script's scene field looks the scene up (ScriptClass.h).
    if (type == "int" || type == "actorgroup" || type == "scene") {
        r = intOf(value);
    } else if (type == "float" || type == "number") {
        r = value.isNumber() ? value : Value(runtime::parseFloat(textOf(value)));
    } else if (type == "boolean") {
        // Only the string "true" gives true.
        r = Value(value.isString() && value.stringValue() == "true");
    } else if (type == "color") {
        r = colorOf(value);
    } else if (type == "sound") {
        r = resourceOf<models::Sound>(value);
    } else if (type == "actortype") {
        r = resourceOf<models::actor::ActorType>(value);
    } else if (type == "font") {
        r = resourceOf<models::Font>(value);
    } else if (type == "control" || type == "effect" || type == "animation" || type == "game-attribute" ||
               type == "text") {
        r = value;
    } else if (type == "list") {
        // A null or empty-string list becomes a new empty array.
        r = value.isNull() || (value.isString() && value.stringValue().empty()) ? Value(runtime::Array::make()) : value;
    } else if (type == "map") {
        r = value.isNull() ? Value(runtime::Map::makeStringMap()) : value;
    } else if (type == "actor") {
        // The text "thisactor" stands for the attribute's parent value; any other value is read as
        // an ID.
        if (!value.isNull()) r = value.isString() && value.stringValue() == "thisactor" ? parent : intOf(value);
    } else if (type == "joint" || type == "region") {
        if (!value.isNull()) r = intOf(value);
    }
    realValue = r;
    return r;
}

Behavior::Behavior(const Value& parent, Engine* engine, int ID, const std::string& name, const std::string& classname,
                   bool enabled, bool drawable, AttributeMap attributes, const std::string& type, bool isEvent)
    : attributes(std::move(attributes)),
      classname(classname),
      type(type),
      name(name),
      ID(ID),
      isEvent(isEvent),
      drawable(drawable),
      enabled(enabled),
      engine(engine),
      parent(parent) {
    // The class stays null without an engine or when the registry has no such class, and
    // initScript then falls back.
    if (engine) cls = ScriptRegistry::find(classname);
}

Behavior::~Behavior() = default;

void Behavior::initScript(bool ignoreInit) {
    if (!cls) {
        trace("Could not init Behavior: " + name + " with " + classname);
        script = std::make_shared<SceneScript>(engine);
        return;
    }
    // Only a behaviour of type "actor" passes its parent as the owner.
    models::Actor* owner = type == "actor" ? parent.as<models::Actor>().get() : nullptr;
    script = cls->instantiate(engine, owner);
    // The link is set before the fields and init, so both of those can reach the behaviour through
    // wrapper.
    script->wrapper = this;
    initAttributes();
    // With ignoreInit the fields are filled, but init is not run and scriptInit stays false.
    if (ignoreInit) return;
    try {
        script->init();
        script->scriptInit = true;
    } catch (const runtime::TextError& e) {
        trace("Error in when created for behavior: " + name);
        trace(e.what());
    }
}

void Behavior::initAttributes() {
    if (!script) return;
    const bool actorScript = script->ownActor() != nullptr || (cls && cls->actorScript);
    for (const auto& entry : attributes) {
        Attribute* a = entry.value.get();
        if (!a || a->hidden) continue;
        // An actor script's own actor field is left alone, since its owner already fills it.
        if (a->type == "actor" && a->fieldName == "actor" && actorScript) continue;
        std::string field = script->toInternalName(a->fieldName);
        try {
            Value v;
            if (a->type == "actor" || a->type == "region" || a->type == "actorgroup") {
                // Typed fields resolve the ID against the engine (ScriptBuilder::attr).
                v = Value(idOf(a->getRealValue()));
            } else if (a->type == "joint") {
                continue;
            } else if (a->type == "list") {
                // Lists and maps are copied, so a script changing its field leaves the attribute's
                // kept value as it was.
                runtime::ArrayRef l = a->getRealValue().asArray();
                v = l ? Value(l->copy()) : Value(runtime::Array::make());
            } else if (a->type == "map") {
                runtime::MapRef copy = runtime::Map::makeStringMap();
                // A map keeps its key kind in the copy; a missing map becomes an empty
                // string-keyed map.
                if (runtime::MapRef m = a->getRealValue().asMap()) {
                    copy = runtime::Map::make(m->keyKind());
                    for (const auto& kv : *m) copy->set(kv.key, kv.value);
                }
                v = Value(copy);
            } else {
                v = a->getRealValue();
            }
            script->setField(field, v);
        } catch (const runtime::TextError& e) {
            trace("Could not init attribute: " + a->fieldName + " - " + e.what());
        }
    }
}

}  // namespace tessark::behavior
