/*
 * Checks that a bad data file ends start-up with one TextError carrying a precise message, that
 * XML cut in half names its file, that huge group IDs and list orders are refused with a trace
 * while reading goes on, and that an asset of the wrong kind yields null plus an "Invalid Cast"
 * trace. Each case alters one file of the "basic" fixture through TestAssets, either replacing its
 * text or hiding it, before Data::get reads it.
 */
#include <gtest/gtest.h>

#include "engine/data/DataTestSupport.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

using namespace tessark;
using tessark::models::GameModel;

namespace {

class MalformedData : public datatest::DataTest {};

// Paths as the fixture asset source sees them, relative to the fixture root.
const char* GAME = "assets/data/game.xml";
const char* RESOURCES = "assets/data/resources.xml";
const char* BEHAVIORS = "assets/data/behaviors.xml";

std::string resources(const std::string& body) { return "<resources>" + body + "</resources>"; }

}  // namespace

// Every bad file ends start-up with one clear text error: no crash, no partial success.
TEST_F(MalformedData, EndsStartUpWithTheReadersError) {
    // One malformed input: a label for the failure trace, the file to alter, its replacement text,
    // and the exact expected message.
    struct Case {
        const char* what;
        std::string path;
        std::string text;  // "\x01" hides the file
        std::string error;
    };
    const std::vector<Case> cases = {
        {"empty game description", GAME, "",
         "Data - Could not load game. Check your logs for a possible cause (likely a bad MP3 file)."},
        {"missing game description", GAME, "\x01", "Data - Could not read assets/data/game.xml"},
        {"missing behaviour list", BEHAVIORS, "\x01", "Data - Could not read assets/data/behaviors.xml"},
        {"root attribute", GAME, "<game height=\"1\"/>", "game is missing attribute width"},
        {"child element", GAME,
         game("", "<collisions/><atlases/><groups/><attributes/>"), "game is missing element cgroups"},
        {"atlas flag", GAME, gameWith("", "", "<atlas id=\"1\" name=\"A\" members=\"\"/>"),
         "atlas is missing attribute start"},
        {"group id", GAME, gameWith("<group name=\"G\"/>", ""), "group is missing attribute id"},
        {"pair", GAME, gameWith("", "<pair g2=\"1\"/>"), "pair is missing attribute g1"},
        {"game attribute", GAME, gameWith("", "", "", "<number name=\"N\"/>"), "number is missing attribute value"},
        {"list entry", GAME, gameWith("", "", "", "<list name=\"L\"><e value=\"1\"/></list>"),
         "e is missing attribute order"},
        {"resource id", RESOURCES, resources("<sprite name=\"S\"/>"), "sprite is missing attribute id"},
        {"resource name", RESOURCES, resources("<widget id=\"3\"/>"), "widget is missing attribute name"},
        {"actor snippets", RESOURCES, resources("<actor id=\"3\" name=\"A\"/>"), "actor is missing element snippets"},
        {"sound stream", RESOURCES, resources("<sound id=\"3\" name=\"S\" loop=\"false\" pan=\"0\" volume=\"1\" type=\"OGG\"/>"),
         "sound is missing attribute stream"},
        {"behaviour type", BEHAVIORS, "<behaviors><b id=\"1\" name=\"B\"/></behaviors>", "b is missing attribute type"},
        {"attribute hidden", BEHAVIORS,
         "<behaviors><b id=\"1\" name=\"B\" type=\"actor\"><int id=\"1\" name=\"n\" fullname=\"N\"/></b></behaviors>",
         "int is missing attribute hidden"},
        {"attribute fullname", BEHAVIORS,
         "<behaviors><b id=\"1\" name=\"B\" type=\"actor\" attachedevent=\"true\"><int id=\"1\" name=\"n\"/></b></behaviors>",
         "int is missing attribute fullname"},
    };
    // Statics are reset for each case because Data::get builds its singleton only once; without
    // the reset, later cases would reuse the first result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        datatest::resetAll();
        Engine::IMG_BASE = "1x";
        Engine::NO_PHYSICS = true;
        auto& files = useFixture("basic");
        if (c.text == "\x01")
            files.hidden.insert(c.path);
        else
            files.texts[c.path] = c.text;
        runtime::TraceCapture traces;
        try {
            Data::get();
            // Reaching here means Data::get returned normally; an exception of any other type
            // escapes the loop and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const runtime::TextError& e) {
            EXPECT_EQ(e.text(), c.error);
        }
    }
}

TEST_F(MalformedData, TruncatedXmlNamesTheFile) {
    for (const char* path : {GAME, RESOURCES, "assets/data/scenes.xml", BEHAVIORS}) {
        SCOPED_TRACE(path);
        datatest::resetAll();
        Engine::IMG_BASE = "1x";
        auto& files = useFixture("basic");
        // The real fixture text is read before any override exists, then cut to its first half.
        std::optional<std::string> text = files.getText(path);
        ASSERT_TRUE(text);
        files.texts[path] = text->substr(0, text->size() / 2);
        try {
            Data::get();
            ADD_FAILURE() << "no error";
        } catch (const runtime::TextError& e) {
            // rfind at position 0 checks for a prefix, so the message must begin with the parse
            // error and the file's path.
            EXPECT_EQ(e.text().rfind(std::string("Could not parse ") + path + ": ", 0), 0u) << e.text();
        }
    }
}

// Numbers a bad file could use to make the loader allocate without bound are refused with a trace.
TEST_F(MalformedData, RefusesOutOfRangeNumbersWithATrace) {
    runtime::TraceCapture traces;
    // Sizing a table by an ID of 2147483647 or by one that overflows int would allocate without
    // bound, so both groups are refused with a trace.
    auto* m = model(gameWith("<group name=\"Huge\" id=\"2147483647\"/><group name=\"Far\" id=\"99999999999\"/>", "",
                             "", "<list name=\"L\"><e order=\"2000000000\" value=\"a\"/><e order=\"1\" value=\"b\"/></list>"));
    EXPECT_EQ(GameModel::collisionMap.size(), 4u);
    EXPECT_TRUE(traces.contains("Group ID out of range: 2147483647"));
    // The list still holds both entries even though order 2000000000 is refused.
    auto list = m->gameAttributes->get(runtime::Value("L")).asArray();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->length(), 2);
    EXPECT_TRUE(traces.contains("List order out of range: 2000000000"));
}

TEST_F(MalformedData, AssetsOfTheWrongKindAreRefusedWithATrace) {
    Data* data = load();
    runtime::TraceCapture traces;
    // The key holds font text rather than an image, so asking for a graphic returns null and
    // traces instead of throwing.
    EXPECT_EQ(data->getGraphicAsset("30.fnt", "assets/graphics/1x/font-30.png"), nullptr);
    EXPECT_TRUE(traces.contains("Invalid Cast"));

    // A font whose description key holds an image loads without glyphs.
    traces.clear();
    // The description key now holds an image entry; loadGraphics traces the bad cast and returns
    // without throwing.
    data->resourceAssets["30.fnt"] = data->resourceAssets.at("30.png");
    data->resources.at(30)->loadGraphics();
    EXPECT_TRUE(traces.contains("Invalid Cast"));
}
