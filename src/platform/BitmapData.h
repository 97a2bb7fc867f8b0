#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/BlendMode.h"
#include "platform/ColorTransform.h"
#include "platform/Matrix.h"
#include "platform/OpaqueArea.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace platform {

class DisplayObject;
class Renderer;

// Channel bits for copyChannel.
struct BitmapDataChannel {
    static constexpr uint32_t RED = 1, GREEN = 2, BLUE = 4, ALPHA = 8;
};

// Pixels kept on the CPU as 0xAARRGGBB (not premultiplied). Every change bumps
// `version`, so the renderer re-uploads the texture only when pixels changed.
// `draw` renders on the GPU into this bitmap's texture; the pixels are read back
// only when something reads them.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Images larger than this are refused before they are decoded.
    static constexpr uint32_t MAX_IMAGE_SIDE = 16384;
    static constexpr uint64_t MAX_IMAGE_PIXELS = uint64_t(1) << 25;
    // Images loaded from files hold at most this many bytes together, their pixels and the files
    // they keep (unless a test sets another budget): one that would pass it is refused before it
    // is decoded.
    static constexpr uint64_t DEFAULT_LOADED_BUDGET = uint64_t(512) << 20;
    static uint64_t loadedBytes();
    static uint64_t loadedBudget();
    static void setLoadedBudget(uint64_t bytes);
    // Bytes of the textures that renderers hold for bitmaps, and of the pixels that loaded
    // images hold decoded.
    static uint64_t textureBytes();
    static uint64_t decodedBytes();

    // PNG only, whatever the file is called. Missing, malformed, another format or
    // declaring a size past the limits: trace, null. The file's pixels are decoded when first
    // read or drawn, and let go again once a texture holds them unchanged: the file is kept to
    // decode them anew.
    static std::shared_ptr<BitmapData> load(const std::string& path);
    static std::shared_ptr<BitmapData> loadFromBytes(const uint8_t* bytes, size_t size);
    bool savePNG(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    uint64_t version() const { return version_; }
    bool disposed() const { return disposed_; }

    uint32_t getPixel(int x, int y);    // 0xRRGGBB; 0 outside
    uint32_t getPixel32(int x, int y);  // 0xAARRGGBB; 0 outside
    void setPixel(int x, int y, uint32_t rgb);  // keeps the pixel's alpha
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& rect, uint32_t argb);
    void copyPixels(BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    BitmapData* alphaBitmapData = nullptr, const Point* alphaPoint = nullptr, bool mergeAlpha = false);
    void copyChannel(BitmapData& source, const Rectangle& sourceRect, const Point& destPoint, uint32_t sourceChannel,
                     uint32_t destChannel);
    // Pixels of source whose (value & mask) compare true with (threshold & mask) become `color`;
    // the others are copied from source when copySource. Answers the number that matched.
    // operation: "<", "<=", ">", ">=", "==", "!=".
    uint32_t threshold(BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                       const std::string& operation, uint32_t threshold, uint32_t color = 0,
                       uint32_t mask = 0xFFFFFFFF, bool copySource = false);
    std::shared_ptr<BitmapData> clone();
    // Frees the pixels and the texture; the bitmap is 0 × 0 afterwards.
    void dispose();

    // Draws a bitmap or a display subtree (in its own coordinates) through `matrix`.
    void draw(BitmapData& source, const Matrix* matrix = nullptr, const ColorTransform* colorTransform = nullptr,
              BlendMode blendMode = BlendMode::NORMAL, const Rectangle* clipRect = nullptr, bool smoothing = false);
    void draw(DisplayObject& source, const Matrix* matrix = nullptr, const ColorTransform* colorTransform = nullptr,
              BlendMode blendMode = BlendMode::NORMAL, const Rectangle* clipRect = nullptr, bool smoothing = false);

    // Pixels of a rectangle as bytes A, R, G, B per pixel, row by row.
    std::vector<uint8_t> getPixels(const Rectangle& rect);
    // Writes bytes laid out as getPixels gives them; stops when the bytes run out.
    void setPixels(const Rectangle& rect, const uint8_t* bytes, size_t size);

    // Direct access (syncs from the GPU first). Call markChanged() after writing.
    uint32_t* pixels();
    void markChanged() { ++version_; }

private:
    friend class Renderer;
    void syncFromGpu();
    void countAsLoaded(uint64_t heldFileBytes = 0);
    void uncountLoaded();
    void setTextureBytes(uint64_t bytes);
    void ensurePixels();
    void setDecoded(std::vector<uint32_t> pixels);
    // Unchanged since it was loaded: its file can give its pixels again.
    bool pristine() const { return png_ && version_ == pristineVersion_ && !gpuNewer_; }
    void dropPixels();
    uint32_t fixAlpha(uint32_t argb) const { return transparent_ ? argb : (argb | 0xFF000000u); }
    bool clipCopy(const BitmapData& source, Rectangle& src, Point& dst) const;
    void cpuDraw(BitmapData& source, const Matrix& matrix, const ColorTransform* ct, const Rectangle* clip);

    int width_;
    int height_;
    bool transparent_;
    bool disposed_ = false;
    std::vector<uint32_t> pixels_;
    uint64_t version_ = 1;
    uint64_t loadedBytes_ = 0;  // pixels and kept file, counted against the loaded images' budget
    uint64_t textureBytes_ = 0;
    std::shared_ptr<const std::vector<uint8_t>> png_;  // a loaded image's file
    std::string source_;                              // its name, for traces
    uint64_t pristineVersion_ = 0;
    uint64_t decodedBytes_ = 0;

    // Renderer state.
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    uint64_t uploadedVersion_ = 0;
    int textureFilter_ = -1;
    int textureWrap_ = -1;
    bool gpuNewer_ = false;
    Renderer* owner_ = nullptr;
    TexelRect opaqueMiddle_;  // the largest opaque rectangle of the pixels at opaqueVersion_
    uint64_t opaqueVersion_ = 0;
};

}  // namespace platform
