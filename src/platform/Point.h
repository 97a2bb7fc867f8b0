/*
 * A two-dimensional point of doubles, compared field by field.
 */
#pragma once

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}
    void setTo(double x_, double y_) { x = x_; y = y_; }
    bool operator==(const Point&) const = default;
};

}  // namespace platform
