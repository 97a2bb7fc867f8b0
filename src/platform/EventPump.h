#pragma once
#include <SDL.h>

#include <functional>

#include "platform/InputEvents.h"

namespace platform {

class Stage;
class Window;

// Turns one SDL event into input events dispatched on the stage (the input stage
// when set, else the root clip's stage): "keyDown"/"keyUp", the mouse events in
// window pixels ("mouseOut" when the pointer leaves the window), and the gamepad
// events of SDL's game-controller interface (the first pad is device 0; the d-pad
// is reported as a hat), and the touch screen's fingers as "touchBegin"/"touchMove"/
// "touchEnd" in stage pixels. The mouse events SDL makes of the first finger arrive
// as mouse events too, marked `fromTouch`, so a tap clicks. Answers whether the
// event was an input event. Keys without a code are dropped.
bool handleInputEvent(const SDL_Event& event);

// Whether the system reports a finger down now. A finger it reported down when it landed
// ends once it no longer does (its device was removed, its lift was lost).
using FingerQuery = std::function<bool(SDL_TouchID device, SDL_FingerID finger)>;
// Puts an answer in SDL's place (tests); an empty one gives SDL's back.
void setFingerQuery(FingerQuery query);

// Starts SDL's game-controller support (once); pads present or plugged in later
// then arrive as "added" events. False, with a trace, when it cannot start.
bool enableGamepads();

// Hands the window's input events to handleInputEvent.
void connectInputPump(Window& window);

// The stage input events go to; null means the root clip's stage.
void setInputStage(Stage* stage);
Stage* inputStage();

// The engine's key code of an SDL key, or -1 when the key has no code.
int keyCodeOf(SDL_Keycode key);

// Closes the opened pads, forgets the fingers down, the input stage and the finger query (tests, shutdown).
void resetEventPump();

}  // namespace platform
