/*
 * One macro list of type and name pairs is the single source for a table of OpenGL function
 * pointers. The struct expands the list to declare a null pointer per entry, and Load expands it
 * again to look each name up through SDL. A context has to be current before Load runs, and the
 * pointers can be called without a test only after Load has returned true. The renderer holds the
 * table by value and makes its GL calls through it, so the members share their names with the GL
 * functions they point to.
 */
#pragma once
// The OpenGL 3.3 core functions the renderer uses, loaded through SDL from the current
// context (no loader library needed).
#include <GL/glcorearb.h>

namespace engine {

// Each entry hands X a pointer type from glcorearb.h and a function name. The name serves both as
// the member's identifier and, turned into a string, as the name looked up, so it has to match
// GL's spelling exactly: X(PFNGLFLUSHPROC, glFlush) becomes the member glFlush and a search for
// "glFlush". A function added here is declared and loaded with no other edit, but it also becomes
// required, since one missing entry makes Load return false. Every line but the last needs its
// trailing backslash.
#define KELBRIN_GL_FUNCTIONS(X)                                      \
    X(PFNGLGETERRORPROC, glGetError)                                 \
    X(PFNGLGETSTRINGPROC, glGetString)                               \
    X(PFNGLVIEWPORTPROC, glViewport)                                 \
    X(PFNGLSCISSORPROC, glScissor)                                   \
    X(PFNGLENABLEPROC, glEnable)                                     \
    X(PFNGLDISABLEPROC, glDisable)                                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)               \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                               \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                               \
    X(PFNGLDEPTHRANGEPROC, glDepthRange)                             \
    X(PFNGLCOLORMASKPROC, glColorMask)                               \
    X(PFNGLCLEARCOLORPROC, glClearColor)                             \
    X(PFNGLCLEARDEPTHPROC, glClearDepth)                             \
    X(PFNGLCLEARPROC, glClear)                                       \
    X(PFNGLREADPIXELSPROC, glReadPixels)                             \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                           \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                         \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                             \
    X(PFNGLCREATESHADERPROC, glCreateShader)                         \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                         \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                       \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                           \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                 \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                         \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                       \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)             \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                           \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)               \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                       \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)             \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                               \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                               \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                               \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                               \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                 \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                   \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)             \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                             \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, glBufferData)                             \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)           \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                     \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                           \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                           \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                       \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                     \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                       \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                   \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)             \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                 \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                 \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)           \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)   \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)           \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                   \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                           \
    X(PFNGLFLUSHPROC, glFlush)                                       \
    X(PFNGLFENCESYNCPROC, glFenceSync)                               \
    X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync)                     \
    X(PFNGLDELETESYNCPROC, glDeleteSync)                             \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, glGetFramebufferAttachmentParameteriv)

// A failed Load leaves the entries it found set and the rest null, so code that runs after a
// failure, such as the renderer's destructor, has to test a pointer before calling it. On Windows
// the pointers belong to the context that was current when they were loaded; a new context needs a
// new Load.
struct GlApi {
// The null initialiser is what gives such a test a meaning before Load has run.
#define KELBRIN_GL_MEMBER(type, name) type name = nullptr;
    // Just this helper is undefined afterwards; the list itself has to stay defined, because
    // GlApi.cpp expands it again with its own helper.
    KELBRIN_GL_FUNCTIONS(KELBRIN_GL_MEMBER)
#undef KELBRIN_GL_MEMBER

    // Loads every function from the current context; false when any is missing.
    bool Load();
};

}  // namespace engine
