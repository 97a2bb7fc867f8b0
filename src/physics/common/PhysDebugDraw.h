/*
 * Holds the settings of the debug drawing: scale, alphas, line thickness, target sprite and a set
 * of flag bits, each with a plain getter and setter. The draw calls read these fields afresh on
 * every call, so a change takes effect on the next primitive drawn.
 */
#pragma once
#include <memory>

#include "physics/common/PhysColor.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"

namespace platform {
class Sprite;
}

namespace physics::common {

// Draws physics primitives as vector graphics on a display sprite, scaled from
// physics units to the sprite's units. The world decides what to draw.
class PhysDebugDraw {
public:
    // Each flag is its own power of two, so flags combine with | and clearFlags removes one
    // without touching the others.
    static constexpr unsigned e_shapeBit = 1;
    static constexpr unsigned e_jointBit = 2;
    static constexpr unsigned e_aabbBit = 4;
    static constexpr unsigned e_pairBit = 8;
    static constexpr unsigned e_centerOfMassBit = 16;
    static constexpr unsigned e_controllerBit = 32;

    // Physics-unit length of the axis lines drawn by drawTransform, applied before m_drawScale.
    double m_xformScale = 1.0;
    // Alpha of filled interiors; m_alpha applies to lines.
    double m_fillAlpha = 1.0;
    double m_alpha = 1.0;
    double m_lineThickness = 1.0;
    // Factor from physics units to sprite units, applied to every coordinate and radius.
    double m_drawScale = 1.0;
    // Ownership is shared with whoever else holds the sprite; while it is null every draw does
    // nothing.
    std::shared_ptr<platform::Sprite> m_sprite;
    // Starts empty, so no bit is set until flags are given.
    unsigned m_drawFlags = 0;

    virtual ~PhysDebugDraw() = default;

    virtual void drawTransform(const math::PhysTransform& xf);
    virtual void drawSegment(const math::PhysVec2& p1, const math::PhysVec2& p2, const PhysColor& color);
    virtual void drawSolidCircle(const math::PhysVec2& center, double radius, const math::PhysVec2& axis,
                                 const PhysColor& color);
    virtual void drawCircle(const math::PhysVec2& center, double radius, const PhysColor& color);
    virtual void drawSolidPolygon(const math::PhysVec2* vertices, int vertexCount, const PhysColor& color);
    virtual void drawPolygon(const math::PhysVec2* vertices, int vertexCount, const PhysColor& color);

    double getXFormScale() const { return m_xformScale; }
    void setXFormScale(double s) { m_xformScale = s; }
    double getFillAlpha() const { return m_fillAlpha; }
    void setFillAlpha(double a) { m_fillAlpha = a; }
    double getAlpha() const { return m_alpha; }
    void setAlpha(double a) { m_alpha = a; }
    double getLineThickness() const { return m_lineThickness; }
    void setLineThickness(double t) { m_lineThickness = t; }
    double getDrawScale() const { return m_drawScale; }
    void setDrawScale(double s) { m_drawScale = s; }
    const std::shared_ptr<platform::Sprite>& getSprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<platform::Sprite> sprite) { m_sprite = std::move(sprite); }
    // Clears only the given bits and keeps the rest: with flags 5 (shape and aabb), clearFlags(4)
    // leaves 1.
    void clearFlags(unsigned bits) { m_drawFlags &= ~bits; }
    void appendFlags(unsigned bits) { m_drawFlags |= bits; }
    unsigned getFlags() const { return m_drawFlags; }
    void setFlags(unsigned bits) { m_drawFlags = bits; }
    // Erases what was drawn (the world calls it before each picture).
    void clear();

private:
    // Assumes m_sprite is set.
    void lineStyle(const PhysColor& color);
    void outline(const math::PhysVec2* vertices, int vertexCount, const PhysColor& color, bool filled);
};

}  // namespace physics::common
