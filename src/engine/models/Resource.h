#pragma once
#include <string>

#include "runtime/Object.h"

namespace tessark::models {

// Base of every resource kind. The object lives for the whole run; only its
// graphics (or sound data) come and go with its atlas.
class Resource : public runtime::Object {
    RUNTIME_CLASS(Resource)

    Resource(int ID, const std::string& name, int atlasID);
    virtual ~Resource() = default;

    int ID;
    int atlasID;
    std::string name;
    std::string sID;  // "12,Ship"

    std::string toString() const override { return sID; }
    virtual void unloadGraphics() {}
    virtual void loadGraphics() {}
    // The resource's own atlas exists and is loaded.
    virtual bool isAtlasActive() const;
};

// Publishes the resource kinds' class tables (fields and operations by name).
void registerClasses();

}  // namespace tessark::models
