#pragma once
#include "platform/DisplayObjectContainer.h"
#include "platform/Graphics.h"

namespace platform {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() : DisplayObjectContainer(DisplayKind::Sprite) {}
    Graphics graphics;
    bool buttonMode = false;
};

// The framework's root clip is a plain sprite here.
class MovieClip : public Sprite {};

class Shape : public DisplayObject {
public:
    Shape() : DisplayObject(DisplayKind::Shape) {}
    Graphics graphics;
};

}  // namespace platform
