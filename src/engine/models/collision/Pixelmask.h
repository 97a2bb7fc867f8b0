#pragma once
#include <memory>

#include "engine/models/collision/Hitbox.h"

namespace platform {
class BitmapData;
}

namespace tessark::models::collision {

// A per-pixel mask over a bitmap. The pixel test is not available here, so
// every test involving a pixel mask reports no hit.
class Pixelmask : public Hitbox {
public:
    // Throws TextError("Invalid Pixelmask source image.") without a bitmap.
    explicit Pixelmask(const std::shared_ptr<platform::BitmapData>& source, int x = 0, int y = 0);

    int threshold = 1;

    bool collideMask(Mask* other) override;
    bool collideHitbox(Hitbox* other) override;
    virtual std::shared_ptr<platform::BitmapData> set_data(const std::shared_ptr<platform::BitmapData>& bitmap);
    virtual std::shared_ptr<platform::BitmapData> get_data() const { return _data; }
    virtual bool collidePixelmask(Pixelmask* other);

private:
    std::shared_ptr<platform::BitmapData> _data;
};

}  // namespace tessark::models::collision
