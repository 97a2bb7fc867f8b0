/*
 * Keeps ARGB8888 pixels in a CPU vector, with global byte totals for loaded, decoded and texture
 * memory. load reads and checks a PNG (header, size bounds, budget, chunk layout and checksums)
 * without decoding it and keeps the file bytes. ensurePixels decodes on first pixel access, and
 * dropPixels can free the pixels again while pristine() holds. Every pixel read or write first
 * calls syncFromGpu, which reads back newer GPU content through owner_ and then decodes if needed;
 * writes bump version_. draw goes through the current Renderer and falls back to cpuDraw.
 */
#include "platform/BitmapData.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <optional>
#include <string>
#include <cstring>
#include <cmath>

#include "platform/FileBytes.h"
#include "platform/Renderer.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace platform {

namespace {
// Totals over all bitmaps. loadedTotal counts each loaded image's pixel bytes plus the file bytes
// it keeps, and is checked against loadedLimit.
std::atomic<uint64_t> loadedTotal{0};
std::atomic<uint64_t> textureTotal{0};
std::atomic<uint64_t> decodedTotal{0};
// 256 MiB cap on a PNG file read by load, well under INT_MAX, so the int casts below fit.
constexpr uint64_t kMaxPngFileBytes = uint64_t(256) << 20;
uint64_t loadedLimit = BitmapData::DEFAULT_LOADED_BUDGET;

// Takes ownership of loaded and frees it on every path.
std::shared_ptr<BitmapData> fromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded) {
        runtime::trace("Could not load image " + what + ": " + IMG_GetError());
        return nullptr;
    }
    // Converting to ARGB8888 lets each row be copied straight into the pixel vector.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        runtime::trace("Could not convert image " + what + ": " + SDL_GetError());
        return nullptr;
    }
    auto bd = std::make_shared<BitmapData>(s->w, s->h, true, 0);
    SDL_LockSurface(s);
    uint32_t* dst = bd->pixels();
    // The copy goes row by row because the surface pitch can exceed width·4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(dst + size_t(y) * s->w, static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    bd->markChanged();
    return bd;
}

// PNG stores integers big-endian. For example, the bytes 00 00 01 00 give 256.
uint32_t bigEndian(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// The chunks must lie inside the data and end with IEND: the image library reads on past
// the end of its data without noticing, and inflates whatever a chunk's length makes it
// take for image data (a length of a billion takes minutes).
std::optional<std::string> pngChunkProblem(SDL_RWops* rw, Sint64 start) {
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0) return "its size cannot be read";
    // Chunks start after the 8-byte signature. Each has 12 bytes of overhead (length, type and
    // CRC) plus its data. For example, IHDR at 8 with length 13 puts the next chunk at 33.
    for (Sint64 at = start + 8;;) {
        uint8_t head[8];
        if (size - at < 12 || SDL_RWseek(rw, at, RW_SEEK_SET) < 0 || SDL_RWread(rw, head, 1, sizeof head) != sizeof head)
            return "it ends before its last chunk";
        const uint32_t length = bigEndian(head);
        // Compared as Sint64, so a length near 2³² cannot wrap past the size check.
        if (Sint64(length) > size - at - 12) return "a chunk runs past the end of the file";
        if (std::memcmp(head + 4, "IEND", 4) == 0) return std::nullopt;
        at += 12 + Sint64(length);
    }
}

// What a PNG's header declares, read before anything is decoded: the decoder would
// allocate whatever size a few bytes ask for. `heldFileBytes`: the file the image keeps.
std::optional<std::string> pngProblem(SDL_RWops* rw, bool counted = false, uint64_t heldFileBytes = 0) {
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 8 bytes of signature, 4 of length, the IHDR type at 12, then width at 16 and height at 20.
    uint8_t head[24] = {};
    const Sint64 start = SDL_RWtell(rw);
    const size_t got = SDL_RWread(rw, head, 1, sizeof head);
    // The stream is rewound right away, so the caller's decoder sees the file from its start.
    SDL_RWseek(rw, start, RW_SEEK_SET);
    if (got < sizeof head || std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return "not a PNG file";
    const uint32_t w = bigEndian(head + 16), h = bigEndian(head + 20);
    if (w == 0 || h == 0 || w > BitmapData::MAX_IMAGE_SIDE || h > BitmapData::MAX_IMAGE_SIDE ||
        uint64_t(w) * h > BitmapData::MAX_IMAGE_PIXELS)
        return "its size " + std::to_string(w) + " x " + std::to_string(h) + " is out of bounds";
    // The new image's pixel bytes are w·h·4; a 1000 x 1000 image adds 4,000,000 bytes plus its
    // held file bytes. The check is skipped when the image is already counted.
    if (!counted && loadedTotal.load() + uint64_t(w) * h * 4 + heldFileBytes > loadedLimit)
        return "the loaded images would pass their budget of " + std::to_string(loadedLimit >> 20) + " MB";
    std::optional<std::string> problem = pngChunkProblem(rw, start);
    // Rewound again after the chunk walk, which leaves the position mid-file.
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return problem;
}

// Decodes a PNG only, whatever other format the bytes might be; closes rw. `counted`: the
// image is already within the budget.
std::shared_ptr<BitmapData> decodePng(SDL_RWops* rw, const std::string& what, bool counted = false) {
    // A null rw means creating it failed, so the SDL error describes why.
    if (!rw) {
        runtime::trace("Could not load image " + what + ": " + SDL_GetError());
        return nullptr;
    }
    if (std::optional<std::string> problem = pngProblem(rw, counted)) {
        SDL_RWclose(rw);
        runtime::trace("Could not load image " + what + ": " + *problem);
        return nullptr;
    }
    // Reached only after every header and chunk check has passed.
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    return fromSurface(loaded, what);
}

// Every chunk's checksum: a file damaged anywhere is refused when loaded, not when first drawn.
std::optional<std::string> pngChecksumProblem(const std::vector<uint8_t>& png) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = bigEndian(png.data() + at);
        if (length > png.size() - at - 12) return "a chunk runs past the end of the file";
        // The CRC covers the type and data (length + 4 bytes) and is stored right after the data.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, uInt(length + 4));
        if (crc != bigEndian(png.data() + at + 8 + length)) return "a chunk's checksum does not match (damaged file)";
        if (std::memcmp(png.data() + at + 4, "IEND", 4) == 0) return std::nullopt;
        at += 12 + size_t(length);
    }
    // The data ran out before an IEND chunk appeared.
    return "it ends before its last chunk";
}

void initImageLibrary() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG);
        done = true;
    }
}

// An unknown channel reads as 0.
inline uint32_t channelOf(uint32_t argb, uint32_t channel) {
    switch (channel) {
        case BitmapDataChannel::RED: return (argb >> 16) & 0xFF;
        case BitmapDataChannel::GREEN: return (argb >> 8) & 0xFF;
        case BitmapDataChannel::BLUE: return argb & 0xFF;
        case BitmapDataChannel::ALPHA: return argb >> 24;
    }
    return 0;
}

// -1 marks an unknown channel; copyChannel returns early on it.
inline int channelShift(uint32_t channel) {
    switch (channel) {
        case BitmapDataChannel::RED: return 16;
        case BitmapDataChannel::GREEN: return 8;
        case BitmapDataChannel::BLUE: return 0;
        case BitmapDataChannel::ALPHA: return 24;
    }
    return -1;
}

// Source-over of two non-premultiplied colours.
inline uint32_t over(uint32_t src, uint32_t dst) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    // b is the destination's weight left uncovered by the source, and oa is the output alpha. For
    // example, a source alpha of 128 over an opaque destination gives a ≈ 0.502, b ≈ 0.498 and oa
    // = 1. Since sa > 0 here, oa is never 0.
    double a = sa / 255.0, b = da / 255.0 * (1 - a), oa = a + b;
    auto mix = [&](int sh) {
        double s = (src >> sh) & 0xFF, d = (dst >> sh) & 0xFF;
        // Dividing by oa turns the weighted sum back into a non-premultiplied colour.
        return uint32_t(std::lround((s * a + d * b) / oa)) & 0xFF;
    };
    return (uint32_t(std::lround(oa * 255)) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent) {
    pixels_.assign(size_t(width_) * height_, fixAlpha(fillColor));
}

BitmapData::~BitmapData() {
    // Releases the owner's copy and takes this image's bytes off the totals.
    if (owner_) owner_->release(*this);
    uncountLoaded();
}

uint64_t BitmapData::loadedBytes() { return loadedTotal.load(); }
uint64_t BitmapData::loadedBudget() { return loadedLimit; }
void BitmapData::setLoadedBudget(uint64_t bytes) { loadedLimit = bytes; }

uint64_t BitmapData::textureBytes() { return textureTotal.load(); }
uint64_t BitmapData::decodedBytes() { return decodedTotal.load(); }

// A damaged image data stream that passed the checks at load decodes as transparent.
void BitmapData::ensurePixels() {
    // Does nothing when pixels already exist or no PNG bytes are kept.
    if (!pixels_.empty() || !png_) return;
    SDL_RWops* rw = SDL_RWFromConstMem(png_->data(), int(png_->size()));
    // counted = true, because this image's bytes are already in loadedTotal.
    auto decoded = decodePng(rw, source_, true);
    // A decode that fails or yields another size leaves the image transparent at its declared
    // size.
    if (decoded && decoded->width_ == width_ && decoded->height_ == height_)
        setDecoded(std::move(decoded->pixels_));
    else
        setDecoded(std::vector<uint32_t>(size_t(width_) * height_, 0));
}

void BitmapData::setDecoded(std::vector<uint32_t> pixels) {
    pixels_ = std::move(pixels);
    decodedTotal -= decodedBytes_;
    // Decoded bytes count only for images counted as loaded; bitmaps made in code add nothing.
    decodedBytes_ = loadedBytes_ ? uint64_t(pixels_.size()) * sizeof(uint32_t) : 0;
    decodedTotal += decodedBytes_;
}

void BitmapData::dropPixels() {
    if (!pristine()) return;
    // The swap releases the vector's capacity. With pixels_ empty, ensurePixels decodes from png_
    // on the next access.
    std::vector<uint32_t>().swap(pixels_);
    setDecoded({});
}

void BitmapData::setTextureBytes(uint64_t bytes) {
    // Adding the new size and subtracting the old moves the total by the difference; going from
    // 4096 to 8192 raises it by 4096.
    textureTotal += bytes;
    textureTotal -= textureBytes_;
    textureBytes_ = bytes;
}

void BitmapData::countAsLoaded(uint64_t heldFileBytes) {
    // Pixel bytes at w·h·4 plus any file bytes kept for later decoding.
    loadedBytes_ = uint64_t(width_) * uint64_t(height_) * sizeof(uint32_t) + heldFileBytes;
    loadedTotal += loadedBytes_;
}

void BitmapData::uncountLoaded() {
    // The fields are zeroed, so dispose followed by the destructor subtracts only once.
    decodedTotal -= decodedBytes_;
    decodedBytes_ = 0;
    loadedTotal -= loadedBytes_;
    loadedBytes_ = 0;
}

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path) {
    initImageLibrary();
    auto png = std::make_shared<std::vector<uint8_t>>();
    std::string error;
    if (!readFileBytes(path, kMaxPngFileBytes, *png, error)) {
        runtime::trace("Could not load image " + path + ": " + error);
        return nullptr;
    }
    // The file is at most 256 MiB, so its size fits the int taken here.
    SDL_RWops* rw = SDL_RWFromConstMem(png->data(), int(png->size()));
    std::optional<std::string> problem =
        rw ? pngProblem(rw, false, png->size()) : std::optional<std::string>(SDL_GetError());
    if (rw) SDL_RWclose(rw);
    // The checksums are checked only when the header, budget and chunk layout passed.
    if (!problem) problem = pngChecksumProblem(*png);
    if (problem) {
        runtime::trace("Could not load image " + path + ": " + *problem);
        return nullptr;
    }
    // A 0 x 0 bitmap takes the header's size but no pixels, so the first pixel access decodes.
    auto image = std::make_shared<BitmapData>(0, 0, true, 0);
    image->width_ = int(bigEndian(png->data() + 16));
    image->height_ = int(bigEndian(png->data() + 20));
    image->png_ = std::move(png);
    image->source_ = path;
    // Records the version at load, the reference for whether the image is unchanged.
    image->pristineVersion_ = image->version_;
    image->countAsLoaded(image->png_->size());
    return image;
}

std::shared_ptr<BitmapData> BitmapData::loadFromBytes(const uint8_t* bytes, size_t size) {
    initImageLibrary();
    if (!bytes || size == 0) {
        runtime::trace("Could not load image from bytes: no data");
        return nullptr;
    }
    if (size > size_t(INT_MAX)) {
        runtime::trace("Could not load image from bytes: too many bytes");
        return nullptr;
    }
    // Decodes at once and keeps no file bytes; the budget check in decodePng counts only the
    // pixels.
    auto loaded = decodePng(SDL_RWFromConstMem(bytes, int(size)), "from bytes");
    if (loaded) {
        // Counting must come before setDecoded, which counts decoded bytes only when loadedBytes_
        // is non-zero.
        loaded->countAsLoaded();
        loaded->setDecoded(std::move(loaded->pixels_));
    }
    return loaded;
}

bool BitmapData::savePNG(const std::string& path) {
    syncFromGpu();
    // The surface wraps pixels_ without copying, with a pitch of width·4.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        runtime::trace("Could not save " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) runtime::trace("Could not save " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

void BitmapData::syncFromGpu() {
    // GPU content is read back only when it is newer; decoding of lazily loaded pixels follows.
    if (gpuNewer_ && owner_) owner_->readBack(*this);
    gpuNewer_ = false;
    ensurePixels();
}

// Writing through this pointer does not bump version_.
uint32_t* BitmapData::pixels() {
    syncFromGpu();
    return pixels_.data();
}

uint32_t BitmapData::getPixel32(int x, int y) {
    // Out-of-range reads return 0 without syncing or decoding.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    syncFromGpu();
    return pixels_[size_t(y) * width_ + x];
}

uint32_t BitmapData::getPixel(int x, int y) { return getPixel32(x, y) & 0xFFFFFF; }

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    syncFromGpu();
    pixels_[size_t(y) * width_ + x] = fixAlpha(argb);
    ++version_;
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    syncFromGpu();
    uint32_t& p = pixels_[size_t(y) * width_ + x];
    // Only the colour bits change; the alpha byte is kept.
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFF);
    ++version_;
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t argb) {
    Rectangle r = rect.intersection(this->rect());
    if (r.isEmpty()) return;
    syncFromGpu();
    uint32_t c = fixAlpha(argb);
    // The clipped rectangle's edges are truncated to whole pixels.
    int x0 = int(r.x), y0 = int(r.y), x1 = int(r.right()), y1 = int(r.bottom());
    for (int y = y0; y < y1; ++y) std::fill(pixels_.begin() + size_t(y) * width_ + x0, pixels_.begin() + size_t(y) * width_ + x1, c);
    ++version_;
}

// Clips a copy of source's `src` to `dst` against both bitmaps; false when nothing is left.
bool BitmapData::clipCopy(const BitmapData& source, Rectangle& src, Point& dst) const {
    // The edges are floored. Negative source or destination origins then shift both the origin and
    // the width. For example, src.x = -3, width 10 and dst.x = 5 become sx = 0, w = 7 and dx = 8.
    double sx = std::floor(src.x), sy = std::floor(src.y), w = std::floor(src.width), h = std::floor(src.height);
    double dx = std::floor(dst.x), dy = std::floor(dst.y);
    if (sx < 0) { w += sx; dx -= sx; sx = 0; }
    if (sy < 0) { h += sy; dy -= sy; sy = 0; }
    if (dx < 0) { w += dx; sx -= dx; dx = 0; }
    if (dy < 0) { h += dy; sy -= dy; dy = 0; }
    // The size is trimmed to what fits in both the source and the destination.
    w = std::min({w, source.width_ - sx, width_ - dx});
    h = std::min({h, source.height_ - sy, height_ - dy});
    // !(w > 0) also rejects a NaN width.
    if (!(w > 0) || !(h > 0) || std::isnan(sx + sy + dx + dy)) return false;
    src = {sx, sy, w, h};
    dst = {dx, dy};
    return true;
}

void BitmapData::copyPixels(BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            BitmapData* alphaBitmapData, const Point* alphaPoint, bool mergeAlpha) {
    Rectangle src = sourceRect;
    Point dst = destPoint;
    if (!clipCopy(source, src, dst)) return;
    // All three bitmaps are synced before any pixel is read or written.
    source.syncFromGpu();
    syncFromGpu();
    if (alphaBitmapData) alphaBitmapData->syncFromGpu();
    int w = int(src.width), h = int(src.height);
    // Copying within one bitmap: read from a snapshot so overlapping areas stay right.
    std::vector<uint32_t> snapshot;
    const uint32_t* from = source.pixels_.data();
    if (&source == this) {
        snapshot = pixels_;
        from = snapshot.data();
    }
    Point ap = alphaPoint ? *alphaPoint : Point();
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = from + size_t(int(src.y) + y) * source.width_ + int(src.x);
        uint32_t* d = pixels_.data() + size_t(int(dst.y) + y) * width_ + int(dst.x);
        for (int x = 0; x < w; ++x) {
            uint32_t p = s[x];
            // An opaque source's pixels count as fully opaque.
            if (!source.transparent_) p |= 0xFF000000u;
            if (alphaBitmapData) {
                // The alpha image lines up with the source rectangle's corner, shifted by alphaPoint.
                int ax = runtime::truncToInt(ap.x + (src.x - std::floor(sourceRect.x))) + x;
                int ay = runtime::truncToInt(ap.y + (src.y - std::floor(sourceRect.y))) + y;
                uint32_t m = alphaBitmapData->getPixel32(ax, ay) >> 24;
                // Alpha is scaled by the mask's alpha. For example, an alpha of 200 with a mask of
                // 128 gives 100.
                p = (((p >> 24) * m / 255) << 24) | (p & 0xFFFFFF);
            }
            // With mergeAlpha the pixel is blended over the destination; without it, the pixel
            // replaces the destination.
            d[x] = fixAlpha(mergeAlpha ? over(p, d[x]) : p);
        }
    }
    ++version_;
}

void BitmapData::copyChannel(BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             uint32_t sourceChannel, uint32_t destChannel) {
    int shift = channelShift(destChannel);
    if (shift < 0 || channelShift(sourceChannel) < 0) return;
    // An opaque destination has no alpha channel to write.
    if (shift == 24 && !transparent_) return;
    Rectangle src = sourceRect;
    Point dst = destPoint;
    if (!clipCopy(source, src, dst)) return;
    source.syncFromGpu();
    syncFromGpu();
    std::vector<uint32_t> snapshot;
    const uint32_t* from = source.pixels_.data();
    if (&source == this) {
        snapshot = pixels_;
        from = snapshot.data();
    }
    int w = int(src.width), h = int(src.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t sp = from[size_t(int(src.y) + y) * source.width_ + int(src.x) + x];
            if (!source.transparent_) sp |= 0xFF000000u;
            uint32_t& d = pixels_[size_t(int(dst.y) + y) * width_ + int(dst.x) + x];
            // Only the destination channel's byte is replaced. For example, a red value of 0x80
            // copied to blue sets the low byte to 0x80.
            d = (d & ~(0xFFu << shift)) | (channelOf(sp, sourceChannel) << shift);
        }
    ++version_;
}

uint32_t BitmapData::threshold(BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                               const std::string& operation, uint32_t thresholdValue, uint32_t color, uint32_t mask,
                               bool copySource) {
    enum Op { LT, LE, GT, GE, EQ, NE } op;
    if (operation == "<") op = LT;
    else if (operation == "<=") op = LE;
    else if (operation == ">") op = GT;
    else if (operation == ">=") op = GE;
    else if (operation == "==") op = EQ;
    else if (operation == "!=") op = NE;
    else return 0;
    Rectangle src = sourceRect;
    Point dst = destPoint;
    if (!clipCopy(source, src, dst)) return 0;
    source.syncFromGpu();
    syncFromGpu();
    std::vector<uint32_t> snapshot;
    const uint32_t* from = source.pixels_.data();
    if (&source == this) {
        snapshot = pixels_;
        from = snapshot.data();
    }
    // The threshold and each pixel are masked the same way and compared as unsigned values. For
    // example, a mask of 0xFF000000, a threshold of 0x80000000 and "<" hit pixels whose alpha is
    // under 128.
    uint32_t t = thresholdValue & mask, count = 0;
    int w = int(src.width), h = int(src.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t sp = from[size_t(int(src.y) + y) * source.width_ + int(src.x) + x];
            if (!source.transparent_) sp |= 0xFF000000u;
            uint32_t v = sp & mask;
            bool hit = op == LT ? v < t : op == LE ? v <= t : op == GT ? v > t : op == GE ? v >= t : op == EQ ? v == t : v != t;
            uint32_t& d = pixels_[size_t(int(dst.y) + y) * width_ + int(dst.x) + x];
            if (hit) {
                d = fixAlpha(color);
                ++count;
            } else if (copySource) {
                d = fixAlpha(sp);
            }
        }
    ++version_;
    return count;
}

std::shared_ptr<BitmapData> BitmapData::clone() {
    syncFromGpu();
    // The clone copies the pixels, size and disposed flag, but not the PNG bytes, the owner or the
    // byte counts.
    auto c = std::make_shared<BitmapData>(0, 0, transparent_, 0);
    c->width_ = width_;
    c->height_ = height_;
    c->pixels_ = pixels_;
    c->disposed_ = disposed_;
    return c;
}

void BitmapData::dispose() {
    // The owner's copy is released before the counts and buffers go.
    if (owner_) owner_->release(*this);
    uncountLoaded();
    png_.reset();
    gpuNewer_ = false;
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    disposed_ = true;
    ++version_;
}

std::vector<uint8_t> BitmapData::getPixels(const Rectangle& rect) {
    std::vector<uint8_t> out;
    Rectangle r = rect.intersection(this->rect());
    if (r.isEmpty()) return out;
    syncFromGpu();
    int x0 = int(r.x), y0 = int(r.y), x1 = int(r.right()), y1 = int(r.bottom());
    out.reserve(size_t(x1 - x0) * (y1 - y0) * 4);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t p = pixels_[size_t(y) * width_ + x];
            // Four bytes per pixel in A, R, G, B order, row by row across the clipped rectangle.
            out.push_back(uint8_t(p >> 24));
            out.push_back(uint8_t(p >> 16));
            out.push_back(uint8_t(p >> 8));
            out.push_back(uint8_t(p));
        }
    return out;
}

void BitmapData::setPixels(const Rectangle& rect, const uint8_t* bytes, size_t size) {
    Rectangle r = rect.intersection(this->rect());
    if (r.isEmpty() || !bytes) return;
    syncFromGpu();
    int x0 = int(r.x), y0 = int(r.y), x1 = int(r.right()), y1 = int(r.bottom());
    size_t i = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Short input stops early: 12 bytes for a 2 x 2 area writes 3 pixels, and version_ is
            // still bumped.
            if (i + 4 > size) {
                ++version_;
                return;
            }
            uint32_t p = (uint32_t(bytes[i]) << 24) | (uint32_t(bytes[i + 1]) << 16) | (uint32_t(bytes[i + 2]) << 8) | bytes[i + 3];
            pixels_[size_t(y) * width_ + x] = fixAlpha(p);
            i += 4;
        }
    ++version_;
}

void BitmapData::draw(BitmapData& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing) {
    Matrix m = matrix ? *matrix : Matrix();
    // With a renderer the draw honours blendMode and smoothing; cpuDraw uses neither.
    if (Renderer* r = Renderer::current()) {
        r->drawIntoBitmap(*this, nullptr, &source, m, colorTransform, blendMode, clipRect, smoothing);
        return;
    }
    cpuDraw(source, m, colorTransform, clipRect);
}

void BitmapData::draw(DisplayObject& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing) {
    Matrix m = matrix ? *matrix : Matrix();
    if (Renderer* r = Renderer::current()) {
        r->drawIntoBitmap(*this, &source, nullptr, m, colorTransform, blendMode, clipRect, smoothing);
        return;
    }
    // Without a renderer nothing is drawn, and the message is traced once.
    static bool traced = false;
    if (!traced) runtime::trace("BitmapData.draw of a display object needs a renderer; nothing drawn");
    traced = true;
}

// Without a GL context: nearest-pixel source-over of a bitmap.
void BitmapData::cpuDraw(BitmapData& source, const Matrix& matrix, const ColorTransform* ct, const Rectangle* clip) {
    // The destination area is the transformed source's bounds, clipped to this bitmap and then to
    // clip.
    Rectangle area = matrix.transformRect(source.rect()).intersection(rect());
    if (clip) area = area.intersection(*clip);
    if (area.isEmpty()) return;
    Matrix inv = matrix;
    // Each destination pixel centre is mapped back through the inverse to pick the nearest source
    // pixel.
    inv.invert();
    source.syncFromGpu();
    syncFromGpu();
    int x0 = int(std::floor(area.x)), y0 = int(std::floor(area.y));
    int x1 = int(std::ceil(area.right())), y1 = int(std::ceil(area.bottom()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Point s = inv.transformPoint({x + 0.5, y + 0.5});
            int sx = runtime::floorToInt(s.x), sy = runtime::floorToInt(s.y);
            if (sx < 0 || sy < 0 || sx >= source.width_ || sy >= source.height_) continue;
            uint32_t p = source.pixels_[size_t(sy) * source.width_ + sx];
            if (!source.transparent_) p |= 0xFF000000u;
            if (ct) {
                // Each channel is computed as value·multiplier + offset, clamped to 0–255.
                auto ch = [](double v, double m, double o) { return uint32_t(std::clamp(v * m + o, 0.0, 255.0)); };
                p = (ch(p >> 24, ct->alphaMultiplier, ct->alphaOffset) << 24) |
                    (ch((p >> 16) & 0xFF, ct->redMultiplier, ct->redOffset) << 16) |
                    (ch((p >> 8) & 0xFF, ct->greenMultiplier, ct->greenOffset) << 8) |
                    ch(p & 0xFF, ct->blueMultiplier, ct->blueOffset);
            }
            uint32_t& d = pixels_[size_t(y) * width_ + x];
            // Blended source-over onto the existing pixel.
            d = fixAlpha(over(p, d));
        }
    ++version_;
}

}  // namespace platform
