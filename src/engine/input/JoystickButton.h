#pragma once
#include <string>
#include <vector>

namespace tessark {

// One gamepad input parsed from its id text ("0, 4", "0, -axis 1", "0, left hat").
class JoystickButton {
public:
    static constexpr int DEVICE = 0;
    static constexpr int TYPE = 1;
    static constexpr int AXIS = 0;
    static constexpr int HAT = 1;
    static constexpr int BUTTON = 2;
    static constexpr int BALL = 3;
    static constexpr int UP = 0;
    static constexpr int DOWN = 1;
    static constexpr int LEFT = 2;
    static constexpr int RIGHT = 3;

    std::string id;
    // button: [device, BUTTON, number]; axis: [device, AXIS, index, direction];
    // hat: [device, HAT, hat axis (0 x, 1 y), direction].
    std::vector<int> a;

    static JoystickButton fromID(const std::string& id);
    bool equals(const JoystickButton& other) const { return id == other.id; }
};

}  // namespace tessark
