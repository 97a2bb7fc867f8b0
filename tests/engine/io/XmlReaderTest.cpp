/*
 * Checks the xml helpers: the rules for turning attribute text into numbers and booleans, strict
 * readers that throw a TextError naming what is missing, lenient opt readers and their defaults,
 * iteration over elements only, and malformed documents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/XmlReader.h"
#include "runtime/TextError.h"

using namespace tessark::io;

namespace {

// Replaces doc with a document whose single element has attribute a set to the given text, so the
// returned node stays backed by the caller's document.
pugi::xml_node element(std::shared_ptr<XmlDocument>& doc, const std::string& attribute) {
    doc = XmlDocument::parse("<e a=\"" + attribute + "\"/>", "test");
    return doc->root();
}

}  // namespace

TEST(ReadingRules, NumbersAndBooleansFromText) {
    std::shared_ptr<XmlDocument> doc;
    const std::vector<std::pair<std::string, int>> ints = {
        {"42", 42}, {"  -7px", -7}, {"+3", 3}, {"0x1F", 31}, {"0XfF", 255}, {"12.9", 12}, {"abc", 0}, {"", 0}};
    for (const auto& [text, value] : ints) EXPECT_EQ(xml::attInt(element(doc, text), "a"), value) << text;

    const std::vector<std::pair<std::string, double>> floats = {
        {"1.5", 1.5}, {" -0.25", -0.25}, {"1.5e2x", 150}, {"3e", 3}, {".5", 0.5}, {"7,9", 7}};
    for (const auto& [text, value] : floats) EXPECT_EQ(xml::attFloat(element(doc, text), "a"), value) << text;
    // No leading number gives NaN, and so do the words nan and inf.
    for (const char* text : {"abc", "", "nan", "inf", "e5"})
        EXPECT_TRUE(std::isnan(xml::attFloat(element(doc, text), "a"))) << text;

    const std::vector<std::pair<std::string, bool>> bools = {{"true", true}, {"True", false}, {"TRUE", false},
                                                             {"1", false}, {"", false}, {"true ", false}};
    for (const auto& [text, value] : bools) EXPECT_EQ(xml::attBool(element(doc, text), "a"), value) << text;
}

TEST(ReadingRules, StrictReadsNameWhatIsMissingLenientReadsDefault) {
    auto doc = XmlDocument::parse("<root><item x=\"1\"/><!-- c -->text<other/></root>", "test");
    pugi::xml_node item = doc->root().first_child();
    try {
        xml::att(item, "name");
        ADD_FAILURE();
    } catch (const runtime::TextError& e) {
        EXPECT_EQ(e.text(), "item is missing attribute name");
    }
    try {
        xml::node(doc->root(), "snippets");
        ADD_FAILURE();
    } catch (const runtime::TextError& e) {
        EXPECT_EQ(e.text(), "root is missing element snippets");
    }
    // Missing attributes read as 0, NaN, false and the empty text.
    EXPECT_EQ(xml::optInt(item, "y"), 0);
    EXPECT_TRUE(std::isnan(xml::optFloat(item, "y")));
    EXPECT_FALSE(xml::optBool(item, "y"));
    EXPECT_EQ(xml::optText(item, "y"), "");

    std::vector<std::string> names;
    // Only element children are visited; the comment and the text node are passed over.
    for (pugi::xml_node e : xml::elements(doc->root())) names.push_back(e.name());
    EXPECT_EQ(names, (std::vector<std::string>{"item", "other"}));
}

TEST(ReadingRules, MalformedDocumentsAreTextErrors) {
    // Empty text, unclosed or mismatched tags, plain text and unquoted attribute values all fail
    // to parse.
    for (const char* text : {"", "<a><b></a>", "<a", "plain text", "<a x=1/>"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(XmlDocument::parse(text, "f.xml"), runtime::TextError);
    }
}
