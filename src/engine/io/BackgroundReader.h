#pragma once
#include "engine/io/AbstractReader.h"

namespace tessark::io {

// Builds image and scrolling backgrounds from "background" elements of the
// resource list, and the scene's colour and gradient backgrounds from its
// "color-bg" and "grad-bg" layer elements.
class BackgroundReader : public AbstractReader {
public:
    std::shared_ptr<models::Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                           pugi::xml_node xml) override;
    bool accepts(const std::string& type) const override { return type == "background"; }

    // (((red | 0xFFFFFF00) << 8) | green) << 8 | blue, in 32 bits.
    static int packColor(int red, int green, int blue);
};

}  // namespace tessark::io
