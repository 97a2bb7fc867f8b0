#pragma once

namespace platform {

// An off-screen colour texture with a depth buffer, bound as a framebuffer. Needs a
// current GL context for every call.
class RenderTarget {
public:
    // Bytes: RGBA, a byte a channel. TenBits: 10 bits for each of red, green and blue
    // (two for alpha), for values that need more steps than a byte has.
    enum class Format { Bytes, TenBits };

    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or format changed; false when the framebuffer
    // is incomplete (the driver cannot draw into that format).
    bool resize(int width, int height, Format format = Format::Bytes);
    void destroy();
    // After the GL context went (and its objects with it): forgets them without GL calls.
    void abandon() { framebuffer_ = texture_ = depth_ = 0; }
    void bind() const;

    unsigned framebuffer() const { return framebuffer_; }
    unsigned texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Bytes;
};

}  // namespace platform
