/*
 * Draws a display-object tree with GL in batches. use() sets the key a batch shares (texture,
 * blend, filter, wrap, radial lookup) and flushes when that key changes. drawBitmapQuad and
 * drawMesh append screen-space corners, per-vertex colour transforms and, once meshes appear,
 * explicit indices; flush() uploads them and issues one draw call with the cheapest program that
 * gives the same colours. beginPass() fixes the target, its projection and the GL state batches
 * rely on, and must come before drawing: renderFrame() calls it for the window or the
 * post-processing scene, drawIntoBitmap() for a bitmap, saving and restoring the pass around it.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/GL.h"
#include "platform/OpenGLView.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace platform {

namespace {
// Set by the first Renderer built while none is current, and cleared only by that one's
// destructor.
Renderer* currentRenderer = nullptr;

// uProj maps pixels to clip space as pos * xy + zw; for a width of 800, xy.x is 0.0025 and zw.x is
// -1, so x = 800 lands on 1.
const char* kVertex = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aMul;
attribute vec4 aOff;
uniform vec4 uProj;
varying vec2 vUV;
varying vec4 vMul;
varying vec4 vOff;
void main() {
    vUV = aUV;
    vMul = aMul;
    vOff = aOff;
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
}
)";

// The texture as it is, for batches without colour transform or gradient: the
// same colours as the full program with fewer values to interpolate and mix per pixel.
// The depth is a constant 0 unless the batch's hidden parts are removed in depth.
const char* kTextureVertex = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute float aDepth;
uniform vec4 uProj;
varying vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, aDepth, 1.0);
}
)";

// Depth alone, for the opaque middles of image quads: the same depth expression as
// kTextureVertex, so a quad's middle and the quad itself get equal depths.
const char* kCoverVertex = R"(
attribute vec2 aPos;
attribute float aDepth;
uniform vec4 uProj;
void main() { gl_Position = vec4(aPos * uProj.xy + uProj.zw, aDepth, 1.0); }
)";

// The same for upright middles drawn as square points: x, y, depth, side in pixels.
const char* kCoverPointVertex = R"(
attribute vec4 aPoint;
uniform vec4 uProj;
void main() {
    gl_Position = vec4(aPoint.xy * uProj.xy + uProj.zw, aPoint.z, 1.0);
    gl_PointSize = aPoint.w;
}
)";

const char* kCoverFragment = R"(
void main() { gl_FragColor = vec4(1.0); }
)";

// Equal to sourceColour with the identity transform for premultiplied texels: unpremultiplying,
// multiplying by 1 and premultiplying gives the texel back, so flush() swaps it in for untinted
// batches.
const char* kTextureFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D uTex;
varying vec2 vUV;
void main() { gl_FragColor = texture2D(uTex, vUV); }
)";

// Every fragment program starts with this: precision for ES, then the object's colour.
// Textures hold premultiplied colour; the colour transform works on straight colour.
const char* kFragmentHeader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D uTex;
uniform float uRadial;
varying vec2 vUV;
varying vec4 vMul;
varying vec4 vOff;
vec4 sourceColour() {
    vec2 uv = uRadial > 0.5 ? vec2(length(vUV), 0.5) : vUV;
    vec4 t = texture2D(uTex, uv);
    vec3 rgb = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    vec4 c = clamp(vec4(rgb, t.a) * vMul + vOff, 0.0, 1.0);
    return vec4(c.rgb * c.a, c.a);
}
)";

// For radial batches sourceColour reads the texture at u = length(vUV) on the middle row, so vUV
// (0.6, 0.8) samples u = 1.0.
const char* kPlainMain = R"(
void main() { gl_FragColor = sourceColour(); }
)";

// Blend modes that need the colour already drawn: it is copied to uBackdrop first.
// The result is composited source-over, so the blend shows where both are opaque.
const char* kBackdropMain = R"(
uniform sampler2D uBackdrop;
uniform vec4 uBackdropRect;  // framebuffer x, y of its first texel; 1 / texture width, height
uniform int uMode;
vec3 hardLight(vec3 s, vec3 d) {
    vec3 multiply = 2.0 * s * d;
    vec3 screen = 1.0 - 2.0 * (1.0 - s) * (1.0 - d);
    return vec3(s.r <= 0.5 ? multiply.r : screen.r, s.g <= 0.5 ? multiply.g : screen.g,
                s.b <= 0.5 ? multiply.b : screen.b);
}
void main() {
    vec4 src = sourceColour();
    vec4 dst = texture2D(uBackdrop, (gl_FragCoord.xy - uBackdropRect.xy) * uBackdropRect.zw);
    vec3 s = src.a > 0.0 ? src.rgb / src.a : vec3(0.0);
    vec3 d = dst.a > 0.0 ? dst.rgb / dst.a : vec3(0.0);
    vec3 b = s;
    if (uMode == 1) b = abs(s - d);
    else if (uMode == 2) b = hardLight(d, s);
    else if (uMode == 3) b = hardLight(s, d);
    else if (uMode == 4) b = max(s, d);
    else if (uMode == 5) b = min(s, d);
    else if (uMode == 6) b = 1.0 - d;
    gl_FragColor = vec4(src.rgb * (1.0 - dst.a) + src.a * dst.a * clamp(b, 0.0, 1.0), src.a);
}
)";

// The mode number of kBackdropMain, or 0 for modes that GL blending does alone.
int backdropMode(BlendMode blend) {
    // These numbers must match the uMode branches of kBackdropMain; use() switches to that program
    // only for a non-zero result.
    switch (blend) {
        case BlendMode::DIFFERENCE: return 1;
        case BlendMode::OVERLAY: return 2;
        case BlendMode::HARDLIGHT: return 3;
        case BlendMode::LIGHTEN: return 4;
        case BlendMode::DARKEN: return 5;
        case BlendMode::INVERT: return 6;
        default: return 0;
    }
}

// The parts are passed as separate source strings, which GL joins in order, so a header and a main
// body form one shader. On failure it returns 0 and traces up to 1023 characters of the log.
GLuint compile(GLenum type, std::initializer_list<const char*> parts) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, GLsizei(parts.size()), parts.begin(), nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        runtime::trace(std::string("Renderer shader failed: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

Renderer* Renderer::current() { return currentRenderer; }

// Attribute locations are fixed before linking, so every program reads the same vertex layout;
// aPoint shares the slot of aPos because only the point program declares it. Uniform locations a
// program lacks come back as -1, which glUniform calls ignore. uTex is tied to unit 0 and
// uBackdrop to unit 1, where copyBackdrop leaves its copy.
bool Renderer::Program::build(const char* vertex, const char* fragmentHeader, const char* fragmentMain) {
    GLuint vs = compile(GL_VERTEX_SHADER, {vertex}), fs = compile(GL_FRAGMENT_SHADER, {fragmentHeader, fragmentMain});
    if (vs && fs) {
        id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        glBindAttribLocation(id, aPos, "aPos");
        glBindAttribLocation(id, aPos, "aPoint");
        glBindAttribLocation(id, aUV, "aUV");
        glBindAttribLocation(id, aMul, "aMul");
        glBindAttribLocation(id, aOff, "aOff");
        glBindAttribLocation(id, aDepth, "aDepth");
        glLinkProgram(id);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            runtime::trace("Renderer program failed to link");
            glDeleteProgram(id);
            id = 0;
        }
    }
    // The shaders are released after linking; GL keeps attached ones alive until the program
    // itself is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!id) return false;
    proj = glGetUniformLocation(id, "uProj");
    radial = glGetUniformLocation(id, "uRadial");
    backdropRect = glGetUniformLocation(id, "uBackdropRect");
    mode = glGetUniformLocation(id, "uMode");
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uTex"), 0);
    glUniform1i(glGetUniformLocation(id, "uBackdrop"), 1);
    glUseProgram(0);
    return true;
}

// plain_ is the one program drawing needs: when it fails, the constructor returns before making
// buffers or the white texture. The others are optional. Without backdrop_, the screen-reading
// modes fall back to applyBlend; without textured_, untinted batches stay on plain_. pointCover_
// is built only when points of at least 2 pixels are possible.
Renderer::Renderer() {
    if (!plain_.build(kVertex, kFragmentHeader, kPlainMain)) return;
    if (!backdrop_.build(kVertex, kFragmentHeader, kBackdropMain))
        runtime::trace("Blend modes that read the screen draw as normal");
    if (textured_.build(kTextureVertex, "", kTextureFragment) && cover_.build(kCoverVertex, "", kCoverFragment)) {
        GLfloat sizes[2] = {0, 0};
        glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, sizes);
        maxPointSide_ = std::floor(sizes[1]);
        if (maxPointSide_ >= 2) pointCover_.build(kCoverPointVertex, "", kCoverFragment);
    }
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &quadIndexBuffer_);
    // A 1 × 1 opaque white texture for runs without a bitmap: sourceColour then yields just the
    // vertex tint.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Room for 4096 quads before the batch vectors grow.
    corners_.reserve(4 * 4096);
    indices_.reserve(6 * 4096);
    if (!currentRenderer) currentRenderer = this;
}

// Releases owned bitmaps through a copy of owned_, so the loop is unaffected if release changes
// that list.
Renderer::~Renderer() {
    for (BitmapData* bd : std::vector<BitmapData*>(owned_)) release(*bd);
    scene_.destroy();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (quadIndexBuffer_) glDeleteBuffers(1, &quadIndexBuffer_);
    if (white_) glDeleteTextures(1, &white_);
    if (backdropTexture_) glDeleteTextures(1, &backdropTexture_);
    if (plain_.id) glDeleteProgram(plain_.id);
    if (textured_.id) glDeleteProgram(textured_.id);
    if (cover_.id) glDeleteProgram(cover_.id);
    if (pointCover_.id) glDeleteProgram(pointCover_.id);
    if (backdrop_.id) glDeleteProgram(backdrop_.id);
    if (currentRenderer == this) currentRenderer = nullptr;
}

// ---- state ----

void Renderer::applyBlend(BlendMode blend) {
    // Colours are premultiplied, so the default ONE, ONE_MINUS_SRC_ALPHA is source-over. SCREEN
    // gives src + dst(1 - src), SUBTRACT gives dst - src, ERASE gives dst(1 - src alpha) and ALPHA
    // gives dst × src alpha.
    GLenum eq = GL_FUNC_ADD, src = GL_ONE, dst = GL_ONE_MINUS_SRC_ALPHA;
    switch (blend) {
        case BlendMode::ADD: dst = GL_ONE; break;
        case BlendMode::MULTIPLY: src = GL_DST_COLOR; break;
        case BlendMode::SCREEN: dst = GL_ONE_MINUS_SRC_COLOR; break;
        case BlendMode::SUBTRACT: eq = GL_FUNC_REVERSE_SUBTRACT; dst = GL_ONE; break;
        case BlendMode::ERASE: src = GL_ZERO; break;
        case BlendMode::ALPHA: src = GL_ZERO; dst = GL_SRC_ALPHA; break;
        default: break;  // NORMAL, LAYER; the backdrop shader composites source-over too
    }
    glBlendEquation(eq);
    glBlendFunc(src, dst);
}

// Every program gets the projection here, as uniforms belong to each program. sx is 2 / width with
// the width floored at 1, so a zero-sized target does not divide by zero.
void Renderer::beginPass(unsigned framebuffer, int width, int height, bool yUp) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    targetW_ = width;
    targetH_ = height;
    yUp_ = yUp;
    glViewport(0, 0, width, height);
    float sx = 2.0f / float(std::max(1, width)), sy = 2.0f / float(std::max(1, height));
    // plain_ comes last, so the program left in use is the one bound_ records below.
    for (const Program* p : {&textured_, &cover_, &pointCover_, &backdrop_, &plain_}) {
        if (!p->id) continue;
        glUseProgram(p->id);
        if (yUp)
            glUniform4f(p->proj, sx, sy, -1.0f, -1.0f);  // row 0 of the target is y = 0
        else
            glUniform4f(p->proj, sx, -sy, -1.0f, 1.0f);  // window orientation: y = 0 at the top
    }
    program_ = &plain_;
    bound_ = plain_.id;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // aDepth stays a constant 0 except while a covered batch draws.
    for (GLuint a : {Program::aPos, Program::aUV, Program::aMul, Program::aOff}) glEnableVertexAttribArray(a);
    glDisableVertexAttribArray(Program::aDepth);
    glVertexAttrib1f(Program::aDepth, 0);
    // The clip is reset to off and the key forgotten, so the next setClip and use() apply their
    // state to GL again instead of trusting the old pass.
    clip_ = Clip();
    haveKey_ = false;
}

// For use after outside GL code: it redoes beginPass on whatever framebuffer is bound now, with
// the stored size and orientation, then reapplies the clip, which beginPass has reset to off.
void Renderer::restoreState() {
    GLint fb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
    Clip clip = clip_;
    beginPass(unsigned(fb), targetW_, targetH_, yUp_);
    setClip(clip);
}

void Renderer::setClip(const Clip& clip) {
    // An equal clip changes nothing; otherwise the batch is drawn first, because the scissor acts
    // on a whole draw call.
    if (clip.on == clip_.on && (!clip.on || clip.rect == clip_.rect)) return;
    flush();
    clip_ = clip;
    if (!clip.on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Edges round half up: 10.5 becomes 11 and 10.4 becomes 10.
    int x0 = runtime::floorToInt(clip.rect.x + 0.5), y0 = runtime::floorToInt(clip.rect.y + 0.5);
    int x1 = runtime::floorToInt(clip.rect.right() + 0.5), y1 = runtime::floorToInt(clip.rect.bottom() + 0.5);
    int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts rows from the bottom: in window orientation on a 600-row target, rows 100
    // to 200 start at y = 400.
    glScissor(x0, yUp_ ? y0 : targetH_ - y1, w, h);
}

void Renderer::use(BitmapData* bd, BlendMode blend, bool smooth, TextureWrap wrap, bool radial) {
    Key k;
    if (bd) {
        // For a bitmap with no texture, or whose pixels changed since upload while the GPU copy is
        // not newer, the batch is drawn before textureFor is called on it.
        if (!bd->texture_ || (!bd->gpuNewer_ && bd->uploadedVersion_ != bd->version_)) flush();
        k.texture = textureFor(*bd);
        k.smooth = smooth;
        k.wrap = wrap;
        k.radial = radial;
    } else {
        k.texture = white_;
    }
    k.blend = blend;
    // Without backdrop_ the mode is 0, so screen-reading modes batch like any other and blend as
    // source-over.
    int mode = backdrop_.id ? backdropMode(blend) : 0;
    // A blend that reads the backdrop sees only what was drawn before the batch, so
    // each object (each run of a mesh) is a batch of its own.
    if (haveKey_ && k == key_ && !mode) return;
    flush();
    key_ = k;
    keyBitmap_ = bd;
    haveKey_ = true;
    glBindTexture(GL_TEXTURE_2D, k.texture);
    if (bd) {
        int filter = smooth ? GL_LINEAR : GL_NEAREST;
        int glWrap = wrap == TextureWrap::REPEAT ? GL_REPEAT : wrap == TextureWrap::MIRROR ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
        // Filter and wrap are texture state, so each bitmap remembers what it last set, and the
        // calls happen only on a change, after its texture is bound.
        if (bd->textureFilter_ != filter) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            bd->textureFilter_ = filter;
        }
        if (bd->textureWrap_ != glWrap) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap);
            bd->textureWrap_ = glWrap;
        }
    }
    const Program* p = mode ? &backdrop_ : &plain_;
    program_ = p;
    bind(*p);
    glUniform1f(p->radial, k.radial ? 1.0f : 0.0f);
    if (mode) glUniform1i(p->mode, mode);
    // Screen-reading modes blend as NORMAL: the shader's output plus dst × (1 - src alpha)
    // completes source-over. Over an opaque backdrop at src alpha 0.5, the colour is 0.5 × b + 0.5
    // × d.
    applyBlend(mode ? BlendMode::NORMAL : blend);
}

// Copies the part of the target under the batch to the backdrop texture (unit 1).
// False when the batch covers no pixel of the target.
bool Renderer::copyBackdrop() {
    // Needs a non-empty batch and backdrop_ in use, since glUniform4f below sets the uniform of
    // the bound program; use() has bound it.
    float x0 = corners_[0].x, x1 = x0, y0 = corners_[0].y, y1 = y0;
    for (const Corner& v : corners_) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // Framebuffer rows count from the bottom.
    float fy0 = yUp_ ? y0 : float(targetH_) - y1, fy1 = yUp_ ? y1 : float(targetH_) - y0;
    // Far edges round up so partly covered pixels are copied; in window orientation on 600 rows, y
    // 100 to 250 becomes rows 350 to 500.
    int left = std::max(0, runtime::floorToInt(x0)), right = std::min(targetW_, runtime::truncToInt(std::ceil(x1)));
    int bottom = std::max(0, runtime::floorToInt(fy0)), top = std::min(targetH_, runtime::truncToInt(std::ceil(fy1)));
    if (right <= left || top <= bottom) return false;
    glActiveTexture(GL_TEXTURE1);
    if (!backdropTexture_) glGenTextures(1, &backdropTexture_);
    glBindTexture(GL_TEXTURE_2D, backdropTexture_);
    // The texture only grows, to the largest target seen, and the copy goes to its corner.
    // uBackdropRect maps gl_FragCoord back, so the fragment at (left + 0.5, bottom + 0.5) samples
    // the centre of texel (0, 0).
    if (backdropW_ < targetW_ || backdropH_ < targetH_) {
        backdropW_ = std::max(backdropW_, targetW_);
        backdropH_ = std::max(backdropH_, targetH_);
        allocateBoundTexture(backdropW_, backdropH_, GL_RGBA, GL_NEAREST);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, left, bottom, right - left, top - bottom);
    glActiveTexture(GL_TEXTURE0);
    glUniform4f(backdrop_.backdropRect, float(left), float(bottom), 1.0f / float(backdropW_), 1.0f / float(backdropH_));
    return true;
}

void Renderer::flush() {
    if (corners_.empty()) return;
    // A backdrop batch entirely off the target is not drawn, but it is still cleared below.
    if (program_ != &backdrop_ || copyBackdrop()) {
        // textured_ replaces plain_ for untinted, non-radial batches, and depth covers are used
        // only with that program, when coverOpaqueMiddles returns true.
        const Program& program = !tinted_ && program_ == &plain_ && !key_.radial && textured_.id ? textured_ : *program_;
        const bool covered = &program == &textured_ && coverOpaqueMiddles();
        const size_t cornerBytes = corners_.size() * sizeof(Corner), tintBytes = tints_.size() * sizeof(Tint);
        const size_t depthBytes = depths_.size() * sizeof(float), coverBytes = coverCorners_.size() * sizeof(float);
        const size_t pointBytes = coverPoints_.size() * sizeof(float);
        if (!tinted_ && !covered) {
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cornerBytes), corners_.data(), GL_STREAM_DRAW);
        } else {
            // Corners, then the tints or the depths and the middles.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cornerBytes + tintBytes + depthBytes + coverBytes + pointBytes),
                         nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(cornerBytes), corners_.data());
            // Tints and the depth data both start at cornerBytes; they never meet, because covered
            // needs textured_, which needs no tints.
            if (tinted_) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(cornerBytes), GLsizeiptr(tintBytes), tints_.data());
            if (covered) {
                glBufferSubData(GL_ARRAY_BUFFER, GLintptr(cornerBytes), GLsizeiptr(depthBytes), depths_.data());
                glBufferSubData(GL_ARRAY_BUFFER, GLintptr(cornerBytes + depthBytes), GLsizeiptr(coverBytes),
                                coverCorners_.data());
                glBufferSubData(GL_ARRAY_BUFFER, GLintptr(cornerBytes + depthBytes + coverBytes), GLsizeiptr(pointBytes),
                                coverPoints_.data());
            }
        }
        // Untinted batches feed a constant multiplier of 1 and offset of 0, so plain_ and
        // backdrop_ see the identity transform without per-vertex data.
        if (!tinted_) {
            glDisableVertexAttribArray(Program::aMul);
            glDisableVertexAttribArray(Program::aOff);
            glVertexAttrib4f(Program::aMul, 1, 1, 1, 1);
            glVertexAttrib4f(Program::aOff, 0, 0, 0, 0);
        } else {
            glEnableVertexAttribArray(Program::aMul);
            glEnableVertexAttribArray(Program::aOff);
            glVertexAttribPointer(Program::aMul, 4, GL_FLOAT, GL_FALSE, sizeof(Tint),
                                  reinterpret_cast<void*>(cornerBytes + offsetof(Tint, mr)));
            glVertexAttribPointer(Program::aOff, 4, GL_FLOAT, GL_FALSE, sizeof(Tint),
                                  reinterpret_cast<void*>(cornerBytes + offsetof(Tint, or_)));
        }
        // Index buffers are bound only while drawing: code that draws in between may index
        // from its own memory. Quads alone, all drawn, take the shared quad indices.
        const size_t indexCount = impliedIndices_ ? corners_.size() / 4 * 6 : indices_.size();
        // Implied indices count 6 for every 4 corners, so 40 corners give 60. Covers are drawn
        // before the batch's own triangles.
        if (covered) drawCovers(cornerBytes);
        if (!impliedIndices_) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint32_t)), indices_.data(),
                         GL_STREAM_DRAW);
        } else {
            // The shared buffer stays bound for the draw below.
            bindQuadIndices(indexCount / 6);
        }
        glVertexAttribPointer(Program::aPos, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(offsetof(Corner, x)));
        glVertexAttribPointer(Program::aUV, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(offsetof(Corner, u)));
        bind(program);
        glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        // Depth testing goes back off with writes on, the state beginPass set.
        if (covered) {
            glDisableVertexAttribArray(Program::aDepth);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
        }
        ++stats_.drawCalls;
        stats_.vertices += int(corners_.size());
    }
    corners_.clear();
    tints_.clear();
    tinted_ = false;
    quadsOnly_ = true;
    impliedIndices_ = true;
    indices_.clear();
}

// The pattern covers the capacity in quads, which at least doubles when outgrown: needing 10 from
// 0 gives 10, then needing 11 gives 20. Each quad is two triangles, 0 1 2 and 0 2 3, sharing the
// 0-2 diagonal.
void Renderer::bindQuadIndices(size_t quads) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    if (quads <= quadIndexCapacity_) return;
    quadIndexCapacity_ = std::max(quads, 2 * quadIndexCapacity_);
    std::vector<uint32_t> pattern;
    pattern.reserve(quadIndexCapacity_ * 6);
    for (uint32_t first = 0; first < quadIndexCapacity_ * 4; first += 4)
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) pattern.push_back(first + i);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pattern.size() * sizeof(uint32_t)), pattern.data(), GL_STATIC_DRAW);
}

// Skips redundant glUseProgram calls. Code that calls glUseProgram itself must be followed by
// beginPass or restoreState, which reset bound_.
void Renderer::bind(const Program& program) {
    if (program.id == bound_) return;
    glUseProgram(program.id);
    bound_ = program.id;
}

// tints_ stays empty while every vertex has the plain tint. Once one differs, it is filled to run
// parallel to corners_: after 8 untinted corners, a tinted quad gives 8 plain tints and 4 of its
// own. Returns the index of the first new corner.
uint32_t Renderer::reserveVertices(size_t count, const Tint& tint) {
    const size_t first = corners_.size();
    corners_.resize(first + count);
    // The first tinted vertex gives the earlier ones of the batch the plain tint.
    if (!tinted_ && !(tint == kPlainTint)) {
        tints_.assign(first, kPlainTint);
        tinted_ = true;
    }
    if (tinted_) tints_.resize(first + count, tint);
    return uint32_t(first);
}

// ---- drawing ----

void Renderer::drawMesh(const GraphicsMesh& mesh, const Matrix& m, const ColorTransform& ct, BlendMode blend) {
    const float a = float(m.a), b = float(m.b), c = float(m.c), d = float(m.d), tx = float(m.tx), ty = float(m.ty);
    const float rm = float(ct.redMultiplier), gm = float(ct.greenMultiplier), bm = float(ct.blueMultiplier),
                am = float(ct.alphaMultiplier);
    // Offsets are in 0 to 255 like colour bytes, while the shader works in 0 to 1: an offset of 51
    // becomes 0.2.
    const float ro = float(ct.redOffset / 255), go = float(ct.greenOffset / 255), bo = float(ct.blueOffset / 255),
                ao = float(ct.alphaOffset / 255);
    for (const MeshRun& run : mesh.runs) {
        const MeshLook& look = run.look;
        // A run with its own blend overrides the inherited one; use() may flush, emptying the
        // batch.
        use(look.texture, look.ownBlend ? look.blend : blend, look.smooth, look.wrap, look.radial);
        // Once a mesh adds vertices, the batch needs explicit indices for all of it, so quads
        // already in it get theirs written out; empty runs keep the implied ones.
        if (impliedIndices_ && run.count) {
            // The quads before this mesh in the batch get their indices spelled out.
            for (uint32_t q = 0; q < corners_.size(); q += 4) appendQuadIndices(q);
            impliedIndices_ = false;
        }
        if (run.count) quadsOnly_ = false;
        const MeshVertex* v = mesh.vertices.data() + run.first;
        for (uint32_t i = 0; i < run.count; ++i, ++v) {
            // Each vertex's colour is multiplied into the tint, and the position goes through the
            // matrix as x' = a x + c y + tx, y' = b x + d y + ty.
            uint32_t at = reserveVertices(1, {v->r * rm, v->g * gm, v->b * bm, v->a * am, ro, go, bo, ao});
            corners_[at] = {a * v->x + c * v->y + tx, b * v->x + d * v->y + ty, v->u, v->v};
            indices_.push_back(at);
        }
    }
}

void Renderer::drawBitmapQuad(BitmapData& bd, const Matrix& m, const ColorTransform& ct, BlendMode blend, bool smooth) {
    // Zero-sized bitmaps draw nothing.
    if (bd.width() <= 0 || bd.height() <= 0) return;
    use(&bd, blend, smooth, TextureWrap::CLAMP, false);
    const float w = float(bd.width()), h = float(bd.height());
    const float mr = float(ct.redMultiplier), mg = float(ct.greenMultiplier), mb = float(ct.blueMultiplier),
                ma = float(ct.alphaMultiplier);
    const float ro = float(ct.redOffset / 255), go = float(ct.greenOffset / 255), bo = float(ct.blueOffset / 255),
                ao = float(ct.alphaOffset / 255);
    auto at = [&](float x, float y, float u, float v) {
        return Corner{float(m.a * x + m.c * y + m.tx), float(m.b * x + m.d * y + m.ty), u, v};
    };
    const uint32_t first = reserveVertices(4, {mr, mg, mb, ma, ro, go, bo, ao});
    Corner* q = corners_.data() + first;
    // Corners go round the bitmap, (0,0), (w,0), (w,h), (0,h), with UV 0 to 1, the order the quad
    // index pattern expects; a 100 × 50 bitmap at the identity matrix covers x 0 to 100 and y 0 to
    // 50.
    q[0] = at(0, 0, 0, 0);
    q[1] = at(w, 0, 1, 0);
    q[2] = at(w, h, 1, 1);
    q[3] = at(0, h, 0, 1);
    // Quads get explicit indices only once a mesh has switched the batch away from implied ones.
    if (!impliedIndices_) appendQuadIndices(first);
}

void Renderer::appendQuadIndices(uint32_t first) {
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + i);
}

void Renderer::drawChildren(DisplayObject& o, const Matrix& m, const ColorTransform& ct, BlendMode blend,
                            const Clip& clip) {
    // Objects that are not containers have no children to draw here.
    if (!o.isContainer()) return;
    // Index walk: a child's view callback may not change the tree, but be safe about the count.
    auto& kids = static_cast<DisplayObjectContainer&>(o).children();
    for (size_t i = 0; i < kids.size(); ++i) drawObject(*kids[i], m, ct, blend, clip);
}

void Renderer::drawObject(DisplayObject& o, const Matrix& parent, const ColorTransform& parentCT, BlendMode blend,
                          const Clip& parentClip) {
    // An invisible object hides its children too.
    if (!o.visible) return;
    ColorTransform ct = parentCT;
    if (o.alpha != 1 || !o.colorTransform.isIdentity()) {
        ColorTransform own = o.colorTransform;
        // The object's alpha scales both the alpha multiplier and the alpha offset, so alpha 0.5
        // on an offset of 100 gives 50.
        own.alphaMultiplier *= o.alpha;
        own.alphaOffset *= o.alpha;
        ct.concat(own);
    }
    // With multiplier and offset both at most 0, every alpha a from 0 to 1 gives a × m + o ≤ 0,
    // which the shader clamps to 0, so the object and its children are skipped.
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    Matrix m = o.localMatrix() * parent;
    // A mode other than NORMAL passes down to the children; a NORMAL child keeps its parent's
    // mode.
    if (o.blendMode != BlendMode::NORMAL) blend = o.blendMode;
    const Clip* clip = &parentClip;
    Clip own;
    // A scrollRect clips the object and its children to its rectangle in target space, intersected
    // with the parent clip; an empty result skips them all.
    if (o.scrollRect) {
        Rectangle r = m.transformRect(*o.scrollRect);
        own.on = true;
        own.rect = parentClip.on ? r.intersection(parentClip.rect) : r;
        if (own.rect.isEmpty()) return;
        clip = &own;
    }
    // The clip is applied before drawing and the parent's clip is put back after; setClip does
    // nothing when the two are equal.
    setClip(*clip);
    switch (o.kind()) {
        case DisplayKind::Bitmap: {
            auto& b = static_cast<Bitmap&>(o);
            if (b.bitmapData && !b.bitmapData->disposed()) drawBitmapQuad(*b.bitmapData, m, ct, blend, b.smoothing);
            break;
        }
        case DisplayKind::Shape: drawMesh(static_cast<Shape&>(o).graphics.mesh(), m, ct, blend); break;
        case DisplayKind::Sprite:
            drawMesh(static_cast<Sprite&>(o).graphics.mesh(), m, ct, blend);
            drawChildren(o, m, ct, blend, *clip);
            break;
        case DisplayKind::Container:
        case DisplayKind::Stage: drawChildren(o, m, ct, blend, *clip); break;
        case DisplayKind::View: {
            auto& v = static_cast<OpenGLView&>(o);
            if (!v.render) break;
            // The batch is drawn before the view's own GL calls, and GL state is restored after
            // them, since the view may change any of it.
            flush();
            v.render(Rectangle(0, 0, targetW_, targetH_));
            depthLeft_ = 0;  // the view may have drawn into depth
            restoreState();
            break;
        }
    }
    setClip(parentClip);
}

void Renderer::renderFrame(Stage& stage, int width, int height) {
    if (!ok()) return;
    stats_ = {};
    unsigned capture = capture_;
    capture_ = 0;
    // A capture framebuffer wins and is used for one frame only. Post-processing needs post_ set
    // and scene_ built at this size; otherwise drawing goes straight to framebuffer 0.
    bool post = !capture && bool(post_) && scene_.resize(width, height);
    beginPass(capture ? capture : post ? scene_.framebuffer() : 0, width, height, false);
    uint32_t c = stage.color;
    // stage.color is 0xRRGGBB: 0x336699 clears to red 0.2, green 0.4 and blue 0.6.
    glClearColor(((c >> 16) & 0xFF) / 255.f, ((c >> 8) & 0xFF) / 255.f, (c & 0xFF) / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    startDepth();
    drawChildren(stage, Matrix(), ColorTransform(), BlendMode::NORMAL, Clip());
    flush();
    // post_ gets the scene target with framebuffer 0 bound and the full viewport; afterwards the
    // pass state is restored and framebuffer 0 is bound again.
    if (post) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        post_(scene_, width, height);
        restoreState();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Reads the window's framebuffer whatever is bound at the moment, and puts that binding back.
std::shared_ptr<BitmapData> Renderer::screenshot(int width, int height) {
    auto bd = std::make_shared<BitmapData>(width, height, false, 0);
    // For a non-positive size, the new bitmap is returned unread.
    if (width <= 0 || height <= 0) return bd;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint8_t> buf(size_t(width) * height * 4);
    // Rows are width × 4 bytes, always a multiple of 4, so they arrive packed.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    uint32_t* px = bd->pixels();
    for (int y = 0; y < height; ++y) {
        // GL's row 0 is the bottom, so rows are flipped; each RGBA pixel becomes ARGB with alpha
        // forced to 255.
        const uint8_t* row = buf.data() + size_t(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x)
            px[size_t(y) * width + x] = 0xFF000000u | (uint32_t(row[x * 4]) << 16) | (uint32_t(row[x * 4 + 1]) << 8) | row[x * 4 + 2];
    }
    bd->markChanged();
    return bd;
}

void Renderer::drawIntoBitmap(BitmapData& target, DisplayObject* object, BitmapData* bitmap, const Matrix& matrix,
                              const ColorTransform* colorTransform, BlendMode blend, const Rectangle* clipRect,
                              bool smoothing) {
    // Does nothing when ok() is false, or for a disposed or empty target.
    if (!ok() || target.disposed() || target.width() <= 0 || target.height() <= 0) return;
    // Drawing a bitmap into itself: sample from a copy.
    std::shared_ptr<BitmapData> copy;
    if (bitmap == &target) {
        copy = target.clone();
        bitmap = copy.get();
    }
    // The current pass's batch is drawn first; its framebuffer, size, orientation, clip and
    // depthLeft_ are saved and restored at the end.
    flush();
    GLint previousFb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFb);
    int prevW = targetW_, prevH = targetH_;
    bool prevYUp = yUp_;
    Clip prevClip = clip_;
    const int depthLeft = depthLeft_;
    depthLeft_ = 0;  // the bitmap has no depth buffer

    textureFor(target);
    // Each bitmap keeps its framebuffer after the first draw into it. An incomplete one is
    // deleted, and the call returns with the old binding before any pass state has changed.
    if (!target.framebuffer_) {
        glGenFramebuffers(1, &target.framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            runtime::trace("BitmapData.draw: render target incomplete");
            glDeleteFramebuffers(1, &target.framebuffer_);
            target.framebuffer_ = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFb));
            return;
        }
    }
    // The pass runs y-up, so bitmap row 0 is texture row 0 and pixel rows keep their order.
    beginPass(target.framebuffer_, target.width(), target.height(), true);
    Clip clip;
    if (clipRect) {
        clip.on = true;
        clip.rect = clipRect->intersection(target.rect());
        // An empty clip stays on with zero size, so nothing is drawn, rather than the clip turning
        // off.
        if (clip.rect.isEmpty()) clip.rect = {0, 0, 0, 0};
    }
    setClip(clip);
    ColorTransform ct = colorTransform ? *colorTransform : ColorTransform();
    if (bitmap) {
        drawBitmapQuad(*bitmap, matrix, ct, blend, smoothing);
    } else if (object) {
        // The source is drawn in its own coordinates: its own transform is left out.
        switch (object->kind()) {
            case DisplayKind::Bitmap: {
                auto& b = static_cast<Bitmap&>(*object);
                // A bitmap drawn into itself is skipped here.
                if (b.bitmapData && b.bitmapData.get() != &target) drawBitmapQuad(*b.bitmapData, matrix, ct, blend, b.smoothing);
                break;
            }
            case DisplayKind::Shape: drawMesh(static_cast<Shape&>(*object).graphics.mesh(), matrix, ct, blend); break;
            case DisplayKind::Sprite: drawMesh(static_cast<Sprite&>(*object).graphics.mesh(), matrix, ct, blend); break;
            default: break;
        }
        // Children follow for container kinds, including Stage and Container, whose own case above
        // draws nothing.
        drawChildren(*object, matrix, ct, blend, clip);
    }
    flush();
    // Marks the target's GPU copy as newer, which use() checks before flushing for an upload.
    target.gpuNewer_ = true;
    if (!target.transparent_) {
        // Keep an opaque bitmap opaque.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        // The scissor goes off so the whole bitmap, not just the clip, gets alpha 1; only the
        // alpha channel is written.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // The earlier pass comes back, but its batch key is forgotten, so the next use() binds again.
    beginPass(unsigned(previousFb), prevW, prevH, prevYUp);
    setClip(prevClip);
    depthLeft_ = depthLeft;
}

}  // namespace platform
