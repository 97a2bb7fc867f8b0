#pragma once
#include "engine/io/AbstractReader.h"

namespace tessark::io {

// Builds font resources; the element carries nothing but its ID, name and atlas.
class FontReader : public AbstractReader {
public:
    std::shared_ptr<models::Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                           pugi::xml_node xml) override;
    bool accepts(const std::string& type) const override { return type == "font"; }
};

}  // namespace tessark::io
