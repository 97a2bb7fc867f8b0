// The renderer's textures: upload of an image's pixels when they changed, release, and
// reading a texture back into the image's pixels.
#include "platform/Renderer.h"

#include <algorithm>

#include "platform/BitmapData.h"
#include "platform/GL.h"

namespace platform {

// Answers this renderer's texture for the image, creating it on first use and uploading the pixels
// as premultiplied RGBA bytes whenever version_ has moved past the uploaded one; no upload happens
// while the GPU holds newer pixels than the array.
unsigned Renderer::textureFor(BitmapData& bd) {
    // A texture owned by another renderer is released there first, which also reads back GPU-newer
    // pixels, so the image can be owned here.
    if (bd.owner_ && bd.owner_ != this) bd.owner_->release(bd);
    if (!bd.texture_) {
        glGenTextures(1, &bd.texture_);
        bd.owner_ = this;
        bd.uploadedVersion_ = 0;
        // -1 matches no real setting, so the next use sets both filter and wrap on the new
        // texture.
        bd.textureFilter_ = bd.textureWrap_ = -1;
        owned_.push_back(&bd);
    }
    if (!bd.gpuNewer_ && bd.uploadedVersion_ != bd.version_) {
        bd.ensurePixels();
        size_t n = size_t(bd.width_) * bd.height_;
        upload_.resize(n * 4);
        const uint32_t* src = bd.pixels_.data();
        uint8_t* dst = upload_.data();
        for (size_t i = 0; i < n; ++i) {
            uint32_t p = src[i];
            // An opaque image ignores its top byte and counts as alpha 255.
            uint32_t a = bd.transparent_ ? p >> 24 : 255;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 255) {
                // Premultiplies with rounding: r 200 at alpha 128 gives (25600 + 127) / 255 = 100.
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            }
            dst[i * 4] = uint8_t(r);
            dst[i * 4 + 1] = uint8_t(g);
            dst[i * 4 + 2] = uint8_t(b);
            dst[i * 4 + 3] = uint8_t(a);
        }
        glBindTexture(GL_TEXTURE_2D, bd.texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bd.width_, bd.height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     n ? upload_.data() : nullptr);
        bd.uploadedVersion_ = bd.version_;
        bd.setTextureBytes(n * 4);
        // An unchanged loaded image decodes again from its file when read: the texture keeps
        // the only copy of its pixels.
        if (bd.pristine()) {
            updateOpaqueMiddle(bd);
            bd.dropPixels();
        }
        ++stats_.textureUploads;
        // After an upload the remembered batch key is no longer trusted, so the next use binds
        // again.
        haveKey_ = false;
    }
    return bd.texture_;
}

void Renderer::release(BitmapData& bd) {
    if (bd.owner_ != this) return;
    // Pixels drawn on the GPU are copied into the array before the texture is deleted, or they
    // would be lost.
    if (bd.gpuNewer_) readBack(bd);
    if (bd.framebuffer_) glDeleteFramebuffers(1, &bd.framebuffer_);
    if (bd.texture_) glDeleteTextures(1, &bd.texture_);
    bd.framebuffer_ = bd.texture_ = 0;
    bd.setTextureBytes(0);
    bd.owner_ = nullptr;
    bd.uploadedVersion_ = 0;
    std::erase(owned_, &bd);
    if (keyBitmap_ == &bd) haveKey_ = false;
}

// Copies what was drawn into the image's framebuffer back into its packed ARGB pixels, undoing
// premultiplication; does nothing unless this renderer owns the image and the GPU copy is newer.
void Renderer::readBack(BitmapData& bd) {
    if (bd.owner_ != this || !bd.framebuffer_ || !bd.gpuNewer_) return;
    bd.gpuNewer_ = false;
    size_t n = size_t(bd.width_) * bd.height_;
    bd.pixels_.resize(n);  // a loaded image may hold none while its texture has them
    upload_.resize(n * 4);
    GLint previous = 0;
    // Saves the current framebuffer binding and restores it afterwards, so the caller's pass keeps
    // drawing to the same target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, bd.framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, bd.width_, bd.height_, GL_RGBA, GL_UNSIGNED_BYTE, upload_.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    const uint8_t* s = upload_.data();
    for (size_t i = 0; i < n; ++i) {
        uint32_t r = s[i * 4], g = s[i * 4 + 1], b = s[i * 4 + 2], a = s[i * 4 + 3];
        if (!bd.transparent_) a = 255;
        else if (a == 0) r = g = b = 0;
        else if (a != 255) {
            // Unpremultiplies with rounding, clamped at 255: r 100 at alpha 128 gives (25500 + 64)
            // / 128 = 199.
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        bd.pixels_[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    // The texture still holds these pixels: no upload needed.
    bd.uploadedVersion_ = bd.version_;
}

}  // namespace platform
