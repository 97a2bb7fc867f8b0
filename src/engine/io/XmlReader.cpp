/*
 * Wraps pugixml. parse loads the text as UTF-8 into a document it owns and keeps its first element
 * as the root. The xml helpers read attributes in two ways: the required ones throw TextError
 * naming the element and attribute when it is absent, and the lenient ones treat absence as the
 * empty text. Both then share the same int, float and boolean parsers. node finds a child by name
 * and also throws when it is absent.
 */
#include "engine/io/XmlReader.h"

#include "runtime/Parse.h"
#include "engine/utils/Utils.h"
#include "runtime/TextError.h"

namespace tessark::io {

std::shared_ptr<XmlDocument> XmlDocument::parse(const std::string& text, const std::string& what) {
    auto doc = std::make_shared<XmlDocument>();
    // load_buffer copies the bytes, so the text need not outlive the document. The returned nodes
    // stay valid only while the XmlDocument lives.
    pugi::xml_parse_result result = doc->doc_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw runtime::TextError("Could not parse " + what + ": " + result.description() + " at offset " +
                                 std::to_string(result.offset));
    doc->root_ = doc->doc_.document_element();
    if (!doc->root_)
        throw runtime::TextError("Could not parse " + what + ": no root element");
    return doc;
}

namespace xml {

bool has(pugi::xml_node e, const char* name) { return bool(e.attribute(name)); }

std::string att(pugi::xml_node e, const char* name) {
    pugi::xml_attribute a = e.attribute(name);
    if (!a) throw runtime::TextError(std::string(e.name()) + " is missing attribute " + name);
    return a.value();
}

int attInt(pugi::xml_node e, const char* name) { return runtime::readInt(att(e, name)); }
double attFloat(pugi::xml_node e, const char* name) { return runtime::parseFloat(att(e, name)); }
bool attBool(pugi::xml_node e, const char* name) { return utils::Utils::toBoolean(att(e, name)); }

pugi::xml_node node(pugi::xml_node e, const char* name) {
    pugi::xml_node c = e.child(name);
    if (!c) throw runtime::TextError(std::string(e.name()) + " is missing element " + name);
    return c;
}

// An absent attribute is a null handle, whose value() in pugixml is the empty string, never null.
std::string optText(pugi::xml_node e, const char* name) { return e.attribute(name).value(); }
int optInt(pugi::xml_node e, const char* name) { return runtime::readInt(optText(e, name)); }
double optFloat(pugi::xml_node e, const char* name) { return runtime::parseFloat(optText(e, name)); }
bool optBool(pugi::xml_node e, const char* name) { return utils::Utils::toBoolean(optText(e, name)); }

bool hasElements(pugi::xml_node e) {
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return true;
    return false;
}

}  // namespace xml

}  // namespace tessark::io
