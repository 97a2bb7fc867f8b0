/*
 * A display object that shows shared BitmapData with pixel snapping and smoothing settings.
 */
#pragma once
#include <memory>

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"

namespace platform {

enum class PixelSnapping { NEVER, AUTO, ALWAYS };

class Bitmap : public DisplayObject {
public:
    // The pixel data is held through shared_ptr, so several bitmaps can show one BitmapData; it is
    // null by default.
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, PixelSnapping snapping = PixelSnapping::AUTO,
                    bool smoothing_ = false)
        : DisplayObject(DisplayKind::Bitmap), bitmapData(std::move(data)), pixelSnapping(snapping),
          smoothing(smoothing_) {}
    std::shared_ptr<BitmapData> bitmapData;
    PixelSnapping pixelSnapping;
    bool smoothing;
};

}  // namespace platform
