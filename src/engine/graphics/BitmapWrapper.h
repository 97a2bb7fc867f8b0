#pragma once
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"

namespace tessark::graphics {

// A free image placed by scripts: a sprite whose only child is the picture.
// imgX/imgY stay the picture's top-left corner however the origin (the pivot of
// rotation and scaling) is moved: x = offsetX + imgX, y = offsetY + imgY.
class BitmapWrapper : public platform::Sprite {
public:
    explicit BitmapWrapper(std::shared_ptr<platform::Bitmap> img);

    std::shared_ptr<platform::Bitmap> img;
    double offsetX = 0;
    double offsetY = 0;

    virtual void setOrigin(double x, double y);
    virtual bool get_smoothing() const { return img && img->smoothing; }
    virtual bool set_smoothing(bool value);
    virtual double get_imgY() const { return imgY; }
    virtual double set_imgY(double value);
    virtual double get_imgX() const { return imgX; }
    virtual double set_imgX(double value);

private:
    double imgX = 0;
    double imgY = 0;
};

}  // namespace tessark::graphics
