/*
 * Keeps one owner's behaviours twice, in the order they were added (behaviors) and by name
 * (cache), and sends messages and attribute reads and writes on to their scripts. add fills both
 * containers; find and the name-based methods read only the cache, while call and initScripts walk
 * the vector in order. When a script's method throws a TextError, the message goes to the script's
 * forwardMessage instead. After destroy both containers are null, so every method returns early or
 * finds nothing.
 */
#include "engine/behavior/BehaviorManager.h"

#include "engine/behavior/Behavior.h"
#include "engine/behavior/Script.h"
#include "runtime/ClassInfo.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::behavior {

using runtime::trace;
using runtime::Value;

namespace {

runtime::ArgList argsOf(const runtime::ArrayRef& args) {
    // A null or empty array gives an empty list, so begin() is never taken on an empty array.
    if (!args || args->length() == 0) return {};
    return runtime::ArgList(&*args->begin(), std::size_t(args->length()));
}

// The script's method of that name, or null.
const runtime::MethodInfo* methodOf(Script& s, const std::string& msg) {
    // A script whose class info is null has no methods, so every message sent to it goes to
    // forwardMessage.
    const runtime::ClassInfo* info = s.classInfo();
    return info ? info->findMethod(msg) : nullptr;
}

}  // namespace

BehaviorManager::BehaviorManager()
    : cache(std::make_unique<runtime::OrderedMap<std::string, BehaviorRef>>()),
      behaviors(std::make_unique<std::vector<BehaviorRef>>()) {}

BehaviorManager::~BehaviorManager() = default;

Behavior* BehaviorManager::find(const std::string& name) const {
    if (!cache) return nullptr;
    const BehaviorRef* b = cache->find(name);
    return b ? b->get() : nullptr;
}

void BehaviorManager::add(const BehaviorRef& b) {
    // Does nothing for a null behaviour or after destroy. The vector's order is the order in which
    // call and initScripts visit behaviours.
    if (!cache || !behaviors || !b) return;
    cache->set(b->name, b);
    behaviors->push_back(b);
}

bool BehaviorManager::hasBehavior(const std::string& name) { return find(name) != nullptr; }

bool BehaviorManager::isBehaviorEnabled(const std::string& name) {
    Behavior* b = find(name);
    return b && b->enabled;
}

void BehaviorManager::disableBehavior(const std::string& name) {
    if (Behavior* b = find(name)) b->enabled = false;
}

// Runs a pending init (one that never ran or threw) before switching on.
void BehaviorManager::enableBehavior(const std::string& name) {
    Behavior* b = find(name);
    if (!b) return;
    // scriptInit is set only after init returns, so an init that throws stays pending and runs
    // again on the next enable. The behaviour is switched on even when init threw.
    if (b->script && !b->script->scriptInit) {
        try {
            b->script->init();
            b->script->scriptInit = true;
        } catch (const runtime::TextError& e) {
            trace("Error in when created for behavior: " + b->name);
            trace(e.what());
        }
    }
    b->enabled = true;
}

void BehaviorManager::initScripts() {
    if (!behaviors) return;
    std::size_t n = behaviors->size();
    // n is read once, so behaviours added during this pass are not initialised here. behaviors is
    // checked on each step because an initScript may call destroy.
    for (std::size_t i = 0; i < n && behaviors; ++i) {
        BehaviorRef b = (*behaviors)[i];
        // A disabled behaviour passes true as ignoreInit.
        b->initScript(!b->enabled);
    }
}

Value BehaviorManager::call2(const std::string& behaviorName, const std::string& msg, const runtime::ArrayRef& args) {
    Behavior* b = find(behaviorName);
    // Answers a null Value for a missing, disabled or scriptless behaviour.
    if (!b || !b->enabled || !b->script) return {};
    // The shared_ptr keeps the script alive for the call even if the behaviour drops it meanwhile.
    std::shared_ptr<Script> s = b->script;
    try {
        if (const runtime::MethodInfo* f = methodOf(*s, msg)) return f->call(*s, argsOf(args));
        s->forwardMessage(msg);
    } catch (const runtime::TextError&) {
        s->forwardMessage(msg);
    }
    return {};
}

Value BehaviorManager::call(const std::string& msg, const runtime::ArrayRef& args) {
    if (!cache || !behaviors) return {};
    Value result;
    std::size_t n = behaviors->size();
    // Re-checks the vector on each step, since a called method may destroy the manager.
    for (std::size_t i = 0; i < n && behaviors && i < behaviors->size(); ++i) {
        BehaviorRef b = (*behaviors)[i];
        if (!b->enabled || !b->script) continue;
        std::shared_ptr<Script> s = b->script;
        try {
            if (const runtime::MethodInfo* f = methodOf(*s, msg))
                result = f->call(*s, argsOf(args));
            else
                s->forwardMessage(msg);
        } catch (const runtime::TextError&) {
            s->forwardMessage(msg);
        }
    }
    return result;
}

void BehaviorManager::setAttribute(const std::string& behaviorName, const std::string& attributeName,
                                   const Value& value) {
    Behavior* b = find(behaviorName);
    // The same warning appears when the behaviour exists but has no script.
    if (!b || !b->script) {
        trace("Warning: Behavior does not exist - " + behaviorName);
        return;
    }
    // The name goes to setField as given, without toInternalName.
    b->script->setField(attributeName, value);
}

Value BehaviorManager::getAttribute(const std::string& behaviorName, const std::string& attributeName) {
    Behavior* b = find(behaviorName);
    if (!b || !b->script) {
        trace("Warning: Behavior does not exist - " + behaviorName);
        return {};
    }
    // Maps the display name to the field name first. A null value is warned about only when no
    // such field exists, so an existing field that holds null stays quiet.
    std::string name = b->script->toInternalName(attributeName);
    Value v = b->script->getField(name);
    if (v.isNull() && !b->script->hasField(name))
        trace("Get Warning: Attribute " + name + " does not exist for " + behaviorName);
    return v;
}

void BehaviorManager::destroy() {
    behaviors.reset();
    cache.reset();
}

}  // namespace tessark::behavior
