#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/OrderedMap.h"
#include "runtime/Value.h"

namespace tessark::behavior {

class Behavior;

// The behaviours of one owner (the scene or an actor), in order and by name,
// and the router of their messages.
class BehaviorManager {
public:
    using BehaviorRef = std::shared_ptr<Behavior>;

    BehaviorManager();
    virtual ~BehaviorManager();

    // Null after destroy.
    std::unique_ptr<runtime::OrderedMap<std::string, BehaviorRef>> cache;
    std::unique_ptr<std::vector<BehaviorRef>> behaviors;

    virtual runtime::Value call2(const std::string& behaviorName, const std::string& msg, const runtime::ArrayRef& args);
    virtual runtime::Value call(const std::string& msg, const runtime::ArrayRef& args);
    virtual void setAttribute(const std::string& behaviorName, const std::string& attributeName, const runtime::Value& value);
    virtual runtime::Value getAttribute(const std::string& behaviorName, const std::string& attributeName);
    virtual void initScripts();
    virtual bool isBehaviorEnabled(const std::string& name);
    virtual void disableBehavior(const std::string& name);
    virtual void enableBehavior(const std::string& name);
    virtual bool hasBehavior(const std::string& name);
    virtual void add(const BehaviorRef& b);
    virtual void destroy();

    // The behaviour of that name, or null (also after destroy).
    Behavior* find(const std::string& name) const;
};

}  // namespace tessark::behavior
