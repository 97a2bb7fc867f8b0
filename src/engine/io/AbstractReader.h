#pragma once
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace tessark::models {
class Resource;
}

namespace tessark::io {

// Builds the resources of one kind from their elements of the resource list.
class AbstractReader {
public:
    virtual ~AbstractReader() = default;
    virtual std::shared_ptr<models::Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                                   pugi::xml_node xml) = 0;
    virtual bool accepts(const std::string& type) const = 0;
};

}  // namespace tessark::io
