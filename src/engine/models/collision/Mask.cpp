#include "engine/models/collision/Mask.h"

#include "engine/models/Actor.h"
#include "engine/models/collision/Hitbox.h"
#include "engine/models/collision/Masklist.h"
#include "runtime/TextError.h"

namespace tessark::models::collision {

namespace {
// Strict overlap: boxes that share only an edge do not touch.
inline bool overlaps(double l1, double t1, double w1, double h1, double l2, double t2, double w2, double h2) {
    return l1 + w1 > l2 && t1 + h1 > t2 && l2 + w2 > l1 && t2 + h2 > t1;
}
}  // namespace

bool Mask::collide(Mask* other) {
    if (!parent) throw runtime::TextError("Mask must be attached to a parent Entity");
    if (!other) return false;
    if (other->kind() == Kind::Masklist) return other->collide(this);
    if (kind() == Kind::Mask && other->kind() == Kind::Hitbox) return other->collideMask(this);
    if (kind() == Kind::Hitbox && other->kind() == Kind::Hitbox)
        return static_cast<Hitbox*>(this)->collideHitbox(static_cast<Hitbox*>(other));
    if (kind() == Kind::Mask || kind() == Kind::Hitbox) {
        if (other->kind() == Kind::Mask) return collideMask(other);
    }
    return false;
}

bool Mask::collideMask(Mask* other) {
    Actor* p = parent;
    Actor* q = other->parent;
    if (!p || !q) return false;
    if (!overlaps(p->colX, p->colY, p->cacheWidth, p->cacheHeight, q->colX, q->colY, q->cacheWidth, q->cacheHeight))
        return false;
    lastBounds.x = p->colX;
    lastBounds.y = p->colY;
    lastBounds.width = p->cacheWidth;
    lastBounds.height = p->cacheHeight;
    return true;
}

bool Hitbox::collideMask(Mask* other) {
    Actor* p = parent;
    Actor* q = other->parent;
    if (!p || !q) return false;
    if (!overlaps(p->colX + _x, p->colY + _y, _width, _height, q->colX, q->colY, q->cacheWidth, q->cacheHeight))
        return false;
    lastBounds.x = p->colX + p->cacheWidth;
    lastBounds.y = p->colY + p->cacheHeight;
    return true;
}

bool Hitbox::collideHitbox(Hitbox* other) {
    Actor* p = parent;
    Actor* q = other->parent;
    if (!p || !q) return false;
    double l1 = p->colX + _x, t1 = p->colY + _y;
    if (!overlaps(l1, t1, _width, _height, q->colX + other->_x, q->colY + other->_y, other->_width, other->_height))
        return false;
    lastBounds.x = l1;
    lastBounds.y = t1;
    return true;
}

Masklist::Masklist(std::vector<std::shared_ptr<Mask>> masks) : Mask(Kind::Masklist), _masks(std::move(masks)) {
    for (auto& m : _masks)
        if (m) m->list = this;
}

void Masklist::assignTo(Actor* actor) {
    parent = actor;
    for (auto& m : _masks)
        if (m) m->parent = actor;
}

bool Masklist::collide(Mask* other) {
    if (!other) return false;
    if (other->kind() == Kind::Masklist) {
        for (auto& m : static_cast<Masklist*>(other)->_masks)
            if (m && collide(m.get())) return true;
        return false;
    }
    for (auto& m : _masks) {
        if (m && m->collide(other)) {
            lastBounds = m->lastBounds;
            return true;
        }
    }
    return false;
}

}  // namespace tessark::models::collision
