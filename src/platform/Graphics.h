#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/BlendMode.h"
#include "platform/Matrix.h"
#include "platform/Rectangle.h"

namespace platform {

class BitmapData;
struct TileSet;

enum class GradientType { LINEAR, RADIAL };
enum class SpreadMethod { PAD, REFLECT, REPEAT };

enum class GraphicsOp : uint8_t {
    LineStyle,          // a = thickness (negative: no line), color, alpha
    BeginFill,          // color, alpha
    BeginBitmapFill,    // bitmap, matrix (hasMatrix), repeat, smooth
    BeginGradientFill,  // gradientType, spread, matrix; numbers: colors, alphas, ratios (count each)
    EndFill,
    MoveTo,             // a, b
    LineTo,             // a, b
    CurveTo,            // a, b (control), c, d (anchor)
    DrawRect,           // a, b, c, d
    DrawCircle,         // a, b, c (radius)
    DrawEllipse,        // a, b, c, d (bounding box)
    DrawRoundRect,      // a, b, c, d, e (ellipse width), f (ellipse height)
    DrawTiles,          // tiles, numbers: the tile data as given, flags, smooth
};

// One recorded drawing call. Tests read these to see what was drawn.
struct GraphicsCommand {
    GraphicsOp op = GraphicsOp::EndFill;
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    uint32_t color = 0;
    double alpha = 1;
    bool repeat = false;
    bool smooth = false;
    bool hasMatrix = false;
    int flags = 0;
    GradientType gradientType = GradientType::LINEAR;
    SpreadMethod spread = SpreadMethod::PAD;
    Matrix matrix;
    uint32_t first = 0;  // range of numbers()
    uint32_t count = 0;
    std::shared_ptr<BitmapData> bitmap;
    std::shared_ptr<const TileSet> tiles;
};

// Tessellated content in local coordinates: colour-multiplied, textured triangles.
struct MeshVertex {
    float x, y, u, v;
    float r, g, b, a;
};
// How texture coordinates outside [0, 1] read the texture.
enum class TextureWrap : uint8_t { CLAMP, REPEAT, MIRROR };
// How a run of triangles is drawn: everything but the vertices themselves.
struct MeshLook {
    BitmapData* texture = nullptr;  // null: untextured (white)
    BlendMode blend = BlendMode::NORMAL;
    bool ownBlend = false;  // tile blend flags override the object's blend mode
    bool smooth = false;
    TextureWrap wrap = TextureWrap::CLAMP;
    // Radial gradient: (u, v) is the point in the gradient's unit circle, and the
    // ramp texture is read at its distance from the centre.
    bool radial = false;
    bool operator==(const MeshLook&) const = default;
};
struct MeshRun {
    MeshLook look;
    uint32_t first = 0;
    uint32_t count = 0;
};
struct GraphicsMesh {
    std::vector<MeshVertex> vertices;
    std::vector<MeshRun> runs;
    Rectangle bounds;
};

// Retained vector drawing: a command list, tessellated on demand. Clearing keeps
// the storage, so redrawing every frame does not allocate in steady state.
class Graphics {
public:
    void clear();
    // thickness NaN or negative: no line. 0 is a hairline.
    void lineStyle();
    void lineStyle(double thickness, uint32_t color = 0, double alpha = 1.0);
    void beginFill(uint32_t color, double alpha = 1.0);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix = nullptr, bool repeat = true,
                         bool smooth = false);
    void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors, const std::vector<double>& alphas,
                           const std::vector<double>& ratios, const Matrix* matrix = nullptr,
                           SpreadMethod spread = SpreadMethod::PAD);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight = -1);
    // Used by Tilesheet::drawTiles.
    void drawTiles(const std::shared_ptr<const TileSet>& tiles, std::span<const double> data, bool smooth, int flags);

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    std::span<const double> numbers(const GraphicsCommand& c) const { return {numbers_.data() + c.first, c.count}; }
    uint64_t version() const { return version_; }
    // Tessellation of the current commands (rebuilt only after a change).
    const GraphicsMesh& mesh() const;
    Rectangle bounds() const { return mesh().bounds; }

private:
    GraphicsCommand& push(GraphicsOp op);
    // A command whose operands are all numbers (paths and shapes).
    void shapeOp(GraphicsOp op, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0);
    std::vector<GraphicsCommand> commands_;
    std::vector<double> numbers_;
    uint64_t version_ = 1;
    mutable uint64_t meshVersion_ = 0;
    mutable GraphicsMesh mesh_;
};

}  // namespace platform
