#pragma once
#include <functional>

#include "platform/DisplayObject.h"

namespace platform {

// A display object that draws itself with GL: the renderer flushes what it has
// batched, calls `render` with the viewport rectangle, and restores its own state.
class OpenGLView : public DisplayObject {
public:
    OpenGLView() : DisplayObject(DisplayKind::View) {}
    std::function<void(const Rectangle& viewport)> render;
};

}  // namespace platform
