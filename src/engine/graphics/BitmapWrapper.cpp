/*
 * Keeps the picture fixed on screen while its pivot moves, and maps imgX/imgY writes onto the
 * sprite's position through the current offset.
 */
#include "engine/graphics/BitmapWrapper.h"

namespace tessark::graphics {

BitmapWrapper::BitmapWrapper(std::shared_ptr<platform::Bitmap> img_) : img(std::move(img_)) {
    if (img) addChild(img);
}

void BitmapWrapper::setOrigin(double ox, double oy) {
    // Moving the origin from 0 to 10 adds 10 to x and sets the picture's x to −10, so the picture
    // stays where it was.
    x += ox - offsetX;
    y += oy - offsetY;
    offsetX = ox;
    offsetY = oy;
    if (img) {
        img->x = -ox;
        img->y = -oy;
    }
}

bool BitmapWrapper::set_smoothing(bool value) {
    // Without a picture, smoothing can't be set and reads as false.
    if (!img) return false;
    img->smoothing = value;
    return img->smoothing;
}

double BitmapWrapper::set_imgY(double value) {
    y = offsetY + value;
    imgY = value;
    return value;
}

double BitmapWrapper::set_imgX(double value) {
    x = offsetX + value;
    imgX = value;
    return value;
}

}  // namespace tessark::graphics
