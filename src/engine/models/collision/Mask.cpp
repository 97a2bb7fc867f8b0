/*
 * Implements the two-level dispatch of the masks and the box tests of Mask and Hitbox. collide
 * asks this mask's table and then the other's, and runCheck turns the other mask's kind into a
 * call of the matching virtual method, casting to the class that the tables guarantee. The box
 * tests read each actor's collision box (colX, colY, cacheWidth, cacheHeight) and leave a box in
 * lastBounds on a hit.
 */
#include "engine/models/collision/Mask.h"

#include "engine/models/actor/Actor.h"
#include "engine/models/collision/CollisionInfo.h"
#include "engine/models/collision/Grid.h"
#include "engine/models/collision/Masklist.h"
#include "engine/models/collision/Pixelmask.h"
#include "platform/Point.h"
#include "runtime/TextError.h"

namespace tessark::models::collision {

const char* Mask::className(MaskKind k) {
    switch (k) {
        case MaskKind::Mask: return "com.tessark.models.collision.Mask";
        case MaskKind::Hitbox: return "com.tessark.models.collision.Hitbox";
        case MaskKind::Grid: return "com.tessark.models.collision.Grid";
        case MaskKind::Masklist: return "com.tessark.models.collision.Masklist";
        case MaskKind::Pixelmask: return "com.tessark.models.collision.Pixelmask";
    }
    return "";
}

// Every subclass keeps these two entries, since the subclass constructors only add entries;
// setKind later replaces the kind and name.
Mask::Mask() {
    setKind(MaskKind::Mask);
    addCheck(MaskKind::Mask);
    addCheck(MaskKind::Masklist);
}

void Mask::assignTo(Actor* actor) {
    parent = actor;
    // Detaching with null only clears the parent.
    if (actor) update();
}

// The list tries each of its members against this mask.
bool Mask::collideMasklist(Masklist* other) { return other->collide(this); }

namespace {
// Strict overlap of two boxes, compared in this order.
inline bool overlaps(double l1, double t1, double w1, double h1, double l2, double t2, double w2, double h2) {
    // Boxes that only share an edge do not overlap: l1 0, w1 10 against l2 10 fails on 10 > 10.
    return l1 + w1 > l2 && t1 + h1 > t2 && l2 + w2 > l1 && t2 + h2 > t1;
}
}  // namespace

bool Mask::collideMask(Mask* other) {
    if (!other->parent) return false;
    // This mask's parent is taken as set; collide has checked it before any test runs.
    const Actor& p = *parent;
    const Actor& o = *other->parent;
    if (!overlaps(p.colX, p.colY, p.cacheWidth, p.cacheHeight, o.colX, o.colY, o.cacheWidth, o.cacheHeight))
        return false;
    lastBounds.setTo(p.colX, p.colY, p.cacheWidth, p.cacheHeight);
    return true;
}

bool Mask::collide(Mask* other) {
    if (!parent) throw runtime::TextError("Mask must be attached to a parent Entity");
    if (!other) return false;
    // Hitbox against Grid: the Hitbox table has no Grid entry, but the Grid table has a Hitbox
    // entry, so the grid runs Grid::collideHitbox with this hitbox.
    if (hasCheck(other->kind_)) return runCheck(other);
    if (other->hasCheck(kind_)) return other->runCheck(this);
    return false;
}

bool Mask::runCheck(Mask* other) {
    switch (other->kind_) {
        case MaskKind::Mask: return collideMask(other);
        case MaskKind::Masklist: return collideMasklist(static_cast<Masklist*>(other));
        // Only tables filled by a Hitbox constructor hold a Hitbox entry, so this is always a
        // Hitbox here.
        case MaskKind::Hitbox: return static_cast<Hitbox*>(this)->collideHitbox(static_cast<Hitbox*>(other));
        case MaskKind::Pixelmask:
            // Only Grid and Pixelmask tables hold a Pixelmask entry, so the cast below meets only
            // pixel masks.
            if (kind_ == MaskKind::Grid)
                return static_cast<Grid*>(this)->collidePixelmask(static_cast<Pixelmask*>(other));
            return static_cast<Pixelmask*>(this)->collidePixelmask(static_cast<Pixelmask*>(other));
        case MaskKind::Grid: break;  // no table has an entry for grids
    }
    return false;
}

void Mask::projectMask(const platform::Point& axis, CollisionInfo& projection) {
    const Actor& p = *parent;
    const double ox = p.originX, oy = p.originY, w = p.cacheWidth, h = p.cacheHeight;
    // Corners relative to the actor's origin: w 10, h 4, origin (5, 2) give x -5 or 5 and y -2 or
    // 2; on axis (1, 0) that projects to min -5 and max 5.
    const double cx[4] = {-ox, w - ox, -ox, w - ox};
    const double cy[4] = {-oy, -oy, h - oy, h - oy};
    double mn = 9999999999.0, mx = -9999999999.0;
    for (int i = 0; i < 4; ++i) {
        double d = cx[i] * axis.x + cy[i] * axis.y;
        if (d < mn) mn = d;
        if (d > mx) mx = d;
    }
    projection.min = mn;
    projection.max = mx;
}

// ---------------------------------------------------------------------------
// Hitbox

Hitbox::Hitbox(int width, int height, int x, int y, bool solid) : _width(width), _height(height), _x(x), _y(y) {
    setKind(MaskKind::Hitbox);
    // lastBounds takes its size only here; the setters do not change it.
    lastBounds.width = width;
    lastBounds.height = height;
    this->solid = solid;
    addCheck(MaskKind::Hitbox);
}

int Hitbox::setField(int& field, int v) {
    // An unchanged value returns before any update.
    if (v == field) return field;
    field = v;
    // A list member makes its list recompute the bounding box; otherwise the virtual update runs,
    // which a subclass such as Masklist overrides.
    if (list)
        list->update();
    else if (parent)
        update();
    return field;
}

int Hitbox::set_height(int v) { return setField(_height, v); }
int Hitbox::set_width(int v) { return setField(_width, v); }
int Hitbox::set_y(int v) { return setField(_y, v); }
int Hitbox::set_x(int v) { return setField(_x, v); }

void Hitbox::update() {
    // Only a member that is attached to an actor passes the change on to its list.
    if (parent && list) list->update();
}

bool Hitbox::collideMask(Mask* other) {
    if (!other->parent) return false;
    const Actor& p = *parent;
    const Actor& o = *other->parent;
    if (!overlaps(p.colX + double(_x), p.colY + double(_y), double(_width), double(_height), o.colX, o.colY,
                  o.cacheWidth, o.cacheHeight))
        return false;
    lastBounds.x = p.colX + p.cacheWidth;
    lastBounds.y = p.colY + p.cacheHeight;
    return true;
}

bool Hitbox::collideHitbox(Hitbox* other) {
    if (!other->parent) return false;
    const Actor& p = *parent;
    const Actor& o = *other->parent;
    // Both boxes are offset by their own _x and _y from their actor's collision position.
    const double l1 = p.colX + double(_x), t1 = p.colY + double(_y);
    if (!overlaps(l1, t1, double(_width), double(_height), o.colX + double(other->_x), o.colY + double(other->_y),
                  double(other->_width), double(other->_height)))
        return false;
    // lastBounds moves to this box's top-left corner and keeps its size.
    lastBounds.x = l1;
    lastBounds.y = t1;
    return true;
}

// The copy starts with fresh lastBounds and an empty kind table filled by its own constructor.
std::shared_ptr<Hitbox> Hitbox::clone() const { return std::make_shared<Hitbox>(_width, _height, _x, _y, solid); }

}  // namespace tessark::models::collision
