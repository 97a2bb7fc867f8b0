/*
 * Turns one sound or music element of the resource list into a Sound model. All five attributes go
 * through the required readers, so a missing one throws TextError naming it. The atlas ID is set
 * after construction.
 */
#include "engine/io/SoundReader.h"

#include "engine/io/XmlReader.h"
#include "engine/models/Sound.h"

namespace tessark::io {

std::shared_ptr<models::Resource> SoundReader::read(int ID, int atlasID, const std::string& type,
                                                    const std::string& name, pugi::xml_node xml) {
    bool streaming = xml::attBool(xml, "stream");
    bool looping = xml::attBool(xml, "loop");
    double panning = xml::attFloat(xml, "pan");
    double volume = xml::attFloat(xml, "volume");
    std::string format = xml::att(xml, "type");
    auto sound = std::make_shared<models::Sound>(ID, name, streaming, looping, panning, volume, format);
    sound->atlasID = atlasID;
    return sound;
}

}  // namespace tessark::io
