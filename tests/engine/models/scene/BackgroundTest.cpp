// Backgrounds: colour packing, the reader's kinds, repeated images, background
// layers' automatic factors and animation, and the scrolling bitmap.
#include "SceneTestSupport.h"
#include "engine/io/BackgroundReader.h"
#include "engine/io/XmlReader.h"
#include "engine/models/background/BackgroundLayer.h"
#include "engine/models/background/ColorBackground.h"
#include "engine/models/background/ImageBackground.h"
#include "engine/models/background/ScrollingBitmap.h"
#include "platform/BitmapData.h"
#include "platform/Graphics.h"

using namespace tessark;
using namespace tessark::models::background;

namespace {

// Loads the shared data and fixes the scene at 2048×640. These sizes feed the automatic scroll
// factors tested below.
class BackgroundTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        loadData();
        Engine::sceneWidth = 2048;
        Engine::sceneHeight = 640;
    }
    // Parses the XML and passes the ID, atlas, kind and root element to `BackgroundReader`.
    static std::shared_ptr<models::Resource> read(const std::string& kind, const std::string& xml, int id = 0,
                                                  int atlas = 0) {
        auto doc = io::XmlDocument::parse(xml, "test");
        return io::BackgroundReader().read(id, atlas, kind, "", doc->root());
    }
    // Opaque pixels with x (mod 256) in the green byte and y in the blue byte, so a copied pixel
    // can be traced back to its source position.
    static std::shared_ptr<platform::BitmapData> image(int w, int h) {
        auto img = std::make_shared<platform::BitmapData>(w, h, true, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img->setPixel32(x, y, 0xFF000000u | uint32_t(x % 256) << 8 | uint32_t(y % 256));
        return img;
    }
    // A background resource of an inactive atlas, registered under the ID, with the given frames.
    std::shared_ptr<ImageBackground> resource(int id, std::vector<std::shared_ptr<platform::BitmapData>> frames,
                                              std::vector<int> durations = {}, bool repeats = false) {
        auto bg = std::make_shared<ImageBackground>(id, 1, "B", std::move(durations), 0.25, 0.75, repeats);
        bg->frames = std::move(frames);
        bg->img = bg->frames.front();
        Data::get()->resources[id] = bg;
        return bg;
    }
    // A layer with scroll factors 0.3 and 0.6 that shows resource `rid`. `custom` keeps those
    // factors through `load`.
    static std::shared_ptr<BackgroundLayer> layer(int rid, bool custom = false) {
        return std::make_shared<BackgroundLayer>(3, "Back", 0, 0.3, 0.6, 1, platform::BlendMode::NORMAL, rid, custom);
    }
};

}  // namespace

// Components pack as opaque ARGB. A negative component makes the background transparent and stores
// `TRANSPARENT` as its colour.
TEST_F(BackgroundTest, ColourElementsPackWithAnOpaqueAlphaAndKeepTransparencyApart) {
    const struct {
        int r, g, b;
        int bgColor;
        bool transparent;
    } cases[] = {
        {255, 255, 255, 0xFFFFFF, false},             // packs to -1, stored as white
        {16, 32, 48, int(0xFF102030u), false},
        {255, 255, 254, ColorBackground::TRANSPARENT, false},  // a colour that packs to -2 still draws
        {12, 34, -1, ColorBackground::TRANSPARENT, true},
        {-1, 0, 0, ColorBackground::TRANSPARENT, true},
    };
    for (const auto& c : cases) {
        auto bg = std::dynamic_pointer_cast<ColorBackground>(
            read("color-bg", "<color-bg red='" + std::to_string(c.r) + "' green='" + std::to_string(c.g) +
                                 "' blue='" + std::to_string(c.b) + "'/>"));
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->bgColor, c.bgColor) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(bg->transparent, c.transparent);
        EXPECT_EQ(bg->ID, 0);
        EXPECT_EQ(bg->name, "Color Background");
        // The circle is drawn first. An opaque draw replaces it with its own three commands (the
        // first being `BeginFill`), while a transparent background leaves only the circle.
        platform::Graphics g;
        g.drawCircle(0, 0, 1);
        bg->draw(g, 0, 0, 1024, 640);
        if (c.transparent) {
            EXPECT_EQ(g.commands().size(), 1u);  // left as it was
        } else {
            ASSERT_EQ(g.commands().size(), 3u);
            EXPECT_EQ(g.commands()[0].op, platform::GraphicsOp::BeginFill);
            // The fill colour is compared without its alpha byte.
            EXPECT_EQ(g.commands()[0].color, uint32_t(c.bgColor) & 0xFFFFFFu);
            EXPECT_EQ(g.commands()[1].c, 1024);
        }
    }
}

// `grad-bg` gives a gradient with opaque packed colours. A `background` with non-zero `dy` becomes
// a `ScrollingBackground` and with both speeds 0 a plain `ImageBackground`. `numframes='0'` leaves
// `durations` empty despite the attribute.
TEST_F(BackgroundTest, ReaderChoosesTheKind) {
    auto grad = std::dynamic_pointer_cast<GradientBackground>(
        read("grad-bg", "<grad-bg r1='1' g1='2' b1='3' r2='255' g2='0' b2='0'/>"));
    ASSERT_TRUE(grad);
    EXPECT_EQ(grad->topColor, int(0xFF010203u));
    EXPECT_EQ(grad->bottomColor, int(0xFFFF0000u));
    platform::Graphics g;
    grad->draw(g, 0, 0, 100, 50);
    EXPECT_EQ(g.commands()[0].op, platform::GraphicsOp::BeginGradientFill);

    const std::string attrs = "xpf='0.5' ypf='2' repeats='true' numframes='0' durations='40,50'";
    auto scrolling = std::dynamic_pointer_cast<ScrollingBackground>(
        read("background", "<background dx='0' dy='0.5' " + attrs + "/>", 40, 1));
    ASSERT_TRUE(scrolling);
    EXPECT_DOUBLE_EQ(scrolling->yVelocity, 0.5);
    EXPECT_TRUE(scrolling->repeats);
    EXPECT_TRUE(scrolling->durations.empty());
    auto still = read("background", "<background dx='0' dy='0' " + attrs + "/>", 41, 0);
    EXPECT_FALSE(std::dynamic_pointer_cast<ScrollingBackground>(still));
    auto img = std::dynamic_pointer_cast<ImageBackground>(still);
    ASSERT_TRUE(img);
    EXPECT_DOUBLE_EQ(img->parallaxX, 0.5);
    // Its atlas is loaded: frame 0 is asked for once (and missing here).
    EXPECT_EQ(assets->count("assets/graphics/1x/background-41-0.png"), 1);
    EXPECT_EQ(img->img, nullptr);
    auto framed = std::dynamic_pointer_cast<ImageBackground>(read(
        "background", "<background dx='0' dy='0' xpf='0' ypf='0' repeats='no' numframes='2' durations='40,x'/>"));
    EXPECT_EQ(framed->durations, (std::vector<int>{40, 0}));
    EXPECT_FALSE(framed->repeats);
    EXPECT_THROW(read("background", "<background dx='0' dy='0' xpf='0' ypf='0' repeats='' numframes='1'/>"),
                 runtime::TextError);
}

// Against a 1024×640 screen: 300 wide needs four copies (1200) to pass 1024, and 256 wide gets
// five (1280), one more than exactly fits. Sides at least the screen's size (640 high, or
// 1100×700) stay single, and then the original image object is kept.
TEST_F(BackgroundTest, RepeatedImageCoversTheScreenInWholeCopies) {
    const struct {
        int w, h, outW, outH;
    } cases[] = {{300, 200, 1200, 800}, {256, 640, 1280, 640}, {1100, 700, 1100, 700}};
    for (const auto& c : cases) {
        auto bg = std::make_shared<ImageBackground>(50, 1, "R", std::vector<int>{}, 0, 0, true);
        auto original = image(c.w, c.h);
        bg->img = original;
        auto holder = layer(-1);
        bg->drawRepeated(*holder, 1024, 640);
        EXPECT_TRUE(bg->repeated);
        EXPECT_EQ(bg->img->width(), c.outW) << c.w;
        EXPECT_EQ(bg->img->height(), c.outH) << c.h;
        if (c.outW > c.w) {
            // The second copy starts at the original width, so (w+5, 7) repeats (5, 7), and the
            // last pixel repeats the original's last.
            EXPECT_EQ(bg->img->getPixel32(c.w + 5, 7), original->getPixel32(5, 7));
            EXPECT_EQ(bg->img->getPixel32(c.outW - 1, c.outH - 1), original->getPixel32(c.w - 1, c.h - 1));
        } else {
            EXPECT_EQ(bg->img, original);
        }
    }
}

TEST_F(BackgroundTest, StillLayerGetsItsFactorsFromImageScreenAndSceneSizes) {
    const struct {
        int w;
        double factor;
    } cases[] = {{1024, 0}, {1536, 0.5}, {2048, 0}, {3000, 0}, {1025, 1 - 1023.0 / 1024}};
    for (const auto& c : cases) {
        resource(60, {image(c.w, 100)});
        auto l = layer(60);
        l->load();
        EXPECT_DOUBLE_EQ(l->scrollFactorX, c.factor) << c.w;
        EXPECT_DOUBLE_EQ(l->scrollFactorY, 0);
        EXPECT_EQ(l->getBitmap(), l->bitmap.get());
        EXPECT_EQ(l->cacheWidth, c.w);
    }
    // The file's own factors when asked for; a still layer truncates toward zero.
    auto custom = layer(60, true);
    custom->scrollFactorX = 0.5;
    custom->load();
    EXPECT_DOUBLE_EQ(custom->scrollFactorX, 0.5);
    // -101.5×0.5 = -50.75 truncates to -50.
    custom->updatePosition(-101.5, -40, 10);
    EXPECT_EQ(custom->x, -50);
    EXPECT_EQ(custom->y, -24);  // 0.6 × -40
}

TEST_F(BackgroundTest, RepeatingAndScrollingBackgroundsShowThroughAScrollingBitmap) {
    // A repeating resource is shown through a `ScrollingBitmap` over the 300×200 image repeated to
    // 1200 wide. It uses the resource's 0.25 parallax and leaves the layer's own factors alone.
    auto repeating = resource(61, {image(300, 200)}, {}, true);
    auto l = layer(61);
    l->load();
    auto* s = dynamic_cast<ScrollingBitmap*>(l->getBitmap());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cacheWidth, 1200);  // the repeated image
    EXPECT_DOUBLE_EQ(s->parallaxX, 0.25);
    EXPECT_DOUBLE_EQ(l->scrollFactorX, 0.3);  // the layer's own are left alone
    l->setScrollFactor(1, 1);
    // The bitmap does the scrolling: -3000 wraps to -600 within 1200, and the layer itself stays
    // at 0.
    l->updatePosition(-3000, -100, 10);
    EXPECT_EQ(s->xPos, -600);
    EXPECT_EQ(l->x, 0);

    auto scrollingModel = std::make_shared<ScrollingBackground>(62, 1, "S", std::vector<int>{}, 0, 0, false, 20, 0);
    scrollingModel->img = image(1024, 10);
    scrollingModel->frames = {scrollingModel->img};
    Data::get()->resources[62] = scrollingModel;
    auto drifting = layer(62);
    drifting->load();
    auto* d = dynamic_cast<ScrollingBitmap*>(drifting->getBitmap());
    ASSERT_TRUE(d);
    // Parallax is 0, so the camera is ignored. One 10 ms step at speed 20 moves the image to 2,
    // and after `setScrollSpeed(-40, 0)` the next step moves it 4 back to -2.
    drifting->updatePosition(-500, 0, 10);
    EXPECT_EQ(d->image1->x, 2);
    drifting->setScrollSpeed(-40, 0);
    drifting->updatePosition(-500, 0, 10);
    EXPECT_EQ(d->image1->x, -2);
}

TEST_F(BackgroundTest, AnimatedLayerAdvancesOneFramePerElapsedDuration) {
    auto a = image(10, 10), b = image(10, 10), c = image(10, 10);
    resource(63, {a, b, c}, {25, 0, 100});
    auto l = layer(63);
    l->load();
    ASSERT_TRUE(l->isAnimated);
    std::vector<platform::BitmapData*> shown;
    // With 10 ms steps, frame `a` shows at 10 and 20 ms and its 25 ms has elapsed by the third
    // step.
    for (int step = 0; step < 5; ++step) {
        l->updatePosition(0, 0, 10);
        shown.push_back(l->bitmap->bitmapData.get());
    }
    // 25 ms: changes on the third step; a 0 ms frame lasts one step.
    EXPECT_EQ(shown, (std::vector<platform::BitmapData*>{a.get(), a.get(), b.get(), c.get(), c.get()}));
    // One frame is not animated; a missing resource traces and shows nothing.
    resource(64, {a});
    auto single = layer(64);
    single->load();
    EXPECT_FALSE(single->isAnimated);
    runtime::TraceCapture capture;
    // ID 999 is not registered, so `load` traces a warning and the layer has no bitmap.
    auto none = layer(999);
    none->load();
    EXPECT_TRUE(capture.contains("Warning: Could not load a background. Ignoring..."));
    EXPECT_EQ(none->getBitmap(), nullptr);
    none->setImage(a);  // ignored without a bitmap
}

TEST_F(BackgroundTest, LayerOfAnotherResourceKindIsABadCast) {
    // `BackgroundLayer` construction throws `TextError` when the resource is not a background.
    EXPECT_THROW(layer(5), runtime::TextError);  // 5 is a tileset
}

TEST_F(BackgroundTest, ScrollingBitmapWrapsAndDrifts) {
    // At parallax 1, -3000 wraps to -600. The neighbouring copies sit one width (1200) either
    // side, and `image8` sits one height below `yPos` (-100 + 800 = 700).
    ScrollingBitmap p(image(1200, 800), 0, 0, 1, 1);
    p.update(-3000, -100, 10);
    EXPECT_EQ(p.xPos, -600);
    EXPECT_EQ(p.yPos, -100);
    EXPECT_EQ(p.image2->x, -1800);
    EXPECT_EQ(p.image1->x, -600);
    EXPECT_EQ(p.image3->x, 600);
    EXPECT_EQ(p.image8->y, 700);

    ScrollingBitmap half(image(1200, 800), 0, 0, 0.5, 0.5);
    // Half parallax: -301 gives -150.5, kept as -150, and -80 gives -40.
    half.update(-301, -80, 10);
    EXPECT_EQ(half.xPos, -150);
    EXPECT_EQ(half.yPos, -40);

    // 512 steps at 2 px each put `image1` at 1024. The next step would reach 1026, past the 1024
    // width, and the position resets to 0.
    ScrollingBitmap drift(image(1024, 64), 20, -5);
    for (int i = 0; i < 512; ++i) drift.update(-77, -77, 10);
    EXPECT_EQ(drift.image1->x, 1024);
    drift.update(0, 0, 10);
    EXPECT_EQ(drift.xP, 0);  // 1026 passed one image width
    EXPECT_EQ(drift.image1->x, 0);
    ScrollingBitmap down(image(64, 64), 0, -5);
    // A −5 vertical drift shows as y = −1 after one step.
    down.update(0, 0, 10);
    EXPECT_EQ(down.image1->y, -1);

    // The behaviours are fixed at construction; a stopped surface stays put.
    ScrollingBitmap fixed(image(64, 64), 0, 0);
    // Changing velocity and parallax after construction has no effect, so `image1` stays at 0
    // despite the camera move.
    fixed.xVelocity = 30;
    fixed.parallaxX = 1;
    fixed.update(-50, 0, 10);
    EXPECT_EQ(fixed.image1->x, 0);
    drift.update(0, 0, 10);
    const double before = drift.image1->x;
    // After `stop`, a further update with a camera move leaves `image1` where it was.
    drift.stop();
    drift.update(-500, 0, 10);
    EXPECT_EQ(drift.image1->x, before);
}
