/*
 * Tests of the scene script's bitmap calls in a loaded scene fixture: fonts looked up by resource
 * ID, external images limited to the data folder, mask erase and retain, drawing one image onto
 * another, scaled pixel access, screenshots and null inputs. Text drawing runs in a GL window
 * fixture with a bitmap font whose page is drawn in code and whose glyphs come from line.fnt.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <pugixml.hpp>

#include "engine/behavior/SceneScript.h"
#include "engine/behavior/ScriptBitmaps.h"
#include "engine/data/Data.h"
#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/io/AssetSource.h"
#include "engine/models/Font.h"
#include "platform/BitmapData.h"
#include "platform/WindowFixture.h"
#include "runtime/TextError.h"
#include "support/Scenario.h"

using namespace tessark;
using BitmapRef = std::shared_ptr<platform::BitmapData>;

namespace {

class ScriptBitmaps : public ::testing::Test {
protected:
    testsupport::Scenario sc{"scene"};
    Engine& engine = sc.engine();
    std::shared_ptr<behavior::SceneScript> script = std::make_shared<behavior::SceneScript>(&engine);
};

}  // namespace

TEST_F(ScriptBitmaps, FontsByResourceID) {
    auto font = std::make_shared<models::Font>(900, 0, "Score", false);
    Data::get()->resources[900] = font;
    // 901 is no resource and gives null, while 5, a resource of another kind, throws.
    EXPECT_EQ(script->getFont(900), font);
    EXPECT_EQ(script->getFont(901), nullptr);
    EXPECT_THROW(script->getFont(5), runtime::TextError);  // a tileset
}

TEST_F(ScriptBitmaps, ExternalImagesComeOnlyFromTheDataFolder) {
    // A temporary game folder with a data folder and a graphics folder, each holding one picture;
    // the asset source is pointed at it.
    auto root = std::filesystem::temp_directory_path() / "ondric-external-images";
    std::filesystem::create_directories(root / "assets/data/pics");
    std::filesystem::create_directories(root / "assets/graphics");
    platform::BitmapData picture(4, 3, true, 0xFF00FF00);
    ASSERT_TRUE(picture.savePNG((root / "assets/data/pics/a.png").string()));
    ASSERT_TRUE(picture.savePNG((root / "assets/graphics/b.png").string()));
    io::AssetSource::setCurrent(std::make_shared<io::FolderAssetSource>(root.string()));

    auto img = script->getExternalImage("pics/a.png");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), 4);
    // Read afresh each time: a change on disk shows.
    platform::BitmapData bigger(5, 3, true, 0xFF00FF00);
    ASSERT_TRUE(bigger.savePNG((root / "assets/data/pics/a.png").string()));
    EXPECT_EQ(script->getExternalImage("pics/a.png")->width(), 5);

    // Every one is refused with a trace, even b.png, which exists but lies outside the data
    // folder.
    for (const char* outside : {"../graphics/b.png", "pics/../../graphics/b.png", "/etc/hostname", ""}) {
        sc.clearTraces();
        EXPECT_EQ(script->getExternalImage(outside), nullptr) << outside;
        EXPECT_FALSE(sc.traces().empty()) << outside;
    }
    // A missing file inside the data folder gives null too.
    EXPECT_EQ(script->getExternalImage("pics/none.png"), nullptr);
    std::filesystem::remove_all(root);
}

TEST_F(ScriptBitmaps, MasksRetainAndErase) {
    // The mask: opaque left column, half-covered middle column, clear right column.
    platform::BitmapData mask(3, 1, true, 0);
    mask.setPixel32(0, 0, 0xFF000000);
    mask.setPixel32(1, 0, 0x80000000);

    auto img = std::make_shared<platform::BitmapData>(5, 2, true, 0xFF336699);
    // The mask's columns land on x = 1, 2 and 3 of row 1; opaque mask pixels clear, and the
    // half-covered one takes 0xFF - 0x80 = 0x7F from the alpha.
    script->clearImageUsingMask(*img, mask, 1, 1);
    EXPECT_EQ(img->getPixel32(1, 1), 0u);           // erased
    EXPECT_EQ(img->getPixel32(2, 1), 0x7F336699u);  // half erased
    EXPECT_EQ(img->getPixel32(3, 1), 0xFF336699u);  // not covered
    EXPECT_EQ(img->getPixel32(1, 0), 0xFF336699u);  // outside the mask
    // The mask's one row falls at y = -1, off the image.
    script->clearImageUsingMask(*img, mask, 4, -1);  // mostly outside: nothing changes, no fault
    EXPECT_EQ(img->getPixel32(4, 0), 0xFF336699u);

    auto kept = std::make_shared<platform::BitmapData>(5, 2, true, 0xFF336699);
    // Retaining is the reverse: opaque mask pixels keep, the half-covered one keeps alpha 0x80,
    // clear ones erase, and pixels outside the mask's area stay.
    script->retainImageUsingMask(*kept, mask, 1, 0);
    EXPECT_EQ(kept->getPixel32(0, 0), 0xFF336699u);  // outside the mask's area
    EXPECT_EQ(kept->getPixel32(1, 0), 0xFF336699u);
    EXPECT_EQ(kept->getPixel32(2, 0), 0x80336699u);
    EXPECT_EQ(kept->getPixel32(3, 0) >> 24, 0u);
    EXPECT_EQ(kept->getPixel32(3, 1), 0xFF336699u);
}

TEST_F(ScriptBitmaps, DrawImageOnImageLaysTheSourceOver) {
    auto target = std::make_shared<platform::BitmapData>(4, 4, true, 0xFF0000FF);
    auto source = std::make_shared<platform::BitmapData>(2, 2, true, 0);
    source->setPixel32(0, 0, 0xFFFF0000);
    // The source's top-left lands at (1, 2); opaque source pixels replace the target, transparent
    // ones leave it.
    script->drawImageOnImage(source, target, 1, 2, platform::BlendMode::NORMAL);
    EXPECT_EQ(target->getPixel32(1, 2), 0xFFFF0000u);
    EXPECT_EQ(target->getPixel32(2, 2), 0xFF0000FFu);  // under a transparent source pixel
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF0000FFu);
    // A null source or null target draws nothing and does not fault.
    script->drawImageOnImage(nullptr, target, 0, 0, platform::BlendMode::NORMAL);
    script->drawImageOnImage(source, nullptr, 0, 0, platform::BlendMode::ADD);
}

TEST_F(ScriptBitmaps, AGamePixelCoversAScaledBlock) {
    Engine::SCALE = 2;
    auto img = std::make_shared<platform::BitmapData>(6, 6, true, 0xFF000000);
    // At scale 2 game pixel (1, 1) is the block 2 to 3 on both axes; a colour without alpha is
    // written opaque, and imageGetPixel returns it without alpha.
    script->imageSetPixel(img, 1, 1, 0x00FF00);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            bool inBlock = x >= 2 && x <= 3 && y >= 2 && y <= 3;
            EXPECT_EQ(img->getPixel32(x, y), inBlock ? 0xFF00FF00u : 0xFF000000u) << x << "," << y;
        }
    EXPECT_EQ(script->imageGetPixel(img, 1, 1), 0x00FF00u);
    // Clearing game pixel (1, 1) clears only its scaled block, so (4, 4) keeps its fill.
    script->clearImagePartially(img, 1, 1, 1, 1);
    EXPECT_EQ(img->getPixel32(3, 3), 0u);
    EXPECT_EQ(img->getPixel32(4, 4), 0xFF000000u);
    // SCALE is static, so it is set back for later tests.
    Engine::SCALE = 1;
}

TEST_F(ScriptBitmaps, ScreenshotActorImageAndNullBitmaps) {
    Engine::screenWidth = 40;
    Engine::screenHeight = 30;
    // The screenshot takes the engine's static screen size.
    auto shot = script->captureScreenshot();
    EXPECT_EQ(shot->width(), 40);
    EXPECT_EQ(shot->height(), 30);
    EXPECT_EQ(script->getImageForActor(nullptr), nullptr);
    script->drawTextOnImage(nullptr, "A", 0, 0, nullptr);
    auto img = std::make_shared<platform::BitmapData>(2, 2, true, 0);
    script->drawTextOnImage(img, "A", 0, 0, nullptr);  // no font: traced, nothing drawn
    EXPECT_EQ(img->getPixel32(0, 0), 0u);
    EXPECT_EQ(script->imageGetPixel(nullptr, 0, 0), 0u);
}

namespace {

// The page image of line.fnt: "A" a solid 4 x 6 block, "C" a 3 x 3 block, white on transparent.
std::shared_ptr<graphics::fonts::BitmapFont> lineFont() {
    // The page glyphs are drawn here, so only the description is read from the fixtures; null if
    // it cannot be read.
    auto page = std::make_shared<platform::BitmapData>(16, 8, true, 0);
    page->fillRect({0, 0, 6, 6}, 0xFFFFFFFF);
    page->fillRect({8, 0, 3, 3}, 0xFFFFFFFF);
    pugi::xml_document description;
    if (!description.load_file(ONDRIC_FIXTURES "/graphics/line.fnt")) return nullptr;
    auto font = std::make_shared<graphics::fonts::BitmapFont>();
    font->loadAngelCode(page, description);
    return font;
}

class TextOnImage : public platform::testing::GLWindowTest {
protected:
    testsupport::Scenario sc{"scene"};
};

}  // namespace

TEST_F(TextOnImage, GlyphsLandAtThePosition) {
    models::Font font(950, 0, "Line", false);
    font.font = lineFont();
    ASSERT_NE(font.font, nullptr);
    font.letterSpacing = 1;
    auto img = std::make_shared<platform::BitmapData>(20, 12, true, 0);
    behavior::bitmaps::drawTextOnImage(img, "AC", 2, 1, &font);
    // Glyph A starts at the given (2, 1), and letterSpacing 1 adds a column before C.
    EXPECT_TRUE(platform::testing::near(img->getPixel32(2, 1), 0xFFFFFFFF));   // A's top left
    EXPECT_TRUE(platform::testing::near(img->getPixel32(5, 6), 0xFFFFFFFF));   // A's bottom right
    EXPECT_EQ(img->getPixel32(6, 1) >> 24, 0u);                                // between the glyphs
    EXPECT_TRUE(platform::testing::near(img->getPixel32(8, 4), 0xFFFFFFFF));   // C: 2 + 5 + 1, 1 + 3
    EXPECT_EQ(img->getPixel32(8, 3) >> 24, 0u);                                // above C
    EXPECT_FALSE(graphics::fonts::BitmapFont::skipFlags);
}
