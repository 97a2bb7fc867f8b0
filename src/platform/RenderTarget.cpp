#include "platform/RenderTarget.h"

#include "platform/GL.h"
#include "runtime/Trace.h"

namespace platform {

RenderTarget::~RenderTarget() { destroy(); }

void RenderTarget::destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    for (unsigned& texture : textures_)
        if (texture) glDeleteTextures(1, &texture);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = textures_[0] = textures_[1] = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::resize(int width, int height, int colours) {
    if (framebuffer_ && width == width_ && height == height_ && colours == colours_) return true;
    destroy();
    if (width <= 0 || height <= 0 || colours < 1 || colours > kMaxColours) return false;
    if (colours > 1) {
        GLint drawBuffers = 0, attachments = 0;
        glGetIntegerv(GL_MAX_DRAW_BUFFERS, &drawBuffers);
        glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &attachments);
        if (drawBuffers < colours || attachments < colours) return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    GLenum drawn[kMaxColours] = {};
    for (int i = 0; i < colours; ++i) {
        glGenTextures(1, &textures_[i]);
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        allocateBoundTexture(width, height, GL_RGBA, GL_LINEAR);
        drawn[i] = GLenum(GL_COLOR_ATTACHMENT0 + i);
        glFramebufferTexture2D(GL_FRAMEBUFFER, drawn[i], GL_TEXTURE_2D, textures_[i], 0);
    }
    if (colours > 1) glDrawBuffers(colours, drawn);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    width_ = width;
    height_ = height;
    colours_ = colours;
    if (!complete) {
        runtime::trace("Render target incomplete");
        destroy();
    }
    return complete;
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

}  // namespace platform
