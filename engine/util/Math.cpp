/*
 * Implements the rotation and matrix arithmetic for a left-handed space in which the camera looks
 * along +z. Matrices act on column vectors and are stored column by column, with the translation
 * in elements 12 to 14. TRS places an object, LookTo moves the world into camera space, and the
 * two projections map that space to -1..1 on each axis. In a product the right-hand matrix applies
 * first, so a full transform reads projection * view * model. Quaternions are expected to have
 * unit length.
 */
#include "engine/util/Math.h"

namespace engine {

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    const float sinX = 2.0f * (w * x - y * z);
    float ax;
    float ay;
    float az;
    // The limit is reached about 0.26 degrees from straight up or down, where the cosine of pitch
    // is too small for yaw and roll to be told apart.
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: fold roll into yaw.
        ax = std::copysign(kPi / 2, sinX);
        // Gives yaw minus roll at +90 pitch and yaw plus roll at -90: angles (90, 30, 10) come
        // back as (90, 20, 0), the same rotation.
        ay = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * -1.0f;
        az = 0;
    } else {
        ax = std::asin(sinX);
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    // Brings an angle into 0 up to but not including 360, so -30 becomes 330. The second loop also
    // matters for tiny negative angles, which round to exactly 360 when 360 is added.
    auto wrap = [](float rad) {
        float d = rad * kRadToDeg;
        while (d < 0) d += 360.0f;
        while (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quat Slerp(Quat a, Quat b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa;
    float wb;
    // Below about 1.8 degrees the sine nears zero and the division would lose precision, or give 0
    // / 0 for equal inputs, so plain linear weights are used.
    if (cosTheta > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        const float theta = std::acos(cosTheta);
        const float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    // Linear weights give a result slightly shorter than 1, so the length is restored here.
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// Builds translate * rotate * scale. Each rotated axis fills one column and is multiplied by its
// own scale factor, so scaling happens along the object's axes before it turns.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    const float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
    const float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
    const float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
    out.m[0] = (1 - 2 * (yy + zz)) * s.x;
    out.m[1] = (2 * (xy + wz)) * s.x;
    out.m[2] = (2 * (xz - wy)) * s.x;
    out.m[3] = 0;
    out.m[4] = (2 * (xy - wz)) * s.y;
    out.m[5] = (1 - 2 * (xx + zz)) * s.y;
    out.m[6] = (2 * (yz + wx)) * s.y;
    out.m[7] = 0;
    out.m[8] = (2 * (xz + wy)) * s.z;
    out.m[9] = (2 * (yz - wx)) * s.z;
    out.m[10] = (1 - 2 * (xx + yy)) * s.z;
    out.m[11] = 0;
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // Left-handed: camera looks along +z; depth maps to -1..1 as OpenGL expects.
    Mat4 out;
    const float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
    // Clearing first leaves At(3, 3) at 0, so that w becomes exactly the view depth z.
    for (float& v : out.m) v = 0;
    out.At(0, 0) = f / aspect;
    out.At(1, 1) = f;
    out.At(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With zNear 1 and zFar 3 the depth row is 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3
    // / 3 = 1. The planes must differ, and zNear must be above 0.
    out.At(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    out.At(3, 2) = 1.0f;
    return out;
}

// Scales each range to a width of 2 and then centres it: left 0 and right 800 give 0.0025x - 1,
// which runs from -1 to 1. Opposite bounds must differ. The bottom row is left as the default
// constructor sets it.
Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 out;
    out.At(0, 0) = 2.0f / (right - left);
    out.At(1, 1) = 2.0f / (top - bottom);
    out.At(2, 2) = 2.0f / (zFar - zNear);
    out.At(0, 3) = -(right + left) / (right - left);
    out.At(1, 3) = -(top + bottom) / (top - bottom);
    out.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return out;
}

Mat4 Mat4::LookTo(Vec3 eye, Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    // The up vector must not be parallel to forward, as their cross product would be zero and
    // leave no right axis.
    const Vec3 r = Cross(up, f).Normalized();
    const Vec3 u = Cross(f, r);
    Mat4 out;
    // The rows are the camera's axes, and the last column moves the eye to the origin: an eye at z
    // = -10 looking along +z sees the world origin at depth 10.
    out.At(0, 0) = r.x; out.At(0, 1) = r.y; out.At(0, 2) = r.z; out.At(0, 3) = -Dot(r, eye);
    out.At(1, 0) = u.x; out.At(1, 1) = u.y; out.At(1, 2) = u.z; out.At(1, 3) = -Dot(u, eye);
    out.At(2, 0) = f.x; out.At(2, 1) = f.y; out.At(2, 2) = f.z; out.At(2, 3) = -Dot(f, eye);
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(r, k) * o.At(k, c);
            out.At(r, c) = sum;
        }
    }
    return out;
}

// Takes w as 1 and does not divide by the resulting w, so it suits TRS and view matrices but not a
// perspective projection.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column, as directions have no position.
Vec3 Mat4::TransformVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Mat4 Mat4::Inverse() const {
    // General 4x4 inverse by cofactors.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along a[0] to a[3], reusing the cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // A matrix that is singular or nearly so yields a default-constructed Mat4. The limit is
    // absolute: a uniform scale of 0.00001 has determinant 1e-15 and counts as singular.
    if (std::fabs(det) < 1e-12f) return out;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * det;
    return out;
}

}  // namespace engine
