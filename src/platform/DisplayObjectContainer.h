#pragma once
#include "platform/DisplayObject.h"

namespace platform {

// Children in exact drawing order (index 0 at the back). Invalid indexes and
// foreign children raise a text error, as the framework's argument errors do.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() : DisplayObject(DisplayKind::Container) {}
    // Children that live on elsewhere are left without a parent.
    ~DisplayObjectContainer() override;

    bool mouseChildren = true;

    DisplayObject& addChild(const DisplayObjectPtr& child);
    DisplayObject& addChildAt(const DisplayObjectPtr& child, int index);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    DisplayObject* getChildAt(int index) const;
    DisplayObjectPtr getChildPtrAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    int numChildren() const { return int(children_.size()); }
    // True for this object itself and every descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

protected:
    explicit DisplayObjectContainer(DisplayKind kind) : DisplayObject(kind) {}

private:
    int indexOf(const DisplayObject* child) const;
    std::vector<DisplayObjectPtr> children_;
};

}  // namespace platform
