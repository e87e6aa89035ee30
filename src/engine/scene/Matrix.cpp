/*
 * Builds, combines and inverts affine transforms whose fourth row is implied to be 0, 0, 0, 1.
 * Points are columns, so in a product the right-hand matrix acts first, which is why a parent's
 * matrix stands on the left of its child's.
 */
#include "engine/scene/Matrix.h"

#include <cmath>

namespace sol {
namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}

Matrix Matrix::Pose(Vec3 position, Vec3 rotationDegrees, Vec3 scale) {
    // Most poses turn about no axis; cos 0 and sin 0 are exact, so skipping them changes nothing.
    auto turn = [](float degrees, float& c, float& s) {
        if (degrees == 0) {
            c = 1, s = 0;
        } else {
            c = std::cos(degrees * kDegreesToRadians), s = std::sin(degrees * kDegreesToRadians);
        }
    };
    float cx, sx, cy, sy, cz, sz;
    turn(rotationDegrees.x, cx, sx);
    turn(rotationDegrees.y, cy, sy);
    turn(rotationDegrees.z, cz, sz);
    // R = Ry * Rx * Rz
    float r[3][3] = {{cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
                     {cx * sz, cx * cz, -sx},
                     {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}};
    Matrix out;
    // Each column takes the scale of its own axis, so scaling happens along the object's axes
    // before the rotation.
    for (int row = 0; row < 3; ++row) {
        out.m[row][0] = r[row][0] * scale.x;
        out.m[row][1] = r[row][1] * scale.y;
        out.m[row][2] = r[row][2] * scale.z;
    }
    out.m[0][3] = position.x;
    out.m[1][3] = position.y;
    out.m[2][3] = position.z;
    return out;
}

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix out;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = m[row][0] * o.m[0][col] + m[row][1] * o.m[1][col] + m[row][2] * o.m[2][col];
            // Only the translation column meets the implied 1 in the other matrix's last row, so
            // only it adds this matrix's own translation.
            if (col == 3) sum += m[row][3];
            out.m[row][col] = sum;
        }
    }
    return out;
}

Matrix Matrix::Inverse() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // The test is on volume, so tiny scales count as flat too: 0.00005 on all three axes has
    // determinant 1.25e-13 and gives the identity.
    if (std::fabs(det) < 1e-12f) return Matrix{};
    float inv = 1.0f / det;
    Matrix out;
    out.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    out.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    out.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    out.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    out.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    out.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    out.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    out.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    out.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // The inverse must undo the translation after the linear part is inverted, so this needs the
    // finished 3x3 block. Scale 2 with translation 10 inverts to scale 0.5 with translation -5.
    Vec3 t = Translation();
    for (int row = 0; row < 3; ++row) {
        out.m[row][3] = -(out.m[row][0] * t.x + out.m[row][1] * t.y + out.m[row][2] * t.z);
    }
    return out;
}

}  // namespace sol
