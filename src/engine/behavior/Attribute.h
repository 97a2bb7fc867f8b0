#pragma once
#include <string>

#include "runtime/Object.h"
#include "runtime/Value.h"

namespace tessark::behavior {

// One attribute of a behaviour: its key, the script field it fills, its type
// name and its stored value, converted by type when the script receives it.
class Attribute : public runtime::Object {
public:
    Attribute(int ID, const std::string& fieldName, const std::string& fullName, runtime::Value value,
              const std::string& type, const runtime::Value& parent, bool hidden)
        : hidden(hidden), value(std::move(value)), type(type), fullName(fullName), fieldName(fieldName), ID(ID) {}

    bool hidden;
    runtime::Value parent;
    runtime::Value realValue;
    std::string defaultValue;
    runtime::Value value;
    std::string type;
    std::string fullName;
    std::string fieldName;
    int ID;

    // The value as the script gets it (by type name); cached once not null.
    virtual runtime::Value getRealValue();
};

}  // namespace tessark::behavior
