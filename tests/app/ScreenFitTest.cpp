/*
 * Table-driven tests of fitScreen, which takes window, screen and content facts plus screen
 * settings and fills a RootPlacement (scale, offset, scroll rectangle) and an EngineScreen (engine
 * scale, image base, device flags), tracing the facts and the chosen algorithm. Each FitCase names
 * the expected outputs, and the parameterized test checks them along with the restored logical
 * size. Further tests pin the exact trace sequence, the one-flag-per-device rule, the size taken
 * from the screen and the widescreen switch swap.
 */
#include <gtest/gtest.h>

#include "app/ScreenFit.h"
#include "runtime/Trace.h"

namespace tessark {
namespace {

struct FitCase {
    const char* name;
    bool fullScreen;
    int windowW, windowH;  // stage size in window pixels
    int resX, resY;
    double contentW, contentH;
    ScreenSettings settings;
    // expected
    double scale;
    const char* imgBase;
    double scaleX, scaleY, x, y;
    double scrollW, scrollH;
    const char* algorithm;  // a traced line, or "" for none
    bool widescreen;
};

// game gives default settings; with applies one edit to a default copy.
ScreenSettings game() { return ScreenSettings(); }
ScreenSettings with(void (*edit)(ScreenSettings&)) {
    ScreenSettings s;
    edit(s);
    return s;
}

// Worked values: stretching 1920x1080 gives 1920/1024 = 1.875 and 1080/640 = 1.6875. 2560x1600
// with maxScale 4 picks engine scale 2 and root scale 2560/2048 = 1.25 over a 2048x1280 scroll
// rectangle. Letterbox on 1920x1080 uses 1080/640 = 1.6875 and centres x at (1920 - 1728)/2 = 96;
// on 1024x768 it gives y = (768 - 640)/2 = 64. 960/640 is exactly 1.5, so it is not widescreen.
const FitCase kCases[] = {
    {"full screen 1920x1080 stretches", true, 1024, 640, 1920, 1080, 1024, 640, game(),
     1, "1x", 1.875, 1.6875, 0, 0, 1024, 640, "Algorithm: Stretch to Fit", true},
    {"2560x1600 with maxScale 4 picks 2x", true, 1024, 640, 2560, 1600, 1024, 640,
     with([](ScreenSettings& s) { s.maxScale = 4; }), 2, "2x", 1.25, 1.25, 0, 0, 2048, 1280,
     "Algorithm: Stretch to Fit", true},
    {"960x640 is not widescreen", true, 1024, 640, 960, 640, 1024, 640, game(), 1, "1x", 960.0 / 1024, 1, 0, 0,
     1024, 640, "Algorithm: Stretch to Fit", false},
    {"native window uses the game scale", false, 1024, 640, 1920, 1080, 1024, 640,
     with([](ScreenSettings& s) { s.gameScale = 2; s.gameImageBase = "2x"; }), 2, "2x", 1, 1, 0, 0, 2048, 1280, "",
     false},
    {"resized window is fitted like a screen", false, 1280, 800, 1920, 1080, 1024, 640, game(), 1, "1x", 1.25, 1.25,
     0, 0, 1024, 640, "Algorithm: Stretch to Fit", true},
    {"integer scaling centres", true, 1024, 640, 2100, 1400, 1024, 640,
     with([](ScreenSettings& s) { s.stretchToFit = false; }), 1, "1x", 2, 2, 26, 60, 1024, 640,
     "Algorithm: No Scaling (Integer Scaling)", false},
    {"no scaling at maxScale 4 shrinks to fit", true, 1024, 640, 800, 600, 1024, 640,
     with([](ScreenSettings& s) { s.stretchToFit = false; s.maxScale = 4; }), 1, "1x", 800.0 / 1024, 800.0 / 1024,
     0, (600 - 640 * 800.0 / 1024) * 0.5, 1024, 640, "Algorithm: No Scaling (Integer Scaling)", false},
    {"fit1 on a wide screen turns into fit2 (letterbox)", true, 1024, 640, 1920, 1080, 1024, 640,
     with([](ScreenSettings& s) { s.stretchToFit = false; s.scaleToFit1 = true; }), 1, "1x", 1.6875, 1.6875,
     (1920 - 1.6875 * 1024) * 0.5, 0, 1024, 640, "Algorithm: Scale to Fit (Letterbox)", true},
    {"fit1 letterbox on a 4:3 screen", true, 1024, 640, 1024, 768, 1024, 640,
     with([](ScreenSettings& s) { s.stretchToFit = false; s.scaleToFit1 = true; }), 1, "1x", 1, 1, 0, 64, 1024, 640,
     "Algorithm: Scale to Fit (Letterbox)", false},
    {"fit3 falls back to the width when the height overflows", true, 1024, 640, 1024, 768, 1024, 640,
     with([](ScreenSettings& s) { s.stretchToFit = false; s.scaleToFit3 = true; }), 1, "1x", 1, 1, 0, 0, 1024,
     768, "Algorithm: Scale to Fit (Full Screen)", false},
    {"size from the screen", true, 1024, 640, 1920, 1080, 0, 0,
     with([](ScreenSettings& s) { s.stretchToFit = false; s.stageWidth = -1; s.stageHeight = -1; }),
     1, "1x", 2, 2, 0, 0, 960, 540, "Algorithm: Full Screen", true},
};

class ScreenFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitTable, FitsTheRoot) {
    const FitCase& c = GetParam();
    ScreenSettings s = c.settings;
    ScreenSettings before = s;
    // The arguments are window size, screen resolution, a DPI of 96, then content size.
    ScreenFacts f{c.windowW, c.windowH, double(c.resX), double(c.resY), 96, c.contentW, c.contentH};
    RootPlacement root;
    EngineScreen e;
    runtime::TraceCapture traces;
    // fitScreen may rewrite the settings, so the copy in before keeps the originals.
    fitScreen(c.fullScreen, f, s, root, e);
    EXPECT_DOUBLE_EQ(e.SCALE, c.scale);
    EXPECT_EQ(e.IMG_BASE, c.imgBase);
    EXPECT_DOUBLE_EQ(root.scaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(root.scaleY, c.scaleY);
    // Integer scaling of 2100x1400 at 2 centres the 2048x1280 image at x = (2100 - 2048)/2 = 26
    // and y = (1400 - 1280)/2 = 60.
    EXPECT_DOUBLE_EQ(root.x, c.x);
    EXPECT_DOUBLE_EQ(root.y, c.y);
    EXPECT_EQ(root.scrollRect, platform::Rectangle(0, 0, c.scrollW, c.scrollH));
    EXPECT_EQ(traces.contains("Widescreen (Aspect Ratio > 1.5)"), c.widescreen);
    if (*c.algorithm)
        EXPECT_TRUE(traces.contains(c.algorithm));
    else
        EXPECT_FALSE(traces.contains("Algorithm:"));
    // Only fit3 and a size taken from the screen change the logical size.
    if (before.stageWidth != -1 && !before.scaleToFit3) {
        EXPECT_EQ(s.stageWidth, before.stageWidth) << "the logical size is restored";
        EXPECT_EQ(s.stageHeight, before.stageHeight);
    }
}

// Parameter names may hold only letters, digits and underscores, so every other character becomes
// '_'.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenFitTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(ScreenFit, TracesTheFactsAndTheResult) {
    ScreenSettings s;
    RootPlacement root;
    EngineScreen e;
    runtime::TraceCapture traces;
    // The trace must match this sequence exactly, in order and with nothing extra.
    fitScreen(true, {1024, 640, 1920, 1080, 96, 1024, 640}, s, root, e);
    auto t = traces.texts();
    std::vector<std::string> expected = {"Stage Width: 1024",   "Stage Height: 640", "Screen Width: 1920",
                                         "Screen Height: 1080", "Screen DPI: 96",    "Widescreen (Aspect Ratio > 1.5)",
                                         "Theoretical Scale: 1.5", "Max Scale: 1",   "Engine Scale: 1x",
                                         "Algorithm: Stretch to Fit", "Scale X: 1.875", "Scale Y: 1.6875"};
    EXPECT_EQ(t, expected);
}

// The sizes mix a portrait one (640x960) with landscape ones, and each must set exactly one of the
// five device flags.
TEST(ScreenFit, DeviceFlagsCompareTheSmallerSideFirst) {
    struct {
        int w, h;
        bool EngineScreen::*flag;
    } cases[] = {{640, 960, &EngineScreen::isStandardIOS},
                 {1136, 640, &EngineScreen::isExtendedIOS},
                 {1334, 750, &EngineScreen::isIPhone6},
                 {2048, 1536, &EngineScreen::isTabletIOS}};
    for (auto& c : cases) {
        ScreenSettings s;
        RootPlacement root;
        EngineScreen e;
        runtime::TraceCapture quiet;
        fitScreen(true, {1024, 640, double(c.w), double(c.h), 96, 1024, 640}, s, root, e);
        EXPECT_TRUE(e.*(c.flag)) << c.w << "x" << c.h;
        // The bool flags add up as 0 or 1 each.
        int set = e.isStandardIOS + e.isExtendedIOS + e.isIPhone6 + e.isIPhone6Plus + e.isTabletIOS;
        EXPECT_EQ(set, 1);
    }
}

TEST(ScreenFit, SizeFromTheScreenBecomesTheLogicalSize) {
    ScreenSettings s;
    s.stretchToFit = false;
    s.stageWidth = s.stageHeight = -1;
    RootPlacement root;
    EngineScreen e;
    runtime::TraceCapture quiet;
    // With no content size and a stage size of -1, the logical size becomes 960x540, as in the
    // table's "size from the screen" case.
    fitScreen(true, {1024, 640, 1920, 1080, 96, 0, 0}, s, root, e);
    EXPECT_EQ(s.stageWidth, 960);
    EXPECT_EQ(s.stageHeight, 540);
}

TEST(ScreenFit, WidescreenSwapsTheFirstTwoFittingSwitches) {
    ScreenSettings s;
    s.stretchToFit = false;
    s.scaleToFit2 = true;
    RootPlacement root;
    EngineScreen e;
    runtime::TraceCapture quiet;
    // On this widescreen, the second fitting switch is moved to the first.
    fitScreen(true, {1024, 640, 1920, 1080, 96, 1024, 640}, s, root, e);
    EXPECT_TRUE(s.scaleToFit1);
    EXPECT_FALSE(s.scaleToFit2);
}

}  // namespace
}  // namespace tessark
