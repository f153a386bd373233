// Reading component fields and math values from template and scene files.
//
// Contract:
// - Vector2/3/4 read from [x, y(, z(, w))] or {"x":..,"y":..}; a missing z reads 0, a missing w 0.
// - Color reads from "rrggbb" / "rrggbbaa" (optional '#'), [r, g, b(, a)] floats, or {"r":..}.
// - Rect reads from [x, y, width, height] or {"x","y","width","height"}.
// - ReadField(fields, "key", out): leaves `out` alone and returns false when the key is absent or null;
//   throws AssetError("field 'key': ...") when the value has the wrong type. The loader adds the file,
//   object and class to the message, so a component only names its field.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// A template, scene or field that cannot be read. The message names what and where.
class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {
float JsonFloat(const nlohmann::json& j, const char* what);
}

void from_json(const nlohmann::json& j, Vector2& v);
void from_json(const nlohmann::json& j, Vector3& v);
void from_json(const nlohmann::json& j, Vector4& v);
void from_json(const nlohmann::json& j, Color& c);
void from_json(const nlohmann::json& j, Rect& r);
void to_json(nlohmann::json& j, const Vector2& v);
void to_json(nlohmann::json& j, const Vector3& v);
void to_json(nlohmann::json& j, const Color& c);

template <class T>
bool ReadField(const nlohmann::json& fields, std::string_view key, T& out) {
    if (!fields.is_object())
        return false;
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null())
        return false;
    try {
        if constexpr (std::is_same_v<T, bool>) {
            if (!it->is_boolean() && !it->is_number_integer())
                throw AssetError("expected a flag");
            out = it->is_boolean() ? it->template get<bool>() : it->template get<int>() != 0;
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!it->is_number())
                throw AssetError("expected a number");
            out = it->template get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!it->is_string())
                throw AssetError("expected a text");
            out = it->template get<std::string>();
        } else {
            out = it->template get<T>();
        }
    } catch (const std::exception& ex) {
        throw AssetError("field '" + std::string(key) + "': " + ex.what());
    }
    return true;
}

}  // namespace engine
