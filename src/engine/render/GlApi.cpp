/*
 * Captures a set of GL state in the constructor and puts it back in the destructor, so a guard
 * declared at the top of a scope covers the drawing below it. Both run GL calls, so the same
 * context must be current at each end.
 */
#include "engine/render/GlApi.h"

namespace sol::gl {

StateGuard::StateGuard() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &mFramebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &mProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &mVertexArray);
    // The array buffer binding is not part of the vertex array object, so it is saved and restored
    // separately.
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &mArrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &mActiveTexture);
    // A texture binding belongs to a unit, so the caller's unit is read first and unit 0 is then
    // selected to read its binding. Unit 0 stays active afterwards.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &mTexture);
    glGetIntegerv(GL_VIEWPORT, mViewport);
    glGetIntegerv(GL_SCISSOR_BOX, mScissorBox);
    mBlend = glIsEnabled(GL_BLEND);
    mScissor = glIsEnabled(GL_SCISSOR_TEST);
    mStencil = glIsEnabled(GL_STENCIL_TEST);
    mDepth = glIsEnabled(GL_DEPTH_TEST);
    mCull = glIsEnabled(GL_CULL_FACE);
    glGetIntegerv(GL_BLEND_SRC_RGB, &mBlendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &mBlendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &mBlendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &mBlendDstAlpha);
    glGetBooleanv(GL_COLOR_WRITEMASK, mColorMask);
}

StateGuard::~StateGuard() {
    auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glUseProgram(mProgram);
    glBindVertexArray(mVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mArrayBuffer);
    // Rebinds on unit 0 before reselecting the caller's unit: with unit 2 active at the start, the
    // reverse order would put unit 0's texture on unit 2.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glActiveTexture(mActiveTexture);
    glViewport(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
    glScissor(mScissorBox[0], mScissorBox[1], mScissorBox[2], mScissorBox[3]);
    set(GL_BLEND, mBlend);
    set(GL_SCISSOR_TEST, mScissor);
    set(GL_STENCIL_TEST, mStencil);
    set(GL_DEPTH_TEST, mDepth);
    set(GL_CULL_FACE, mCull);
    glBlendFuncSeparate(mBlendSrcRgb, mBlendDstRgb, mBlendSrcAlpha, mBlendDstAlpha);
    glColorMask(mColorMask[0], mColorMask[1], mColorMask[2], mColorMask[3]);
}

}  // namespace sol::gl
