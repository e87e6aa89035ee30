#pragma once
/// Internal to render/: what the renderer and blits share to draw one pass of a material.
#include <memory>

#include "engine/render/GlApi.h"

namespace sol {
class Material;
class Shader;
class Texture;
}  // namespace sol

namespace sol::draw {

/// Points the vertex attributes of the bound vertex array at a bound buffer of sol::Vertex.
void DescribeVertexLayout();
/// Uses a pass's program and sets the matrix, the main texture (unit 0), its texel size,
/// the alpha clip and every property of the material. Textures of the material take units
/// from 1 on. Also sets the pass's blending.
void ApplyPass(const Shader& shader, int pass, const Material* material, const Texture& main, const float* matrix,
               float alphaClip);
/// A 1x1 opaque white texture for untextured items.
const std::shared_ptr<Texture>& WhiteTexture();
/// The "UI/Default" material.
const std::shared_ptr<Material>& DefaultMaterial();
/// Draws one quad over the whole viewport with uv from 0 to 1.
void DrawFullQuad();
/// Column-major matrix mapping a world rectangle onto clip space.
void OrthoMatrix(float left, float right, float bottom, float top, float out[16]);

}  // namespace sol::draw
