/*
 * Builds, combines, inverts and takes apart 4x4 matrices that act on column vectors. The builders
 * start from the identity or from the all-zero default and write only the entries that differ.
 * determinant() and inverse() share one cofactor routine, and rotation() relies on lossyScale() to
 * strip the scale before it reads a quaternion.
 */
#include "Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
    return r;
}

// The sums go into a fresh matrix, so either operand may also be the target of the assignment, as
// in a = a * b.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    float out[4];
    for (int i = 0; i < 4; ++i) out[i] = m[i][0] * v.x + m[i][1] * v.y + m[i][2] * v.z + m[i][3] * v.w;
    return {out[0], out[1], out[2], out[3]};
}

Matrix4x4 Matrix4x4::translate(const Vector3& t) {
    Matrix4x4 r = identity();
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// Expects a unit quaternion; at other lengths the result is no pure rotation. A quarter turn about
// z has z = w = 0.7071, so zz = wz = 0.5, m[0][0] = 0, m[0][1] = -1 and m[1][0] = 1: +x turns to
// +y.
Matrix4x4 Matrix4x4::rotate(const Quaternion& q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = identity();
    r.m[0][0] = 1 - 2 * (yy + zz);
    r.m[0][1] = 2 * (xy - wz);
    r.m[0][2] = 2 * (xz + wy);
    r.m[1][0] = 2 * (xy + wz);
    r.m[1][1] = 1 - 2 * (xx + zz);
    r.m[1][2] = 2 * (yz - wx);
    r.m[2][0] = 2 * (xz - wy);
    r.m[2][1] = 2 * (yz + wx);
    r.m[2][2] = 1 - 2 * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::scale(const Vector3& s) {
    Matrix4x4 r = identity();
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4x4 r = rotate(q);
    const float sc[3] = {s.x, s.y, s.z};
    // Same result as multiplying by scale(s) on the right: column c is where local axis c ends up,
    // so the whole column takes that axis's factor. Scaling rows would scale after the turn.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r.m[row][c] *= sc[c];
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// Starts from zeros because m[3][3] must stay 0: with m[3][2] = -1 the resulting w is -z, the
// distance in front of the camera, which multiplyPoint() divides by. zNear and zFar are positive
// distances and must differ.
Matrix4x4 Matrix4x4::perspective(float fovDeg, float aspect, float zNear, float zFar) {
    Matrix4x4 r;
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // Maps z = -zNear to -1 and z = -zFar to 1. Near 1 and far 3 give the entries -2 and -3: z =
    // -1 yields (2 - 3) / 1 = -1, z = -3 yields (6 - 3) / 3 = 1.
    r.m[2][2] = (zFar + zNear) / (zNear - zFar);
    r.m[2][3] = 2.0f * zFar * zNear / (zNear - zFar);
    r.m[3][2] = -1;
    return r;
}

// Scales each range to length 2 and shifts its middle to 0, leaving w at 1. With left 0 and right
// 10, x becomes 0.2 * x - 1. Paired bounds must differ, as their difference is a divisor.
Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = -2.0f / (zFar - zNear);
    r.m[0][3] = -(right + left) / (right - left);
    r.m[1][3] = -(top + bottom) / (top - bottom);
    r.m[2][3] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

namespace {
// The cofactor expansion of a 4x4 matrix in a flat row-major array.
void cofactors(const float* a, float* inv) {
    // The cofactors are stored already transposed, so inverse() only has to divide by the
    // determinant. inv must not overlap a, which is read until the last entry.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}
}  // namespace

float Matrix4x4::determinant() const {
    float inv[16];
    cofactors(&m[0][0], inv);
    const float* a = &m[0][0];
    // Expands along the first row, whose cofactors sit at 0, 4, 8 and 12 because of the transposed
    // layout.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

Matrix4x4 Matrix4x4::inverse() const {
    float inv[16];
    const float* a = &m[0][0];
    cofactors(a, inv);
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // Only an exact zero or a non-finite determinant gives the zero matrix, so small scales still
    // invert: a uniform scale of 0.001 has a determinant of about 1e-9.
    if (det == 0 || !std::isfinite(det)) return r;
    float* out = &r.m[0][0];
    for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
    return r;
}

Vector3 Matrix4x4::multiplyPoint(const Vector3& p) const {
    Vector4 v = *this * Vector4{p.x, p.y, p.z, 1};
    // With w at 0 there is no finite image to divide out, so the undivided coordinates are
    // returned.
    if (v.w == 0) return v.xyz();
    return v.xyz() / v.w;
}

Vector3 Matrix4x4::multiplyPoint3x4(const Vector3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::multiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Lengths carry no sign, so a scale of (-2, 1, 1) reads back as (2, 1, 1).
Vector3 Matrix4x4::lossyScale() const {
    return {getColumn(0).xyz().magnitude(), getColumn(1).xyz().magnitude(), getColumn(2).xyz().magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    auto e = [&](int r, int c) {
        float len = c == 0 ? s.x : (c == 1 ? s.y : s.z);
        // A column of almost no length reads as zeros, which avoids dividing by zero for a
        // flattened axis.
        return len > 1e-12f ? m[r][c] / len : 0.0f;
    };
    float m00 = e(0, 0), m11 = e(1, 1), m22 = e(2, 2);
    float trace = m00 + m11 + m22;
    Quaternion q;
    // For a pure rotation trace + 1 is 4w², so t is 4w here. The other branches start from the
    // largest diagonal entry, which keeps the divisor t away from zero. A half turn about x has
    // the diagonal 1, -1, -1: t = 4 and q = (1, 0, 0, 0).
    if (trace > 0) {
        float t = std::sqrt(trace + 1.0f) * 2;
        q = {(e(2, 1) - e(1, 2)) / t, (e(0, 2) - e(2, 0)) / t, (e(1, 0) - e(0, 1)) / t, 0.25f * t};
    } else if (m00 > m11 && m00 > m22) {
        float t = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * t, (e(0, 1) + e(1, 0)) / t, (e(0, 2) + e(2, 0)) / t, (e(2, 1) - e(1, 2)) / t};
    } else if (m11 > m22) {
        float t = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(e(0, 1) + e(1, 0)) / t, 0.25f * t, (e(1, 2) + e(2, 1)) / t, (e(0, 2) - e(2, 0)) / t};
    } else {
        float t = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(e(0, 2) + e(2, 0)) / t, (e(1, 2) + e(2, 1)) / t, 0.25f * t, (e(1, 0) - e(0, 1)) / t};
    }
    return Quaternion::normalize(q);
}

bool Matrix4x4::approximately(const Matrix4x4& o, float tolerance) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(m[i][j] - o.m[i][j]) > tolerance) return false;
    return true;
}

}  // namespace engine
