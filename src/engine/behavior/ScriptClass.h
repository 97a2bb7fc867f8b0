#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/behavior/ActorScript.h"
#include "engine/behavior/SceneScript.h"
#include "engine/models/Font.h"
#include "engine/models/Scene.h"
#include "engine/models/Sound.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Group.h"
#include "runtime/ClassInfo.h"

namespace tessark::behavior {

// One published attribute of a script class.
struct ScriptAttribute {
    std::string fieldName;    // "_LefttorpCD"
    std::string displayName;  // "Left torp CD"
    std::string type;         // the behaviour data's type name: "number", "list", "actortype", ...
};

// A script class as the behaviour model sees it: its reflection table, its
// attributes and custom events, and how to make an instance for an owner.
class ScriptClass {
public:
    runtime::ClassInfo info;
    std::vector<ScriptAttribute> attributes;
    std::vector<std::string> events;  // custom event names, without the "_customEvent_" prefix
    Script::NameMap nameMap;          // display name -> field name
    bool actorScript = false;
    std::function<std::shared_ptr<Script>(Engine*, models::Actor*)> create;

    const std::string& name() const { return info.name(); }
    // A new instance for the owner (actor scripts get the actor), with nameMap set.
    std::shared_ptr<Script> instantiate(Engine* engine, models::Actor* actor) const;
};

// The script classes by full name ("scripts.SceneEvents_29"). Registration is
// explicit: each folder of scripts has a registerScripts() calling add<T>().
class ScriptRegistry {
public:
    static void add(const ScriptClass& c);
    template <class T>
    static void add() {
        add(T::scriptClass());
    }
    // Null when no class has that name.
    static const ScriptClass* find(std::string_view fullName);
    static void resetStatics();
};

// "Left torp CD" -> "_LefttorpCD": an underscore, then the name without spaces and underscores.
std::string attributeFieldName(std::string_view displayName);

namespace detail {
template <class F>
std::string defaultAttributeType() {
    using models::Actor;
    if constexpr (std::is_same_v<F, bool>) return "boolean";
    else if constexpr (std::is_same_v<F, int>) return "int";
    else if constexpr (std::is_floating_point_v<F>) return "number";
    else if constexpr (std::is_same_v<F, std::string>) return "text";
    else if constexpr (std::is_same_v<F, runtime::ArrayRef>) return "list";
    else if constexpr (std::is_same_v<F, runtime::MapRef>) return "map";
    else if constexpr (std::is_same_v<F, std::shared_ptr<models::Sound>>) return "sound";
    else if constexpr (std::is_same_v<F, std::shared_ptr<models::actor::ActorType>>) return "actortype";
    else if constexpr (std::is_same_v<F, std::shared_ptr<models::Font>>) return "font";
    else if constexpr (std::is_same_v<F, models::Region*>) return "region";
    else if constexpr (std::is_same_v<F, Actor*>) return "actor";
    else if constexpr (std::is_same_v<F, models::actor::Group*>) return "actorgroup";
    else if constexpr (std::is_same_v<F, models::Scene*>) return "scene";
    else return "text";
}
}  // namespace detail

// Builds the table of a game script class. A game script is a plain class:
//
//   class Design_7_7_Blink : public ActorScript {
//       TESSARK_SCRIPT(Design_7_7_Blink)
//   public:
//       using ActorScript::ActorScript;
//       double _Period = 0.5;                 // attribute "Period"
//       std::shared_ptr<models::Sound> _Hitsound;
//       void init() override;
//       void _customEvent_flash();
//   };
//
//   TESSARK_SCRIPT_TABLE(Design_7_7_Blink, "scripts.Design_7_7_Blink", s) {
//       s.attr("Period", &Design_7_7_Blink::_Period)
//        .attr("Hit sound", &Design_7_7_Blink::_Hitsound)
//        .event("flash", &Design_7_7_Blink::_customEvent_flash);
//   }
//
// and ScriptRegistry::add<Design_7_7_Blink>() in its folder's registerScripts().
template <class T>
class ScriptBuilder {
public:
    static constexpr bool isActorScript = std::is_base_of_v<ActorScript, T>;

    explicit ScriptBuilder(std::string fullName) : builder_(std::move(fullName)) {
        builder_.noFactory();
        if constexpr (isActorScript)
            builder_.template base<ActorScript>();
        else
            builder_.template base<SceneScript>();
    }

    // An attribute: display name, typed field, and the data's type name when the
    // field's type does not say it ("color", "control", "animation", ...).
    template <class B, class F>
        requires std::is_base_of_v<B, T>
    ScriptBuilder& attr(std::string displayName, F B::*member, std::string type = {}) {
        tableEntry(displayName, member);
        return nameEntry(std::move(displayName), member, std::move(type));
    }

    // The two halves of attr, for a class whose table lists its fields in another order
    // than it names them; every attribute needs both. The entry in the class table, in
    // the order reflection and the serializer see:
    template <class B, class F>
        requires std::is_base_of_v<B, T>
    ScriptBuilder& tableEntry(const std::string& displayName, F B::*member) {
        std::string field = attributeFieldName(displayName);
        if constexpr (std::is_same_v<F, models::actor::Group*>) {
            // Written with a group ID (or null); read back as the group's ID.
            builder_.property(
                field, [member](const T& s) { return s.*member ? runtime::Value((s.*member)->ID) : runtime::Value(); },
                [member](T& s, const runtime::Value& v) {
                    s.*member = v.isNull() ? nullptr : s.engine->getGroup(v.asInt(), nullptr);
                });
        } else if constexpr (std::is_same_v<F, models::Scene*>) {
            // Written with a scene ID (null: none); read back as the ID.
            builder_.property(
                field, [member](const T& s) { return s.*member ? runtime::Value((s.*member)->ID) : runtime::Value(); },
                [member](T& s, const runtime::Value& v) {
                    const auto& scenes = s.engine->getScenes();
                    auto it = v.isNull() ? scenes.end() : scenes.find(v.asInt());
                    s.*member = it != scenes.end() ? it->second.get() : nullptr;
                });
        } else if constexpr (std::is_pointer_v<F> && std::is_base_of_v<models::Actor, std::remove_pointer_t<F>>) {
            // Written with an actor (region) or its ID; read back as the ID.
            using A = std::remove_pointer_t<F>;
            builder_.property(
                field, [member](const T& s) { return s.*member ? runtime::Value((s.*member)->ID) : runtime::Value(); },
                [member](T& s, const runtime::Value& v) {
                    if (v.isNull()) s.*member = nullptr;
                    else if (v.isNumber()) s.*member = dynamic_cast<A*>(lookup<A>(s, v.asInt()));
                    else s.*member = runtime::cast<A>(v).get();
                });
        } else {
            builder_.field(field, member);
        }
        return *this;
    }
    // and the display name in the name map and the attribute list, in the order the
    // constructor registers them:
    template <class B, class F>
        requires std::is_base_of_v<B, T>
    ScriptBuilder& nameEntry(std::string displayName, F B::*, std::string type = {}) {
        std::string field = attributeFieldName(displayName);
        if (type.empty()) type = detail::defaultAttributeType<F>();
        class_.nameMap.set(displayName, field);
        class_.attributes.push_back({std::move(field), std::move(displayName), std::move(type)});
        return *this;
    }

    // A custom event "name": the method "_customEvent_name", reachable by say and shout.
    template <class B, class R, class... P>
        requires std::is_base_of_v<B, T>
    ScriptBuilder& event(std::string name, R (B::*fn)(P...)) {
        builder_.method("_customEvent_" + name, fn);
        class_.events.push_back(std::move(name));
        return *this;
    }
    // Any other method reachable by name.
    template <class... M>
    ScriptBuilder& method(std::string name, M&&... m) {
        builder_.method(std::move(name), std::forward<M>(m)...);
        return *this;
    }

    ScriptClass build() {
        class_.info = builder_.build();
        class_.actorScript = isActorScript;
        class_.create = [](Engine* engine, models::Actor* actor) -> std::shared_ptr<Script> {
            if constexpr (isActorScript)
                return std::make_shared<T>(0, actor, engine);
            else
                return std::make_shared<T>(0, engine);
        };
        return std::move(class_);
    }

    static ScriptClass make(std::string fullName, void (*describe)(ScriptBuilder&)) {
        ScriptBuilder b(std::move(fullName));
        describe(b);
        return b.build();
    }

private:
    template <class A>
    static models::Actor* lookup(T& s, int id) {
        if constexpr (std::is_base_of_v<models::Region, A>)
            return s.engine->getRegion(id);
        else
            return s.engine->getActor(id);
    }

    runtime::ClassBuilder<T> builder_;
    ScriptClass class_;
};

// In the class body of a game script.
#define TESSARK_SCRIPT(T)                                                    \
    RUNTIME_CLASS(T)                                                         \
    static const ::tessark::behavior::ScriptClass& scriptClass();            \
    static void describeScript(::tessark::behavior::ScriptBuilder<T>& table); \
                                                                             \
public:

// In the .cpp, followed by the body that fills `table`.
#define TESSARK_SCRIPT_TABLE(T, fullName, table)                                             \
    const ::tessark::behavior::ScriptClass& T::scriptClass() {                               \
        static const ::tessark::behavior::ScriptClass c =                                    \
            ::tessark::behavior::ScriptBuilder<T>::make(fullName, &T::describeScript);       \
        return c;                                                                            \
    }                                                                                        \
    const ::runtime::ClassInfo& T::staticClassInfo() { return scriptClass().info; }          \
    void T::describeScript(::tessark::behavior::ScriptBuilder<T>& table)

}  // namespace tessark::behavior
