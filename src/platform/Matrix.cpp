/*
 * Matrices compose so that m1 * m2 applies m1 first and then m2. concat, scale and rotate all
 * multiply on the right, so each new step acts after the existing transform. invert copes with a
 * singular matrix, and transformRect bounds all four transformed corners.
 */
#include "platform/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform {

Matrix operator*(const Matrix& m1, const Matrix& m2) {
    // Example: scale 2 times translate by 5 gives a = 2 and tx = 5, so (1, 0) becomes (7, 0).
    return {m1.a * m2.a + m1.b * m2.c,  m1.a * m2.b + m1.b * m2.d,  m1.c * m2.a + m1.d * m2.c,
            m1.c * m2.b + m1.d * m2.d,  m1.tx * m2.a + m1.ty * m2.c + m2.tx, m1.tx * m2.b + m1.ty * m2.d + m2.ty};
}

void Matrix::concat(const Matrix& m) { *this = *this * m; }

void Matrix::scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }

void Matrix::rotate(double r) {
    double cs = std::cos(r), sn = std::sin(r);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::invert() {
    double det = a * d - b * c;
    // Singular linear part: it is zeroed and the translation negated, which avoids dividing by
    // zero.
    if (det == 0) {
        *this = Matrix(0, 0, 0, 0, -tx, -ty);
        return;
    }
    Matrix r(d / det, -b / det, -c / det, a / det, 0, 0);
    // The new translation is minus the inverted linear part applied to the old translation.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    *this = r;
}

void Matrix::createBox(double sx, double sy, double rotation, double tx_, double ty_) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    a = cs * sx;
    b = sn * sy;
    c = -sn * sx;
    d = cs * sy;
    tx = tx_;
    ty = ty_;
}

void Matrix::createGradientBox(double width, double height, double rotation, double tx_, double ty_) {
    // The gradient's own axis spans the box along the rotated direction.
    createBox(width / 1638.4, height / 1638.4, rotation, tx_ + width / 2, ty_ + height / 2);
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    // Under rotation any corner can be extreme, so all four are transformed.
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}), transformPoint({r.x, r.bottom()}),
                  transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace platform
