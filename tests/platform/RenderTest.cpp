#include <cmath>
#include <cstdio>
#include <string>

#include "WindowFixture.h"
#include "platform/Bitmap.h"
#include "platform/GL.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

namespace platform {
namespace {

using testing::GLWindowTest;
using testing::near;

constexpr double kPi = 3.141592653589793;

std::shared_ptr<BitmapData> solid(int w, int h, uint32_t argb) { return std::make_shared<BitmapData>(w, h, true, argb); }

class RenderTest : public GLWindowTest {};

// One small scene with every kind of drawing, checked by probes.
TEST_F(RenderTest, DrawsTheSceneTree) {
    stage().color = 0x808080;

    auto plain = std::make_shared<Bitmap>(solid(8, 8, 0xFFFF0000));
    plain->x = 2;
    plain->y = 2;
    stage().addChild(plain);

    // 10 × 4, doubled along x and turned a quarter clockwise: a 4 × 20 bar left of x = 40.
    auto turned = std::make_shared<Bitmap>(solid(10, 4, 0xFF00FF00));
    turned->x = 40;
    turned->y = 2;
    turned->scaleX = 2;
    turned->rotation = 90;
    stage().addChild(turned);

    // Sheet: tile 0 white, tile 1 blue, tile 2 dark grey.
    auto sheetImage = solid(24, 8, 0xFFFFFFFF);
    sheetImage->fillRect({8, 0, 8, 8}, 0xFF0000FF);
    sheetImage->fillRect({16, 0, 8, 8}, 0xFF404040);
    Tilesheet sheet(sheetImage);
    EXPECT_EQ(sheet.addTileRect({0, 0, 8, 8}), 0);
    EXPECT_EQ(sheet.addTileRect({8, 0, 8, 8}), 1);
    EXPECT_EQ(sheet.addTileRect({16, 0, 8, 8}, Point(4, 4)), 2);
    auto tiles = std::make_shared<Sprite>();
    stage().addChild(tiles);
    Graphics& g = tiles->graphics;
    // tint, alpha: x, y, index, r, g, b, alpha
    sheet.drawTiles(g, std::vector<double>{60, 2, 0, 1, 0, 0, 1, 70, 2, 0, 1, 1, 1, 0.5},
                    false, Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA);
    // scale and rotation, with an incomplete trailing group that must be ignored
    sheet.drawTiles(g, std::vector<double>{100, 2, 0, 2, 0, 0, 60}, false, Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION);
    // a quarter turn about the centre point of tile 2 keeps it on its place
    sheet.drawTiles(g, std::vector<double>{84, 24, 2, kPi / 2}, false, Tilesheet::TILE_ROTATION);
    sheet.drawTiles(g, std::vector<double>{2, 24, 2}, false, Tilesheet::TILE_BLEND_ADD);
    sheet.drawTiles(g, std::vector<double>{12, 24, 2}, false, Tilesheet::TILE_BLEND_MULTIPLY);
    sheet.drawTiles(g, std::vector<double>{22, 24, 2}, false, Tilesheet::TILE_BLEND_SCREEN);

    // A concave L, filled and outlined.
    auto poly = std::make_shared<Shape>();
    poly->graphics.lineStyle(2, 0x0000FF);
    poly->graphics.beginFill(0xFFFF00);
    // Starting at the inner corner: a naive fan from here would cover the notch.
    poly->graphics.moveTo(40, 50);
    poly->graphics.lineTo(20, 50);
    poly->graphics.lineTo(20, 80);
    poly->graphics.lineTo(10, 80);
    poly->graphics.lineTo(10, 40);
    poly->graphics.lineTo(40, 40);
    poly->graphics.lineTo(40, 50);
    poly->graphics.endFill();
    stage().addChild(poly);

    // Top-to-bottom gradient, black to white.
    auto grad = std::make_shared<Shape>();
    Matrix box;
    box.createGradientBox(40, 40, kPi / 2, 60, 40);
    grad->graphics.beginGradientFill(GradientType::LINEAR, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255}, &box);
    grad->graphics.drawRect(60, 40, 40, 40);
    grad->graphics.endFill();
    stage().addChild(grad);

    auto f = render();
    EXPECT_TRUE(near(f->getPixel32(5, 5), 0xFFFF0000)) << "bitmap";
    EXPECT_TRUE(near(f->getPixel32(38, 15), 0xFF00FF00)) << "rotated and scaled bitmap";
    EXPECT_TRUE(near(f->getPixel32(45, 4), 0xFF808080)) << "where the unturned bitmap would be";
    EXPECT_TRUE(near(f->getPixel32(63, 5), 0xFFFF0000)) << "tinted tile";
    EXPECT_TRUE(near(f->getPixel32(73, 5), 0xFFC0C0C0)) << "half-transparent tile";
    EXPECT_TRUE(near(f->getPixel32(114, 16), 0xFFFFFFFF)) << "scaled tile";
    EXPECT_TRUE(near(f->getPixel32(3, 63), 0xFF808080)) << "incomplete trailing group";
    EXPECT_TRUE(near(f->getPixel32(83, 23), 0xFF404040)) << "tile rotated about its centre";
    EXPECT_TRUE(near(f->getPixel32(0, 22), 0xFFC0C0C0)) << "add";
    EXPECT_TRUE(near(f->getPixel32(10, 22), 0xFF202020)) << "multiply";
    EXPECT_TRUE(near(f->getPixel32(20, 22), 0xFFA0A0A0)) << "screen";
    EXPECT_TRUE(near(f->getPixel32(15, 70), 0xFFFFFF00)) << "inside the L";
    EXPECT_TRUE(near(f->getPixel32(30, 62), 0xFF808080)) << "the L's notch stays empty";
    EXPECT_TRUE(near(f->getPixel32(25, 40), 0xFF0000FF)) << "outline over the fill";
    EXPECT_TRUE(near(f->getPixel32(80, 41), 0xFF060606, 6)) << "gradient top";
    EXPECT_TRUE(near(f->getPixel32(80, 60), 0xFF808080, 8)) << "gradient middle";
    EXPECT_TRUE(near(f->getPixel32(80, 78), 0xFFF8F8F8, 6)) << "gradient bottom";
}

// Blend modes that read the backdrop, over a backdrop of 0x40C060, source 0xC04080:
// the source's column 0 is opaque, column 1 half transparent, column 2 transparent.
TEST_F(RenderTest, BackdropBlendModesMixWithWhatIsDrawn) {
    struct Case {
        BlendMode mode;
        uint32_t opaque, half;
    };
    const Case cases[] = {
        {BlendMode::DIFFERENCE, 0xFF808020, 0xFF60A040},
        {BlendMode::OVERLAY, 0xFF60A060, 0xFF50B060},
        {BlendMode::HARDLIGHT, 0xFFA06060, 0xFF709060},
        {BlendMode::LIGHTEN, 0xFFC0C080, 0xFF80C070},
        {BlendMode::DARKEN, 0xFF404060, 0xFF408060},
        {BlendMode::INVERT, 0xFFBF3F9F, 0xFF807F80},
    };
    auto source = solid(3, 1, 0xFFC04080);
    source->setPixel32(1, 0, 0x80C04080);
    source->setPixel32(2, 0, 0x00000000);
    stage().color = 0x40C060;
    auto place = [&](BlendMode mode, double x, double y) {
        auto b = std::make_shared<Bitmap>(source);
        b->x = x;
        b->y = y;
        b->blendMode = mode;
        stage().addChild(b);
    };
    for (size_t i = 0; i < std::size(cases); ++i) place(cases[i].mode, 8 * double(i), 2);
    // Twice on one spot: the second sees what the first drew (|0x808020 - source|).
    place(BlendMode::DIFFERENCE, 0, 6);
    place(BlendMode::DIFFERENCE, 0, 6);
    auto f = render();
    for (size_t i = 0; i < std::size(cases); ++i) {
        int x = 8 * int(i);
        SCOPED_TRACE(blendModeName(cases[i].mode));
        EXPECT_TRUE(near(f->getPixel32(x, 2), cases[i].opaque, 4)) << "opaque source";
        EXPECT_TRUE(near(f->getPixel32(x + 1, 2), cases[i].half, 4)) << "half-transparent source";
        EXPECT_TRUE(near(f->getPixel32(x + 2, 2), 0xFF40C060, 2)) << "a transparent pixel leaves the backdrop";
    }
    EXPECT_TRUE(near(f->getPixel32(0, 6), 0xFF404060, 4)) << "one object over another";
    stage().removeChildren();

    // The same into a bitmap (a framebuffer of its own, rows the other way up).
    auto target = solid(4, 4, 0xFF40C060);
    Matrix at(1, 0, 0, 1, 1, 2);
    target->draw(*source, &at, nullptr, BlendMode::DIFFERENCE);
    EXPECT_TRUE(near(target->getPixel32(1, 2), 0xFF808020, 4));
    EXPECT_TRUE(near(target->getPixel32(1, 1), 0xFF40C060, 2));
    EXPECT_TRUE(near(target->getPixel32(3, 2), 0xFF40C060, 2));
}

TEST_F(RenderTest, RadialGradientsAndSpreadMethods) {
    // Red at the centre to blue at the radius (20 pixels), over boxes of 40 × 40.
    struct Case {
        GradientType type;
        SpreadMethod spread;
        double x, y;  // probe, from the centre
        uint32_t expected;
    };
    const Case cases[] = {
        {GradientType::RADIAL, SpreadMethod::PAD, 0.5, 0.5, 0xFFFF0000},
        {GradientType::RADIAL, SpreadMethod::PAD, 10, 0, 0xFF800080},   // half way along x
        {GradientType::RADIAL, SpreadMethod::PAD, 0, -10, 0xFF800080},  // and along y: a circle
        {GradientType::RADIAL, SpreadMethod::PAD, 7, 7, 0xFF80007F},    // and on the diagonal
        {GradientType::RADIAL, SpreadMethod::PAD, 19.5, 19.5, 0xFF0000FF},
        {GradientType::RADIAL, SpreadMethod::REPEAT, 25, 0, 0xFFBF0040},   // 1.25 → 0.25
        {GradientType::RADIAL, SpreadMethod::REFLECT, 25, 0, 0xFF4000BF},  // 1.25 → 0.75
        // Linear, left to right over the same box, drawn wider than the box.
        {GradientType::LINEAR, SpreadMethod::PAD, -25, 0, 0xFFFF0000},
        {GradientType::LINEAR, SpreadMethod::REPEAT, 25, 0, 0xFFDF0020},   // 1.125 → 0.125
        {GradientType::LINEAR, SpreadMethod::REFLECT, 25, 0, 0xFF2000DF},  // 1.125 → 0.875
    };
    for (const Case& c : cases) {
        stage().removeChildren();
        auto s = std::make_shared<Shape>();
        Matrix box;
        box.createGradientBox(40, 40, 0, 40, 30);  // centre (60, 50)
        s->graphics.beginGradientFill(c.type, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, &box, c.spread);
        s->graphics.drawRect(10, 15, 100, 70);
        s->graphics.endFill();
        stage().addChild(s);
        auto f = render();
        EXPECT_TRUE(near(f->getPixel32(int(60 + c.x), int(50 + c.y)), c.expected, 10))
            << (c.type == GradientType::RADIAL ? "radial" : "linear") << " spread " << int(c.spread) << " at "
            << c.x << ", " << c.y;
    }
}

TEST_F(RenderTest, BitmapFillRepeatsTheImage) {
    auto checker = solid(2, 2, 0xFFFF0000);
    checker->setPixel32(1, 0, 0xFF0000FF);
    checker->setPixel32(0, 1, 0xFF0000FF);
    auto s = std::make_shared<Shape>();
    s->graphics.beginBitmapFill(checker);
    s->graphics.drawRect(0, 0, 8, 8);
    s->graphics.endFill();
    stage().addChild(s);
    auto f = render();
    EXPECT_TRUE(near(f->getPixel32(0, 0), 0xFFFF0000));
    EXPECT_TRUE(near(f->getPixel32(1, 0), 0xFF0000FF));
    EXPECT_TRUE(near(f->getPixel32(6, 6), 0xFFFF0000));
    EXPECT_TRUE(near(f->getPixel32(7, 6), 0xFF0000FF));
    EXPECT_TRUE(near(f->getPixel32(9, 0), 0xFF000000));
}

TEST_F(RenderTest, ContainerTransformsAlphaAndScrollRectApply) {
    auto outer = std::make_shared<Sprite>();
    outer->x = 20;
    outer->y = 10;
    outer->scaleX = outer->scaleY = 2;
    outer->alpha = 0.5;
    auto inner = std::make_shared<Shape>();
    inner->graphics.beginFill(0xFFFFFF);
    inner->graphics.drawRect(0, 0, 10, 10);
    inner->x = 5;
    outer->addChild(inner);
    stage().addChild(outer);
    auto hidden = std::make_shared<Shape>();
    hidden->graphics.beginFill(0xFF0000);
    hidden->graphics.drawRect(0, 0, 200, 200);
    hidden->visible = false;
    stage().addChild(hidden);

    // A clipped root: only (0, 0, 10, 10) of its content shows, at its origin.
    auto clipped = std::make_shared<Sprite>();
    clipped->graphics.beginFill(0x00FF00);
    clipped->graphics.drawRect(0, 0, 100, 100);
    clipped->x = 100;
    clipped->y = 60;
    clipped->scrollRect = Rectangle(5, 5, 10, 10);
    stage().addChild(clipped);

    auto f = render();
    EXPECT_TRUE(near(f->getPixel32(35, 25), 0xFF808080)) << "white at half alpha over black";
    EXPECT_TRUE(near(f->getPixel32(29, 25), 0xFF000000)) << "child offset scaled by the parent";
    EXPECT_TRUE(near(f->getPixel32(105, 65), 0xFF00FF00));
    EXPECT_TRUE(near(f->getPixel32(111, 71), 0xFF000000)) << "outside the scroll rectangle";
}

TEST_F(RenderTest, BatchesRunsOfOneTextureAndReuploadsOnlyChangedPixels) {
    auto a = solid(4, 4, 0xFFFF0000), b = solid(4, 4, 0xFF00FF00);
    for (int i = 0; i < 100; ++i) {
        auto bm = std::make_shared<Bitmap>(a);
        bm->x = i % 30;
        bm->y = i / 30;
        stage().addChild(bm);
    }
    render();
    EXPECT_EQ(renderer().lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer().lastFrame().textureUploads, 1);
    render();
    EXPECT_EQ(renderer().lastFrame().textureUploads, 0) << "unchanged pixels are not uploaded again";
    a->setPixel32(0, 0, 0xFF0000FF);
    render();
    EXPECT_EQ(renderer().lastFrame().textureUploads, 1);

    // Alternating textures break the batch at every change.
    stage().removeChildren();
    for (int i = 0; i < 10; ++i) stage().addChild(std::make_shared<Bitmap>(i % 2 ? a : b));
    render();
    EXPECT_EQ(renderer().lastFrame().drawCalls, 10);
}

// Image quads and a mesh of the same image make one batch, quads before and after the
// mesh: each lands where it belongs and nothing is drawn elsewhere.
TEST_F(RenderTest, QuadsAndAMeshOfOneImageShareABatch) {
    auto image = solid(6, 6, 0xFF00FF00);
    Tilesheet sheet(image);
    sheet.addTileRect({0, 0, 6, 6});
    for (double x : {0, 10}) {
        auto bm = std::make_shared<Bitmap>(image);
        bm->x = x;
        stage().addChild(bm);
    }
    auto tiles = std::make_shared<Sprite>();
    sheet.drawTiles(tiles->graphics, std::vector<double>{20, 10, 0, 30, 20, 0}, false);
    stage().addChild(tiles);
    auto last = std::make_shared<Bitmap>(image);
    last->x = 40;
    stage().addChild(last);
    auto frame = render();
    EXPECT_EQ(renderer().lastFrame().drawCalls, 1);
    for (auto [x, y] : {std::pair{2, 2}, {12, 2}, {22, 12}, {32, 22}, {42, 2}})
        EXPECT_TRUE(near(frame->getPixel32(x, y), 0xFF00FF00)) << x << ", " << y;
    for (auto [x, y] : {std::pair{8, 2}, {22, 2}, {12, 12}, {42, 12}, {50, 30}})
        EXPECT_EQ(frame->getPixel32(x, y), 0xFF000000u | stage().color) << x << ", " << y;
}

// A loaded image is decoded when first drawn and let go once its texture holds it: one copy.
// What a script reads back decodes again from the file and is the same; an image that
// changed keeps its pixels, and one drawn into by the GPU reads back what was drawn.
TEST_F(RenderTest, ALoadedImageKeepsOneCopyOfItsPixels) {
    std::string path = std::string(ONDRIC_BUILD_DIR) + "/render-one-copy.png";
    BitmapData original(8, 8, true, 0x80FF8040);
    original.setPixel32(3, 5, 0xFF10E020);
    ASSERT_TRUE(original.savePNG(path));
    const uint64_t before = BitmapData::decodedBytes();
    auto image = BitmapData::load(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(BitmapData::decodedBytes(), before) << "decoded when first needed";
    stage().addChild(std::make_shared<Bitmap>(image));
    auto frame = render();
    EXPECT_TRUE(near(frame->getPixel32(3, 5), 0xFF10E020));
    EXPECT_EQ(BitmapData::decodedBytes(), before) << "the texture holds the only copy";
    EXPECT_EQ(image->getPixel32(3, 5), 0xFF10E020u);
    EXPECT_EQ(image->getPixel32(0, 0), 0x80FF8040u);
    EXPECT_EQ(BitmapData::decodedBytes(), before + 8 * 8 * 4);
    render();
    EXPECT_EQ(renderer().lastFrame().textureUploads, 0);

    image->setPixel32(0, 0, 0xFF0000FF);  // changed: the file no longer gives its pixels
    render();
    EXPECT_EQ(image->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(BitmapData::decodedBytes(), before + 8 * 8 * 4);

    auto target = BitmapData::load(path);
    stage().removeChildren();
    stage().addChild(std::make_shared<Bitmap>(target));
    render();  // uploaded and let go
    BitmapData dot(1, 1, true, 0xFFFFFFFF);
    Matrix at(1, 0, 0, 1, 6, 6);
    target->draw(dot, &at);
    EXPECT_TRUE(near(target->getPixel32(6, 6), 0xFFFFFFFF));
    EXPECT_TRUE(near(target->getPixel32(3, 5), 0xFF10E020));
    std::remove(path.c_str());
}

// An image with a soft, partly transparent rim around an opaque middle of varying colour.
std::shared_ptr<BitmapData> framedImage(int side, uint32_t tint) {
    auto image = std::make_shared<BitmapData>(side, side, true, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int rim = std::min(std::min(x, y), std::min(side - 1 - x, side - 1 - y));
            uint32_t a = rim >= 3 ? 255 : uint32_t(rim * 80);
            uint32_t rgb = (tint ^ uint32_t((x * 9) << 16 | (y * 13) << 8 | (x + y) * 5)) & 0xFFFFFF;
            image->setPixel32(x, y, (a << 24) | rgb);
        }
    return image;
}

// Large batches of one image draw their opaque middles into depth first and then skip
// what those hide; quads hidden whole are left out. The same scene with each quad in a batch of its own (a fully
// transparent image between them) is drawn the plain way: both frames must agree pixel
// for pixel, across batches, tints, turns, scales and smoothing.
TEST_F(RenderTest, HidingCoveredPartsKeepsThePictureExact) {
    auto first = framedImage(40, 0x204060), second = framedImage(16, 0x806020), clear = solid(2, 2, 0);
    struct Placed {
        std::shared_ptr<BitmapData> image;
        double x, y, scale, rotation;
        bool smooth;
        double alpha;
        double stretch = 1;  // of the width: long middles, across or upright
    };
    std::vector<Placed> scene;
    for (int i = 0; i < 30; ++i)
        scene.push_back({first, 3.3 + (i * 37 % 90), 1.7 + (i * 23 % 60), i % 5 ? 1.0 : 1.6, i % 4 ? 0.0 : 17.0 * i,
                         i < 15, 1.0});
    // Four quads whose middles together hide the one before them whole, and all but the
    // left rim of one further left.
    scene.push_back({first, 16.5, 20.5, 1.0, 0.0, false, 1.0});
    scene.push_back({first, 30.5, 20.5, 1.0, 0.0, false, 1.0});
    for (double dx : {-12, 12})
        for (double dy : {-12, 12}) scene.push_back({first, 30.5 + dx, 20.5 + dy, 1.0, 0.0, false, 1.0});
    scene.push_back({first, 40.5, 30.25, 1.0, 0.0, true, 0.5});  // tinted: a batch of its own
    for (int i = 0; i < 12; ++i)
        scene.push_back({first, 2.6 + (i * 31 % 80), 3.4 + (i * 17 % 50), 1.0, 0.0, false, 1.0, i % 3 ? 2.7 : 0.35});
    scene.push_back({first, -2e10, 45.5, 1.0, 0.0, false, 1.0, 1e9});  // a middle far wider than the target
    for (int i = 0; i < 20; ++i)  // a later batch draws over the middles of the earlier
        scene.push_back({second, 1.5 + (i * 41 % 100), 0.6 + (i * 29 % 70), 1.0, i % 6 ? 0.0 : 30.0, true, 1.0});

    auto draw = [&](bool apart) {
        stage().removeChildren();
        for (const Placed& p : scene) {
            if (apart) stage().addChild(std::make_shared<Bitmap>(clear));
            auto bm = std::make_shared<Bitmap>(p.image, PixelSnapping::AUTO, p.smooth);
            bm->x = p.x;
            bm->y = p.y;
            bm->scaleY = p.scale;
            bm->scaleX = p.scale * p.stretch;
            bm->rotation = p.rotation;
            bm->alpha = p.alpha;
            stage().addChild(bm);
        }
        return render();
    };
    auto together = draw(false);
    EXPECT_EQ(renderer().lastFrame().depthCovers, 4);
    EXPECT_GT(renderer().lastFrame().hiddenQuads, 0);
    auto apart = draw(true);
    EXPECT_EQ(renderer().lastFrame().depthCovers, 0);
    long differ = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) differ += together->getPixel32(x, y) != apart->getPixel32(x, y);
    EXPECT_EQ(differ, 0);
}

TEST_F(RenderTest, PostProcessPassReceivesTheFrame) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0xFF0000);
    s->graphics.drawRect(0, 0, W, H / 2);  // top half red
    stage().addChild(s);
    int seenW = 0, seenH = 0;
    uint8_t topLeft[4] = {0}, bottomLeft[4] = {0};
    renderer().setPostProcess([&](const RenderTarget& scene, int w, int h) {
        seenW = w;
        seenH = h;
        GLint fb = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
        EXPECT_EQ(fb, 0) << "the pass draws to the window";
        scene.bind();
        glReadPixels(0, h - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, topLeft);  // GL rows start at the bottom
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottomLeft);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    auto f = render();
    renderer().setPostProcess(nullptr);
    EXPECT_EQ(seenW, W);
    EXPECT_EQ(seenH, H);
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(bottomLeft[0], 0);
    EXPECT_TRUE(near(f->getPixel32(5, 5), 0xFF0000FF)) << "what the pass drew reaches the window";
}

TEST_F(RenderTest, BitmapDrawRendersSubtreesAndBitmapsIntoPixels) {
    auto target = std::make_shared<BitmapData>(16, 16, true, 0x00000000);
    auto tree = std::make_shared<Sprite>();
    tree->x = 50;  // the source's own transform is left out
    auto child = std::make_shared<Shape>();
    child->graphics.beginFill(0x00FF00);
    child->graphics.drawRect(0, 0, 4, 4);
    child->x = 2;
    tree->addChild(child);
    Matrix shift(1, 0, 0, 1, 3, 1);
    target->draw(*tree, &shift);
    EXPECT_TRUE(near(target->getPixel32(6, 2), 0xFF00FF00));
    EXPECT_EQ(target->getPixel32(1, 1), 0u);

    // A bitmap added over it, with a colour transform and ADD.
    auto src = solid(2, 2, 0xFF400000);
    ColorTransform half(1, 1, 1, 1, 0, 0, 0x20, 0);
    Matrix at(1, 0, 0, 1, 6, 2);
    target->draw(*src, &at, &half, BlendMode::ADD);
    EXPECT_TRUE(near(target->getPixel32(6, 2), 0xFF40FF20));
    // CPU writes after a GPU draw keep both.
    target->setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_TRUE(near(target->getPixel32(6, 2), 0xFF40FF20));
    auto shown = std::make_shared<Bitmap>(target);
    stage().addChild(shown);
    auto f = render();
    EXPECT_TRUE(near(f->getPixel32(0, 0), 0xFFFFFFFF));
    EXPECT_TRUE(near(f->getPixel32(6, 2), 0xFF40FF20));
}

}  // namespace
}  // namespace platform
