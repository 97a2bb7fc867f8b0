/*
 * Turns physics primitives into calls on the sprite's vector graphics. Every point and radius is
 * multiplied by m_drawScale on the way out, so a vertex (2, -1) at scale 30 lands at (60, -30).
 * The shape draws set the line style from the given colour first. Each draw call returns without
 * drawing when no sprite is set, and an outline with no vertices draws nothing.
 */
#include "physics/common/PhysDebugDraw.h"

#include "platform/Sprite.h"

namespace physics::common {

using math::PhysVec2;

void PhysDebugDraw::clear() {
    if (m_sprite) m_sprite->graphics.clear();
}

void PhysDebugDraw::lineStyle(const PhysColor& color) {
    // Precondition: m_sprite is set; every caller checks it before calling.
    m_sprite->graphics.lineStyle(m_lineThickness, uint32_t(color.get_color()), m_alpha);
}

// A closed outline, filled (with the fill alpha) when asked.
void PhysDebugDraw::outline(const PhysVec2* vertices, int vertexCount, const PhysColor& color, bool filled) {
    if (!m_sprite || vertexCount <= 0) return;
    const double s = m_drawScale;
    auto& g = m_sprite->graphics;
    lineStyle(color);
    // The pen moves to the first vertex before the fill begins, so the filled path starts at that
    // vertex.
    g.moveTo(vertices[0].x * s, vertices[0].y * s);
    if (filled) g.beginFill(uint32_t(color.get_color()), m_fillAlpha);
    for (int i = 1; i < vertexCount; ++i) g.lineTo(vertices[i].x * s, vertices[i].y * s);
    // Closes the outline back to vertex 0; with a single vertex this is a line from the point to
    // itself.
    g.lineTo(vertices[0].x * s, vertices[0].y * s);
    if (filled) g.endFill();
}

void PhysDebugDraw::drawPolygon(const PhysVec2* vertices, int vertexCount, const PhysColor& color) {
    outline(vertices, vertexCount, color, false);
}

void PhysDebugDraw::drawSolidPolygon(const PhysVec2* vertices, int vertexCount, const PhysColor& color) {
    outline(vertices, vertexCount, color, true);
}

void PhysDebugDraw::drawCircle(const PhysVec2& center, double radius, const PhysColor& color) {
    if (!m_sprite) return;
    const double s = m_drawScale;
    lineStyle(color);
    m_sprite->graphics.drawCircle(center.x * s, center.y * s, radius * s);
}

void PhysDebugDraw::drawSolidCircle(const PhysVec2& center, double radius, const PhysVec2& axis,
                                    const PhysColor& color) {
    if (!m_sprite) return;
    const double s = m_drawScale;
    auto& g = m_sprite->graphics;
    lineStyle(color);
    g.moveTo(0, 0);
    g.beginFill(uint32_t(color.get_color()), m_fillAlpha);
    g.drawCircle(center.x * s, center.y * s, radius * s);
    g.endFill();
    // The radius line shows the body's rotation.
    g.moveTo(center.x * s, center.y * s);
    // The line runs from the centre for radius times the length of axis, so it reaches the rim
    // when axis is a unit vector. It comes after endFill, so it is not part of the filled disc.
    g.lineTo((center.x + radius * axis.x) * s, (center.y + radius * axis.y) * s);
}

void PhysDebugDraw::drawSegment(const PhysVec2& p1, const PhysVec2& p2, const PhysColor& color) {
    if (!m_sprite) return;
    const double s = m_drawScale;
    lineStyle(color);
    m_sprite->graphics.moveTo(p1.x * s, p1.y * s);
    m_sprite->graphics.lineTo(p2.x * s, p2.y * s);
}

void PhysDebugDraw::drawTransform(const math::PhysTransform& xf) {
    if (!m_sprite) return;
    const double s = m_drawScale;
    auto& g = m_sprite->graphics;
    const PhysVec2& p = xf.position;
    // The colours here are fixed instead of passed in: one for the first column of R and another
    // for the second. Each line is m_xformScale physics units long from the position before
    // scaling.
    g.lineStyle(m_lineThickness, 0xFF0000, m_alpha);
    g.moveTo(p.x * s, p.y * s);
    g.lineTo((p.x + m_xformScale * xf.R.col1.x) * s, (p.y + m_xformScale * xf.R.col1.y) * s);
    g.lineStyle(m_lineThickness, 0x00FF00, m_alpha);
    g.moveTo(p.x * s, p.y * s);
    g.lineTo((p.x + m_xformScale * xf.R.col2.x) * s, (p.y + m_xformScale * xf.R.col2.y) * s);
}

}  // namespace physics::common
