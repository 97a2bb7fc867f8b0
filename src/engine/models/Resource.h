#pragma once
#include <string>

namespace tessark::models {

// Base of every resource kind. The object lives for the whole run; only its
// graphics (or sound data) come and go with its atlas.
class Resource {
public:
    Resource(int ID, const std::string& name, int atlasID);
    virtual ~Resource() = default;

    int ID;
    int atlasID;
    std::string name;
    std::string sID;  // "12,Ship"

    virtual std::string toString() const { return sID; }
    virtual void unloadGraphics() {}
    virtual void loadGraphics() {}
    // The resource's own atlas exists and is loaded.
    virtual bool isAtlasActive() const;
};

}  // namespace tessark::models
