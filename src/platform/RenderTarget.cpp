/*
 * Creates, resizes, binds and frees an off-screen framebuffer made of a colour texture and a
 * 16-bit depth renderbuffer. It keeps the size and format it was built with, so an unchanged
 * resize does nothing.
 */
#include "platform/RenderTarget.h"

#include "platform/GL.h"
#include "runtime/Trace.h"

namespace platform {

RenderTarget::~RenderTarget() { destroy(); }

void RenderTarget::destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = texture_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::resize(int width, int height, Format format) {
    // The early return needs existing buffers, so any change, or an earlier failure that left
    // none, rebuilds from scratch.
    if (framebuffer_ && width == width_ && height == height_ && format == format_) return true;
    destroy();
    if (width <= 0 || height <= 0) return false;
    // The caller's framebuffer binding is saved and put back, so a resize does not redirect later
    // drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    allocateBoundTexture(width, height, GL_RGBA, GL_LINEAR, format == Format::TenBits ? GL_RGB10_A2 : GL_RGBA);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    width_ = width;
    height_ = height;
    format_ = format;
    // The size is stored before destroy, which then zeroes it again, so a failed target reports 0
    // × 0.
    if (!complete) {
        runtime::trace("Render target incomplete");
        destroy();
    }
    return complete;
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

}  // namespace platform
