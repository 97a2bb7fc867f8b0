/*
 * Parses the id text of a gamepad input into its number array. The device number comes from the
 * text before the first comma. The kind depends on whether the text contains "axis", then "hat",
 * and otherwise it is a button. Axes and buttons take their index from the last blank-separated
 * word, and hats take their axis and direction from the second word. The id text is kept
 * unchanged, and equality compares only that text.
 */
#include "engine/input/JoystickButton.h"

#include <string_view>

namespace tessark {

namespace {

// Decimal integer at the start of the text after blanks; 0 when there is none.
int parseNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    // The sign counts only when a digit follows it, since a sign alone still returns 0 below.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        // Once the value reaches 10^12, further digits are consumed but no longer added, so the
        // long long cannot overflow on a long run of digits.
        if (value < 1000000000000LL) value = value * 10 + (text[i] - '0');
    }
    if (!any) return 0;
    return int(negative ? -value : value);
}

// With no comma, find gives npos and substr keeps the whole text. "0, -axis 1" reads "0" and gives
// device 0, while "3" gives device 3.
int deviceOf(std::string_view id) { return parseNumber(id.substr(0, id.find(','))); }

std::string_view afterLastBlank(std::string_view id) {
    // With no blank the whole id is the word, so "0, 4" gives "4".
    size_t blank = id.rfind(' ');
    return blank == std::string_view::npos ? id : id.substr(blank + 1);
}

}  // namespace

JoystickButton JoystickButton::fromID(const std::string& id) {
    JoystickButton b;
    b.id = id;
    std::string_view text = id;
    size_t axis = text.find("axis");
    if (axis != std::string_view::npos) {
        // The direction is +1 only when the character right before "axis" is '+'. "0, +axis 2"
        // gives [0, AXIS, 2, 1], and both "0, -axis 1" and "0, axis 1" give direction -1.
        int direction = axis > 0 && text[axis - 1] == '+' ? 1 : -1;
        b.a = {deviceOf(text), AXIS, parseNumber(afterLastBlank(text)), direction};
    } else if (text.find("hat") != std::string_view::npos) {
        // The second blank-separated word names the direction.
        std::string_view word;
        size_t first = text.find(' ');
        if (first != std::string_view::npos) {
            size_t end = text.find(' ', first + 1);
            // For "0, left hat", first is 2 and end is 7, so word is "left", which gives hat axis
            // 0 and direction -1.
            word = text.substr(first + 1, end == std::string_view::npos ? std::string_view::npos : end - first - 1);
        }
        int hatAxis = 0, direction = 0;
        // Any other word, or an id with no blank, leaves hat axis 0 and direction 0.
        if (word == "up") hatAxis = 1, direction = -1;
        else if (word == "down") hatAxis = 1, direction = 1;
        else if (word == "right") hatAxis = 0, direction = 1;
        else if (word == "left") hatAxis = 0, direction = -1;
        b.a = {deviceOf(text), HAT, hatAxis, direction};
    } else {
        // For "0, 4" this gives [0, BUTTON, 4], with no direction entry.
        b.a = {deviceOf(text), BUTTON, parseNumber(afterLastBlank(text))};
    }
    return b;
}

}  // namespace tessark
