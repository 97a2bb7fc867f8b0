#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Sprite.h"

namespace platform {
class Stage;
}

namespace tessark::graphics {

namespace fonts {
class Label;
}

// A small panel of frames per second, the latest frame's time in milliseconds and the
// process's resident memory in megabytes, in the engine's built-in font. It counts the
// frames of the stage it is added to, so it goes on counting while scenes switch, and it
// rewrites its text only a few times a second.
class StatsOverlay : public platform::Sprite {
public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 52;
    static constexpr std::int64_t kRefreshMs = 250;

    // Resident megabytes, or a negative number when they cannot be read.
    using MemoryReader = std::function<double()>;
    static double residentMegabytes();

    explicit StatsOverlay(MemoryReader memory = residentMegabytes);
    ~StatsOverlay() override;
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    // Counts the stage's frames from now on (one stage at a time).
    void watch(platform::Stage& stage);
    void unwatch();

    // One frame ended at `now` (clock milliseconds).
    void frame(std::int64_t now);

    double fps() const { return fps_; }
    double frameMs() const { return frameMs_; }
    double memoryMb() const { return memoryMb_; }
    const std::string& text() const;

private:
    void refresh(std::int64_t now);

    MemoryReader memory_;
    std::shared_ptr<fonts::Label> label_;
    platform::Stage* stage_ = nullptr;
    platform::EventListener frameListener_;
    std::int64_t lastFrame_ = -1;
    std::int64_t periodStart_ = -1;
    int framesInPeriod_ = 0;
    double fps_ = 0, frameMs_ = 0, memoryMb_ = 0;
};

}  // namespace tessark::graphics
