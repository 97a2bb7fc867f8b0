/*
 * Declares the integer codes for keyboard keys and the function that names them. The digit and
 * letter codes equal their ASCII characters, and the numpad and function keys each occupy one
 * unbroken range. Key::nameOfKey relies on both facts when it builds a name from a code.
 */
#pragma once
#include <string>

namespace tessark {

// Keyboard key codes as the input module sees them.
class Key {
public:
    // At -1 it lies below every key code here, so it never matches a real key.
    static constexpr int ANY = -1;
    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int SHIFT = 16;
    static constexpr int CONTROL = 17;
    static constexpr int CAPS_LOCK = 20;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    static constexpr int PAGE_UP = 33;
    static constexpr int PAGE_DOWN = 34;
    static constexpr int END = 35;
    static constexpr int HOME = 36;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int INSERT = 45;
    static constexpr int DELETE = 46;
    // Codes 48 to 57 are the ASCII digits, and nameOfKey has no case for them, so they print as
    // "0" to "9" through its final fallback.
    static constexpr int DIGIT_0 = 48, DIGIT_1 = 49, DIGIT_2 = 50, DIGIT_3 = 51, DIGIT_4 = 52;
    static constexpr int DIGIT_5 = 53, DIGIT_6 = 54, DIGIT_7 = 55, DIGIT_8 = 56, DIGIT_9 = 57;
    static constexpr int A = 65, B = 66, C = 67, D = 68, E = 69, F = 70, G = 71, H = 72, I = 73;
    static constexpr int J = 74, K = 75, L = 76, M = 77, N = 78, O = 79, P = 80, Q = 81, R = 82;
    static constexpr int S = 83, T = 84, U = 85, V = 86, W = 87, X = 88, Y = 89, Z = 90;
    // The ten numpad digits run unbroken from 96 to 105, and nameOfKey subtracts 96 to get the
    // digit.
    static constexpr int NUMPAD_0 = 96, NUMPAD_1 = 97, NUMPAD_2 = 98, NUMPAD_3 = 99, NUMPAD_4 = 100;
    static constexpr int NUMPAD_5 = 101, NUMPAD_6 = 102, NUMPAD_7 = 103, NUMPAD_8 = 104, NUMPAD_9 = 105;
    static constexpr int NUMPAD_MULTIPLY = 106;
    static constexpr int NUMPAD_ADD = 107;
    static constexpr int NUMPAD_ENTER = 108;
    static constexpr int NUMPAD_SUBTRACT = 109;
    static constexpr int NUMPAD_DECIMAL = 110;
    static constexpr int NUMPAD_DIVIDE = 111;
    // F1 to F15 run unbroken from 112 to 126. nameOfKey subtracts 111, the value of NUMPAD_DIVIDE
    // just below the range.
    static constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119;
    static constexpr int F9 = 120, F10 = 121, F11 = 122, F12 = 123, F13 = 124, F14 = 125, F15 = 126;
    // The two bracket codes have no case in nameOfKey, so they go through its final fallback as a
    // single byte.
    static constexpr int LEFT_SQUARE_BRACKET = 219;
    static constexpr int RIGHT_SQUARE_BRACKET = 221;

    // Display name of a key code.
    static std::string nameOfKey(int code);
};

}  // namespace tessark
