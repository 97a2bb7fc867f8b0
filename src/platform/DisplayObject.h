#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BlendMode.h"
#include "platform/ColorTransform.h"
#include "platform/EventDispatcher.h"
#include "platform/Matrix.h"
#include "platform/Rectangle.h"

namespace platform {

class DisplayObjectContainer;
class Graphics;
class Stage;

// What the renderer draws for an object; a typed field so the tree walk needs no virtual calls.
enum class DisplayKind : uint8_t { Container, Sprite, Shape, Bitmap, Stage, View };

// Image filters are only ever cleared; the list exists so `filters` can be emptied.
struct BitmapFilter {
    virtual ~BitmapFilter() = default;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    DisplayKind kind() const { return kind_; }
    bool isContainer() const { return kind_ == DisplayKind::Container || kind_ == DisplayKind::Sprite || kind_ == DisplayKind::Stage; }

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // degrees, clockwise on screen
    double alpha = 1;
    bool visible = true;
    std::string name;
    BlendMode blendMode = BlendMode::NORMAL;
    ColorTransform colorTransform;
    // Clips to this rectangle of the object's own space and shows it at the object's origin.
    std::optional<Rectangle> scrollRect;
    std::vector<std::shared_ptr<BitmapFilter>> filters;
    bool mouseEnabled = true;

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const;
    // Vector drawing of a Sprite or Shape; null for other kinds.
    Graphics* graphicsOrNull();

    // Transform into the parent's space: scale, rotation, position, less the scroll rectangle's origin.
    Matrix localMatrix() const;
    // Transform into stage space.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }
    Point globalToLocal(const Point& p) const;
    // Bounds of the content in the space of `space` (null: stage space).
    Rectangle getBounds(const DisplayObject* space) const;
    double width() const;
    double height() const;

protected:
    explicit DisplayObject(DisplayKind kind) : kind_(kind) {}
    // Bounds of this object's own content (not children) in its local space.
    Rectangle ownContentBounds() const;
    // Bounds of the content and children before the local transform; false when empty.
    bool contentBounds(Rectangle& out) const;

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    DisplayKind kind_;
    DisplayObjectContainer* parent_ = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
