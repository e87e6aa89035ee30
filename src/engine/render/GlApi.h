#pragma once
/// Internal to render/, text/ and media/ sources: the GL ES 3.0 entry points and the RAII
/// holders of GL names. Never include it from a public header.
#include <GLES3/gl3.h>

#include <utility>

namespace sol::gl {

/// Owns one GL name and deletes it with its deleter; movable, not copyable.
template <void (*Delete)(GLuint)>
class Name {
public:
    Name() = default;
    explicit Name(GLuint id) : mId(id) {}
    ~Name() { Reset(); }
    Name(Name&& o) noexcept : mId(std::exchange(o.mId, 0)) {}
    Name& operator=(Name&& o) noexcept {
        if (this != &o) {
            Reset();
            mId = std::exchange(o.mId, 0);
        }
        return *this;
    }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    GLuint Get() const { return mId; }
    explicit operator bool() const { return mId != 0; }
    void Reset() {
        if (mId) Delete(mId);
        mId = 0;
    }

private:
    GLuint mId = 0;
};

inline void DeleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void DeleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void DeleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void DeleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void DeleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void DeleteProgram(GLuint id) { glDeleteProgram(id); }

using TextureName = Name<DeleteTexture>;
using BufferName = Name<DeleteBuffer>;
using FramebufferName = Name<DeleteFramebuffer>;
using RenderbufferName = Name<DeleteRenderbuffer>;
using VertexArrayName = Name<DeleteVertexArray>;
using ProgramName = Name<DeleteProgram>;

/// Saves the GL state that drawing and blits change and puts it back when it goes out of
/// scope, so that work done outside the frame (a blur inside a load callback) leaves the
/// frame's state as it found it.
class StateGuard {
public:
    StateGuard();
    ~StateGuard();
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    GLint mFramebuffer = 0, mProgram = 0, mVertexArray = 0, mArrayBuffer = 0, mTexture = 0, mActiveTexture = 0;
    GLint mViewport[4] = {};
    GLint mScissorBox[4] = {};
    GLboolean mBlend = 0, mScissor = 0, mStencil = 0, mDepth = 0, mCull = 0;
    GLint mBlendSrcRgb = 0, mBlendDstRgb = 0, mBlendSrcAlpha = 0, mBlendDstAlpha = 0;
    GLboolean mColorMask[4] = {1, 1, 1, 1};
};

}  // namespace sol::gl
