#pragma once

namespace platform {

// An off-screen colour texture (RGBA, a byte a channel), or two of them drawn at once,
// with a depth buffer, bound as a framebuffer. Needs a current GL context for every call.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    static constexpr int kMaxColours = 2;

    // (Re)creates the buffers when the size changed; false when the framebuffer is incomplete
    // (or the driver cannot draw into that many colour textures at once).
    bool resize(int width, int height, int colours = 1);
    void destroy();
    // After the GL context went (and its objects with it): forgets them without GL calls.
    void abandon() { framebuffer_ = textures_[0] = textures_[1] = depth_ = 0; }
    void bind() const;

    unsigned framebuffer() const { return framebuffer_; }
    unsigned texture(int colour = 0) const { return textures_[colour]; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned framebuffer_ = 0;
    unsigned textures_[kMaxColours] = {0, 0};
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int colours_ = 1;
};

}  // namespace platform
