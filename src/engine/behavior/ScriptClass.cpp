/*
 * Keeps a process-wide map from full class name to ScriptClass. ScriptRegistry::add fills it and
 * also hands the class's reflection info to the global ClassRegistry.
 */
#include "engine/behavior/ScriptClass.h"

#include <unordered_map>

#include "runtime/ClassRegistry.h"

namespace tessark::behavior {

namespace {
runtime::detail::NameIndex<const ScriptClass*>& table() {
    // A function-local static, so the map exists before the first registration whatever the static
    // initialisation order.
    static runtime::detail::NameIndex<const ScriptClass*> classes;
    return classes;
}
}  // namespace

std::shared_ptr<Script> ScriptClass::instantiate(Engine* engine, models::Actor* actor) const {
    std::shared_ptr<Script> s = create ? create(engine, actor) : nullptr;
    // Each instance points at its class's name map instead of holding its own.
    if (s) s->nameMap = &nameMap;
    return s;
}

void ScriptRegistry::add(const ScriptClass& c) {
    // Stores a pointer, so the ScriptClass must outlive its entry; a second add under the same
    // name replaces the first.
    table()[c.name()] = &c;
    runtime::ClassRegistry::global().add(c.info);
}

const ScriptClass* ScriptRegistry::find(std::string_view fullName) {
    auto it = table().find(fullName);
    return it == table().end() ? nullptr : it->second;
}

void ScriptRegistry::resetStatics() { table().clear(); }

std::string attributeFieldName(std::string_view displayName) {
    std::string out = "_";
    // Spaces and underscores are dropped: "Hit_sound" becomes "_Hitsound", and an empty name
    // becomes "_".
    for (char c : displayName)
        if (c != ' ' && c != '_') out += c;
    return out;
}

}  // namespace tessark::behavior
