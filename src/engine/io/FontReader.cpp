/*
 * Makes a Font from the ID, atlas and name alone. The type and element are not read, and the last
 * argument is always false.
 */
#include "engine/io/FontReader.h"

#include "engine/models/Font.h"

namespace tessark::io {

std::shared_ptr<models::Resource> FontReader::read(int ID, int atlasID, const std::string& type,
                                                   const std::string& name, pugi::xml_node xml) {
    return std::make_shared<models::Font>(ID, atlasID, name, false);
}

}  // namespace tessark::io
