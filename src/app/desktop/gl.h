// The OpenGL 3.3 core entry points the renderer uses, straight from libOpenGL (no loader).
// Include this header, never <GL/gl.h> or SDL_opengl.h, in the files that call GL.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
