#pragma once
/// An affine transform in 3D (a 3x4 matrix): what an object's pose becomes when it is
/// combined with its parents'. Rotations are Euler angles in degrees, applied z, then x, then y
/// when composed from a pose; a flat scene only ever turns about z.
#include "base/Vec.h"

namespace sol {

struct Matrix {
    // Rows of the linear part, then the translation column.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix Pose(Vec3 position, Vec3 rotationDegrees, Vec3 scale);
    Vec3 Apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    /// A direction: the linear part only.
    Vec3 ApplyVector(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Matrix operator*(const Matrix& o) const;
    /// The inverse; a matrix with a zero scale inverts to the identity rather than to infinities.
    Matrix Inverse() const;
    bool operator==(const Matrix&) const = default;
};

}  // namespace sol
