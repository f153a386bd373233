/*
 * Converts JSON values to the engine's vectors, colours and rectangles, and some of them back. The
 * readers give ReadFloats their key names, default values and number of required parts, and it
 * accepts either an array or an object. Bad input throws AssetError, to which ReadValue in the
 * header adds the field's name.
 */
#include "engine/core/Serialize.h"

namespace engine {

namespace detail {
float JsonFloat(const nlohmann::json& j, const char* what) {
    if (!j.is_number())
        throw AssetError(std::string("expected a number for ") + what);
    return j.get<float>();
}
}  // namespace detail

namespace {

// The caller presets `out`, and parts left out keep that value. For a Vector3 (n 3, required 2),
// [1, 2] gives (1, 2, 0), while [1] and a list of four throw. In an object, unknown keys are
// ignored.
void ReadFloats(const nlohmann::json& j, float* out, const char* const* keys, size_t n, size_t required) {
    if (j.is_array()) {
        if (j.size() < required || j.size() > n) {
            throw AssetError("expected " + std::to_string(required) + " to " + std::to_string(n) +
                             " numbers");
        }
        for (size_t i = 0; i < j.size(); ++i)
            out[i] = detail::JsonFloat(j[i], keys[i]);
        return;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < n; ++i) {
            auto it = j.find(keys[i]);
            if (it != j.end()) {
                out[i] = detail::JsonFloat(*it, keys[i]);
            } else if (i < required) {
                throw AssetError(std::string("missing '") + keys[i] + "'");
            }
        }
        return;
    }
    throw AssetError("expected an array or an object");
}

}  // namespace

void from_json(const nlohmann::json& j, Vector2& v) {
    static const char* const keys[] = {"x", "y"};
    // Values go through a local array, so `v` is unchanged when reading throws.
    float f[2] = {0, 0};
    ReadFloats(j, f, keys, 2, 2);
    v = {f[0], f[1]};
}

void from_json(const nlohmann::json& j, Vector3& v) {
    static const char* const keys[] = {"x", "y", "z"};
    float f[3] = {0, 0, 0};
    ReadFloats(j, f, keys, 3, 2);
    v = {f[0], f[1], f[2]};
}

void from_json(const nlohmann::json& j, Vector4& v) {
    static const char* const keys[] = {"x", "y", "z", "w"};
    float f[4] = {0, 0, 0, 0};
    ReadFloats(j, f, keys, 4, 2);
    v = {f[0], f[1], f[2], f[3]};
}

void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        auto parsed = Color::FromHex(j.get<std::string>());
        if (!parsed)
            throw AssetError("expected a colour \"rrggbb\" or \"rrggbbaa\"");
        c = *parsed;
        return;
    }
    static const char* const keys[] = {"r", "g", "b", "a"};
    // Alpha starts at 1, so [0.5, 0.5, 0.5] reads as an opaque grey.
    float f[4] = {0, 0, 0, 1};
    ReadFloats(j, f, keys, 4, 3);
    c = {f[0], f[1], f[2], f[3]};
}

void from_json(const nlohmann::json& j, Rect& r) {
    static const char* const keys[] = {"x", "y", "width", "height"};
    float f[4] = {0, 0, 0, 0};
    // All four parts are required; a rectangle has no optional ones.
    ReadFloats(j, f, keys, 4, 4);
    r = {f[0], f[1], f[2], f[3]};
}

void to_json(nlohmann::json& j, const Vector2& v) {
    j = nlohmann::json::array({v.x, v.y});
}
void to_json(nlohmann::json& j, const Vector3& v) {
    j = nlohmann::json::array({v.x, v.y, v.z});
}
void to_json(nlohmann::json& j, const Color& c) {
    j = c.ToHex(true);
}

}  // namespace engine
