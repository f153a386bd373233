// Small value types for positions, rotations, colours and rectangles, with the helpers game code uses.
//
// Conventions (kept so that ported game code reads the same numbers):
// - Angles are degrees; Euler rotations apply Z, then X, then Y (the usual left-handed, Y-up order).
// - Vector equality is approximate (squared distance below 1e-10), like the engine the game was written on;
//   use ExactlyEqual where bit equality matters.
// - Mathf::Round / RoundToInt round half to even.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the gap between neighbouring floats near 1: adding it to 1
// changes nothing.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = HUGE_VALF;

inline float Abs(float v) {
    return std::fabs(v);
}
inline int Abs(int v) {
    return v < 0 ? -v : v;
}
// Zero counts as positive, so the result is 1 or -1 and never 0.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline float Min(float a, float b) {
    return a < b ? a : b;
}
inline float Max(float a, float b) {
    return a > b ? a : b;
}
inline int Min(int a, int b) {
    return a < b ? a : b;
}
inline int Max(int a, int b) {
    return a > b ? a : b;
}
// A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// t is held in [0, 1], so the result stays between the ends; LerpUnclamped lets it run past them.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Equal ends would divide by zero, so they give 0. The ends may run downwards: from 20 to 10, the
// value 15 is (-5) / (-10) = 0.5.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Returns the target itself once it is within maxDelta, so repeated steps settle on it without
// overshooting: 0 towards 10 by 3 goes 3, 6, 9, 10. A negative maxDelta moves away from the
// target.
inline float MoveTowards(float cur, float target, float maxDelta) {
    return std::fabs(target - cur) <= maxDelta ? target : cur + Sign(target - cur) * maxDelta;
}
// The tolerance grows with the larger value: about 0.001 around 1000, but only 1e-12 around 1e-6.
// Near zero the Epsilon term takes over, so 0 and 1e-6 are not approximately equal.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Floor, unlike fmod, brings negative input into the range too: Repeat(-30, 360) is -30 + 360 =
// 330. The clamp catches rounding that lands just outside.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// A triangle wave: t wraps over twice the length, then folds back at the middle. PingPong(5, 3)
// wraps to 5 within 6 and gives 3 - |5 - 3| = 1.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // Wrapping first leaves a turn in one direction, and more than half a circle is shorter the
    // other way: 10 to 350 gives 340, hence -20, while 350 to 10 gives -340, wrapped to 20.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// Goes the short way round, and the result is not wrapped: from 350 to 10 at t = 0.5 it is 360,
// not 0.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
// Round half to even (2.5 -> 2, 3.5 -> 4).
inline float Round(float v) {
    // The tie rule comes from the default floating-point rounding mode, which nearbyint follows.
    return std::nearbyint(v);
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
// A plain cast cuts toward zero; the floor makes -1.5 become -2 instead of -1.
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
inline float Sqrt(float v) {
    return std::sqrt(v);
}
inline float Pow(float v, float p) {
    return std::pow(v, p);
}
}  // namespace Mathf

struct Vector3;

// A pair of floats passed by value; operators return new values and only the compound forms and
// Normalize change the object.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit because it drops z, while the widening to Vector3 loses nothing and is implicit.
    // The body has to wait until Vector3 is complete.
    explicit constexpr Vector2(const Vector3& v);

    static const Vector2 zero, one, up, down, left, right;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Lengths of 1e-5 or less give the zero vector, which avoids a division by zero; callers
        // can't count on a unit length for tiny input.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // Not transitive: of three points in a row, each 0.6e-5 from the next, neighbours compare
    // equal but the two ends don't. That makes it unfit as the equality of a hashed or sorted key.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
    friend bool ExactlyEqual(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
        Vector2 d = target - cur;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: a distance of 0 then fails the first
        // test, and d / m would divide by zero.
        return m <= maxDelta || m == 0.0f ? target : cur + d / m * maxDelta;
    }
    // Unsigned angle in degrees [0, 180].
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // A zero vector has no direction, so its angle to another vector reads as 0.
        if (denom < 1e-15f)
            return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN; hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees, positive counter-clockwise from `from` to `to`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The z of the 3D cross product tells the side: from (1, 0) to (0, 1) it is 1, giving +90,
        // and the reverse gives -90. Opposite vectors have 0 here and read as +180.
        float sign = from.x * to.y - from.y * to.x < 0.0f ? -1.0f : 1.0f;
        return Angle(from, to) * sign;
    }
};

// Same conventions as Vector2: approximate ==, and normalizing a tiny vector gives zero.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Widening from 2D is implicit (z = 0), as game code assigns 2D positions freely.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

    static const Vector3 zero, one, up, down, left, right, forward, back;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
    friend bool ExactlyEqual(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result: Cross(right, up) is forward,
    // Cross(up, right) is back.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result may be neither input but the lower corner of the box
    // around both; Bounds::Encapsulate relies on this.
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        return m <= maxDelta || m == 0.0f ? target : cur + d / m * maxDelta;
    }
    // Shortens only, keeping the direction: length 10 with a limit of 5 is halved, and shorter
    // vectors come back untouched.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m = v.magnitude();
        return m > maxLength ? v / m * maxLength : v;
    }
    // Unsigned angle in degrees [0, 180].
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f)
            return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle from `from` to `to`, signed by the side of `axis` the rotation turns around.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = Angle(from, to);
        // Only the side of the axis matters, not its length: right to up is +90 about forward and
        // -90 about back. When the cross product is at right angles to the axis, the angle stays
        // positive.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
};

// Placed here because reading v.x and v.y needs the full definition of Vector3.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// The constants are defined outside their classes because a class is incomplete within its own
// body, and inline so that many sources can include this header. Their constexpr constructors let
// them be set before dynamic initialisation, so other static objects can use them.
inline const Vector2 Vector2::zero{0, 0};
inline const Vector2 Vector2::one{1, 1};
inline const Vector2 Vector2::up{0, 1};
inline const Vector2 Vector2::down{0, -1};
inline const Vector2 Vector2::left{-1, 0};
inline const Vector2 Vector2::right{1, 0};
inline const Vector3 Vector3::zero{0, 0, 0};
inline const Vector3 Vector3::one{1, 1, 1};
inline const Vector3 Vector3::up{0, 1, 0};
inline const Vector3 Vector3::down{0, -1, 0};
inline const Vector3 Vector3::left{-1, 0, 0};
inline const Vector3 Vector3::right{1, 0, 0};
inline const Vector3 Vector3::forward{0, 0, 1};
inline const Vector3 Vector3::back{0, 0, -1};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    // Same squared-distance cut as Vector2 and Vector3, over four components.
    friend bool operator==(Vector4 a, Vector4 b) {
        Vector4 d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 9.99999944e-11f;
    }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};

// Rotation as a unit quaternion. Euler angles follow the Z, X, Y order noted above.
struct Quaternion {
    // The default is the identity rotation, hence w = 1; all four at zero would be no rotation at
    // all.
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    static Quaternion Euler(float ex, float ey, float ez) {
        // A quaternion holds the sine and cosine of half the angle: 90 degrees about Z gives z = w
        // = 0.7071.
        float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f,
              hz = ez * Mathf::Deg2Rad * 0.5f;
        Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
        Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
        Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
        // The rightmost factor reaches the vector first, so this order is what makes Z apply
        // before X and X before Y.
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        // The axis may have another length, since the result is a unit quaternion only for a unit
        // axis.
        Vector3 n = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // The conjugate, which equals the inverse only for unit quaternions.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b) {
        // q and -q are the same rotation, so the sign of the dot product is dropped. What remains
        // is the cosine of half the angle, hence the doubling below.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // Differences below about 0.16 degrees read as 0.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // Of the two quaternions for the end rotation, this picks the one nearer to a, so the
        // blend takes the shorter way round.
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly equal rotations make sin(theta) close to 0, a bad divisor below, so they are
        // blended linearly. The blend is slightly shorter than 1 and has to be normalized.
        if (d > 0.9995f) {
            Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                         a.w + (b.w - a.w) * t};
            return r.normalized();
        }
        float theta = std::acos(d), s = std::sin(theta);
        // The weights move along the arc at even speed: at t = 0 they are 1 and 0, at t = 1 they
        // are 0 and 1.
        float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }

    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // Zero length has no direction to keep and becomes the identity.
        return m > 0.0f ? Quaternion{x / m, y / m, z / m, w / m} : identity;
    }

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const {
        // The sine of the X angle, read straight from the components; asin limits X to -90..90. A
        // rotation may therefore read back as another triple that means the same: Euler(100, 0, 0)
        // gives about (80, 180, 180).
        float sinX = 2.0f * (w * x - y * z);
        float ex, ey, ez;
        // Looking almost straight up or down, Y and Z turn about the same line and can't be told
        // apart. The whole turn goes to Y and Z becomes 0: Euler(90, 30, 10) reads back as (90,
        // 20, 0). The cut also keeps rounding errors past 1 away from asin.
        if (std::fabs(sinX) > 0.99999f) {
            ex = std::copysign(90.0f, sinX);
            ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
            ez = 0.0f;
        } else {
            ex = std::asin(sinX) * Mathf::Rad2Deg;
            ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
            ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
        }
        return {NormalizeAngle(ex), NormalizeAngle(ey), NormalizeAngle(ez)};
    }

    // An angle brought into [0, 360); values within 1e-4 of 360 read as 0.
    static float NormalizeAngle(float a) {
        // fmod keeps the sign, so negatives need a full turn added: -450 becomes -90, then 270.
        a = std::fmod(a, 360.0f);
        if (a < 0.0f)
            a += 360.0f;
        // Adding 360 to a tiny negative can round to exactly 360, which would break the half-open
        // range.
        if (a >= 360.0f - 1e-4f)
            a = 0.0f;
        return a;
    }

    // Combines two rotations, b first and then a; the order can't be swapped in general.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
        Vector3 u{q.x, q.y, q.z};
        // Shared by both remaining terms. For a quarter turn about Z and v = (1, 0, 0), t is (0,
        // 1.414, 0); t * w adds (0, 1, 0) and the last cross product adds (-1, 0, 0), giving (0,
        // 1, 0).
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Compares rotations, not components: q and -q are equal, with the same cut that Angle uses
    // for 0.
    friend bool operator==(Quaternion a, Quaternion b) { return std::fabs(Dot(a, b)) > 1.0f - 1e-6f; }
};

inline const Quaternion Quaternion::identity{0, 0, 0, 1};

// Colour with float channels in [0, 1].
struct Color {
    // The default is opaque black, not transparent.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    // Channels given as bytes (0..255), as colours are written in the templates and art notes.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // "rrggbb" or "rrggbbaa" (a leading '#' is accepted); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view hex) {
        if (!hex.empty() && hex.front() == '#')
            hex.remove_prefix(1);
        // Checked after the '#' is gone, so a lone "#" fails too, and each digit pair read below
        // lies within the string.
        if (hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
        // 255.
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            int hi = HexDigit(hex[i * 2]), lo = HexDigit(hex[i * 2 + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            v[i] = static_cast<unsigned>(hi * 16 + lo);
        }
        return Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    }
    // "rrggbb" (upper-case digits), or "rrggbbaa" with alpha.
    std::string ToHex(bool withAlpha = false) const {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string s;
        const float ch[4] = {r, g, b, a};
        for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
            // Clamped because arithmetic on colours can leave [0, 1]. Rounding rather than cutting
            // brings bytes read by FromHex back unchanged; 0.5 is 127.5, rounded to 128 and
            // written as "80".
            int v = Mathf::Clamp(static_cast<int>(std::lround(Mathf::Clamp01(ch[i]) * 255.0f)), 0, 255);
            s += kDigits[v >> 4];
            s += kDigits[v & 15];
        }
        return s;
    }

    // The operators work on all four channels, alpha included, and don't clamp: white + white has
    // every channel at 2.
    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Tints one colour by another; white leaves the other colour as it was.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend bool operator==(Color x, Color y) {
        Color d = x - y;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
    }
    static Color Lerp(Color x, Color y, float t) { return x + (y - x) * Mathf::Clamp01(t); }

  private:
    // Accepts both letter cases; -1 marks a character that is no hex digit and makes FromHex give
    // up.
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

inline const Color Color::white{1, 1, 1, 1};
inline const Color Color::black{0, 0, 0, 1};
inline const Color Color::red{1, 0, 0, 1};
inline const Color Color::green{0, 1, 0, 1};
inline const Color Color::blue{0, 0, 1, 1};
// Not pure red plus green: as bytes it is 255, 235, 4.
inline const Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline const Color Color::cyan{0, 1, 1, 1};
inline const Color Color::magenta{1, 0, 1, 1};
inline const Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline const Color Color::grey{0.5f, 0.5f, 0.5f, 1};
// Transparent black, so fading from it to white passes through half-transparent grey, (0.5, 0.5,
// 0.5, 0.5).
inline const Color Color::clear{0, 0, 0, 0};

// Axis-aligned rectangle: position (x, y) is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    // The corners must come in order; a maximum below its minimum gives a negative size, and such
    // a rectangle contains no point.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The minimum edges belong to the rectangle and the maximum edges don't, so a point on the
    // border between two neighbours is in one of them only: (0, 0, 10, 10) holds x = 0 but not x =
    // 10.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons: rectangles that merely share an edge don't overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Exact, unlike the approximate == of the vectors.
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// Axis-aligned box by centre and extents (half sizes).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size and stores half of it.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        extents = (hi - lo) * 0.5f;
        // Uses the extents just set, so the two assignments can't be swapped.
        center = lo + extents;
    }
    // Grows the box just enough to hold p: centre (0, 0, 0) and size (2, 2, 2) with p = (3, 0, 0)
    // becomes centre (1, 0, 0), extents (2, 1, 1). A default box is a point at the origin, so
    // growing one keeps the origin inside; start from a first real point instead.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough for an axis-aligned box.
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // Both faces count as inside, unlike Rect::Contains.
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The boxes meet only if their ranges meet on all three axes; touching faces count, unlike in
    // Rect::Overlaps.
    bool Intersects(const Bounds& b) const {
        Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
};

}  // namespace engine
