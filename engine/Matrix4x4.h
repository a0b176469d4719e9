#pragma once
// Stands for the engine's 4x4 float matrix. Entries are at(row, column); vectors are
// columns multiplied on the right, so (a * b) applied to a point applies b first.
// The projections follow the graphics convention the engine uses for its cameras: view
// space looks down -z, clip space x, y and z run from -1 to 1.
#include "Quaternion.h"
#include "Vector.h"

namespace engine {

struct Matrix4x4 {
    float m[4][4] = {};
    bool operator==(const Matrix4x4&) const = default;

    float& at(int row, int col) { return m[row][col]; }
    float at(int row, int col) const { return m[row][col]; }
    Vector4 getColumn(int c) const { return {m[0][c], m[1][c], m[2][c], m[3][c]}; }
    void setColumn(int c, const Vector4& v) {
        m[0][c] = v.x;
        m[1][c] = v.y;
        m[2][c] = v.z;
        m[3][c] = v.w;
    }
    Vector4 getRow(int r) const { return {m[r][0], m[r][1], m[r][2], m[r][3]}; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 translate(const Vector3& t);
    static Matrix4x4 rotate(const Quaternion& q);
    static Matrix4x4 scale(const Vector3& s);
    /// Translation * rotation * scale: scales first, then turns, then moves.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);
    /// A perspective projection: vertical field of view in degrees, width / height.
    static Matrix4x4 perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    /// The inverse; the zero matrix when the matrix has none.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const { return *this == identity(); }

    /// A point through the whole matrix, divided by the resulting w (projections).
    Vector3 multiplyPoint(const Vector3& p) const;
    /// A point through the affine part only (no projective divide).
    Vector3 multiplyPoint3x4(const Vector3& p) const;
    /// A direction through the 3x3 part (no translation).
    Vector3 multiplyVector(const Vector3& v) const;

    /// The translation column.
    Vector3 getPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
    /// The rotation of the 3x3 part with the column lengths taken out.
    Quaternion rotation() const;
    /// The column lengths of the 3x3 part.
    Vector3 lossyScale() const;
    bool approximately(const Matrix4x4& o, float tolerance = 1e-4f) const;
};

}  // namespace engine
