/*
 * An axis-aligned rectangle of doubles, stored as origin and size, with edge accessors, a
 * half-open containment test, intersection and union.
 */
#pragma once
#include <algorithm>

namespace platform {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Rectangle() = default;
    Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Also for a size that is not a number.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    void setTo(double x_, double y_, double w, double h) { x = x_; y = y_; width = w; height = h; }
    // Half-open: a point on the right or bottom edge is outside, so (10, 0) is not in (0, 0, 10,
    // 10).
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (!(r > l) || !(b > t)) return {};  // also when a side is not a number
        return {l, t, r - l, b - t};
    }
    Rectangle unionWith(const Rectangle& o) const {
        // An empty side is ignored, so the union of an empty rectangle at (50, 50) with (0, 0, 10,
        // 10) is (0, 0, 10, 10).
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    bool operator==(const Rectangle&) const = default;
};

}  // namespace platform
