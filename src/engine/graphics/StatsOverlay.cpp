/*
 * Implements the stats panel: a dark rectangle holding a text label, fed by the stage's per-frame
 * event. Each frame records the gap since the previous one and counts frames. Once a refresh
 * period has passed, refresh turns the count into frames per second, reads memory and rewrites the
 * label. The listener is made once and is added or removed by watch and unwatch; the destructor
 * unwatches so the stage keeps no listener to a destroyed panel.
 */
#include "engine/graphics/StatsOverlay.h"

#include <cmath>
#include <cstdio>

#include "engine/graphics/fonts/Label.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "platform/System.h"
#include "runtime/Clock.h"

namespace tessark::graphics {

namespace {
constexpr int kPadding = 4;
constexpr double kFontScale = 2;
constexpr std::uint32_t kBackground = 0x000022;
constexpr std::int32_t kTextColor = 0x33FF66;
}  // namespace

double StatsOverlay::residentMegabytes() {
    const long long bytes = platform::System::residentBytes();
    // A negative reading becomes -1; otherwise the bytes are divided by 1,048,576.
    return bytes < 0 ? -1 : double(bytes) / (1024.0 * 1024.0);
}

StatsOverlay::StatsOverlay(MemoryReader memory) : memory_(std::move(memory)) {
    mouseEnabled = false;
    mouseChildren = false;
    graphics.beginFill(kBackground);  // opaque: readable over any scene
    graphics.drawRect(0, 0, kWidth, kHeight);
    graphics.endFill();
    label_ = std::make_shared<fonts::Label>();
    label_->set_multiLine(true);
    label_->set_wordWrap(false);
    label_->setWidth(kWidth - 2 * kPadding);
    label_->set_fontScale(kFontScale);
    label_->set_lineSpacing(2);
    label_->set_color(kTextColor);
    label_->x = kPadding;
    label_->y = kPadding;
    addChild(label_);
    memoryMb_ = memory_ ? memory_() : -1;
    // A negative time lays out the first text without computing a rate.
    refresh(-1);
    frameListener_ = platform::makeListener([this](platform::Event&) { frame(runtime::Clock::now()); });
}

StatsOverlay::~StatsOverlay() { unwatch(); }

void StatsOverlay::watch(platform::Stage& stage) {
    // Leaves any earlier stage first, so only one stage feeds the counts.
    unwatch();
    stage_ = &stage;
    stage.addEventListener(platform::Event::ENTER_FRAME, frameListener_);
}

void StatsOverlay::unwatch() {
    if (stage_) stage_->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    stage_ = nullptr;
}

const std::string& StatsOverlay::text() const { return label_->get_text(); }

void StatsOverlay::frame(std::int64_t now) {
    if (lastFrame_ >= 0) frameMs_ = double(now - lastFrame_);
    lastFrame_ = now;
    // The first frame only sets the start times; counting begins with the second.
    if (periodStart_ < 0) {
        periodStart_ = now;
        return;
    }
    ++framesInPeriod_;
    if (now - periodStart_ >= kRefreshMs) refresh(now);
}

// Only here, a few times a second, is memory read and the text laid out again.
void StatsOverlay::refresh(std::int64_t now) {
    if (now >= 0) {
        // Runs only after at least kRefreshMs, so the divisor is positive: 15 frames over 250 ms
        // give 60 per second.
        fps_ = framesInPeriod_ * 1000.0 / double(now - periodStart_);
        memoryMb_ = memory_ ? memory_() : -1;
        periodStart_ = now;
        framesInPeriod_ = 0;
    }
    char text[96];
    char memory[24] = "-";
    if (memoryMb_ >= 0) std::snprintf(memory, sizeof memory, "%.1f", memoryMb_);
    // The backslash-n pairs are turned into line breaks by the label's set_text.
    std::snprintf(text, sizeof text, "FPS: %d\\nMS: %d\\nMEM: %s", int(std::lround(fps_)), int(std::lround(frameMs_)),
                  memory);
    label_->set_text(text);
}

}  // namespace tessark::graphics
