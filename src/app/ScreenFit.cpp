/*
 * Maps the logical game screen onto the window or physical screen. fitScreen picks a target size
 * (the screen resolution in full screen, otherwise the window), spots wide aspect ratios and a few
 * exact device sizes, and chooses an asset scale SCALE with its image folder. It then applies one
 * placement algorithm to the root's scale and position and sets its scroll rectangle. The
 * settings' stage size is multiplied by SCALE while the algorithms run and restored by finish, so
 * on return it holds the logical size, which the -1 and fit3 branches recompute from the screen.
 * Each choice is traced.
 */
#include "app/ScreenFit.h"

#include <algorithm>
#include <cstdio>

#include "runtime/Trace.h"

namespace tessark {

namespace {
// %.10g prints whole numbers without decimals, e.g. 2 gives "2" and 1.5 gives "1.5".
std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}
std::string num(int v) { return std::to_string(v); }
}  // namespace

void fitScreen(bool fullScreen, const ScreenFacts& f, ScreenSettings& s, RootPlacement& root, EngineScreen& e) {
    // Three cases: full screen fits to the screen resolution; a window whose width differs from
    // the configured width is fitted to the window as if it were a screen; otherwise the run is
    // native and only the scroll rectangle is set.
    int screenW = f.stageWidth, screenH = f.stageHeight;
    bool native = false;
    if (fullScreen) {
        screenW = int(f.resolutionX);
        screenH = int(f.resolutionY);
    } else if (f.stageWidth != s.stageWidth) {
        fullScreen = true;  // a resized window is fitted like a screen
    } else {
        native = true;
    }
    runtime::trace("Stage Width: " + num(f.stageWidth));
    runtime::trace("Stage Height: " + num(f.stageHeight));
    runtime::trace("Screen Width: " + num(screenW));
    runtime::trace("Screen Height: " + num(screenH));
    runtime::trace("Screen DPI: " + num(f.dpi));

    bool widescreen = false;
    double theoretical = 0;
    if (!native) {
        int larger = std::max(screenW, screenH), smaller = std::min(screenW, screenH);
        // smaller > 0 avoids dividing by zero; e.g. 1920x1080 gives 1.78 > 1.5, so the screen
        // counts as wide and the two scale-to-fit modes swap, while fit3 and the others are left
        // as they are.
        if (smaller > 0 && double(larger) / smaller > 1.5) {
            widescreen = true;
            if (s.scaleToFit1) {
                s.scaleToFit1 = false;
                s.scaleToFit2 = true;
            } else if (s.scaleToFit2) {
                s.scaleToFit2 = false;
                s.scaleToFit1 = true;
            }
            runtime::trace("Widescreen (Aspect Ratio > 1.5)");
        }
        // side compares the sorted pair, so orientation does not matter; at most one flag is set
        // per call, and flags already true in e are not cleared.
        auto side = [&](int a, int b) { return smaller == a && larger == b; };
        if (side(320, 480) || side(640, 960)) e.isStandardIOS = true;
        else if (side(640, 1136)) e.isExtendedIOS = true;
        else if (side(750, 1334)) e.isIPhone6 = true;
        else if (side(1242, 2208)) e.isIPhone6Plus = true;
        else if (side(768, 1024) || side(1536, 2048)) e.isTabletIOS = true;

        // A and B are the configured stage as (side compared with the larger, side compared with
        // the smaller); a portrait game swaps them, and an unset (-1) size falls back to 480 by
        // 320.
        double A = s.stageWidth, B = s.stageHeight;
        if (!s.landscape) std::swap(A, B);
        if (s.stageWidth == -1 || s.stageHeight == -1) {
            A = 480;
            B = 320;
        }
        auto fits = [&](double k) { return k * A <= larger && k * B <= smaller; };
        // Largest candidate that fits both sides, e.g. a 1024x640 stage on 2560x1600: 4*1024 >
        // 2560, but 2048 <= 2560 and 1280 <= 1600, so the result is 2.
        theoretical = fits(4) ? 4 : fits(2) ? 2 : fits(1.5) ? 1.5 : 1;
        e.SCALE = 1;
        e.IMG_BASE = "1x";
        // The same candidates capped by maxScale; with maxScale 1 none qualify and SCALE stays 1
        // with "1x".
        const std::pair<double, const char*> choices[] = {{4, "4x"}, {2, "2x"}, {1.5, "1.5x"}};
        for (auto& [k, base] : choices)
            if (fits(k) && k <= s.maxScale) {
                e.SCALE = k;
                e.IMG_BASE = base;
                break;
            }
        runtime::trace("Theoretical Scale: " + num(theoretical));
    }
    // Only the native case arrives here with fullScreen false (a resized window was switched to
    // true), so a native run always uses gameScale and gameImageBase.
    if (!fullScreen) {
        e.SCALE = s.gameScale;
        e.IMG_BASE = s.gameImageBase;
    }
    runtime::trace("Max Scale: " + num(s.maxScale));
    runtime::trace("Engine Scale: " + e.IMG_BASE);

    // A0 and B0 keep the logical size; the settings are scaled to asset pixels for the algorithms
    // below, and finish writes A0 and B0 back, which some branches change first.
    int A0 = s.stageWidth, B0 = s.stageHeight;
    s.stageWidth = int(A0 * e.SCALE);
    s.stageHeight = int(B0 * e.SCALE);

    auto finish = [&] {
        // The scroll rectangle takes the scaled size before finish restores the logical one.
        root.scrollRect = platform::Rectangle(0, 0, s.stageWidth, s.stageHeight);
        s.stageWidth = A0;
        s.stageHeight = B0;
        runtime::trace("Scale X: " + num(root.scaleX));
        runtime::trace("Scale Y: " + num(root.scaleY));
    };
    if (native) return finish();

    bool stretched = false;
    if (s.stretchToFit) {
        // Each axis is scaled on its own and multiplied into the current scale, e.g. 1024x640 at
        // SCALE 1 on 1920x1080 gives 1.875 by 1.6875, with no centring.
        root.scaleX = root.scaleX * screenW / s.stageWidth;
        root.scaleY = root.scaleY * screenH / s.stageHeight;
        runtime::trace("Algorithm: Stretch to Fit");
        stretched = true;
    }
    // An unset size makes the logical stage the screen: e.g. 1920x1080 gives theoretical 2; with
    // maxScale 1 the root is scaled by 2, the screen becomes 960x540, and at SCALE 1 the logical
    // size is 960 by 540. This runs before the stretched return.
    if (A0 == -1 || B0 == -1) {
        if (theoretical > s.maxScale) {
            root.scaleX = root.scaleY = theoretical;
            screenW = int(screenW / theoretical);
            screenH = int(screenH / theoretical);
        }
        s.stageWidth = screenW;
        s.stageHeight = screenH;
        A0 = int(screenW / e.SCALE);
        B0 = int(screenH / e.SCALE);
        runtime::trace("Algorithm: Full Screen");
        return finish();
    }
    // Stretching a concrete size ends here, without centring.
    if (stretched) return finish();

    int resX = int(f.resolutionX), resY = int(f.resolutionY);
    // The resolution is put in landscape order for a landscape game; together with the stage's
    // content shape it only picks the wording of the traced algorithm.
    if (resX < resY && s.landscape) std::swap(resX, resY);
    bool stageLandscape = f.contentHeight < f.contentWidth;
    runtime::trace(num(resX));
    runtime::trace(num(resY));
    runtime::trace(stageLandscape ? "true" : "false");
    bool mismatch = widescreen || (stageLandscape && resX < resY) || (!stageLandscape && resX > resY);
    double sw = s.stageWidth, sh = s.stageHeight;

    // Uniform scale: a landscape game matches the screen width on top of the current scaleX, a
    // portrait game sets the height ratio directly.
    if (s.scaleToFit1) {
        if (s.landscape) {
            root.scaleX = root.scaleX * screenW / sw;
            root.scaleY = root.scaleX;
        } else {
            root.scaleY = screenH / sh;
            root.scaleX = root.scaleY;
        }
        runtime::trace(mismatch ? "Algorithm: Scale to Fit (Fill)" : "Algorithm: Scale to Fit (Letterbox)");
    } else if (s.scaleToFit2) {
        // The reverse of fit1: a landscape game matches height, a portrait game matches width on
        // top of the current scaleX.
        if (s.landscape) {
            root.scaleY = screenH / sh;
            root.scaleX = root.scaleY;
        } else {
            root.scaleX = root.scaleX * screenW / sw;
            root.scaleY = root.scaleX;
        }
        runtime::trace(mismatch ? "Algorithm: Scale to Fit (Letterbox)" : "Algorithm: Scale to Fit (Fill)");
    } else if (s.scaleToFit3) {
        if (s.landscape) {
            // Starts from the height ratio and falls back to the width ratio when the content
            // times SCALE and that ratio would be wider than the resolution.
            root.scaleY = screenH / sh;
            if (resX < f.contentWidth * e.SCALE * root.scaleY) root.scaleY = screenW / sw;
            root.scaleX = root.scaleY;
        } else {
            root.scaleX = screenW / sw;
            if (resY < f.contentHeight * e.SCALE * root.scaleX) root.scaleX = screenH / sh;
            root.scaleY = root.scaleX;
        }
        runtime::trace("Algorithm: Scale to Fit (Full Screen)");
        // Fit3 then widens the logical size to cover the screen, e.g. 1920x1080 at ratio 1.6875
        // and SCALE 1 gives 1137 by 640, and returns without centring.
        s.stageWidth = screenW;
        s.stageHeight = screenH;
        A0 = int(screenW / (root.scaleY * e.SCALE));
        B0 = int(screenH / (root.scaleX * e.SCALE));
        return finish();
    } else if (s.maxScale < 4) {
        if (s.landscape) {
            // Integer scaling truncates the ratio, e.g. 1920/1024 gives 1; a screen smaller than
            // the stage gives 0.
            root.scaleX = root.scaleX * int(screenW / sw);
            root.scaleY = root.scaleX;
        } else {
            root.scaleY = int(screenH / sh);
            root.scaleX = root.scaleY;
        }
        runtime::trace("Algorithm: No Scaling (Integer Scaling)");
    } else {
        // maxScale of 4 or more keeps scale 1 unless the stage is wider or taller than the screen,
        // in which case it shrinks uniformly to fit.
        if (sw > screenW) {
            root.scaleX = root.scaleX * screenW / sw;
            root.scaleY = root.scaleX;
        }
        if (screenH < sh * root.scaleY) {
            root.scaleY = screenH / sh;
            root.scaleX = root.scaleY;
        }
        runtime::trace("Algorithm: No Scaling (Integer Scaling)");
    }
    // Centres the scaled stage in the leftover space, e.g. 1920 - 1.6875*1024 = 192, so x moves by
    // 96.
    root.x = root.x + (screenW - root.scaleX * sw) * 0.5;
    root.y = root.y + (screenH - root.scaleY * sh) * 0.5;
    finish();
}

}  // namespace tessark
