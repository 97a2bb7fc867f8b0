/*
 * Turns a key code into display text. Letters print as themselves, function and numpad keys are
 * built from their offset in a contiguous code range, the named keys come from the switch, and any
 * other code becomes a single character.
 */
#include "engine/input/Key.h"

namespace tessark {

std::string Key::nameOfKey(int code) {
    // Codes 65 to 90 are the ASCII capitals, so code 65 gives "A".
    if (code >= A && code <= Z) return std::string(1, char(code));
    // F1 is 112, so 112 - 111 gives "F1", and F15 (126) gives "F15".
    if (code >= F1 && code <= F15) return "F" + std::to_string(code - 111);
    // NUMPAD_0 is 96, so code 101 gives "NUMPAD 5".
    if (code >= NUMPAD_0 && code <= NUMPAD_9) return "NUMPAD " + std::to_string(code - 96);
    switch (code) {
        case BACKSPACE: return "BACKSPACE";
        case TAB: return "TAB";
        case ENTER: return "ENTER";
        case SHIFT: return "SHIFT";
        case CONTROL: return "CONTROL";
        case CAPS_LOCK: return "CAPS LOCK";
        case ESCAPE: return "ESCAPE";
        case SPACE: return "SPACE";
        case PAGE_UP: return "PAGE UP";
        case PAGE_DOWN: return "PAGE DOWN";
        case END: return "END";
        case HOME: return "HOME";
        case LEFT: return "LEFT";
        case UP: return "UP";
        case RIGHT: return "RIGHT";
        case DOWN: return "DOWN";
        case INSERT: return "INSERT";
        case DELETE: return "DELETE";
        case NUMPAD_MULTIPLY: return "NUMPAD MULTIPLY";
        case NUMPAD_ADD: return "NUMPAD ADD";
        case NUMPAD_ENTER: return "NUMPAD ENTER";
        case NUMPAD_SUBTRACT: return "NUMPAD SUBTRACT";
        case NUMPAD_DECIMAL: return "NUMPAD DECIMAL";
        case NUMPAD_DIVIDE: return "NUMPAD DIVIDE";
        default: break;
    }
    // Any other code is its own character (the digits among them); codes above
    // one byte keep their low byte, as text here is 8-bit.
    return std::string(1, char(code & 0xFF));
}

}  // namespace tessark
