#include "engine/behavior/BehaviorManager.h"

#include "engine/behavior/Behavior.h"

namespace tessark::behavior {

BehaviorManager::BehaviorManager()
    : cache(std::make_unique<runtime::OrderedMap<std::string, BehaviorRef>>()),
      behaviors(std::make_unique<std::vector<BehaviorRef>>()) {}

BehaviorManager::~BehaviorManager() = default;

void BehaviorManager::add(const BehaviorRef& b) {
    if (!cache || !behaviors || !b) return;
    cache->set(b->name, b);
    behaviors->push_back(b);
}

bool BehaviorManager::hasBehavior(const std::string& name) { return cache && cache->contains(name); }

bool BehaviorManager::isBehaviorEnabled(const std::string& name) {
    return hasBehavior(name) && (*cache->find(name))->enabled;
}

void BehaviorManager::disableBehavior(const std::string& name) {
    if (hasBehavior(name)) (*cache->find(name))->enabled = false;
}

// Scripts come with the scripting runtime; until then these only switch flags.
void BehaviorManager::enableBehavior(const std::string& name) {
    if (hasBehavior(name)) (*cache->find(name))->enabled = true;
}

void BehaviorManager::initScripts() {}

runtime::Value BehaviorManager::call2(const std::string&, const std::string&, const runtime::ArrayRef&) { return {}; }

runtime::Value BehaviorManager::call(const std::string&, const runtime::ArrayRef&) { return {}; }

void BehaviorManager::setAttribute(const std::string&, const std::string&, const runtime::Value&) {}

runtime::Value BehaviorManager::getAttribute(const std::string&, const std::string&) { return {}; }

void BehaviorManager::destroy() {
    behaviors.reset();
    cache.reset();
}

}  // namespace tessark::behavior
