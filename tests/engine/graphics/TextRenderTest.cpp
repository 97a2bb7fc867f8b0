/*
 * Renders a Label into a real GL window using an AngelCode font, built from a page image written
 * at run time plus a fixture .fnt description. It then probes pixels of the rendered frame.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/graphics/fonts/Label.h"
#include "platform/WindowFixture.h"

using platform::testing::GLWindowTest;
using platform::testing::near;
using tessark::graphics::fonts::BitmapFont;
using tessark::graphics::fonts::Label;

namespace {
// The page image of line.fnt: "A" a solid 4 x 6 block, "B" the same with only its
// left half inked, "C" a 3 x 3 block, all white on transparent.
std::string writeLinePage() {
    // The page starts transparent, so only the filled blocks carry ink.
    platform::BitmapData page(16, 8, true, 0);
    page.fillRect({0, 0, 4, 6}, 0xFFFFFFFF);
    page.fillRect({4, 0, 2, 6}, 0xFFFFFFFF);
    page.fillRect({8, 0, 3, 3}, 0xFFFFFFFF);
    // The page is written to the build folder and loaded back from disk.
    std::string path = std::string(ONDRIC_BUILD_DIR) + "/graphics-line.png";
    EXPECT_TRUE(page.savePNG(path));
    return path;
}

class TextRenderTest : public GLWindowTest {};
}  // namespace

TEST_F(TextRenderTest, LineOfTextInAGeneratedFont) {
    auto image = platform::BitmapData::load(writeLinePage());
    ASSERT_NE(image, nullptr);
    pugi::xml_document description;
    ASSERT_TRUE(description.load_file(ONDRIC_FIXTURES "/graphics/line.fnt"));
    auto font = std::make_shared<BitmapFont>();
    font->loadAngelCode(image, description);
    ASSERT_EQ(font->numLetters(), 4);

    stage().color = 0x000040;
    auto label = std::make_shared<Label>(font);
    label->set_fixedWidth(false);
    label->set_color(0xFF0000);
    label->set_text("ABC");
    // The probes are offsets from this origin: A covers x 10 to 13 and y 20 to 25.
    label->x = 10;
    label->y = 20;
    stage().addChild(label);
    auto frame = render();

    const uint32_t red = 0xFFFF0000, ground = 0xFF000040;
    struct Probe {
        int x, y;
        uint32_t colour;
        const char* what;
    };
    const Probe probes[] = {
        {11, 22, red, "inside A"},
        {13, 25, red, "A's bottom-right pixel"},
        {14, 22, ground, "gap after A"},
        {16, 22, red, "B's inked half"},
        {18, 22, ground, "B's empty half"},
        {21, 24, red, "C hangs by its y offset"},
        {21, 21, ground, "above C"},
        {11, 27, ground, "below the line"},
    };
    for (const auto& p : probes) {
        // `near` allows small channel differences, so a probe passes without exact colours.
        EXPECT_TRUE(near(frame->getPixel32(p.x, p.y), p.colour)) << p.what;
    }
}
