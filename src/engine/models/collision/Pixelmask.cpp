/*
 * Builds a pixel mask whose box takes the size of its bitmap. Each collide method stores the
 * positions it would compare in the shared scratch values of Utils and then reports no hit.
 */
#include "engine/models/collision/Pixelmask.h"

#include "engine/models/actor/Actor.h"
#include "engine/utils/Utils.h"
#include "platform/BitmapData.h"
#include "runtime/TextError.h"

namespace tessark::models::collision {

using utils::Utils;

Pixelmask::Pixelmask(const std::shared_ptr<platform::BitmapData>& source, int x, int y) : Hitbox() {
    _data = source;
    // _data is already assigned when this throws, and the kind and table are never set.
    if (!_data) throw runtime::TextError("Invalid Pixelmask source image.");
    setKind(MaskKind::Pixelmask);
    _width = _data->width();
    _height = _data->height();
    _x = x;
    _y = y;
    // With Mask's Masklist entry, the table covers Mask, Masklist, Hitbox and Pixelmask.
    addCheck(MaskKind::Mask);
    addCheck(MaskKind::Pixelmask);
    addCheck(MaskKind::Hitbox);
}

std::shared_ptr<platform::BitmapData> Pixelmask::set_data(const std::shared_ptr<platform::BitmapData>& bitmap) {
    _data = bitmap;
    // A null bitmap keeps the previous width and height.
    if (_data) {
        _width = _data->width();
        _height = _data->height();
    }
    update();
    return _data;
}

bool Pixelmask::collideMask(Mask* other) {
    if (!other->parent) return false;
    // Every call overwrites the shared Utils::point and Utils::rect, whatever the result.
    Utils::point.setTo(_x + parent->colX, _y + parent->colY);
    const Actor& o = *other->parent;
    Utils::rect.setTo(o.colX, o.colY, o.cacheWidth, o.cacheHeight);
    return false;
}

bool Pixelmask::collideHitbox(Hitbox* other) {
    if (!other->parent) return false;
    Utils::point.setTo(_x + parent->colX, _y + parent->colY);
    const Actor& o = *other->parent;
    Utils::rect.setTo(other->_x + o.colX, other->_y + o.colY, other->_width, other->_height);
    return false;
}

bool Pixelmask::collidePixelmask(Pixelmask* other) {
    if (!other->parent) return false;
    Utils::point.setTo(_x + parent->colX, _y + parent->colY);
    Utils::point2.setTo(other->_x + other->parent->colX, other->_y + other->parent->colY);
    return false;
}

}  // namespace tessark::models::collision
