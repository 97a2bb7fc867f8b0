/*
 * Lays out nine copies of one image around a centre copy and moves them on each update. The
 * constructor fixes whether the block follows the camera (non-zero parallax) and whether it drifts
 * (non-zero velocity); update sets xPos and yPos from these, and resetPositions places all nine
 * copies around them.
 */
#include "engine/models/background/ScrollingBitmap.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace tessark::models::background {

ScrollingBitmap::ScrollingBitmap(std::shared_ptr<platform::BitmapData> image, double xVelocity, double yVelocity,
                                 double parallaxX, double parallaxY, int backgroundID)
    : backgroundID(backgroundID), parallaxX(parallaxX), parallaxY(parallaxY), xVelocity(xVelocity),
      yVelocity(yVelocity) {
    running = true;
    image1 = std::make_shared<platform::Bitmap>(image);
    addChild(image1);
    // A null image gives size 0, which turns off the wrapping in resetPositions.
    cacheWidth = image ? image->width() : 0;
    cacheHeight = image ? image->height() : 0;
    const double w = cacheWidth, h = cacheHeight;
    struct Place {
        std::shared_ptr<platform::Bitmap>* slot;
        double x, y;
    };
    const Place places[] = {{&image2, -w, 0}, {&image3, w, 0},  {&image4, -w, -h}, {&image5, 0, -h},
                            {&image6, w, -h}, {&image7, -w, h}, {&image8, 0, h},   {&image9, w, h}};
    for (const Place& p : places) {
        *p.slot = std::make_shared<platform::Bitmap>(image);
        (*p.slot)->x = p.x;
        (*p.slot)->y = p.y;
        addChild(*p.slot);
    }
    scrolling = xVelocity != 0 || yVelocity != 0;
    parallax = parallaxX != 0 || parallaxY != 0;
}

void ScrollingBitmap::update(double x, double y, double elapsed) {
    // Following the camera wins; otherwise a running bitmap starts from 0 and a stopped one holds
    // its last drift.
    if (parallax) {
        xPos = std::trunc(parallaxX * x);
        yPos = std::trunc(parallaxY * y);
    } else if (running) {
        xPos = 0;
        yPos = 0;
    } else {
        xPos = xP;
        yPos = yP;
    }
    if (scrolling && running) {
        // Velocity 5 at SCALE 2 adds 1 per call.
        xP += xVelocity / 10 * Engine::SCALE;
        yP += yVelocity / 10 * Engine::SCALE;
        // Drift past one image size in either direction restarts from 0.
        if (xP < -cacheWidth || xP > cacheWidth) xP = 0;
        if (yP < -cacheHeight || yP > cacheHeight) yP = 0;
        xPos += std::floor(xP);
        yPos += std::floor(yP);
        resetPositions();
        return;
    }
    // With neither parallax nor scrolling the copies stay where the constructor put them.
    if (parallax) resetPositions();
}

void ScrollingBitmap::resetPositions() {
    const double w = cacheWidth, h = cacheHeight;
    // fmod keeps the sign: xPos -700 with w 300 becomes -100; values from -w up are left alone.
    if (w > 0 && xPos < -w) xPos = std::fmod(xPos, w);
    if (h > 0 && yPos < -h) yPos = std::fmod(yPos, h);
    image1->x = xPos;     image1->y = yPos;
    image2->x = xPos - w; image2->y = yPos;
    image3->x = xPos + w; image3->y = yPos;
    image4->x = xPos - w; image4->y = yPos - h;
    image5->x = xPos;     image5->y = yPos - h;
    image6->x = xPos + w; image6->y = yPos - h;
    image7->x = xPos - w; image7->y = yPos + h;
    image8->x = xPos;     image8->y = yPos + h;
    image9->x = xPos + w; image9->y = yPos + h;
}

}  // namespace tessark::models::background
