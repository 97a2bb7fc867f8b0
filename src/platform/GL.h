#pragma once
// The GL entry points up to 2.1 plus framebuffer objects, linked from the system GL library.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
