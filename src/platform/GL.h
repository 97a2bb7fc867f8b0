#pragma once
// The GL entry points up to 2.1 plus framebuffer objects, linked from the system GL library.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

namespace platform {

// Gives the bound 2-D texture uninitialised storage of that size and format (stored as
// `stored` when given), clamped at the edges and filtered as asked.
inline void allocateBoundTexture(int width, int height, GLenum format, GLint filter, GLint stored = 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, stored ? stored : GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace platform
