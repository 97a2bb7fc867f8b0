#pragma once
#include "engine/io/AbstractReader.h"

namespace tessark::io {

// Builds sound resources from "sound" and "music" elements.
class SoundReader : public AbstractReader {
public:
    std::shared_ptr<models::Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                           pugi::xml_node xml) override;
    bool accepts(const std::string& type) const override { return type == "sound" || type == "music"; }
};

}  // namespace tessark::io
