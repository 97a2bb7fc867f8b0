#pragma once
#include <SDL.h>

#include <functional>

#include "platform/InputEvents.h"

namespace platform {

// Receivers of the input events that the pump makes out of SDL events. Any
// member may be empty. The stage's event dispatch is the eventual home of these
// subscriptions; until it takes them, the pump calls every added sink in order.
struct InputSink {
    std::function<void(const KeyboardEvent&)> keyDown, keyUp;
    std::function<void(const MouseEvent&)> mouseDown, mouseUp, mouseMove, mouseWheel;
    std::function<void(const MouseEvent&)> rightMouseDown, rightMouseUp, middleMouseDown, middleMouseUp;
    std::function<void(const JoystickEvent&)> axisMove, ballMove, hatMove, buttonDown, buttonUp;
};

void addInputSink(InputSink* sink);
void removeInputSink(InputSink* sink);

// Turns one SDL event into input events for the sinks. Answers whether the event
// was an input event (keyboard, mouse, game controller). Gamepads are opened on
// their "added" event; the first pad is device 0.
bool handleInputEvent(const SDL_Event& event);

// The stage's mouse position in window pixels, as of the last mouse event.
double stageMouseX();
double stageMouseY();

// The engine's key code of an SDL key, or -1 when the key has no code.
int keyCodeOf(SDL_Keycode key);

// Closes the opened pads and forgets the sinks and the mouse position (tests, shutdown).
void resetEventPump();

}  // namespace platform
