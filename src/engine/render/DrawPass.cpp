#include "engine/render/DrawPass.h"

#include <cstddef>
#include <variant>

#include "engine/render/GpuObjects.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace sol::draw {

// Locations 0 to 4 match the layout in the built-in vertex stage. GL records the array buffer
// bound at each pointer call, so the buffer must be bound before this runs.
void DescribeVertexLayout() {
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv0)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv1)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv2)));
}

void ApplyPass(const Shader& shader, int pass, const Material* material, const Texture& main, const float* matrix,
               float alphaClip) {
    // Only a mask leaves texels out; everything else draws with the program that never does.
    const bool clipped = alphaClip > 0;
    glUseProgram(shader.Program(pass, clipped));
    if (shader.Blends(pass)) {
        glEnable(GL_BLEND);
        // Colours arrive premultiplied, so the source is added unscaled: at alpha 0.25 it is added
        // to 0.75 of what lies below.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glUniformMatrix4fv(shader.Location(pass, "uMatrix", clipped), 1, GL_FALSE, matrix);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, main.Handle());
    glUniform1i(shader.Location(pass, "_MainTex", clipped), 0);
    glUniform4f(shader.Location(pass, "_MainTex_TexelSize", clipped), 1.0f / main.Width(), 1.0f / main.Height(),
                static_cast<float>(main.Width()), static_cast<float>(main.Height()));
    glUniform1f(shader.Location(pass, "uAlphaClip", clipped), alphaClip);
    if (!material) return;
    int unit = 1;
    for (const auto& [name, value] : material->Properties()) {
        if (name == "_MainTex") continue;
        const GLint loc = shader.Location(pass, name, clipped);
        // Properties the program does not use are skipped before a texture unit is spent on them.
        if (loc < 0) continue;
        if (const float* f = std::get_if<float>(&value)) {
            glUniform1f(loc, *f);
        } else if (const Vec4* v = std::get_if<Vec4>(&value)) {
            glUniform4f(loc, v->x, v->y, v->z, v->w);
        } else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, *t ? (*t)->Handle() : WhiteTexture()->Handle());
            glUniform1i(loc, unit++);
            glActiveTexture(GL_TEXTURE0);
        }
    }
}

namespace {
struct Cache {
    std::shared_ptr<Texture> white;
    std::shared_ptr<Material> material;
    Cache() {
        // The releaser holds the cache's address, which stays valid because the cache is a
        // function's static object.
        AddGpuReleaser([this] {
            white.reset();
            material.reset();
        });
    }
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}
}  // namespace

const std::shared_ptr<Texture>& WhiteTexture() {
    auto& c = TheCache();
    if (!c.white) c.white = Texture::FromPixels(Pixels::Make(1, 1, {1, 1, 1, 1}), {false, false, false});
    return c.white;
}

const std::shared_ptr<Material>& DefaultMaterial() {
    auto& c = TheCache();
    if (!c.material) c.material = Material::Make("UI/Default");
    return c.material;
}

void OrthoMatrix(float left, float right, float bottom, float top, float out[16]) {
    for (int i = 0; i < 16; ++i)
        out[i] = 0;
    out[0] = 2 / (right - left);
    out[5] = 2 / (top - bottom);
    out[10] = -1;
    out[12] = -(right + left) / (right - left);
    out[13] = -(top + bottom) / (top - bottom);
    out[15] = 1;
}

}  // namespace sol::draw
