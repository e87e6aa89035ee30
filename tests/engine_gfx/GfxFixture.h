#pragma once
// A hidden window whose GL context the drawing tests use, and small pixel helpers.
#include <gtest/gtest.h>

#include <memory>

#include "engine/host/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pixels.h"
#include "engine/ui/DrawList.h"
#include "support/TestProcess.h"

namespace sol::test {

class GfxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<Window> mWindow;
};

/// A quad from (x, y) to (x + w, y + h) with uv 0..1 (or the given uv rectangle).
inline void AddRect(Mesh& mesh, Rect r, Color c = {}, Rect uv = {0, 0, 1, 1}) {
    auto v = [&](float x, float y, float u, float t) {
        Vertex out;
        out.position = {x, y, 0};
        out.color = c;
        out.uv0 = {u, t};
        return out;
    };
    mesh.AddQuad(v(r.x, r.y, uv.x, uv.y), v(r.x, r.YMax(), uv.x, uv.YMax()),
                 v(r.XMax(), r.YMax(), uv.XMax(), uv.YMax()), v(r.XMax(), r.y, uv.XMax(), uv.y));
}

/// A draw command of a mesh with a material and texture (null for the defaults).
inline DrawCommand Item(const Mesh* mesh, std::shared_ptr<Material> material = nullptr,
                        std::shared_ptr<Texture> texture = nullptr) {
    DrawCommand c;
    c.mesh = mesh;
    c.material = std::move(material);
    c.texture = std::move(texture);
    return c;
}

/// The nine quads of a sliced picture: corners of the border's size, edges stretched one
/// way, the middle both. Border and rect in the same units; uv the picture's, all 0..1 here.
inline void AddSliced(Mesh& mesh, Rect r, Vec4 border, Vec4 uvBorder) {
    const float xs[4] = {r.x, r.x + border.x, r.XMax() - border.z, r.XMax()};
    const float ys[4] = {r.y, r.y + border.y, r.YMax() - border.w, r.YMax()};
    const float us[4] = {0, uvBorder.x, 1 - uvBorder.z, 1};
    const float vs[4] = {0, uvBorder.y, 1 - uvBorder.w, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddRect(mesh, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {},
                    {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
}

inline ::testing::AssertionResult Near(Color a, Color b, float tolerance = 0.02f) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
        std::abs(a.a - b.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") for ("
                                         << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

}  // namespace sol::test
