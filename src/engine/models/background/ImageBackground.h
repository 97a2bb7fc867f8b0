#pragma once
#include <memory>
#include <vector>

#include "engine/models/Resource.h"
#include "engine/models/background/Background.h"

namespace platform {
class BitmapData;
}

namespace tessark::models::background {

class BackgroundLayer;

// An image background resource: frames with durations, parallax factors and
// optionally repeated to cover the screen. Its layer advances the frames.
class ImageBackground : public Resource, public Background {
public:
    RUNTIME_CLASS(ImageBackground)

    ImageBackground(int ID, int atlasID, const std::string& name, std::vector<int> durations, double parallaxX,
                    double parallaxY, bool repeats);

    std::shared_ptr<platform::BitmapData> img;
    std::vector<std::shared_ptr<platform::BitmapData>> frames;
    std::vector<int> durations;
    double parallaxX;
    double parallaxY;
    bool repeats;
    bool repeated = false;

    void unloadGraphics() override;
    void loadGraphics() override;
    // Replaces `img` by copies of it covering at least width × height and hands it to the layer.
    void drawRepeated(BackgroundLayer& layer, int width, int height);
    void draw(platform::Graphics& graphics, int x, int y, int width, int height) override {}
    void update() override {}

private:
    std::string frameKey(int k) const { return std::to_string(ID) + "-" + std::to_string(k) + ".png"; }
};

// An image background that also drifts by itself.
class ScrollingBackground : public ImageBackground {
public:
    RUNTIME_CLASS(ScrollingBackground)

    ScrollingBackground(int ID, int atlasID, const std::string& name, std::vector<int> durations, double parallaxX,
                        double parallaxY, bool repeats, double xVelocity, double yVelocity)
        : ImageBackground(ID, atlasID, name, std::move(durations), parallaxX, parallaxY, repeats),
          xVelocity(xVelocity), yVelocity(yVelocity) {}

    double xVelocity;
    double yVelocity;
};

}  // namespace tessark::models::background
