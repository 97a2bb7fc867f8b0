#pragma once
#include "runtime/Object.h"
#include "runtime/Value.h"

namespace tessark::behavior {

// One behaviour as a scene, an actor type or an actor placement lists it:
// which behaviour, whether it is on, and the attribute values given there.
class BehaviorInstance : public runtime::Object {
public:
    BehaviorInstance(int behaviorID, runtime::MapRef values)
        : values(values ? std::move(values) : runtime::Map::makeStringMap()), behaviorID(behaviorID) {}

    bool enabled = true;
    // Attribute key (text) to the value as read: text, or a list or map of typed leaves.
    runtime::MapRef values;
    int behaviorID;
};

}  // namespace tessark::behavior
