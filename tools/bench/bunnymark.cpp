// N sprites of one 32 × 32 image with transparent corners, smoothing on, normal
// blending, bouncing with gravity in a 1280 × 800 window with vsync off. A frame
// is events + motion + draw + buffer swap. Run under a display (xvfb-run).
//
//   bench_bunnymark [--bunny] [N ...]     30 warm-up + 300 timed frames for each N
//                                         (default 1000 5000 10000 20000 50000), then
//                                         the largest N at 60 fps by bisection
//   bench_bunnymark --no-fit N ...        the listed N only
//   bench_bunnymark --save-image FILE     writes the sprite image (PNG) and exits
//   bench_bunnymark --save-picture FILE   writes the frame at N = 100 (PNG)
//   bench_bunnymark --check-picture FILE  compares the frame at N = 100 with FILE,
//                                         pixel for pixel; exit status 1 if any differs
//
// --bunny (anywhere among the arguments) takes a bunny-shaped sprite instead of the rounded
// square: body and ears, its opaque middle small, most of each quad blended or empty.
//
// Output, one line a run:
//   bunnymark n=10000 ms_per_frame=... draw_calls=1 depth_covers=... hidden_quads=... faults_per_frame=...
//             cpu_main_ms=... cpu_ms=...
// (depth_covers: batches drawn after their opaque middles went into depth; hidden_quads:
// sprites left out of the last frame, hidden whole under the middles of later ones; cpu_main_ms,
// cpu_ms: CPU time a frame of the main thread and of the whole process, the driver's threads
// included: steadier than the frame time on a busy machine)
//   bunnymark fit60 n=...
// Motion and the random numbers are the same as in the peer's main.lua that
// tools/bench/peer-bunnymark.sh writes, so both draw the same scene.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Window.h"

namespace {

using namespace platform;

constexpr int kWidth = 1280, kHeight = 800, kSide = 32;
constexpr int kWarmUpFrames = 30, kTimedFrames = 300;
constexpr double kGravity = 0.5;
constexpr double kSixtyFpsMs = 1000.0 / 60.0;

// Park–Miller: exact in doubles, so the Lua side draws the same numbers.
struct Random {
    uint64_t seed = 12345;
    double next() {
        seed = seed * 16807 % 2147483647;
        return double(seed) / 2147483647.0;
    }
};

// Coverage of a pixel centre by an ellipse, the rim a pixel wide (anti-aliased).
double ellipseCoverage(double px, double py, double cx, double cy, double rx, double ry) {
    double dx = (px - cx) / rx, dy = (py - cy) / ry;
    double distance = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);  // about in pixels
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

// The sprite, the same colours in both shapes; coverage gives the alpha.
// square: a rounded square, opaque inside, corners transparent.
// bunny: an elliptic body and two ears, transparent elsewhere; its opaque middle is small.
std::shared_ptr<BitmapData> bunnyImage(bool bunny) {
    auto image = std::make_shared<BitmapData>(kSide, kSide, true, 0);
    const double radius = 10;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            double px = x + 0.5, py = y + 0.5, coverage = 0;
            if (bunny) {
                coverage = std::max({ellipseCoverage(px, py, 16, 22.5, 10.5, 8.5),
                                     ellipseCoverage(px, py, 11, 9, 3, 8.5), ellipseCoverage(px, py, 21, 9, 3, 8.5)});
            } else {
                double cx = std::clamp(px, radius, kSide - radius), cy = std::clamp(py, radius, kSide - radius);
                coverage = std::clamp(radius + 0.5 - std::hypot(px - cx, py - cy), 0.0, 1.0);
            }
            uint32_t a = uint32_t(std::lround(coverage * 255));
            uint32_t r = 120 + 4 * x, g = 220 - 3 * y, b = 255 - 2 * x;
            image->setPixel32(x, y, (a << 24) | (r << 16) | (g << 8) | b);
        }
    return image;
}

struct Bunny {
    std::shared_ptr<Bitmap> bitmap;
    double x, y, vx, vy;
};

class Scene {
public:
    Scene(Window& window, bool bunny) : window_(window), image_(bunnyImage(bunny)) {}

    void populate(int n) {
        window_.stage().removeChildren();
        bunnies_.clear();
        random_ = Random();
        for (int i = 0; i < n; ++i) {
            Bunny b;
            b.bitmap = std::make_shared<Bitmap>(image_, PixelSnapping::AUTO, true);
            b.x = random_.next() * kMaxX;
            b.y = random_.next() * kMaxY;
            b.vx = random_.next() * 10;
            b.vy = random_.next() * 10 - 5;
            window_.stage().addChild(b.bitmap);
            bunnies_.push_back(b);
        }
    }

    void move() {
        for (Bunny& b : bunnies_) {
            b.x += b.vx;
            b.y += b.vy;
            b.vy += kGravity;
            if (b.x > kMaxX) {
                b.vx = -b.vx;
                b.x = kMaxX;
            } else if (b.x < 0) {
                b.vx = -b.vx;
                b.x = 0;
            }
            if (b.y > kMaxY) {
                b.vy *= -0.85;
                b.y = kMaxY;
                if (random_.next() > 0.5) b.vy -= random_.next() * 6;
            } else if (b.y < 0) {
                b.vy = 0;
                b.y = 0;
            }
            b.bitmap->x = b.x;
            b.bitmap->y = b.y;
        }
    }

    // One frame as the game has it: motion, then events, drawing and buffer swap.
    void frame() {
        move();
        window_.frame();
    }
    // Motion and drawing, without the swap (the frame stays readable).
    void draw() {
        move();
        window_.renderer().renderFrame(window_.stage(), window_.stage().stageWidth, window_.stage().stageHeight);
    }

private:
    static constexpr double kMaxX = kWidth - kSide, kMaxY = kHeight - kSide;
    Window& window_;
    std::shared_ptr<BitmapData> image_;
    std::vector<Bunny> bunnies_;
    Random random_;
};

long pageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// CPU time (user + system) in milliseconds of this thread (RUSAGE_THREAD) or the process.
double cpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec)) / 1e3;
}

// Milliseconds per frame at n sprites; prints the result line.
double measure(Scene& scene, Window& window, int n) {
    scene.populate(n);
    for (int i = 0; i < kWarmUpFrames; ++i) scene.frame();
    long faults = pageFaults();
    const double mainCpu = cpuMs(RUSAGE_THREAD), allCpu = cpuMs(RUSAGE_SELF);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedFrames; ++i) scene.frame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kTimedFrames;
    double faultsPerFrame = double(pageFaults() - faults) / kTimedFrames;
    double mainCpuPerFrame = (cpuMs(RUSAGE_THREAD) - mainCpu) / kTimedFrames;
    double allCpuPerFrame = (cpuMs(RUSAGE_SELF) - allCpu) / kTimedFrames;
    const RenderStats& stats = window.renderer().lastFrame();
    std::printf("bunnymark n=%d ms_per_frame=%.3f draw_calls=%d depth_covers=%d hidden_quads=%d "
                "faults_per_frame=%.1f cpu_main_ms=%.3f cpu_ms=%.3f\n",
                n, ms, stats.drawCalls, stats.depthCovers, stats.hiddenQuads, faultsPerFrame,
                mainCpuPerFrame, allCpuPerFrame);
    std::fflush(stdout);
    return ms;
}

// The largest N that holds 60 fps, between a count that held it and one that did not.
int fitSixtyFps(Scene& scene, Window& window, int held, int missed) {
    while (missed - held > std::max(100, held / 100)) {
        int mid = (held + missed) / 2;
        if (measure(scene, window, mid) <= kSixtyFpsMs)
            held = mid;
        else
            missed = mid;
    }
    std::printf("bunnymark fit60 n=%d\n", held);
    return held;
}

// The frame after the warm-up at N = 100, read back before the swap.
std::shared_ptr<BitmapData> picture(Scene& scene, Window& window) {
    scene.populate(100);
    for (int i = 1; i < kWarmUpFrames; ++i) scene.frame();
    scene.draw();
    return window.screenshot();
}

int comparePicture(const std::shared_ptr<BitmapData>& frame, const std::string& path) {
    auto reference = BitmapData::load(path);
    if (!reference) {
        std::fprintf(stderr, "bunnymark: cannot read %s\n", path.c_str());
        return 1;
    }
    if (reference->width() != frame->width() || reference->height() != frame->height()) {
        std::fprintf(stderr, "bunnymark: picture is %d x %d, reference %d x %d\n", frame->width(), frame->height(),
                     reference->width(), reference->height());
        return 1;
    }
    long differ = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x)
            if (frame->getPixel32(x, y) != reference->getPixel32(x, y)) ++differ;
    std::printf("bunnymark picture n=100 differing_pixels=%ld\n", differ);
    return differ ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    bool fit = true;
    bool bunny = false;
    std::string saveImage, savePicture, checkPicture;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--no-fit") fit = false;
        else if (arg == "--bunny") bunny = true;
        else if (arg == "--save-image" && i + 1 < argc) saveImage = argv[++i];
        else if (arg == "--save-picture" && i + 1 < argc) savePicture = argv[++i];
        else if (arg == "--check-picture" && i + 1 < argc) checkPicture = argv[++i];
        else if (int n = std::atoi(arg.c_str()); n > 0) counts.push_back(n);
        else {
            std::fprintf(stderr, "bunnymark: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (!saveImage.empty()) return bunnyImage(bunny)->savePNG(saveImage) ? 0 : 1;

    WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.flags = Window::HARDWARE | Window::ALLOW_SHADERS;  // no vsync
    config.title = "bunnymark";
    Window window(config);
    Scene scene(window, bunny);

    if (!savePicture.empty()) return picture(scene, window)->savePNG(savePicture) ? 0 : 1;
    if (!checkPicture.empty()) return comparePicture(picture(scene, window), checkPicture);

    if (counts.empty()) counts = {1000, 5000, 10000, 20000, 50000};
    int held = 0, missed = 0;
    for (int n : counts) {
        double ms = measure(scene, window, n);
        if (ms <= kSixtyFpsMs && n > held) held = n;
        if (ms > kSixtyFpsMs && (missed == 0 || n < missed)) missed = n;
    }
    if (fit && missed > held) fitSixtyFps(scene, window, held, missed);
    return 0;
}
