#pragma once
#include <functional>
#include <memory>

#include "engine/models/Resource.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace tessark::models {

// One sound effect or music track. Effects are loaded ahead from the effects
// folder; streamed sounds are opened from the music folder at every start.
class Sound : public Resource {
    RUNTIME_CLASS(Sound)

    Sound(int ID, const std::string& name, bool streaming, bool looping, double panning, double volume,
          const std::string& type);

    std::shared_ptr<platform::Sound> src;
    std::string ext;
    double volume;
    double panning;
    bool looping;
    bool streaming;

    // Stops each engine sound channel whose current source is the given sound;
    // the engine's channels install it when they are made.
    static inline std::function<void(const std::shared_ptr<platform::Sound>&)> stopChannelsPlaying;
    static void resetStatics() { stopChannelsPlaying = nullptr; }

    void unloadGraphics() override;
    void loadGraphics() override;
    void stopInstances();
    std::shared_ptr<platform::SoundChannel> loop(int channelNum, double position = 0);
    std::shared_ptr<platform::SoundChannel> play(int channelNum, double position = 0);

    std::string effectPath() const;
    std::string musicPath() const;

private:
    std::shared_ptr<platform::SoundChannel> start(double position, int loops);
};

}  // namespace tessark::models
