#pragma once
#include <memory>

#include <pugixml.hpp>

namespace tessark::behavior {
class Behavior;
class Attribute;
}  // namespace tessark::behavior

namespace tessark::io {

// Turns the entries of the behaviour list into behaviour definitions.
class BehaviorReader {
public:
    static std::shared_ptr<behavior::Behavior> readBehavior(pugi::xml_node xml);
    static std::shared_ptr<behavior::Attribute> readAttribute(pugi::xml_node xml, bool forceHidden);
};

}  // namespace tessark::io
