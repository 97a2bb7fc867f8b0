// The depth pass that keeps image quads from filling pixels a later quad's opaque
// middle covers: the middles found per image, laid out per batch and drawn into depth.
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/BitmapData.h"
#include "platform/GL.h"
#include "runtime/ToInt.h"

namespace platform {

namespace {
// Batches of fewer image quads are drawn without the depth pass: too little overlap to pay.
constexpr size_t kMinCoveredQuads = 8;
// A middle keeps this far (in texels) inside the opaque rectangle: half a texel for the
// reach of linear filtering and a margin for rounding in the rasteriser's interpolation.
constexpr float kMiddleInset = 0.5f + 1.0f / 16;
// Corners farther out than this (in pixels) lose the float precision that inset relies on:
// such a quad is drawn in full.
constexpr float kMaxCoveredCoordinate = 8192;

template <class Corner>
bool withinCoveredRange(const Corner* c) {
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(c[i].x) <= kMaxCoveredCoordinate && std::fabs(c[i].y) <= kMaxCoveredCoordinate)) return false;
    return true;
}
}  // namespace

// The quads get depths in drawing order, each nearer than all before; the opaque middle
// of each quad goes into depth with its quad's depth, front to back. Drawn depth-tested
// (less or equal) afterwards, a quad then passes only where no later quad's middle
// covers it, and a middle's own quad passes there. Where a middle covers, its quad's
// colour is opaque and replaces what lies under it under normal blending, so the
// picture is the same as drawing every quad in full.
void Renderer::updateOpaqueMiddle(BitmapData& bd) {
    if (bd.opaqueVersion_ == bd.version_) return;
    bd.ensurePixels();
    bd.opaqueMiddle_ = bd.transparent_ ? largestOpaqueRect(bd.pixels_.data(), bd.width_, bd.height_)
                                       : TexelRect{0, 0, bd.width_, bd.height_};
    bd.opaqueVersion_ = bd.version_;
}

bool Renderer::coverOpaqueMiddles() {
    const size_t quads = corners_.size() / 4;
    if (!quadsOnly_ || quads < kMinCoveredQuads || size_t(depthLeft_) < quads || !cover_.id || !keyBitmap_ ||
        key_.blend != BlendMode::NORMAL || keyBitmap_->gpuNewer_)
        return false;
    BitmapData& bd = *keyBitmap_;
    updateOpaqueMiddle(bd);
    const float w = float(bd.width_), h = float(bd.height_);
    const TexelRect& o = bd.opaqueMiddle_;
    const float u0 = (float(o.x0) + kMiddleInset) / w, u1 = (float(o.x1) - kMiddleInset) / w;
    const float v0 = (float(o.y0) + kMiddleInset) / h, v1 = (float(o.y1) - kMiddleInset) / h;
    if (u1 <= u0 || v1 <= v0) return false;

    depths_.resize(corners_.size());
    for (size_t q = 0; q < quads; ++q) {
        const float depth = nextDepth_ - depthStep_ * float(q);
        for (size_t i = 0; i < 4; ++i) depths_[q * 4 + i] = depth;
    }
    coverCorners_.clear();
    coverPoints_.clear();
    // Hiding a quad whole takes middles of later quads over all of it: with middles under
    // half of their image that needs several and is too rare to pay for the search.
    const bool findHidden = 2 * o.area() >= bd.width_ * bd.height_;
    if (findHidden) cells_.clear(targetW_, targetH_);
    hidden_.assign(quads, 0);
    size_t hiddenCount = 0;
    for (size_t q = quads; q-- > 0;) {
        const Corner* c = corners_.data() + q * 4;  // (0, 0), (w, 0), (w, h), (0, h)
        if (findHidden) {
            const auto [left, right] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
            const auto [top, bottom] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
            // Under middles of later quads everywhere: every fragment would fail the depth test.
            if (cells_.covered(left, top, right, bottom)) {
                hidden_[q] = 1;
                ++hiddenCount;
                continue;
            }
        }
        const float ex = c[1].x - c[0].x, ey = c[1].y - c[0].y, fx = c[3].x - c[0].x, fy = c[3].y - c[0].y;
        // Texels under half a pixel: rounding could outgrow the inset; the quad is drawn in full.
        if (ex * ex + ey * ey < 0.25f * w * w || fx * fx + fy * fy < 0.25f * h * h) continue;
        if (!withinCoveredRange(c)) continue;
        const float depth = depths_[q * 4];
        if (ey == 0 && fx == 0) {  // upright: the middle is a rectangle on screen
            const float xa = c[0].x + u0 * ex, xb = c[0].x + u1 * ex, ya = c[0].y + v0 * fy, yb = c[0].y + v1 * fy;
            const float mx0 = std::min(xa, xb), mx1 = std::max(xa, xb), my0 = std::min(ya, yb), my1 = std::max(ya, yb);
            if (findHidden) cells_.cover(mx0, my0, mx1, my1);
            if (coverWithPoints(mx0, my0, mx1, my1, depth)) continue;
        }
        for (auto [u, v] : {std::pair{u0, v0}, std::pair{u1, v0}, std::pair{u1, v1}, std::pair{u0, v1}})
            coverCorners_.insert(coverCorners_.end(), {c[0].x + u * ex + v * fx, c[0].y + u * ey + v * fy, depth});
    }
    if (hiddenCount) {
        // Only the quads still seen are drawn, in their order.
        indices_.clear();
        for (size_t q = 0; q < quads; ++q)
            if (!hidden_[q]) appendQuadIndices(uint32_t(q * 4));
        impliedIndices_ = false;
        stats_.hiddenQuads += int(hiddenCount);
    }
    nextDepth_ -= depthStep_ * float(quads);
    depthLeft_ -= int(quads);
    if (coverCorners_.empty() && coverPoints_.empty()) {
        depths_.clear();
        return false;
    }
    return true;
}

// A point of integer side s covers the pixels whose centres lie within s / 2 of its centre
// (the pixel grid decides which, under the rules for points without sprites); its
// square is kept a margin inside the middle. Squares of the shorter side, spread evenly,
// cover a long middle.
bool Renderer::coverWithPoints(float left, float top, float right, float bottom, float depth) {
    constexpr float kMargin = 1.0f / 32;
    const float width = right - left - 2 * kMargin, height = bottom - top - 2 * kMargin;
    const float side = std::min({std::floor(std::min(width, height)), maxPointSide_});
    if (!pointCover_.id || !(side >= 2)) return false;
    const bool across = width >= height;
    const float span = across ? width : height;
    const int count = runtime::truncToInt(std::ceil(span / side));
    const float step = count > 1 ? (span - side) / float(count - 1) : 0;
    float x = left + kMargin + side / 2, y = top + kMargin + side / 2;
    if (!across) x = (left + right) / 2;
    else y = (top + bottom) / 2;
    for (int i = 0; i < count; ++i) {
        const float along = step * float(i);
        coverPoints_.insert(coverPoints_.end(), {across ? x + along : x, across ? y : y + along, depth, side});
    }
    return true;
}

void Renderer::startDepth() {
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    depthLeft_ = 0;
    if (bits < 16) return;
    bits = std::min(bits, 24);
    // Two steps of the depth buffer apart (four in -1..1): distinct after rounding, and
    // every depth 1 - k · step is exact in a float.
    depthStep_ = std::ldexp(4.0f, -bits);
    nextDepth_ = 1.0f - depthStep_;
    depthLeft_ = (1 << (bits - 2)) - 2;
}

// The middles, front to back, into depth only (in depth, the nearest stays); then the
// quads' depths for the colour pass. The batch's buffer holds the corners (cornerBytes),
// then the depths, the middles' corners and the middles' points.
void Renderer::drawCovers(size_t cornerBytes) {
    const size_t depthBytes = depths_.size() * sizeof(float), coverBytes = coverCorners_.size() * sizeof(float);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (!coverPoints_.empty()) {
        bind(pointCover_);
        glVertexAttribPointer(Program::aPos, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<void*>(cornerBytes + depthBytes + coverBytes));
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        glDrawArrays(GL_POINTS, 0, GLsizei(coverPoints_.size() / 4));
        glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    }
    const size_t coverQuads = coverCorners_.size() / 12;
    bindQuadIndices(coverQuads);
    bind(cover_);
    glEnableVertexAttribArray(Program::aDepth);
    glVertexAttribPointer(Program::aPos, 2, GL_FLOAT, GL_FALSE, 3 * sizeof(float),
                          reinterpret_cast<void*>(cornerBytes + depthBytes));
    glVertexAttribPointer(Program::aDepth, 1, GL_FLOAT, GL_FALSE, 3 * sizeof(float),
                          reinterpret_cast<void*>(cornerBytes + depthBytes + 2 * sizeof(float)));
    if (coverQuads) glDrawElements(GL_TRIANGLES, GLsizei(coverQuads * 6), GL_UNSIGNED_INT, nullptr);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    // The quads in order, each passing only where no middle above it covers.
    glVertexAttribPointer(Program::aDepth, 1, GL_FLOAT, GL_FALSE, sizeof(float),
                          reinterpret_cast<void*>(cornerBytes));
    ++stats_.depthCovers;
}

}  // namespace platform
