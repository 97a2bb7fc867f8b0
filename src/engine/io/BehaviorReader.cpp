/*
 * Builds behaviour definitions from the entries of the behaviour list. The entry's attributes give
 * its ID, name, class and event flag. Each child element other than snippets, blocks and events
 * becomes an Attribute keyed by its "id". The optional fields are read inside try blocks, which
 * keep the default when att throws TextError.
 */
#include "engine/io/BehaviorReader.h"

#include <cstring>

#include "engine/behavior/Behavior.h"
#include "engine/io/XmlReader.h"
#include "runtime/TextError.h"

namespace tessark::io {

using behavior::Attribute;
using behavior::Behavior;

std::shared_ptr<Behavior> BehaviorReader::readBehavior(pugi::xml_node e) {
    int ID = xml::attInt(e, "id");
    std::string name = xml::att(e, "name");
    std::string classname;
    try {
        classname = xml::att(e, "class");
    } catch (const runtime::TextError&) {
    }
    bool isEvent = false;
    try {
        isEvent = xml::attBool(e, "attachedevent");
    } catch (const runtime::TextError&) {
    }
    Behavior::AttributeMap attributes;
    std::string type = xml::att(e, "type");
    for (pugi::xml_node c : xml::elements(e)) {
        const char* n = c.name();
        // These three children hold behaviour content rather than attributes, so they are skipped.
        if (!std::strcmp(n, "snippets") || !std::strcmp(n, "blocks") || !std::strcmp(n, "events")) continue;
        // Every attribute of an event behaviour is hidden.
        auto attribute = readAttribute(c, isEvent);
        attributes.set(xml::att(c, "id"), attribute);
    }
    return std::make_shared<Behavior>(runtime::Value(), nullptr, ID, name, classname, true, true, std::move(attributes),
                                      type, isEvent);
}

std::shared_ptr<Attribute> BehaviorReader::readAttribute(pugi::xml_node e, bool forceHidden) {
    int ID = xml::attInt(e, "id");
    std::string fieldName = xml::att(e, "name");
    std::string fullName = xml::att(e, "fullname");
    // When hiding is forced, the "hidden" attribute is not read at all.
    bool hidden = forceHidden ? true : xml::attBool(e, "hidden");
    std::string defaultValue;
    try {
        defaultValue = xml::att(e, "defaultValue");
    } catch (const runtime::TextError&) {
    }
    // The child's element name becomes the attribute's type text.
    return std::make_shared<Attribute>(ID, fieldName, fullName, runtime::Value(defaultValue), e.name(),
                                       runtime::Value(), hidden);
}

}  // namespace tessark::io
