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

// A behaviour with its attributes. The definitions read from the behaviour
// list have no owner and no engine; the scripting runtime adds the script side.
class Behavior : public runtime::Object {
public:
    using AttributeMap = runtime::OrderedMap<std::string, std::shared_ptr<Attribute>>;

    Behavior(const runtime::Value& parent, Engine* engine, int ID, const std::string& name,
             const std::string& classname, bool enabled, bool drawable, AttributeMap attributes,
             const std::string& type, bool isEvent)
        : attributes(std::move(attributes)),
          classname(classname),
          type(type),
          name(name),
          ID(ID),
          isEvent(isEvent),
          drawable(drawable),
          enabled(enabled),
          engine(engine),
          parent(parent) {}

    AttributeMap attributes;
    std::string classname;
    std::string type;
    std::string name;
    int ID;
    bool isEvent;
    bool drawable;
    bool enabled;
    Engine* engine;
    runtime::Value parent;
};

}  // namespace tessark::behavior
