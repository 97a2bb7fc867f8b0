/*
 * Records drawing commands and tessellates them into a textured triangle mesh when asked. Each
 * drawing call appends a GraphicsCommand and bumps version_; variable-length data such as gradient
 * stops and tile records goes into numbers_, located by first and count. mesh() rebuilds only when
 * the version has changed: it replays the commands through Builder, which holds the current fill,
 * line style and pen, triangulates closed outlines by ear clipping and turns stroke segments into
 * quads. Vertices are grouped in runs that share one MeshLook, and a thread-local Scratch keeps
 * the working vectors between rebuilds.
 */
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/BitmapData.h"
#include "platform/Tilesheet.h"
#include "runtime/ToInt.h"

namespace platform {

namespace {
constexpr double kPi = 3.141592653589793;

struct P {
    double x, y;
};

// Gradient ramps are small textures shared between fills with the same stops.
std::shared_ptr<BitmapData> gradientRamp(const std::vector<uint32_t>& colors, const std::vector<double>& alphas,
                                         const std::vector<double>& ratios) {
    using Key = std::vector<double>;
    // Weak pointers let a ramp die with its last fill. An expired entry is rebuilt, not revived.
    static std::map<Key, std::weak_ptr<BitmapData>> cache;
    // Stops beyond the shortest of the three lists are ignored, the same as in beginGradientFill.
    size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    // The key is every stop flattened to colour, alpha, ratio. A uint32 colour fits a double
    // exactly, so equal stops give equal keys.
    Key key;
    for (size_t i = 0; i < n; ++i) {
        key.push_back(colors[i]);
        key.push_back(alphas[i]);
        key.push_back(ratios[i]);
    }
    auto it = cache.find(key);
    if (it != cache.end())
        if (auto bd = it->second.lock()) return bd;
    // Expired entries are swept only once the map passes 64 entries, which keeps the sweep rare.
    if (cache.size() > 64) std::erase_if(cache, [](auto& e) { return e.second.expired(); });
    // A 256 by 1 texture with alpha: texel i holds the colour at ratio i, with ratios on the
    // 0..255 scale.
    auto bd = std::make_shared<BitmapData>(256, 1, true, 0);
    uint32_t* px = bd->pixels();
    for (int i = 0; i < 256; ++i) {
        if (n == 0) break;
        size_t k = 0;
        while (k + 1 < n && ratios[k + 1] <= i) ++k;
        uint32_t c0 = colors[k], c1 = colors[std::min(k + 1, n - 1)];
        double a0 = alphas[k], a1 = alphas[std::min(k + 1, n - 1)];
        double r0 = ratios[k], r1 = ratios[std::min(k + 1, n - 1)];
        // t is the fraction of the way from stop k to stop k+1. Equal ratios, or being past the
        // last stop, give t = 0, the flat colour of stop k. For example, ratios 0 and 255 with i =
        // 128 give k = 0 and t = 128/255, about 0.50.
        double t = (i <= r0 || r1 <= r0) ? 0.0 : std::min(1.0, (i - r0) / (r1 - r0));
        // Texels before the first stop's ratio are not blended, so with sorted ratios they take
        // stop 0's colour.
        if (i < ratios[0]) t = 0;
        auto mix = [&](int sh) {
            double v0 = (c0 >> sh) & 0xFF, v1 = (c1 >> sh) & 0xFF;
            return uint32_t(std::lround(v0 + (v1 - v0) * t));
        };
        double a = std::clamp(a0 + (a1 - a0) * t, 0.0, 1.0);
        // Packed as ARGB with alpha in the top byte; alpha is clamped to [0, 1] and then scaled to
        // 0..255.
        px[i] = (uint32_t(std::lround(a * 255)) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
    }
    bd->markChanged();
    cache[key] = bd;
    return bd;
}

// Shoelace formula, positive for counter-clockwise order with y up. j starts at size - 1, so the
// first pair is the closing edge from the last point to the first; the caller guarantees at least
// 3 points.
double signedArea(std::span<const P> poly) {
    double a = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) a += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
    return a * 0.5;
}

bool inTriangle(const P& p, const P& a, const P& b, const P& c) {
    auto cross = [](const P& o, const P& u, const P& v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // p counts as inside when the three cross products never take both signs. A point on an edge
    // gives a zero and still counts as inside, which rejects the ear.
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Ear clipping of one simple polygon (convex or concave); appends index triples.
void triangulate(std::span<const P> poly, std::vector<uint32_t>& out, std::vector<uint32_t>& idx) {
    size_t n = poly.size();
    if (n < 3) return;
    idx.resize(n);
    // Orders the indices so the area is positive, so that below, a convex corner is one with cr >
    // 0. For example, the square (0,0),(1,0),(1,1),(0,1) has area +1 and keeps its order.
    if (signedArea(poly) > 0)
        for (size_t i = 0; i < n; ++i) idx[i] = uint32_t(i);
    else
        for (size_t i = 0; i < n; ++i) idx[i] = uint32_t(n - 1 - i);
    // Now counter-clockwise in a y-up sense (positive area).
    size_t guard = 0;
    // Each pass clips one ear, so n - 3 passes finish a simple polygon; the guard only bounds the
    // loop.
    while (idx.size() > 3 && guard < n * n + 8) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
            const P &a = poly[idx[ip]], &b = poly[idx[i]], &c = poly[idx[in]];
            double cr = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (cr <= 0) continue;  // reflex or degenerate corner
            bool empty = true;
            // An ear may be cut only when no other remaining vertex lies inside triangle a b c;
            // otherwise the triangle would cover area outside the outline.
            for (size_t k = 0; k < idx.size() && empty; ++k) {
                if (k == ip || k == i || k == in) continue;
                const P& q = poly[idx[k]];
                // Points equal to a corner are skipped, so an outline that comes back to the same
                // spot can still lose its ears.
                if ((q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) || (q.x == c.x && q.y == c.y)) continue;
                if (inTriangle(q, a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back(idx[ip]);
            out.push_back(idx[i]);
            out.push_back(idx[in]);
            // Removing the middle corner leaves one vertex fewer, and the next pass scans again
            // from index 0.
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        ++guard;
        if (!clipped) {
            // Self-intersecting or degenerate rest: fan it so something sensible is filled.
            for (size_t i = 1; i + 1 < idx.size(); ++i) {
                out.push_back(idx[0]);
                out.push_back(idx[i]);
                out.push_back(idx[i + 1]);
            }
            return;
        }
    }
    // The last three remaining indices form the final triangle.
    if (idx.size() == 3) {
        out.push_back(idx[0]);
        out.push_back(idx[1]);
        out.push_back(idx[2]);
    }
}

// Enough segments that the chords stay within a quarter pixel of the arc.
int arcSegments(double rx, double ry, double sweep) {
    // The larger radius bounds the error for an ellipse. The step is the angle at which r(1 -
    // cos(step)) equals 0.25, so each chord's sag stays under a quarter pixel. For example, r =
    // 100 gives a step of about 0.0707 rad, so a full circle gets 89 segments.
    double r = std::max(std::abs(rx), std::abs(ry));
    // Tiny radii take the minimum of three segments.
    if (r <= 0.25) return 3;
    double step = std::acos(1.0 - 0.25 / r);
    // The count is kept between 3 and 512 segments whatever the radius or sweep.
    return std::clamp(runtime::truncToInt(std::ceil(sweep / step)), 3, 512);
}

// The active fill. cmd is the command that began it, whose colour, bitmap or gradient the vertices
// take, and inverse maps shape coordinates into texture coordinates.
struct Fill {
    enum Kind { None, Solid, Bitmap, Gradient } kind = None;
    const GraphicsCommand* cmd = nullptr;
    Matrix inverse;  // shape space to texture space
};

struct LineStyle {
    // on is false after lineStyle() with no thickness or with a NaN thickness, both stored as -1.
    bool on = false;
    double thickness = 0;
    uint32_t color = 0;
    double alpha = 1;
};

// A stroke segment held back, together with the line style it was drawn with.
struct Seg {
    LineStyle ls;
    P a, b;
};

// Working storage of tessellation, kept between rebuilds so redrawing does not allocate.
struct Scratch {
    std::vector<P> points;         // fill outlines, one after another
    std::vector<uint32_t> starts;  // [begin, end) of each outline in points
    std::vector<P> path;           // the open path of moveTo / lineTo
    std::vector<P> shape;          // the outline being built
    std::vector<Seg> pendingStrokes;
    // tris receives triangulate's index triples and idx is its working list. clear() leaves both
    // alone, because fillPolygon clears tris and triangulate resizes idx.
    std::vector<uint32_t> tris, idx;
    void clear() {
        points.clear();
        starts.clear();
        path.clear();
        shape.clear();
        pendingStrokes.clear();
    }
};

// Replays commands into a GraphicsMesh. The constructor empties the mesh and the scratch, each
// operation appends vertices to the current run, and finish ends the open fill and computes the
// bounds.
class Builder {
public:
    Builder(GraphicsMesh& m, Scratch& s) : mesh(m), sc(s) {
        mesh.vertices.clear();
        mesh.runs.clear();
        sc.clear();
    }

    // Starts a run for this look unless the last run already has it. An empty last run is reused
    // rather than left with a zero count. vertex() writes into runs.back(), so every vertex writer
    // calls run first.
    void run(const MeshLook& look) {
        if (!mesh.runs.empty()) {
            MeshRun& r = mesh.runs.back();
            if (r.look == look) return;
            if (r.count == 0) {
                r = {look, uint32_t(mesh.vertices.size()), 0};
                return;
            }
        }
        mesh.runs.push_back({look, uint32_t(mesh.vertices.size()), 0});
    }
    void vertex(double x, double y, double u, double v, float r, float g, float b, float a) {
        mesh.vertices.push_back({float(x), float(y), float(u), float(v), r, g, b, a});
        mesh.runs.back().count++;
    }

    // ---- strokes ----
    void strokeSegment(const LineStyle& ls, P p0, P p1) {
        double dx = p1.x - p0.x, dy = p1.y - p0.y, len = std::sqrt(dx * dx + dy * dy);
        if (len <= 0) return;
        // Thicknesses below 1 are drawn 1 pixel wide; hw is half the width.
        double hw = std::max(ls.thickness, 1.0) * 0.5;
        dx /= len;
        dy /= len;
        // The unit normal scaled to the half width.
        double nx = -dy * hw, ny = dx * hw;
        // Both ends are pushed out by half the width along the segment. This gives square caps
        // that cover the joints between consecutive segments.
        P a{p0.x - dx * hw, p0.y - dy * hw}, b{p1.x + dx * hw, p1.y + dy * hw};
        float r = ((ls.color >> 16) & 0xFF) / 255.f, g = ((ls.color >> 8) & 0xFF) / 255.f, bl = (ls.color & 0xFF) / 255.f;
        float al = float(std::clamp(ls.alpha, 0.0, 1.0));
        // Strokes use a default MeshLook, so a stroke after a textured fill starts a new run.
        run(MeshLook());
        P q[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
        // Two triangles per quad, 0-1-2 and 0-2-3.
        int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k : order) vertex(q[k].x, q[k].y, 0, 0, r, g, bl, al);
    }
    // Outlines of a fill are drawn over it, so they wait for the fill to end.
    void addSeg(const LineStyle& ls, P a, P b) {
        if (fill.kind != Fill::None)
            sc.pendingStrokes.push_back({ls, a, b});
        else
            strokeSegment(ls, a, b);
    }
    void stroke(const LineStyle& ls, std::span<const P> pts, bool closed) {
        if (!ls.on || pts.size() < 2) return;
        for (size_t i = 0; i + 1 < pts.size(); ++i) addSeg(ls, pts[i], pts[i + 1]);
        if (closed) addSeg(ls, pts.back(), pts.front());
    }
    void flushStrokes() {
        for (auto& s : sc.pendingStrokes) strokeSegment(s.ls, s.a, s.b);
        sc.pendingStrokes.clear();
    }

    // ---- fills ----
    void beginFill(Fill f) {
        // Beginning a fill ends the previous one first, so that fill's outlines are filled and its
        // strokes flushed before the new fill applies.
        endFill();
        fill = f;
    }
    void addSubpath(std::span<const P> pts) {
        if (fill.kind == Fill::None || pts.size() < 3) return;
        // Each outline takes two entries in starts, its begin and its end in points. Outlines
        // under 3 points, or added with no fill, are dropped.
        sc.starts.push_back(uint32_t(sc.points.size()));
        sc.points.insert(sc.points.end(), pts.begin(), pts.end());
        sc.starts.push_back(uint32_t(sc.points.size()));
    }
    void endFill() {
        // An open path is treated as closed for filling, so lineTo sequences that never return to
        // their start are still filled.
        closeOpenPath();
        if (fill.kind != Fill::None) {
            // Each outline is triangulated on its own. Overlapping outlines are drawn over one
            // another; none is cut out of another as a hole.
            for (size_t i = 0; i + 1 < sc.starts.size(); i += 2)
                fillPolygon(std::span<const P>(sc.points.data() + sc.starts[i], sc.starts[i + 1] - sc.starts[i]));
        }
        sc.points.clear();
        sc.starts.clear();
        fill = Fill();
        flushStrokes();
    }
    void fillPolygon(std::span<const P> poly) {
        sc.tris.clear();
        triangulate(poly, sc.tris, sc.idx);
        if (sc.tris.empty()) return;
        // fill.cmd is set together with every kind other than None, so it is non-null here.
        const GraphicsCommand& c = *fill.cmd;
        float r = 1, g = 1, b = 1, a = 1;
        MeshLook look;
        if (fill.kind == Fill::Solid) {
            r = ((c.color >> 16) & 0xFF) / 255.f;
            g = ((c.color >> 8) & 0xFF) / 255.f;
            b = (c.color & 0xFF) / 255.f;
            a = float(std::clamp(c.alpha, 0.0, 1.0));
        } else if (fill.kind == Fill::Bitmap) {
            look.texture = c.bitmap.get();
            look.smooth = c.smooth;
            look.wrap = c.repeat ? TextureWrap::REPEAT : TextureWrap::CLAMP;
        } else {
            // A gradient's texture is the ramp made by beginGradientFill. The spread method picks
            // the wrap mode, with reflect becoming mirror.
            look.texture = c.bitmap.get();
            look.smooth = true;
            look.wrap = c.spread == SpreadMethod::REPEAT    ? TextureWrap::REPEAT
                        : c.spread == SpreadMethod::REFLECT ? TextureWrap::MIRROR
                                                            : TextureWrap::CLAMP;
            look.radial = c.gradientType == GradientType::RADIAL;
        }
        run(look);
        const BitmapData* tex = look.texture;
        // A size of 0 is taken as 1, so u and v never divide by zero.
        double tw = tex && tex->width() > 0 ? tex->width() : 1, th = tex && tex->height() > 0 ? tex->height() : 1;
        for (uint32_t i : sc.tris) {
            const P& p = poly[i];
            double u = 0, v = 0;
            if (fill.kind != Fill::Solid) {
                // t is the point in texture space: bitmap pixels, or coordinates in the gradient
                // square.
                Point t = fill.inverse.transformPoint({p.x, p.y});
                // Bitmap u and v are pixels over the bitmap size. Radial u and v run from -1 to 1
                // between the square's centre and its edge. Linear maps x across the square onto
                // the ramp, so x = 0 gives u = 0.5, and v stays in the ramp's single row.
                if (fill.kind == Fill::Bitmap) {
                    u = t.x / tw;
                    v = t.y / th;
                } else if (look.radial) {
                    // The gradient square is 1638.4 wide around its centre.
                    u = t.x / 819.2;
                    v = t.y / 819.2;
                } else {
                    u = (t.x + 819.2) / 1638.4;
                    v = 0.5;
                }
            }
            vertex(p.x, p.y, u, v, r, g, b, a);
        }
    }

    // ---- paths ----
    void closeOpenPath() {
        // Fewer than 3 points enclose nothing; lineTo has already drawn their stroke.
        if (sc.path.size() >= 3) addSubpath(sc.path);
        sc.path.clear();
    }
    void moveTo(P p) {
        closeOpenPath();
        pen = p;
        sc.path.clear();
    }
    void lineTo(const LineStyle& ls, P p) {
        // The first lineTo after moveTo, or at the very start from (0, 0), seeds the path with the
        // pen position.
        if (sc.path.empty()) sc.path.push_back(pen);
        sc.path.push_back(p);
        if (ls.on) addSeg(ls, pen, p);
        pen = p;
    }
    // A closed outline built in sc.shape.
    void shape(const LineStyle& ls) {
        // Closing the open path first makes it and the shape separate outlines of the current
        // fill.
        closeOpenPath();
        stroke(ls, sc.shape, true);
        addSubpath(sc.shape);
    }
    void rect(const LineStyle& ls, double x, double y, double w, double h) {
        // Corners in screen order with y down; triangulate fixes the winding either way.
        sc.shape.assign({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
        shape(ls);
    }

    // ---- tiles ----
    void tiles(const GraphicsCommand& c, std::span<const double> d) {
        // The tile data is a flat list of records: x, y and the tile index, then scale, rotation,
        // r, g, b and alpha, each present only when its flag is set.
        const TileSet* set = c.tiles.get();
        if (!set || !set->image) return;
        BitmapData* img = set->image.get();
        double iw = img->width() > 0 ? img->width() : 1, ih = img->height() > 0 ? img->height() : 1;
        int f = c.flags;
        bool hasScale = f & Tilesheet::TILE_SCALE, hasRot = f & Tilesheet::TILE_ROTATION;
        bool hasRGB = f & Tilesheet::TILE_RGB, hasAlpha = f & Tilesheet::TILE_ALPHA;
        // For example, the scale and alpha flags give a stride of 3 + 1 + 1 = 5 numbers per tile.
        size_t stride = 3 + hasScale + hasRot + (hasRGB ? 3 : 0) + hasAlpha;
        MeshLook look;
        look.texture = img;
        look.smooth = c.smooth;
        if (f & Tilesheet::TILE_BLEND_ADD) look.blend = BlendMode::ADD;
        else if (f & Tilesheet::TILE_BLEND_MULTIPLY) look.blend = BlendMode::MULTIPLY;
        else if (f & Tilesheet::TILE_BLEND_SCREEN) look.blend = BlendMode::SCREEN;
        look.ownBlend = look.blend != BlendMode::NORMAL;
        run(look);
        // A partial record at the end is ignored.
        for (size_t i = 0; i + stride <= d.size(); i += stride) {
            size_t k = i + 3;
            double x = d[i], y = d[i + 1];
            double index = d[i + 2];
            // !(index >= 0) rejects NaN as well as negatives, and out-of-range indices skip the
            // tile. Fractions truncate, so 2.7 draws tile 2.
            if (!(index >= 0) || index >= double(set->rects.size())) continue;
            size_t ti = size_t(index);
            double s = hasScale ? d[k++] : 1.0;
            double rot = hasRot ? d[k++] : 0.0;
            float r = 1, g = 1, b = 1, a = 1;
            if (hasRGB) {
                r = float(d[k]);
                g = float(d[k + 1]);
                b = float(d[k + 2]);
                k += 3;
            }
            if (hasAlpha) a = float(d[k++]);
            const Rectangle& rc = set->rects[ti];
            const Point& ce = set->centres[ti];
            // Rotation in radians and scale, combined into one 2x2 matrix.
            double cs = std::cos(rot) * s, sn = std::sin(rot) * s;
            P corner[4] = {{0, 0}, {rc.width, 0}, {rc.width, rc.height}, {0, rc.height}};
            P uv[4] = {{rc.x, rc.y}, {rc.right(), rc.y}, {rc.right(), rc.bottom()}, {rc.x, rc.bottom()}};
            P q[4];
            for (int j = 0; j < 4; ++j) {
                // Corners are taken relative to the tile's centre point, then rotated, scaled and
                // moved so that the centre lands on (x, y).
                double lx = corner[j].x - ce.x, ly = corner[j].y - ce.y;
                q[j] = {x + lx * cs - ly * sn, y + lx * sn + ly * cs};
            }
            int order[6] = {0, 1, 2, 0, 2, 3};
            // UVs are the tile's rectangle in the sheet divided by the sheet's size.
            for (int j : order) vertex(q[j].x, q[j].y, uv[j].x / iw, uv[j].y / ih, r, g, b, a);
        }
    }

    void finish() {
        endFill();
        // A run that was started but never given vertices is dropped.
        if (!mesh.runs.empty() && mesh.runs.back().count == 0) mesh.runs.pop_back();
        if (mesh.vertices.empty()) {
            mesh.bounds = {};
            return;
        }
        // Bounds come from the vertices, so they include stroke widths and caps.
        float l = mesh.vertices[0].x, t = mesh.vertices[0].y, r = l, b = t;
        for (auto& v : mesh.vertices) {
            l = std::min(l, v.x);
            t = std::min(t, v.y);
            r = std::max(r, v.x);
            b = std::max(b, v.y);
        }
        mesh.bounds = {l, t, double(r) - l, double(b) - t};
    }

    GraphicsMesh& mesh;
    Scratch& sc;
    Fill fill;
    P pen{0, 0};
};

// Appends n + 1 points from angle a0 to a0 + sweep, both ends included.
void ellipsePoints(std::vector<P>& out, double cx, double cy, double rx, double ry, double a0, double sweep) {
    int n = arcSegments(rx, ry, std::abs(sweep));
    for (int i = 0; i <= n; ++i) {
        double a = a0 + sweep * i / n;
        out.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
}
}  // namespace

// Every recorded command bumps version_, which makes mesh() rebuild. first marks where this
// command's numbers will start in numbers_.
GraphicsCommand& Graphics::push(GraphicsOp op) {
    ++version_;
    GraphicsCommand& c = commands_.emplace_back();
    c.op = op;
    c.first = uint32_t(numbers_.size());
    return c;
}

void Graphics::clear() {
    commands_.clear();
    numbers_.clear();
    ++version_;
}

// A negative thickness in a turns strokes off.
void Graphics::lineStyle() { push(GraphicsOp::LineStyle).a = -1; }

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    auto& c = push(GraphicsOp::LineStyle);
    c.a = std::isnan(thickness) ? -1 : thickness;
    // Only the 24 RGB bits are kept; alpha is stored separately.
    c.color = color & 0xFFFFFF;
    c.alpha = alpha;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    auto& c = push(GraphicsOp::BeginFill);
    c.color = color & 0xFFFFFF;
    c.alpha = alpha;
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix, bool repeat, bool smooth) {
    auto& c = push(GraphicsOp::BeginBitmapFill);
    c.bitmap = std::move(bitmap);
    c.hasMatrix = matrix != nullptr;
    if (matrix) c.matrix = *matrix;
    c.repeat = repeat;
    c.smooth = smooth;
}

void Graphics::beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 const Matrix* matrix, SpreadMethod spread) {
    auto& c = push(GraphicsOp::BeginGradientFill);
    c.gradientType = type;
    c.spread = spread;
    c.hasMatrix = matrix != nullptr;
    if (matrix) c.matrix = *matrix;
    // Stops are stored as all colours, then all alphas, then all ratios, 3n numbers in all.
    size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    for (size_t i = 0; i < n; ++i) numbers_.push_back(colors[i]);
    for (size_t i = 0; i < n; ++i) numbers_.push_back(alphas[i]);
    for (size_t i = 0; i < n; ++i) numbers_.push_back(ratios[i]);
    c.count = uint32_t(n * 3);
    // The ramp texture is built when the command is recorded and is shared with identical
    // gradients.
    c.bitmap = gradientRamp(colors, alphas, ratios);
}

void Graphics::endFill() { push(GraphicsOp::EndFill); }

void Graphics::shapeOp(GraphicsOp op, double a, double b, double c, double d, double e, double f) {
    auto& cmd = push(op);
    cmd.a = a;
    cmd.b = b;
    cmd.c = c;
    cmd.d = d;
    cmd.e = e;
    cmd.f = f;
}

void Graphics::moveTo(double x, double y) { shapeOp(GraphicsOp::MoveTo, x, y); }

void Graphics::lineTo(double x, double y) { shapeOp(GraphicsOp::LineTo, x, y); }

void Graphics::curveTo(double cx, double cy, double ax, double ay) { shapeOp(GraphicsOp::CurveTo, cx, cy, ax, ay); }

void Graphics::drawRect(double x, double y, double w, double h) { shapeOp(GraphicsOp::DrawRect, x, y, w, h); }

void Graphics::drawCircle(double x, double y, double r) { shapeOp(GraphicsOp::DrawCircle, x, y, r); }

void Graphics::drawEllipse(double x, double y, double w, double h) { shapeOp(GraphicsOp::DrawEllipse, x, y, w, h); }

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // A negative ellipse height means the ellipse width is used for both.
    shapeOp(GraphicsOp::DrawRoundRect, x, y, w, h, ew, eh < 0 ? ew : eh);
}

void Graphics::drawTiles(const std::shared_ptr<const TileSet>& tiles, std::span<const double> data, bool smooth,
                         int flags) {
    auto& c = push(GraphicsOp::DrawTiles);
    c.tiles = tiles;
    c.smooth = smooth;
    c.flags = flags;
    numbers_.insert(numbers_.end(), data.begin(), data.end());
    c.count = uint32_t(data.size());
}

const GraphicsMesh& Graphics::mesh() const {
    // This const method updates mesh_ and meshVersion_ whenever the commands have changed since
    // the last build.
    if (meshVersion_ == version_) return mesh_;
    meshVersion_ = version_;
    // One Scratch per thread, shared by every Graphics rebuilt on that thread; its vectors keep
    // their capacity.
    static thread_local Scratch scratch;
    Builder b(mesh_, scratch);
    LineStyle ls;
    for (const GraphicsCommand& c : commands_) {
        switch (c.op) {
            case GraphicsOp::LineStyle:
                ls.on = c.a >= 0;
                ls.thickness = c.a;
                ls.color = c.color;
                ls.alpha = c.alpha;
                break;
            case GraphicsOp::BeginFill: b.beginFill({Fill::Solid, &c, {}}); break;
            case GraphicsOp::BeginBitmapFill: {
                // A bitmap fill with no bitmap ends the current fill instead, so the shapes that
                // follow are not filled.
                if (!c.bitmap) {
                    b.endFill();
                    break;
                }
                // Without a matrix the bitmap sits at the origin at its own pixel size. Inverting
                // the matrix takes shape points into bitmap pixels.
                Matrix inv = c.hasMatrix ? c.matrix : Matrix();
                inv.invert();
                b.beginFill({Fill::Bitmap, &c, inv});
                break;
            }
            case GraphicsOp::BeginGradientFill: {
                // The default maps the 1638.4-wide gradient square onto a 100 by 100 box: a scale
                // of 100/1638.4 and an offset of 50 put the square's centre at (50, 50).
                Matrix m = c.hasMatrix ? c.matrix : Matrix(100 / 1638.4, 0, 0, 100 / 1638.4, 50, 50);
                m.invert();
                b.beginFill({Fill::Gradient, &c, m});
                break;
            }
            case GraphicsOp::EndFill: b.endFill(); break;
            case GraphicsOp::MoveTo: b.moveTo({c.a, c.b}); break;
            case GraphicsOp::LineTo: b.lineTo(ls, {c.a, c.b}); break;
            case GraphicsOp::CurveTo: {
                P p0 = b.pen;
                // The segment count follows the length of the control polygon, one segment per 4
                // units, kept between 4 and 64. For example, control legs of 100 and 60 give 40
                // segments.
                double len = std::hypot(c.a - p0.x, c.b - p0.y) + std::hypot(c.c - c.a, c.d - c.b);
                int n = std::clamp(runtime::truncToInt(len / 4), 4, 64);
                for (int i = 1; i <= n; ++i) {
                    double t = double(i) / n, u = 1 - t;
                    // Quadratic Bézier point at t from the pen, the control point (a, b) and the
                    // anchor (c, d).
                    b.lineTo(ls, {u * u * p0.x + 2 * u * t * c.a + t * t * c.c, u * u * p0.y + 2 * u * t * c.b + t * t * c.d});
                }
                break;
            }
            case GraphicsOp::DrawRect: {
                // A rectangle with zero width and zero height draws nothing, not even an outline.
                if (c.c == 0 && c.d == 0) break;
                b.rect(ls, c.a, c.b, c.c, c.d);
                break;
            }
            case GraphicsOp::DrawCircle:
            case GraphicsOp::DrawEllipse: {
                // drawCircle gives a centre and a radius; drawEllipse gives a bounding box, whose
                // middle becomes the centre.
                double cx = c.a, cy = c.b, rx = c.c, ry = c.c;
                if (c.op == GraphicsOp::DrawEllipse) {
                    rx = c.c / 2;
                    ry = c.d / 2;
                    cx += rx;
                    cy += ry;
                }
                if (rx == 0 && ry == 0) break;
                scratch.shape.clear();
                ellipsePoints(scratch.shape, cx, cy, rx, ry, 0, 2 * kPi);
                // The last point repeats the first at angle 2π; dropping it avoids a zero-length
                // closing edge.
                scratch.shape.pop_back();
                b.shape(ls);
                break;
            }
            case GraphicsOp::DrawRoundRect: {
                double x = c.a, y = c.b, w = c.c, h = c.d;
                // Corner radii are half the ellipse size, capped at half of each side. A zero
                // radius draws a plain rectangle.
                double rx = std::min(std::abs(c.e) / 2, std::abs(w) / 2), ry = std::min(std::abs(c.f) / 2, std::abs(h) / 2);
                if (rx <= 0 || ry <= 0) {
                    b.rect(ls, x, y, w, h);
                    break;
                }
                auto& pts = scratch.shape;
                pts.clear();
                // Four quarter arcs, from the top-right corner going clockwise on screen. Straight
                // sides join the end of each arc to the start of the next.
                ellipsePoints(pts, x + w - rx, y + ry, rx, ry, -kPi / 2, kPi / 2);
                ellipsePoints(pts, x + w - rx, y + h - ry, rx, ry, 0, kPi / 2);
                ellipsePoints(pts, x + rx, y + h - ry, rx, ry, kPi / 2, kPi / 2);
                ellipsePoints(pts, x + rx, y + ry, rx, ry, kPi, kPi / 2);
                b.shape(ls);
                break;
            }
            case GraphicsOp::DrawTiles: b.tiles(c, numbers(c)); break;
        }
    }
    // finish ends any open fill, so a fill left without endFill is still drawn.
    b.finish();
    return mesh_;
}

}  // namespace platform
