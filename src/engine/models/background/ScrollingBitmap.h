#pragma once
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"

namespace tessark::models::background {

// One image as an endless surface: nine copies in a 3 × 3 block, moved so the
// centre copy stays within one image size. Follows the camera by its parallax
// factors and drifts by its velocities (per call, one logic step).
class ScrollingBitmap : public platform::Sprite {
public:
    ScrollingBitmap(std::shared_ptr<platform::BitmapData> image, double xVelocity, double yVelocity,
                    double parallaxX = 0, double parallaxY = 0, int backgroundID = 0);

    int backgroundID;
    double parallaxX;
    double parallaxY;
    double xVelocity;
    double yVelocity;
    double xPos = 0;
    double yPos = 0;
    double xP = 0;
    double yP = 0;
    double cacheWidth;
    double cacheHeight;
    bool scrolling;
    bool parallax;
    bool running = true;
    // image1 is the centre, image2/3 left and right, 4-6 the row above, 7-9 the row below.
    std::shared_ptr<platform::Bitmap> image1, image2, image3, image4, image5, image6, image7, image8, image9;

    void stop() { running = false; }
    void start() { running = true; }
    void resetPositions();
    void update(double x, double y, double elapsed);
};

}  // namespace tessark::models::background
