/*
 * Keeps members as shared pointers and tests them one by one, the first member to hit giving its
 * lastBounds to the result. add and the removals link and unlink each member's list and parent
 * pointers and recompute the bounding box in update after each change.
 */
#include "engine/models/collision/Masklist.h"

#include <algorithm>
#include <typeinfo>

namespace tessark::models::collision {

Masklist::Masklist(const std::vector<MaskRef>& masks) : Hitbox() {
    setKind(MaskKind::Masklist);
    // Starts as a sensor and becomes solid once any solid member is added; a removal never clears
    // the flag.
    solid = false;
    for (const MaskRef& m : masks) add(m);
}

Masklist::MaskRef Masklist::add(const MaskRef& mask) {
    if (!mask) return mask;
    // There is no duplicate check: a mask added twice is listed twice, and remove takes out the
    // first copy.
    _masks.push_back(mask);
    ++_count;
    mask->list = this;
    // A member takes the list's current parent, which may be null.
    mask->parent = parent;
    solid = solid || mask->solid;
    update();
    return mask;
}

void Masklist::eraseAt(std::size_t i) {
    _masks.erase(_masks.begin() + std::ptrdiff_t(i));
    --_count;
    update();
}

Masklist::MaskRef Masklist::remove(const MaskRef& mask) {
    auto it = std::find(_masks.begin(), _masks.end(), mask);
    if (it == _masks.end()) return mask;
    mask->list = nullptr;
    mask->parent = nullptr;
    // remove clears both list and parent; removeAt and removeAll clear only list.
    eraseAt(std::size_t(it - _masks.begin()));
    return mask;
}

void Masklist::removeAt(int index) {
    // The remainder takes the index's sign, so a negative index matches no member.
    if (index < 0 || _masks.empty()) return;
    // With 3 members, index 5 removes member 2.
    std::size_t i = std::size_t(index) % _masks.size();
    _masks[i]->list = nullptr;
    eraseAt(i);
}

void Masklist::removeAll() {
    for (const MaskRef& m : _masks) m->list = nullptr;
    _masks.clear();
    _count = 0;
    update();
}

Mask* Masklist::getMask(int index) const {
    if (index < 0 || _masks.empty()) return nullptr;
    return _masks[std::size_t(index) % _masks.size()].get();
}

void Masklist::assignTo(Actor* actor) {
    for (const MaskRef& m : _masks) m->parent = actor;
    Mask::assignTo(actor);
}

void Masklist::update() {
    // Because max starts at 0, the box always reaches x 0: members at x 4 width 6 and x 10 width 5
    // give _x 4 and _width 11. An empty list gives _x 100000 and _width -100000.
    int minX = 100000, minY = 100000, maxX = 0, maxY = 0;
    for (auto it = _masks.rbegin(); it != _masks.rend(); ++it) {
        // A plain Mask has no offset box, so it throws std::bad_cast; from add it throws with the
        // member already listed.
        if ((*it)->kind() == MaskKind::Mask) throw std::bad_cast();
        const Hitbox& h = static_cast<const Hitbox&>(**it);
        minX = std::min(minX, h._x);
        minY = std::min(minY, h._y);
        maxX = std::max(maxX, h._x + h._width);
        maxY = std::max(maxY, h._y + h._height);
    }
    _x = minX;
    _y = minY;
    _width = maxX - minX;
    _height = maxY - minY;
    Hitbox::update();
}

bool Masklist::collide(Mask* other) {
    for (const MaskRef& m : _masks)
        if (m->collide(other)) {
            lastBounds = m->lastBounds;
            return true;
        }
    return false;
}

bool Masklist::collideMasklist(Masklist* other) {
    for (const MaskRef& a : _masks)
        for (const MaskRef& b : other->_masks)
            if (a->collide(b.get())) {
                // Copies into the other list's lastBounds, not this one's.
                other->lastBounds = b->lastBounds;
                return true;
            }
    return false;
}

}  // namespace tessark::models::collision
