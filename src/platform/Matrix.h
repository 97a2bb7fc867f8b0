#pragma once
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace platform {

// Affine 2-D transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    void identity() { *this = Matrix(); }
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    void scale(double sx, double sy);
    void rotate(double radians);
    // this := this followed by m.
    void concat(const Matrix& m);
    void invert();
    // Scale, then rotation (radians), then translation.
    void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);
    // The gradient box: maps the unit gradient square (-819.2..819.2) onto width × height at (tx, ty).
    void createGradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Axis-aligned bounds of a transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;
    bool operator==(const Matrix&) const = default;
};

// m1 followed by m2.
Matrix operator*(const Matrix& m1, const Matrix& m2);

}  // namespace platform
