#pragma once
#include <memory>
#include <string>

#include "engine/behavior/Attribute.h"
#include "runtime/Object.h"
#include "runtime/OrderedMap.h"

namespace tessark {
class Engine;
}

namespace tessark::behavior {

class Script;
class ScriptClass;

// A behaviour attached to an owner: its attributes, its script class resolved
// by name and, once initScript ran, its script. The definitions read from the
// behaviour list have no owner and no engine, so they resolve no class.
class Behavior : public runtime::Object {
public:
    using AttributeMap = runtime::OrderedMap<std::string, std::shared_ptr<Attribute>>;

    Behavior(const runtime::Value& parent, Engine* engine, int ID, const std::string& name,
             const std::string& classname, bool enabled, bool drawable, AttributeMap attributes,
             const std::string& type, bool isEvent);
    ~Behavior() override;

    AttributeMap attributes;
    std::shared_ptr<Script> script;
    const ScriptClass* cls = nullptr;
    std::string classname;
    std::string type;
    std::string name;
    int ID;
    bool isEvent;
    bool drawable;
    bool enabled;
    Engine* engine;
    runtime::Value parent;

    virtual void initAttributes();
    virtual void initScript(bool ignoreInit = false);
};

}  // namespace tessark::behavior
