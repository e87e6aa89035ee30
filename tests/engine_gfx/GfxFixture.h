#pragma once
// A hidden window whose GL context the drawing tests use, and small pixel helpers.
#include <gtest/gtest.h>

#include <memory>

#include "engine/host/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pixels.h"

namespace sol::test {

/// Keeps the GL driver loaded until exit, so that leak reports can name its frames.
void PinGlDriver();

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

inline ::testing::AssertionResult Near(Color a, Color b, float tolerance = 0.02f) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
        std::abs(a.a - b.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") for ("
                                         << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

}  // namespace sol::test
