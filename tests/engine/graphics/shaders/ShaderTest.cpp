// Offscreen renders of a known four-colour frame through the screen effects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/shaders/BloomPass.h"
#include "engine/graphics/shaders/BloomShader.h"
#include "engine/graphics/shaders/BlurShader.h"
#include "engine/graphics/shaders/CSBShader.h"
#include "engine/graphics/shaders/ExternalShader.h"
#include "engine/graphics/shaders/GrainShader.h"
#include "engine/graphics/shaders/GrayscaleShader.h"
#include "engine/graphics/shaders/HueShader.h"
#include "engine/graphics/shaders/InlineShader.h"
#include "engine/graphics/shaders/InvertShader.h"
#include "engine/graphics/shaders/ScanlineShader.h"
#include "engine/graphics/shaders/SepiaShader.h"
#include "engine/graphics/shaders/Shader.h"
#include "engine/graphics/shaders/ShaderHost.h"
#include "engine/graphics/shaders/ShaderStack.h"
#include "engine/graphics/shaders/SharpenShader.h"
#include "engine/graphics/shaders/TintShader.h"
#include "platform/GL.h"
#include "platform/WindowFixture.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"

namespace tessark::graphics::shaders {
namespace {

using platform::testing::near;

constexpr uint32_t TL = 0xFFFF0000, TR = 0xFF00FF00, BL = 0xFF0000FF, BR = 0xFF808080;

struct TestHost : ShaderHost {
    ShaderStack stack;
    std::shared_ptr<platform::Sprite> rootSprite = std::make_shared<platform::Sprite>();
    int width = 0, height = 0;
    void addShader(const std::shared_ptr<PostProcess>& pass, bool add) override { stack.addShader(pass, add); }
    void clearShaders() override { stack.clearShaders(); }
    platform::DisplayObjectContainer* root() override { return rootSprite.get(); }
    bool isInFullScreen() override { return false; }
    int gameWidth() override { return width; }
    int gameHeight() override { return height; }
};

class ShaderTest : public platform::testing::GLWindowTest {
protected:
    void SetUp() override {
        GLWindowTest::SetUp();
        Engine::resetStatics();
        Engine::stage = &stage();
        Engine::elapsedTime = 16;
        host.width = W;
        host.height = H;
        ShaderHost::current = &host;
        platform::Actuate::resetStatics();
        runtime::Clock::setCurrent(&clock);
        // The frame: four quadrants under the shader layer.
        auto scene = std::make_shared<platform::Sprite>();
        const uint32_t colours[] = {TL, TR, BL, BR};
        for (int i = 0; i < 4; ++i) {
            scene->graphics.beginFill(colours[i]);
            scene->graphics.drawRect((i % 2) * W / 2, (i / 2) * H / 2, W / 2, H / 2);
            scene->graphics.endFill();
        }
        host.rootSprite->addChild(scene);
        host.rootSprite->addChild(host.stack.shaderLayer);
        stage().addChild(host.rootSprite);
    }
    void TearDown() override {
        host.stack.clearShaders();
        host.rootSprite->removeChildren();
        ShaderHost::resetStatics();
        PostProcess::resetStatics();
        platform::Actuate::resetStatics();
        runtime::Clock::resetStatics();
        Engine::resetStatics();
    }
    // One frame as the engine draws it: capture into the first pass, then render.
    std::shared_ptr<platform::BitmapData> frame() {
        host.stack.capture();
        return render();
    }
    // Small cells of every colour over the quadrants: sharp edges everywhere, where
    // differences in sampling show most.
    void addCells() {
        auto cells = std::make_shared<platform::Sprite>();
        uint32_t colour = 0x2468ACu;
        for (int y = 0; y < H; y += 6)
            for (int x = (y / 6 % 2) * 3; x < W; x += 7) {
                colour = colour * 1103515245u + 12345u;
                cells->graphics.beginFill(0xFF000000 | (colour >> 8));
                cells->graphics.drawRect(x, y, 1 + colour % 5, 1 + (colour >> 4) % 6);
                cells->graphics.endFill();
            }
        host.rootSprite->addChildAt(cells, 1);
    }
    // The default bloom adds a glow to the flat quadrants: the grey one (red below 0.6)
    // gets 48 samples of 0.25 × grey, squared, × 0.009.
    static void expectGreyQuadrantBloomed(platform::BitmapData& f) {
        double g = 128 / 255.0, sum = 48 * 0.25 * g, out = sum * sum * 0.009 + g;
        uint32_t v = uint32_t(std::lround(std::min(1.0, out) * 255));
        EXPECT_TRUE(near(f.getPixel32(3 * W / 4, 3 * H / 4), 0xFF000000 | v << 16 | v << 8 | v));
    }
    // Pixels whose channels differ by more than the tolerance.
    static int differing(platform::BitmapData& a, platform::BitmapData& b, int tolerance) {
        int count = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) count += !near(a.getPixel32(x, y), b.getPixel32(x, y), tolerance);
        return count;
    }
    static void expectQuadrants(platform::BitmapData& f, const uint32_t (&expected)[4], const std::string& what,
                                int tolerance = 3) {
        const int xs[] = {W / 4, 3 * W / 4}, ys[] = {H / 4, 3 * H / 4};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(near(f.getPixel32(xs[i % 2], ys[i / 2]), expected[i], tolerance)) << what << " quadrant " << i;
    }

    TestHost host;
    runtime::ManualClock clock;
};

TEST_F(ShaderTest, WithoutEffectsTheFrameIsAsDrawn) {
    auto f = frame();
    expectQuadrants(*f, {TL, TR, BL, BR}, "plain");
}

TEST_F(ShaderTest, EffectsChangeEveryPixelByTheirFormula) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BasicShader>()> make;
        uint32_t expected[4];
    };
    const Case cases[] = {
        {"invert", [] { return std::make_unique<InvertShader>(); },
         {0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFF7F7F7F}},
        {"grey", [] { return std::make_unique<GrayscaleShader>(); },
         {0xFF4C4C4C, 0xFF969696, 0xFF1D1D1D, 0xFF808080}},
        {"sepia", [] { return std::make_unique<SepiaShader>(); },
         {0xFF645945, 0xFFC4AF88, 0xFF302B21, 0xFFAD9A78}},
        // Orange at half: each pixel halfway to (255, 128, 0).
        {"tint", [] { return std::make_unique<TintShader>(0xFF8000, 0.5); },
         {0xFFFF4000, 0xFF80C000, 0xFF804080, 0xFFC08040}},
        {"hue 0", [] { return std::make_unique<HueShader>(0.0); }, {TL, TR, BL, BR}},
        {"csb identity", [] { return std::make_unique<CSBShader>(); }, {TL, TR, BL, BR}},
        {"csb contrast 0", [] { return CSBShader::create("contrast", 0.0); },
         {0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080}},
    };
    for (const Case& c : cases) {
        auto effect = c.make();
        effect->enable();
        auto f = frame();
        expectQuadrants(*f, c.expected, c.name);
        effect->disable();
    }
}

// Flat quadrants: sampling neighbours changes nothing away from the edges.
TEST_F(ShaderTest, NeighbourSamplingEffectsKeepFlatAreas) {
    const std::function<std::unique_ptr<BasicShader>()> makers[] = {
        [] { return std::make_unique<BlurShader>(); },
        [] { return std::make_unique<SharpenShader>(); },
        [] { return std::make_unique<GrainShader>(0.0); },
    };
    for (const auto& make : makers) {
        auto effect = make();
        effect->enable();
        ASSERT_EQ(host.stack.shaders.size(), 1u);
        auto f = frame();
        expectQuadrants(*f, {TL, TR, BL, BR}, "flat");
        effect->disable();
    }
    BloomShader bloom;
    bloom.enable();
    expectGreyQuadrantBloomed(*frame());
}

// The two-stage bloom against the formula drawn in one pass, on a frame of sharp edges
// in every colour (where sampling differences show most), with the default settings
// and with others whose stage sizes and spacing differ.
TEST_F(ShaderTest, BloomInTwoStagesDrawsTheOnePassPicture) {
    addCells();
    struct Settings {
        double curr, neighbour, sampleX, sampleY, low, medium, lowM, mediumM, highM;
    };
    const Settings cases[] = {{0.25, 0.004, 4, 3, 0.4, 0.6, 0.012, 0.009, 0.0075},
                              {0.2, 0.031, 2, 5, 0.3, 0.5, 0.02, 0.01, 0.005},
                              {0.1, 0.017, 6.5, 1, 0.5, 0.7, 0.03, 0.02, 0.01},
                              // Many samples with weights that leave most of the glow unsaturated.
                              {0.02, 0.009, 9, 11, 0.4, 0.6, 0.012, 0.009, 0.0075},
                              // No rows: nothing glows; the frame passes through.
                              {0.25, 0.004, 4, 0.5, 0.4, 0.6, 0.012, 0.009, 0.0075}};
    for (const Settings& c : cases) {
        const double values[] = {c.curr, c.neighbour, c.sampleX, c.sampleY, c.low, c.medium, c.lowM, c.mediumM, c.highM};
        const char* names[] = {"currPixelWeight", "neighborPixelWeight", "sampleX", "sampleY", "lowThreshold",
                               "mediumThreshold", "lowMultiplier", "mediumMultiplier", "highMultiplier"};
        InlineShader reference(BloomShader::fragmentSource);
        for (int i = 0; i < 9; ++i) reference.setProperty(names[i], values[i]);
        reference.enable();
        auto expected = frame();
        reference.disable();

        BloomShader bloom(c.curr, c.neighbour, c.sampleX, c.sampleY, c.low, c.medium, c.lowM, c.mediumM, c.highM);
        EXPECT_TRUE(static_cast<BloomPass&>(*bloom.model).twoStages());
        bloom.enable();
        auto actual = frame();
        bloom.disable();
        int glowing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) glowing += actual->getPixel32(x, y) != 0xFF000000;
        EXPECT_EQ(differing(*actual, *expected, 1), 0) << "sampleX " << c.sampleX << ", sampleY " << c.sampleY;
        EXPECT_GT(glowing, W * H / 2);
    }
}

// The bloom's programs are built for whole sample counts: setting or tweening a count
// builds them again, and the picture follows the formula at the new count.
TEST_F(ShaderTest, BloomFollowsChangesOfItsSampleCounts) {
    addCells();
    auto onePass = [&](double sampleX, double sampleY) {
        InlineShader reference(BloomShader::fragmentSource);
        BloomShader defaults;
        for (const auto& u : defaults.model->uniforms) reference.setProperty(u.name, u.value);
        reference.setProperty("sampleX", sampleX);
        reference.setProperty("sampleY", sampleY);
        reference.enable();
        auto f = frame();
        reference.disable();
        return f;
    };
    auto atDefaults = onePass(4, 3), fewerColumns = onePass(2, 3), tweened = onePass(2, 4.5);
    BloomShader bloom;
    bloom.enable();
    auto f = frame();
    EXPECT_EQ(differing(*f, *atDefaults, 1), 0);
    bloom.setProperty("sampleX", 2);
    f = frame();
    EXPECT_EQ(differing(*f, *fewerColumns, 1), 0);
    EXPECT_GT(differing(*f, *atDefaults, 1), W * H / 4);  // the count did change the picture
    bloom.tweenProperty("sampleY", 6, 2.0);
    clock.set(1000);
    platform::Actuate::tick();
    EXPECT_DOUBLE_EQ(bloom.model->findUniform("sampleY")->value, 4.5);
    f = frame();
    EXPECT_EQ(differing(*f, *tweened, 1), 0);
    EXPECT_TRUE(static_cast<BloomPass&>(*bloom.model).twoStages());
}

// The bloom's programs carry their sample offsets as constants; while the spacing changes
// frame after frame they take them as uniforms instead. Both draw the formula's picture.
TEST_F(ShaderTest, BloomFollowsItsSpacingThroughATween) {
    addCells();
    std::vector<std::pair<double, std::shared_ptr<platform::BitmapData>>> drawn;
    {
        BloomShader bloom;
        auto& pass = static_cast<BloomPass&>(*bloom.model);
        bloom.enable();
        frame();
        EXPECT_TRUE(pass.tapsBuiltIn());
        bloom.tweenProperty("neighborPixelWeight", 0.02, 4.0);
        for (int ms : {1000, 2000, 3000, 5000, 5000, 5000}) {
            clock.set(ms);
            platform::Actuate::tick();
            drawn.emplace_back(pass.findUniform("neighborPixelWeight")->value, frame());
            // Changing frame after frame: uniforms.
            if (ms == 2000 || ms == 3000) {
                EXPECT_FALSE(pass.tapsBuiltIn()) << ms;
            }
        }
        EXPECT_TRUE(pass.tapsBuiltIn());  // holding still again: constants
        bloom.disable();
    }
    EXPECT_DOUBLE_EQ(drawn.back().first, 0.02);
    BloomShader defaults;
    for (const auto& [spacing, picture] : drawn) {
        InlineShader reference(BloomShader::fragmentSource);
        for (const auto& u : defaults.model->uniforms) reference.setProperty(u.name, u.value);
        reference.setProperty("neighborPixelWeight", spacing);
        reference.enable();
        auto expected = frame();
        reference.disable();
        EXPECT_EQ(differing(*picture, *expected, 1), 0) << "spacing " << spacing;
    }
}

// A spacing no program can hold as a number draws all samples at the pixel, and the bloom
// keeps its two stages for the settings that follow.
TEST_F(ShaderTest, BloomSurvivesSpacingsBeyondNumbers) {
    BloomShader bloom;
    auto& pass = static_cast<BloomPass&>(*bloom.model);
    bloom.enable();
    for (double spacing : {std::nan(""), HUGE_VAL, 1e300}) {
        bloom.setProperty("neighborPixelWeight", spacing);
        frame();
        EXPECT_TRUE(pass.twoStages()) << spacing;
    }
    bloom.setProperty("neighborPixelWeight", 0.0);
    auto atThePixel = frame();
    bloom.setProperty("neighborPixelWeight", 0.004);
    frame();
    EXPECT_TRUE(pass.twoStages());
    EXPECT_TRUE(pass.tapsBuiltIn());
    expectGreyQuadrantBloomed(*atThePixel);
}

// Effects that read the frame only at their pixels' centres read it unfiltered: the
// picture is the one their source draws through a linearly filtered frame, exactly.
TEST_F(ShaderTest, EffectsReadingTexelCentresDrawAsThroughAFilteredFrame) {
    addCells();
    struct Case {
        const char* source;
        std::function<std::unique_ptr<BasicShader>()> make;
    };
    const Case cases[] = {
        {SepiaShader::fragmentSource, [] { return std::make_unique<SepiaShader>(); }},
        {InvertShader::fragmentSource, [] { return std::make_unique<InvertShader>(); }},
        {GrayscaleShader::fragmentSource, [] { return std::make_unique<GrayscaleShader>(); }},
        {TintShader::fragmentSource, [] { return std::make_unique<TintShader>(0xFF8000, 0.4); }},
        {HueShader::fragmentSource, [] { return std::make_unique<HueShader>(75.0); }},
        {CSBShader::fragmentSource, [] { return std::make_unique<CSBShader>(1.3, 0.8, 0.6); }},
        {ScanlineShader::fragmentSource, [] { return std::make_unique<ScanlineShader>(2.0); }},
        {GrainShader::fragmentSource, [] { return std::make_unique<GrainShader>(); }},
    };
    for (const Case& c : cases) {
        auto effect = c.make();
        InlineShader filtered(c.source);
        for (const auto& u : effect->model->uniforms) filtered.setProperty(u.name, u.value);
        filtered.enable();
        auto expected = frame();
        filtered.disable();
        effect->enable();
        auto actual = frame();
        effect->disable();
        EXPECT_EQ(differing(*actual, *expected, 0), 0) << c.source;
    }
}

TEST_F(ShaderTest, ScanlinesBlackenEveryOtherBandFromTheBottom) {
    ScanlineShader lines(2.0);
    lines.enable();
    auto f = frame();
    for (int y : {H - 1, H - 2, H - 5, H - 6}) EXPECT_TRUE(near(f->getPixel32(100, y), 0xFF000000)) << y;
    for (int y : {H - 3, H - 4, H - 7, H - 8}) EXPECT_TRUE(near(f->getPixel32(100, y), BR)) << y;
}

TEST_F(ShaderTest, TwoPassChainRunsInOrder) {
    InvertShader invert;
    SepiaShader sepia;
    invert.combine(sepia);
    sepia.enable();
    ASSERT_EQ(host.stack.shaders.size(), 2u);
    EXPECT_EQ(invert.model->renderTo, sepia.model->framebuffer);
    auto f = frame();
    // Inverted first (red → cyan), then sepia: not the other order.
    uint32_t cyanSepia = 0xFF000000 | 244u << 16 | 218u << 8 | 170u;
    EXPECT_TRUE(near(f->getPixel32(W / 4, H / 4), cyanSepia, 4));
    // A second frame comes out the same.
    f = frame();
    EXPECT_TRUE(near(f->getPixel32(W / 4, H / 4), cyanSepia, 4));
}

// The pass draws only over the output; a larger window shows the stage colour around it,
// not what its buffer held before.
TEST_F(ShaderTest, AWindowLargerThanTheOutputIsClearedAroundIt) {
    frame();  // the quadrants over the whole window
    host.width = W / 2;
    host.height = H / 2;
    InvertShader invert;
    invert.enable();
    auto f = frame();
    EXPECT_TRUE(near(f->getPixel32(W / 4, 3 * H / 4), 0xFFFFFF00));  // the output, bottom left: blue inverted
    for (auto [x, y] : {std::pair{W / 4, H / 4}, {3 * W / 4, H / 4}, {3 * W / 4, 3 * H / 4}})
        EXPECT_EQ(f->getPixel32(x, y), 0xFF000000u) << x << ", " << y;
}

TEST_F(ShaderTest, BrokenSourceIsNotInstalledAndTracesOnce) {
    runtime::TraceCapture capture;
    InlineShader broken("void main() { this is not a shader }");
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string head = "Screen shader \"inline\" is left out: its fragment stage does not compile: ";
    EXPECT_TRUE(capture.lines()[0].text.starts_with(head) && capture.lines()[0].text.size() > head.size())
        << capture.lines()[0].text;
    EXPECT_FALSE(broken.model->usable());
    InlineShader again("void main() { this is not a shader }");  // the same failure is not traced again
    EXPECT_EQ(capture.lines().size(), 1u);
    broken.enable();
    broken.enable();
    EXPECT_TRUE(host.stack.shaders.empty());
    for (int i = 0; i < 2; ++i) {
        auto f = frame();
        expectQuadrants(*f, {TL, TR, BL, BR}, "broken");
    }
    EXPECT_EQ(capture.lines().size(), 1u);

    // Chained behind a working pass, the broken one is left out of the chain.
    InvertShader invert;
    invert.combine(broken);
    broken.enable();
    auto f = frame();
    expectQuadrants(*f, {0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFF7F7F7F}, "invert before broken");
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(ShaderTest, ExternalSourceComesFromTheDataFolder) {
    PostProcess::loadText = [](const std::string& path) -> std::optional<std::string> {
        if (path == "assets/data/mine.frag") return std::string(InvertShader::fragmentSource);
        return std::nullopt;
    };
    ExternalShader mine("mine.frag");
    mine.enable();
    auto f = frame();
    expectQuadrants(*f, {0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFF7F7F7F}, "external");
}

// A data file's effect that does not compile, or compiles but does not link, is named by its
// file with the driver's log, once however often the effect is made.
TEST_F(ShaderTest, BrokenExternalSourceIsNamedWithTheDriversLog) {
    PostProcess::loadText = [](const std::string& path) -> std::optional<std::string> {
        if (path == "assets/data/typo.frag") return std::string("void main() { gl_FragColor = vec4(1.0) }");
        // Compiles, but reads a varying the vertex stage never writes.
        return std::string("varying vec3 vMissing; void main() { gl_FragColor = vec4(vMissing, 1.0); }");
    };
    runtime::TraceCapture capture;
    for (int i = 0; i < 3; ++i) {
        ExternalShader typo("typo.frag"), unlinked("unlinked.frag");
        typo.enable();
        unlinked.enable();
        EXPECT_TRUE(host.stack.shaders.empty());
    }
    const std::vector<std::string> lines = capture.texts();
    ASSERT_EQ(lines.size(), 2u);
    const std::string typo = "Screen shader \"assets/data/typo.frag\" is left out: its fragment stage does not compile: ";
    const std::string unlinked = "Screen shader \"assets/data/unlinked.frag\" is left out: it does not link: ";
    EXPECT_TRUE(lines[0].starts_with(typo) && lines[0].size() > typo.size()) << lines[0];
    EXPECT_TRUE(lines[1].starts_with(unlinked) && lines[1].size() > unlinked.size()) << lines[1];
    auto f = frame();
    expectQuadrants(*f, {TL, TR, BL, BR}, "broken external");
}

TEST_F(ShaderTest, MissingExternalSourceIsNotInstalled) {
    runtime::TraceCapture capture;
    ExternalShader missing("no-such-effect.frag");
    missing.enable();
    EXPECT_TRUE(host.stack.shaders.empty());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "Missing asset: assets/data/no-such-effect.frag");
    auto f = frame();
    expectQuadrants(*f, {TL, TR, BL, BR}, "missing");
}

TEST_F(ShaderTest, ProgramFailures) {
    {
        runtime::TraceCapture capture;
        Shader firstFails({{std::string("not glsl"), true}, {std::string(PostProcess::vertexShader), false}}, "first");
        ASSERT_EQ(capture.lines().size(), 1u);  // that shader's log; no link attempted
        EXPECT_TRUE(capture.lines()[0].text.starts_with(
            "Screen shader \"first\" is left out: its fragment stage does not compile: "));
        EXPECT_FALSE(firstFails.linked());
        EXPECT_EQ(firstFails.uniform("uImage0"), -1);
    }
    {
        // Compiles, but the fragment stage reads a varying the vertex stage never writes.
        runtime::TraceCapture capture;
        Shader unlinked({{std::string(PostProcess::vertexShader), false},
                         {std::string("varying vec3 vMissing; void main() { gl_FragColor = vec4(vMissing, 1.0); }"), true}},
                        "second");
        ASSERT_FALSE(unlinked.linked());
        ASSERT_EQ(capture.lines().size(), 1u);  // the program's log
        EXPECT_TRUE(capture.lines()[0].text.starts_with("Screen shader \"second\" is left out: it does not link: "))
            << capture.lines()[0].text;
    }
}

TEST_F(ShaderTest, InstallRules) {
    InvertShader a;
    GrayscaleShader b;
    runtime::TraceCapture capture;
    a.enable();
    a.enable();  // the same pass again: cleared first, one remains
    EXPECT_EQ(host.stack.shaders.size(), 1u);
    EXPECT_EQ(host.stack.shaderLayer->numChildren(), 1);
    EXPECT_TRUE(capture.contains("Enabling a shader over an existing shader. Clearing existing shader first."));
    b.enable();  // an independent effect replaces the first
    ASSERT_EQ(host.stack.shaders.size(), 1u);
    EXPECT_EQ(host.stack.shaders[0], b.model);
    a.disable();  // never installed now, still clears everything
    EXPECT_TRUE(host.stack.shaders.empty());
    EXPECT_EQ(host.stack.shaderLayer->numChildren(), 0);
    auto f = frame();
    expectQuadrants(*f, {TL, TR, BL, BR}, "cleared");
}

TEST_F(ShaderTest, PropertiesAndTweens) {
    TintShader tint(0xFF8000, 0.5);
    const auto* red = tint.model->findUniform("red");
    ASSERT_NE(red, nullptr);
    EXPECT_DOUBLE_EQ(red->value, 1.0);
    EXPECT_DOUBLE_EQ(tint.model->findUniform("green")->value, 128 / 255.0);
    EXPECT_DOUBLE_EQ(tint.model->findUniform("blue")->value, 0.0);

    // A name the program does not use is ignored, and so is a tween of it.
    tint.setProperty("nothing", 3);
    tint.tweenProperty("nothing", 5);
    EXPECT_EQ(tint.model->findUniform("nothing"), nullptr);
    EXPECT_EQ(platform::Actuate::activeCount(), 0);

    tint.tweenProperty("amount", 1.0, 2.0);
    clock.set(1000);
    platform::Actuate::tick();
    EXPECT_DOUBLE_EQ(tint.model->findUniform("amount")->value, 0.75);
    tint.enable();
    auto f = frame();
    // Red quadrant three quarters of the way to orange.
    EXPECT_TRUE(near(f->getPixel32(W / 4, H / 4), 0xFFFF6000, 4));

    HueShader hue(180);
    EXPECT_DOUBLE_EQ(hue.model->findUniform("hue")->value, M_PI);
    hue.setHue(M_PI, false);
    EXPECT_DOUBLE_EQ(hue.model->findUniform("hue")->value, M_PI);

    // Only the exact text "contrast" names contrast.
    auto csb = CSBShader::create("Contrast", 0.5);
    EXPECT_DOUBLE_EQ(csb->model->findUniform("brightness")->value, 0.5);
    EXPECT_DOUBLE_EQ(csb->model->findUniform("contrast")->value, 1.0);
    EXPECT_DOUBLE_EQ(CSBShader::create("saturation", 0.2)->model->findUniform("saturation")->value, 0.2);

    GrainShader grain;
    EXPECT_DOUBLE_EQ(grain.model->findUniform("colored")->value, 0.0);
    grain.enableColor();
    EXPECT_DOUBLE_EQ(grain.model->findUniform("colored")->value, 1.0);
}

TEST_F(ShaderTest, TimeFollowsTheTimeScale) {
    GrayscaleShader grey;
    grey.enable();
    frame();
    EXPECT_DOUBLE_EQ(grey.model->time, 16);
    grey.setTimeScale(0);
    frame();
    EXPECT_DOUBLE_EQ(grey.model->time, 16);
    grey.setTimeScale(2);
    frame();
    EXPECT_DOUBLE_EQ(grey.model->time, 48);
}

// Effects made again and again (each menu visit) give their GL objects back.
TEST_F(ShaderTest, DroppedEffectsReleaseTheirGLObjects) {
    unsigned framebuffer = 0, texture = 0, program = 0, buffer = 0;
    {
        SepiaShader sepia;
        sepia.enable();
        frame();
        framebuffer = sepia.model->framebuffer;
        texture = sepia.model->texture;
        program = sepia.model->shader->program;
        buffer = sepia.model->buffer;
        EXPECT_TRUE(glIsFramebuffer(framebuffer));
        host.stack.clearShaders();
    }
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(glIsBuffer(buffer));
    // The bloom's second target goes too.
    {
        BloomShader bloom;
        bloom.enable();
        frame();
        texture = static_cast<BloomPass&>(*bloom.model).rowTexture();
        EXPECT_TRUE(glIsTexture(texture));
        host.stack.clearShaders();
    }
    EXPECT_FALSE(glIsTexture(texture));
}

// What is drawn after the shader layer (the HUD moved above it) reaches the window
// unaffected; and drawing the root into a bitmap (a crossfade's capture) leaves the
// passes out while everything after them still lands in the bitmap.
TEST_F(ShaderTest, LayersAboveThePassesAndCapturesIntoBitmaps) {
    auto hud = std::make_shared<platform::Sprite>();
    hud->graphics.beginFill(0xFFFFFF00);
    hud->graphics.drawRect(0, 0, 8, 8);
    hud->graphics.endFill();
    host.rootSprite->addChild(hud);
    InvertShader invert;
    invert.enable();
    auto f = frame();
    EXPECT_TRUE(near(f->getPixel32(2, 2), 0xFFFFFF00));      // HUD as drawn
    EXPECT_TRUE(near(f->getPixel32(W / 4, H / 4), 0xFF00FFFF));  // scene inverted

    platform::BitmapData copy(W, H);
    copy.draw(*host.rootSprite);
    EXPECT_TRUE(near(copy.getPixel32(2, 2), 0xFFFFFF00));
    EXPECT_TRUE(near(copy.getPixel32(W / 4, H / 4), TL));
    EXPECT_TRUE(near(copy.getPixel32(3 * W / 4, 3 * H / 4), BR));
}

}  // namespace
}  // namespace tessark::graphics::shaders
