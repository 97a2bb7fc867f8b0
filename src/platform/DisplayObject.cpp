/*
 * Implements the display tree: each object's position, scale, rotation in degrees and optional
 * scroll rectangle become a matrix, chained up the parent links to reach stage space and inverted
 * to map back. Bounds are built bottom-up, from an object's own drawing or bitmap size merged with
 * each child's bounds after that child's local matrix. Containers hold their children through
 * shared pointers while each child keeps a raw parent_ link; addChild and removeChild both route
 * through addChildAt and removeChildAt, which keep the two in step and send the added, removed and
 * stage events. Listeners of those events may change the tree, so both methods check the child's
 * position again after dispatching.
 */
#include "platform/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "runtime/TextError.h"

namespace platform {

namespace {
// Rotation is stored in degrees; for example 90 times this factor gives π/2 for cos and sin.
constexpr double kDegToRad = 3.141592653589793 / 180.0;

void dispatchSimple(DisplayObject& target, const char* type) {
    Event e(type);
    e.target = &target;
    target.dispatchEvent(e);
}

// ADDED_TO_STAGE / REMOVED_FROM_STAGE reach the object and then each descendant.
void dispatchTree(DisplayObject& root, const char* type) {
    // Pre-order: an object hears the event before any of its descendants.
    dispatchSimple(root, type);
    if (!root.isContainer()) return;
    // The cast assumes every kind isContainer accepts (Container, Sprite, Stage) is a
    // DisplayObjectContainer.
    auto& c = static_cast<DisplayObjectContainer&>(root);
    // Copy: listeners may change the tree while the event travels.
    auto kids = c.children();
    // Because the copy holds shared pointers, a child a listener removes mid-walk still gets the
    // event.
    for (auto& k : kids) dispatchTree(*k, type);
}
}  // namespace

DisplayObject::~DisplayObject() = default;

// Walks the parent links to the root; only a root of Stage kind counts, so an object in a detached
// subtree answers null.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->kind_ == DisplayKind::Stage ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

Graphics* DisplayObject::graphicsOrNull() {
    if (kind_ == DisplayKind::Sprite) return &static_cast<Sprite*>(this)->graphics;
    if (kind_ == DisplayKind::Shape) return &static_cast<Shape*>(this)->graphics;
    return nullptr;
}

// Zero rotation skips the trigonometry, so unrotated objects get exact scale terms; with rotation
// 90 and scale (2, 1), cs is 0 and sn is 1, giving (0, 2, -1, 0, x, y).
Matrix DisplayObject::localMatrix() const {
    Matrix m;
    if (rotation == 0) {
        m = Matrix(scaleX, 0, 0, scaleY, x, y);
    } else {
        double r = rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        m = Matrix(cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y);
    }
    // The scroll offset applies before scale and rotation: with scrollRect at (10, 20), the local
    // point (10, 20) lands on (x, y).
    if (scrollRect) m = Matrix(1, 0, 0, 1, -scrollRect->x, -scrollRect->y) * m;
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each step right-multiplies by the next ancestor, so the object's own transform applies first
    // and the root's last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m * p->localMatrix();
    return m;
}

Point DisplayObject::globalToLocal(const Point& p) const {
    Matrix m = concatenatedMatrix();
    m.invert();
    return m.transformPoint(p);
}

Rectangle DisplayObject::ownContentBounds() const {
    // A Bitmap without data and every kind other than Bitmap, Sprite or Shape have no own content
    // and answer an empty rectangle.
    if (kind_ == DisplayKind::Bitmap) {
        auto* b = static_cast<const Bitmap*>(this);
        if (b->bitmapData) return {0, 0, double(b->bitmapData->width()), double(b->bitmapData->height())};
        return {};
    }
    if (kind_ == DisplayKind::Sprite) return static_cast<const Sprite*>(this)->graphics.bounds();
    if (kind_ == DisplayKind::Shape) return static_cast<const Shape*>(this)->graphics.bounds();
    return {};
}

bool DisplayObject::contentBounds(Rectangle& out) const {
    // A scroll rectangle is the whole answer: drawing and children outside it are ignored, and it
    // counts as present even at zero size.
    if (scrollRect) {
        out = *scrollRect;
        return true;
    }
    bool any = false;
    Rectangle own = ownContentBounds();
    // Either side being positive is enough, so a horizontal line of zero height still counts.
    if (own.width > 0 || own.height > 0) {
        out = own;
        any = true;
    }
    if (isContainer()) {
        for (auto& c : static_cast<const DisplayObjectContainer*>(this)->children()) {
            Rectangle r;
            if (!c->contentBounds(r)) continue;
            // Each child's rectangle is carried into this object's space by the child's own
            // matrix: content {0, 0, 5, 5} on a child at x = 10 becomes {10, 0, 5, 5}.
            r = c->localMatrix().transformRect(r);
            out = any ? out.unionWith(r) : r;
            any = true;
        }
    }
    return any;
}

// m maps this object's space to the stage; multiplying by the inverse of space's chain then
// carries it into space's coordinates.
Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m = concatenatedMatrix();
    if (space) {
        Matrix inv = space->concatenatedMatrix();
        inv.invert();
        m = m * inv;
    }
    Rectangle r;
    // Empty content answers a zero-size rectangle at this object's origin as seen in the target
    // space.
    if (!contentBounds(r)) return {m.tx, m.ty, 0, 0};
    return m.transformRect(r);
}

double DisplayObject::width() const {
    Rectangle r;
    // Only the local matrix applies, so this is the size in the parent's space: content 100 wide
    // with scaleX 2 answers 200.
    return contentBounds(r) ? localMatrix().transformRect(r).width : 0;
}

double DisplayObject::height() const {
    Rectangle r;
    return contentBounds(r) ? localMatrix().transformRect(r).height : 0;
}

// ---- container ----

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through other shared pointers; clearing the link keeps
    // them from pointing at freed memory.
    for (auto& c : children_) c->parent_ = nullptr;
}

int DisplayObjectContainer::indexOf(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

DisplayObject& DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    int at = numChildren();
    // A child already here would otherwise target index numChildren, out of range for
    // setChildIndex: with 3 children, at becomes 2, the last slot.
    if (child && child->parent_ == this) --at;
    return addChildAt(child, at);
}

DisplayObject& DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
    if (!child) throw runtime::TextError("Parameter child must be non-null.");
    // contains walks up from this, so it also catches the child being an ancestor, which would
    // make a cycle.
    if (child.get() == this || (child->isContainer() && static_cast<DisplayObjectContainer*>(child.get())->contains(this)))
        throw runtime::TextError("An object cannot be added as a child of itself or one of its children.");
    if (child->kind_ == DisplayKind::Stage) throw runtime::TextError("The stage cannot be added as a child.");
    // Holds the child alive while it is detached from its old parent and while listeners run.
    DisplayObjectPtr keep = child;
    // Reordering within the same container sends no events.
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return *child;
    }
    if (index < 0 || index > numChildren()) throw runtime::TextError("The supplied index is out of bounds.");
    if (child->parent_) child->parent_->removeChild(child.get());
    // Listeners of the old parent's removal events may have shrunk this container, so the checked
    // index is clamped again.
    if (index > numChildren()) index = numChildren();
    children_.insert(children_.begin() + index, keep);
    keep->parent_ = this;
    dispatchSimple(*keep, Event::ADDED);
    // Stage events follow only if this container is on stage and no ADDED listener has moved the
    // child away.
    if (stage() && keep->parent_ == this) dispatchTree(*keep, Event::ADDED_TO_STAGE);
    return *keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    int i = indexOf(child);
    if (i < 0) throw runtime::TextError("The supplied DisplayObject must be a child of the caller.");
    return removeChildAt(i);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw runtime::TextError("The supplied index is out of bounds.");
    DisplayObjectPtr child = children_[index];
    // Both events are sent while the child is still listed and its parent link still set.
    dispatchSimple(*child, Event::REMOVED);
    if (stage()) dispatchTree(*child, Event::REMOVED_FROM_STAGE);
    // A listener may have moved it already.
    int now = indexOf(child.get());
    if (now >= 0) {
        children_.erase(children_.begin() + now);
        child->parent_ = nullptr;
    }
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw runtime::TextError("The supplied index is out of bounds.");
    return children_[index].get();
}

DisplayObjectPtr DisplayObjectContainer::getChildPtrAt(int index) const {
    if (index < 0 || index >= numChildren()) throw runtime::TextError("The supplied index is out of bounds.");
    return children_[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& n) const {
    // The lowest index wins among duplicate names.
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    int i = indexOf(child);
    if (i < 0) throw runtime::TextError("The supplied DisplayObject must be a child of the caller.");
    return i;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (index < 0 || index >= numChildren()) throw runtime::TextError("The supplied index is out of bounds.");
    if (from == index) return;
    DisplayObjectPtr keep = children_[from];
    // index is the final position: moving A to 2 in [A, B, C] erases to [B, C], then inserts to
    // give [B, C, A].
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    // Both lookups throw before any change when either object is not a child.
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw runtime::TextError("The supplied index is out of bounds.");
    std::swap(children_[a], children_[b]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Starts at object itself, so this contains itself; a null object answers false.
    for (const DisplayObject* o = object; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void Stage::setDisplayState(StageDisplayState state) {
    // A handler may settle on a different state than requested; without one the request is stored
    // as is.
    displayState_ = displayStateHandler ? displayStateHandler(state) : state;
}

}  // namespace platform
