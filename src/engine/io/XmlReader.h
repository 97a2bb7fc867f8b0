#pragma once
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace tessark::io {

// One parsed data file. Its first element is the root; the root's name plays no part.
class XmlDocument {
public:
    // Throws TextError naming `what` when the text is not well-formed XML or has no element.
    static std::shared_ptr<XmlDocument> parse(const std::string& text, const std::string& what);
    pugi::xml_node root() const { return root_; }

private:
    pugi::xml_document doc_;
    pugi::xml_node root_;
};

// Reading rules shared by every reader of the data files.
namespace xml {

bool has(pugi::xml_node e, const char* name);

// Required reads: an absent attribute throws TextError("<element> is missing attribute <name>").
std::string att(pugi::xml_node e, const char* name);
int attInt(pugi::xml_node e, const char* name);
double attFloat(pugi::xml_node e, const char* name);
bool attBool(pugi::xml_node e, const char* name);
// The first child of that name; absent throws TextError("<element> is missing element <name>").
pugi::xml_node node(pugi::xml_node e, const char* name);

// Lenient reads: an absent attribute reads as the empty text (0, NaN, false).
std::string optText(pugi::xml_node e, const char* name);
int optInt(pugi::xml_node e, const char* name);
double optFloat(pugi::xml_node e, const char* name);
bool optBool(pugi::xml_node e, const char* name);

// Child elements only (text and comments are skipped), in document order.
inline auto elements(pugi::xml_node e) {
    struct Range {
        pugi::xml_node parent;
        struct It {
            pugi::xml_node n;
            pugi::xml_node operator*() const { return n; }
            It& operator++() { n = n.next_sibling(); while (n && n.type() != pugi::node_element) n = n.next_sibling(); return *this; }
            bool operator!=(const It& o) const { return n != o.n; }
        };
        It begin() const { pugi::xml_node n = parent.first_child(); while (n && n.type() != pugi::node_element) n = n.next_sibling(); return {n}; }
        It end() const { return {pugi::xml_node()}; }
    };
    return Range{e};
}

bool hasElements(pugi::xml_node e);

}  // namespace xml

}  // namespace tessark::io
