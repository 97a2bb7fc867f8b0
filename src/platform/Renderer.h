#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/BlendMode.h"
#include "platform/ColorTransform.h"
#include "platform/CoverGrid.h"
#include "platform/Graphics.h"
#include "platform/Matrix.h"
#include "platform/Rectangle.h"
#include "platform/RenderTarget.h"

namespace platform {

class BitmapData;
class DisplayObject;
class Stage;

struct RenderStats {
    int drawCalls = 0;  // batches drawn
    int vertices = 0;
    int depthCovers = 0;  // batches whose opaque middles went into depth first
    int hiddenQuads = 0;  // image quads left out: the middles of later quads hide them
    int textureUploads = 0;
};

// What the window asks of a renderer once per frame.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the stage into the window's framebuffer of width × height pixels.
    virtual void renderFrame(Stage& stage, int width, int height) = 0;
    virtual const RenderStats& lastFrame() const = 0;
};

// Draws nothing: for logic-only runs.
class NullRenderer : public FrameRenderer {
public:
    void renderFrame(Stage&, int, int) override { ++frames; }
    const RenderStats& lastFrame() const override { return stats_; }
    int frames = 0;

private:
    RenderStats stats_;
};

// Post-processing: given the frame rendered into `scene` (GL orientation: row 0 at the
// bottom), draws it to the framebuffer bound at the call (the window), viewport set.
using PostProcessPass = std::function<void(const RenderTarget& scene, int width, int height)>;

// The GL renderer (GL 2.1 / GLSL 1.10 level). Walks the tree each frame and batches
// vertices: one draw call per run of equal texture, blend mode, sampling and clip.
// Blend modes that GL blending cannot express (difference, overlay, hard light,
// lighten, darken, invert) copy the pixels under each object and mix in a shader.
// Textures live with their BitmapData and are uploaded again only when it changed.
// Construct and use with the GL context current.
class Renderer : public FrameRenderer {
public:
    Renderer();
    ~Renderer() override;
    bool ok() const { return plain_.id != 0; }

    // The renderer that BitmapData.draw uses; null when none exists.
    static Renderer* current();

    void renderFrame(Stage& stage, int width, int height) override;
    const RenderStats& lastFrame() const override { return stats_; }

    // Installs or removes (empty function) the post-processing pass.
    void setPostProcess(PostProcessPass pass) { post_ = std::move(pass); }
    bool hasPostProcess() const { return bool(post_); }
    // Draws the next frame into this framebuffer instead of the window (the capture of
    // a post-processing pass); views on the display list take the frame from there.
    void captureNextFrame(unsigned framebuffer) { capture_ = framebuffer; }

    // Reads the window framebuffer as it is now (after renderFrame, before the swap).
    std::shared_ptr<BitmapData> screenshot(int width, int height);

    // BitmapData support.
    void drawIntoBitmap(BitmapData& target, DisplayObject* object, BitmapData* bitmap, const Matrix& matrix,
                        const ColorTransform* colorTransform, BlendMode blend, const Rectangle* clipRect, bool smoothing);
    void readBack(BitmapData& bitmap);
    void release(BitmapData& bitmap);

private:
    // A batch is indexed triangles over two vertex streams: position and texture
    // coordinate always, the colour transform only once some vertex of the batch is
    // tinted (until then the shader reads it as a constant).
    struct Corner {
        float x, y, u, v;
    };
    struct Tint {
        float mr, mg, mb, ma;
        float or_, og, ob, oa;
        bool operator==(const Tint&) const = default;
    };
    static constexpr Tint kPlainTint{1, 1, 1, 1, 0, 0, 0, 0};
    struct Key {
        unsigned texture = 0;
        BlendMode blend = BlendMode::NORMAL;
        bool smooth = false;
        TextureWrap wrap = TextureWrap::CLAMP;
        bool radial = false;
        bool operator==(const Key&) const = default;
    };
    // A linked shader program and its uniforms. Both programs share the attribute slots.
    struct Program {
        static constexpr unsigned aPos = 0, aUV = 1, aMul = 2, aOff = 3, aDepth = 4;
        unsigned id = 0;
        int proj = -1, radial = -1, backdropRect = -1, mode = -1;
        bool build(const char* vertex, const char* fragmentHeader, const char* fragmentMain);
    };
    struct Clip {
        bool on = false;
        Rectangle rect;
    };

    void beginPass(unsigned framebuffer, int width, int height, bool yUp);
    // Hidden-surface removal on the depth buffer of the target just cleared (off without one).
    void startDepth();
    void drawObject(DisplayObject& o, const Matrix& parent, const ColorTransform& ct, BlendMode blend, const Clip& clip);
    void drawChildren(DisplayObject& o, const Matrix& m, const ColorTransform& ct, BlendMode blend, const Clip& clip);
    void drawMesh(const GraphicsMesh& mesh, const Matrix& m, const ColorTransform& ct, BlendMode blend);
    void drawBitmapQuad(BitmapData& bd, const Matrix& m, const ColorTransform& ct, BlendMode blend, bool smooth);
    // Room for `count` more vertices; answers the index of the first.
    uint32_t reserveVertices(size_t count, const Tint& tint);
    // The two triangles of the quad whose corners start at `first`.
    void appendQuadIndices(uint32_t first);
    // Binds the shared indices of quads 0, 1, ... (four corners each), at least `quads` of them.
    void bindQuadIndices(size_t quads);
    void use(BitmapData* texture, BlendMode blend, bool smooth, TextureWrap wrap, bool radial);
    bool copyBackdrop();
    void setClip(const Clip& clip);
    void flush();
    // The largest opaque rectangle of the bitmap's pixels, when they changed since.
    void updateOpaqueMiddle(BitmapData& bd);
    // For a batch of plain image quads over a depth buffer: answers whether it marked
    // the quads' opaque middles in depth, front to back, so that the batch's draw
    // (depth-tested, in order) skips what those middles cover. Quads hidden whole are
    // taken out of the batch's indices.
    bool coverOpaqueMiddles();
    // Adds square points over the upright middle left..right × top..bottom (pixels) at the
    // given depth; false when points cannot cover it.
    bool coverWithPoints(float left, float top, float right, float bottom, float depth);
    // Draws the batch's middles into depth and points the depth attribute at the quads' depths.
    void drawCovers(size_t cornerBytes);
    void bind(const Program& program);
    unsigned textureFor(BitmapData& bd);
    void applyBlend(BlendMode blend);
    void restoreState();

    Program plain_;     // colour and texture only; GL blending does the mode
    Program backdrop_;  // modes that read what is already drawn
    Program textured_;  // untinted batches: the texture alone
    Program cover_;     // depth only: the opaque middles of a batch's quads
    Program pointCover_;  // the same for upright middles, as square points
    float maxPointSide_ = 0;
    const Program* program_ = nullptr;  // the one the batch's look needs (plain or backdrop)
    unsigned bound_ = 0;                // the GL program in use
    unsigned backdropTexture_ = 0;
    int backdropW_ = 0, backdropH_ = 0;
    unsigned vbo_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned quadIndexBuffer_ = 0;  // the same two triangles for every quad
    size_t quadIndexCapacity_ = 0;
    unsigned white_ = 0;
    std::vector<Corner> corners_;
    std::vector<Tint> tints_;  // filled once a vertex of the batch is tinted
    bool tinted_ = false;
    bool quadsOnly_ = true;  // the batch holds image quads alone, four vertices each
    // indices_ is left empty while the batch is image quads alone, all drawn: their
    // indices are the shared ones. A mesh joining or quads left out spell them out.
    bool impliedIndices_ = true;
    // Hidden-surface removal for the frame's target: each covered quad takes the next
    // depth, nearer than all before, so one clear a frame serves every batch.
    int depthLeft_ = 0;  // quads that can still take a depth this frame
    float depthStep_ = 0, nextDepth_ = 1;
    std::vector<float> depths_;         // per vertex of the batch
    std::vector<float> coverCorners_;   // x, y, depth of the middles' corners
    std::vector<float> coverPoints_;    // x, y, depth, side of the upright middles' squares
    CoverGrid cells_;                   // where the middles drawn so far hide everything
    std::vector<uint8_t> hidden_;       // per quad of the batch
    std::vector<uint32_t> indices_;
    std::vector<uint8_t> upload_;
    Key key_;
    BitmapData* keyBitmap_ = nullptr;
    bool haveKey_ = false;
    Clip clip_;
    int targetW_ = 0, targetH_ = 0;
    bool yUp_ = false;
    RenderStats stats_;
    RenderTarget scene_;
    PostProcessPass post_;
    unsigned capture_ = 0;
    std::vector<BitmapData*> owned_;  // bitmaps holding GL objects of this renderer
};

}  // namespace platform
