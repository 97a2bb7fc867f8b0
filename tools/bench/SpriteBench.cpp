// N moving sprites drawn from one tile sheet, offscreen (run under xvfb-run).
// Reports frames per second and draw calls per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/GL.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"
#include "platform/Window.h"

namespace {

using namespace platform;

std::unique_ptr<Window> openWindow() {
    WindowConfig cfg;
    cfg.hidden = true;
    cfg.title = "bench";
    return std::make_unique<Window>(cfg);
}

void moveAll(std::vector<std::shared_ptr<DisplayObject>>& objs, int frame) {
    for (size_t i = 0; i < objs.size(); ++i) {
        objs[i]->x = double((i * 37 + frame * 3) % 1000);
        objs[i]->y = double((i * 53 + frame * 2) % 620);
    }
}

// Moves every sprite, then draws and finishes the frame; reports the rate and draw calls.
void drawFrames(benchmark::State& state, Window& w, std::vector<std::shared_ptr<DisplayObject>>& objs) {
    int frame = 0;
    for (auto _ : state) {
        moveAll(objs, ++frame);
        w.renderer().renderFrame(w.stage(), w.stage().stageWidth, w.stage().stageHeight);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(frame, benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = w.renderer().lastFrame().drawCalls;
    state.counters["sprites"] = double(state.range(0));
}

// Each sprite draws one tile of the shared sheet into its own graphics (how actors draw).
void BM_TileSprites(benchmark::State& state) {
    auto w = openWindow();
    auto sheetImage = std::make_shared<BitmapData>(64, 16, true, 0xFFFFFFFF);
    for (int i = 0; i < 4; ++i) sheetImage->fillRect({double(i * 16), 0, 16, 16}, 0xFF000000u | (0x3F << (i * 6)));
    Tilesheet sheet(sheetImage);
    for (int i = 0; i < 4; ++i) sheet.addTileRect({double(i * 16), 0, 16, 16}, Point(8, 8));
    std::vector<std::shared_ptr<DisplayObject>> objs;
    for (int i = 0; i < state.range(0); ++i) {
        auto s = std::make_shared<Sprite>();
        sheet.drawTiles(s->graphics, std::vector<double>{0, 0, double(i % 4), 0.3 * (i % 7)}, false,
                        Tilesheet::TILE_ROTATION);
        w->stage().addChild(s);
        objs.push_back(s);
    }
    drawFrames(state, *w, objs);
}

// Each sprite is a Bitmap over the same image.
void BM_Bitmaps(benchmark::State& state) {
    auto w = openWindow();
    auto image = std::make_shared<BitmapData>(16, 16, true, 0xFF40C040);
    std::vector<std::shared_ptr<DisplayObject>> objs;
    for (int i = 0; i < state.range(0); ++i) {
        auto b = std::make_shared<Bitmap>(image);
        w->stage().addChild(b);
        objs.push_back(b);
    }
    drawFrames(state, *w, objs);
}

}  // namespace

BENCHMARK(BM_TileSprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bitmaps)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
