/*
 * Tests G, the drawing helper that turns shape, text and image calls into platform graphics
 * commands. SetUp resets the Engine statics, points a fresh G at `layer` for shapes and text and
 * at `overlay` as its canvas, and places the stub actor at (100, 50). Each test sets the camera,
 * scales or actor placement, calls G and reads back the recorded commands with `commandsOf` or
 * `only`. It checks positions, the order of style commands and that G's origin `x`, `y` ends where
 * expected. Camera and SCALE are process-wide statics, so each test relies on the reset in SetUp
 * and TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FontFixtures.h"
#include "engine/core/Engine.h"
#include "engine/graphics/G.h"
#include "engine/models/Font.h"
#include "platform/Sprite.h"

using graphics_test::commandsOf;
using platform::GraphicsOp;
using tessark::Engine;
using tessark::graphics::ActorPlacement;
using tessark::graphics::DrawnActor;
using tessark::graphics::G;

namespace {
// A DrawnActor whose HUD flag and placement are plain fields, so each test sets exactly what G
// reads through the two overrides.
struct StubActor : DrawnActor {
    bool hud = false;
    ActorPlacement placement;
    bool isHUDActor() const override { return hud; }
    ActorPlacement drawPlacement() const override { return placement; }
};

class GTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears cameraX, cameraY and SCALE left by an earlier test, which would otherwise shift
        // every expected coordinate.
        Engine::resetStatics();
        g = std::make_unique<G>();
        g->graphics = &layer.graphics;
        g->canvas = &overlay;
        actor.placement.colX = 100;
        actor.placement.colY = 50;
    }
    void TearDown() override { Engine::resetStatics(); }

    // Fails the test unless exactly one command of `op` was recorded. On none it returns a static
    // default command, so the caller's field checks still run without dereferencing an empty list.
    // The returned reference points into the layer's commands, so read it before the layer is
    // cleared.
    const platform::GraphicsCommand& only(GraphicsOp op) {
        auto found = commandsOf(layer.graphics, op);
        EXPECT_EQ(found.size(), 1u);
        static const platform::GraphicsCommand none;  // an end-fill
        return found.empty() ? none : *found.front();
    }

    platform::Sprite layer;
    platform::Sprite overlay;
    std::unique_ptr<G> g;
    StubActor actor;
};
}  // namespace

// With the camera at (-40, -5), a normal actor at (100, 50) draws at (60, 45). A HUD actor ignores
// the camera and stays at (100, 50), and the screen origin is (0, 0). The last two checks show
// that fillRect leaves G's origin where it found it.
TEST_F(GTest, CameraShiftForActorsButNotHUDOrScreen) {
    Engine::cameraX = -40;
    Engine::cameraY = -5;
    struct Case {
        const char* name;
        bool onActor;
        bool hud;
        double x, y;
    };
    const Case cases[] = {
        {"actor", true, false, 60, 45},
        {"HUD actor", true, true, 100, 50},
        {"screen", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        layer.graphics.clear();
        actor.hud = c.hud;
        if (c.onActor) g->translateToActor(&actor);
        else g->translateToScreen();
        const double x0 = g->x, y0 = g->y;
        g->fillRect(0, 0, 10, 10);
        const auto& rect = only(GraphicsOp::DrawRect);
        EXPECT_EQ(rect.a, c.x) << c.name;
        EXPECT_EQ(rect.b, c.y) << c.name;
        EXPECT_EQ(rect.c, 10) << c.name;
        EXPECT_EQ(g->x, x0) << c.name;
        EXPECT_EQ(g->y, y0) << c.name;
    }
}

TEST_F(GTest, SmoothMovePlacement) {
    g->scaleX = g->scaleY = 2;
    // Expected origin is 2 × (50.5 − 5 − 1) = 89 and 2 × (30 − 4 − 2) = 48. The 5 and 4 equal the
    // 11 and 9 halved and rounded down, and the 1 and 2 come next in the placement.
    actor.placement = {true, 50.5, 30, 11, 9, 1, 2, 0, 0};
    g->translateToActor(&actor);
    EXPECT_DOUBLE_EQ(g->x, 2 * (50.5 - 5 - 1));
    EXPECT_DOUBLE_EQ(g->y, 2 * (30 - 4 - 2));
}

// Every shape is wrapped in LineStyle, BeginFill, the shape, EndFill and a second LineStyle that
// turns the stroke off. The stroke alpha follows `g->alpha`. A line style that draws no line has a
// thickness that is not ≥ 0.
TEST_F(GTest, StrokeIsSetForEveryShapeAndClearedAfter) {
    g->strokeSize = 2;
    g->strokeColor = 0x00FF00;
    g->fillColor = 0xFF0000;
    g->alpha = 0.5;
    g->fillRect(1, 2, 3, 4);
    const auto& cmds = layer.graphics.commands();
    ASSERT_GE(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].op, GraphicsOp::LineStyle);
    EXPECT_EQ(cmds[0].a, 2);
    EXPECT_EQ(cmds[0].color, 0x00FF00u);
    EXPECT_EQ(cmds[0].alpha, 0.5);
    EXPECT_EQ(cmds[1].op, GraphicsOp::BeginFill);
    EXPECT_EQ(cmds[1].color, 0xFF0000u);
    EXPECT_EQ(cmds[2].op, GraphicsOp::DrawRect);
    EXPECT_EQ(cmds[3].op, GraphicsOp::EndFill);
    EXPECT_EQ(cmds[4].op, GraphicsOp::LineStyle);
    EXPECT_FALSE(cmds[4].a >= 0);  // no line

    layer.graphics.clear();
    // With strokeSize 0, the very first command is already the no-line style.
    g->strokeSize = 0;
    g->fillRect(1, 2, 3, 4);
    EXPECT_FALSE(layer.graphics.commands()[0].a >= 0);
}

// At scale 2, the rectangle (1, 2, 3, 4) becomes (2, 4, 6, 8), while the corner size 5 passes
// through unscaled.
TEST_F(GTest, ScalingRules) {
    g->scaleX = g->scaleY = 2;
    g->translateToScreen();
    g->fillRoundRect(1, 2, 3, 4, 5);
    const auto& rr = only(GraphicsOp::DrawRoundRect);
    EXPECT_EQ(rr.a, 2);
    EXPECT_EQ(rr.b, 4);
    EXPECT_EQ(rr.c, 6);
    EXPECT_EQ(rr.d, 8);
    EXPECT_EQ(rr.e, 5);  // the corner arc is not scaled
    EXPECT_EQ(rr.f, 5);

    layer.graphics.clear();
    g->scaleY = 3;
    g->drawCircle(1, 1, 4);
    EXPECT_EQ(only(GraphicsOp::DrawCircle).c, 8);  // radius by scaleX only

    layer.graphics.clear();
    // The pixel lands at 10 + 4 and 20 + 6, which is 3 and 4 times Engine::SCALE 1.5 with 4.5 cut
    // to 4, not times scaleX 2. It stays 1 × 1 despite strokeSize 3.
    Engine::SCALE = 1.5;
    g->x = 10;
    g->y = 20;
    g->strokeSize = 3;
    g->fillPixel(3, 4);
    const auto& px = only(GraphicsOp::DrawRect);
    EXPECT_EQ(px.a, 10 + 4);
    EXPECT_EQ(px.b, 20 + 6);
    EXPECT_EQ(px.c, 1);
    EXPECT_EQ(px.d, 1);
    // The pixel's line style is cleared again right before its fill.
    const auto& cmds = layer.graphics.commands();
    EXPECT_EQ(cmds[1].op, GraphicsOp::LineStyle);
    EXPECT_FALSE(cmds[1].a >= 0);
}

// One point is not enough to close the polygon. It stays open with the origin still camera-shifted
// to 100 − 40 = 60, and no EndFill is emitted.
TEST_F(GTest, PolygonNeedsTwoPointsToClose) {
    Engine::cameraX = -40;
    g->translateToActor(&actor);
    g->beginFillPolygon();
    g->addPointToPolygon(0, 0);
    g->endDrawingPolygon();
    EXPECT_EQ(g->x, 60);  // still open and shifted
    EXPECT_TRUE(commandsOf(layer.graphics, GraphicsOp::EndFill).empty());
    EXPECT_EQ(commandsOf(layer.graphics, GraphicsOp::BeginFill).size(), 1u);

    // With three points, closing restores the origin to 100 and emits one EndFill. The second
    // LineTo reaches 60 + 10 = 70, and the last LineTo returns to the first point (60, 50).
    g->addPointToPolygon(10, 0);
    g->addPointToPolygon(0, 10);
    g->endDrawingPolygon();
    EXPECT_EQ(g->x, 100);
    EXPECT_EQ(commandsOf(layer.graphics, GraphicsOp::EndFill).size(), 1u);
    auto lines = commandsOf(layer.graphics, GraphicsOp::LineTo);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]->a, 70);
    EXPECT_EQ(lines[3]->a, 60);  // the closing edge back to the first point
    EXPECT_EQ(lines[3]->b, 50);

    layer.graphics.clear();
    // An outline-only polygon emits neither BeginFill nor EndFill.
    g->beginDrawPolygon();
    g->addPointToPolygon(0, 0);
    g->addPointToPolygon(5, 5);
    g->endDrawingPolygon();
    EXPECT_TRUE(commandsOf(layer.graphics, GraphicsOp::BeginFill).empty());
    EXPECT_TRUE(commandsOf(layer.graphics, GraphicsOp::EndFill).empty());
}

// At scale 2 the actor origin is (200, 100). moveTo is absolute from that origin, so two moveTo(5,
// 5) calls still give 210. translate accumulates, giving 210 + 10 + 10 = 230.
TEST_F(GTest, OriginMoves) {
    g->scaleX = g->scaleY = 2;
    g->translateToActor(&actor);
    g->moveTo(5, 5);
    g->moveTo(5, 5);
    EXPECT_EQ(g->x, 200 + 10);
    EXPECT_EQ(g->y, 100 + 10);
    g->translate(5, 5);
    g->translate(5, 5);
    EXPECT_EQ(g->x, 210 + 20);
    g->translateToActor(nullptr);
    g->moveTo(1, 1);  // no actor: keeps the origin, adds the offset
    EXPECT_EQ(g->x, 232);
    // After translateToScreen, moveTo(3, 4) at scale 2 gives (6, 8).
    g->translateToScreen();
    g->moveTo(3, 4);
    EXPECT_EQ(g->x, 6);
    EXPECT_EQ(g->y, 8);
}

// The first glyph x is trunc(0.2 + 100.7 − 40.5) = trunc(60.4) = 60 plus the glyph's offset of 1.
// The second record, nine numbers later, adds the advance 5 and the letterSpacing 3. Slot 8 of
// each record carries `g->alpha`. Afterwards the origin is back at the unshifted 100.7.
TEST_F(GTest, DrawStringPlacesTruncatedShiftedTextWithAlpha) {
    auto font = std::make_shared<tessark::models::Font>(7, 0, "test", true);
    font->font = graphics_test::makeFont({{'A', 5, 6, 1, 2, 5}});
    font->letterSpacing = 3;
    font->fontScale = 1;
    g->setFont(font);
    Engine::cameraX = -40.5;
    actor.placement.colX = 100.7;
    g->translateToActor(&actor);
    g->alpha = 0.25;
    g->drawString("AA", 0.2, 0);
    EXPECT_EQ(g->x, 100.7);
    auto tiles = commandsOf(layer.graphics, GraphicsOp::DrawTiles);
    ASSERT_EQ(tiles.size(), 1u);
    auto n = layer.graphics.numbers(*tiles[0]);
    ASSERT_EQ(n.size(), 18u);
    EXPECT_EQ(n[0], 60 + 1);  // trunc(0.2 + 100.7 - 40.5) + x offset
    EXPECT_EQ(n[1], 50 + 2);
    EXPECT_EQ(n[9], 60 + 1 + 5 + 3);
    EXPECT_EQ(n[5], 1);  // glyph colours kept
    EXPECT_EQ(n[8], 0.25);
    EXPECT_EQ(tiles[0]->flags, 15);
}

// `setFont(nullptr)` is ignored. A null `font` is replaced by the default when drawString runs,
// and resetGraphicsSettings also restores the default.
TEST_F(GTest, FontSelection) {
    auto other = std::make_shared<tessark::models::Font>(8, 0, "other", true);
    auto before = g->font;
    EXPECT_EQ(before, g->defaultFont);
    g->setFont(nullptr);
    EXPECT_EQ(g->font, before);
    g->setFont(other);
    EXPECT_EQ(g->font, other);
    g->font = nullptr;
    g->drawString("x", 0, 0);  // falls back to the default font
    EXPECT_EQ(g->font, g->defaultFont);
    g->setFont(other);
    g->resetGraphicsSettings();
    EXPECT_EQ(g->font, g->defaultFont);
}

// Images go to the canvas `overlay` and never to `layer`. The tile position (61, 52) is the actor
// at (100 − 40, 50) plus (1, 2). The call with a scale records one more number than the plain
// call. Both calls share one tile sheet, and the origin returns to 100 afterwards.
TEST_F(GTest, DrawImageGoesToCanvasAndReusesItsSheet) {
    auto img = std::make_shared<platform::BitmapData>(8, 4);
    Engine::cameraX = -40;
    g->translateToActor(&actor);
    g->alpha = 0.5;
    g->drawImage(img, 1, 2);
    g->drawImage(img, 1, 2, 0.5);
    EXPECT_TRUE(layer.graphics.commands().empty());
    auto tiles = commandsOf(overlay.graphics, GraphicsOp::DrawTiles);
    ASSERT_EQ(tiles.size(), 2u);
    auto first = overlay.graphics.numbers(*tiles[0]);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], 61);
    EXPECT_EQ(first[1], 52);
    EXPECT_EQ(first[3], 0.5);
    EXPECT_EQ(tiles[0]->flags, 8);
    auto second = overlay.graphics.numbers(*tiles[1]);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second[3], 0.5);
    EXPECT_EQ(tiles[1]->flags, 10);
    EXPECT_EQ(tiles[0]->tiles, tiles[1]->tiles);  // one sheet per image
    EXPECT_EQ(g->x, 100);
}

// Alpha goes into the top byte, so an alpha of 0x80 or more comes out as a negative int32.
TEST_F(GTest, ToARGBWraps) {
    EXPECT_EQ(g->toARGB(0x123456, 0xFF), static_cast<int32_t>(0xFF123456u));
    EXPECT_EQ(g->toARGB(0xFFFFFF, 0x80), static_cast<int32_t>(0x80FFFFFFu));
}
