#pragma once
#include <memory>

#include "platform/SoundTransform.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace tessark {
class Engine;
}

namespace tessark::models {

class Sound;

// One of the engine's numbered sound channels: plays one sound at a time at its
// own volume times the master volume, keeps the position of a paused sound and
// tells the engine when its sound ended.
class SoundChannel {
public:
    SoundChannel(Engine* engine, int channelNum);
    virtual ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    platform::SoundTransform transform{1, 0};
    Engine* engine;
    double position = 0;
    bool looping = false;
    int channelNum;
    double volume = 1.0;
    std::shared_ptr<Sound> currentClip;
    std::shared_ptr<platform::SoundChannel> currentSound;
    std::shared_ptr<platform::Sound> currentSource;

    static inline double masterVolume = 1.0;
    // When set, hears of ended sounds instead of the engine's soundFinished.
    static inline void (*notifyFinished)(Engine* engine, int channelNum) = nullptr;
    static void resetStatics() {
        masterVolume = 1.0;
        notifyFinished = nullptr;
    }

    virtual void setVolume(double v);
    virtual void onUpdate();
    virtual void fadeOutSound(double time);
    virtual void fadeInSound(double time);
    virtual void stopSound();
    virtual void stopped();
    virtual void looped();
    virtual void setPause(bool pause);
    virtual std::shared_ptr<platform::SoundChannel> loopSound(const std::shared_ptr<Sound>& clip);
    virtual std::shared_ptr<platform::SoundChannel> playSound(const std::shared_ptr<Sound>& clip);

    bool paused() const { return paused_; }

private:
    std::shared_ptr<platform::SoundChannel> start(const std::shared_ptr<Sound>& clip, bool loop);
    void fadeTo(double time, double target);
    void listen(bool toLooped);
    bool paused_ = false;
};

}  // namespace tessark::models
