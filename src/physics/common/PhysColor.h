#pragma once

namespace physics::common {

// Colour of the physics debug drawing: three 8-bit channels set from
// components in [0, 1].
class PhysColor {
public:
    int _r = 0;
    int _g = 0;
    int _b = 0;

    PhysColor(double rr, double gg, double bb) { set(rr, gg, bb); }

    // 0xRRGGBB.
    int get_color() const { return (_r << 16) | (_g << 8) | _b; }
    double set_r(double v);
    double set_g(double v);
    double set_b(double v);
    void set(double rr, double gg, double bb);
};

}  // namespace physics::common
