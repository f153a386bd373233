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

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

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

// ReadField of a value already found: `value` is the field `key`'s; false (and `out` left alone) when
// it is null.
template <class T>
bool ReadValue(const nlohmann::json& value, std::string_view key, T& out) {
    if (value.is_null())
        return false;
    try {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean() && !value.is_number_integer())
                throw AssetError("expected a flag");
            out = value.is_boolean() ? value.template get<bool>() : value.template get<int>() != 0;
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!value.is_number())
                throw AssetError("expected a number");
            out = value.template get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string())
                throw AssetError("expected a text");
            out = value.template get<std::string>();
        } else {
            out = value.template get<T>();
        }
    } catch (const std::exception& ex) {
        throw AssetError("field '" + std::string(key) + "': " + ex.what());
    }
    return true;
}

template <class T>
bool ReadField(const nlohmann::json& fields, std::string_view key, T& out) {
    if (!fields.is_object())
        return false;
    auto it = fields.find(key);
    return it != fields.end() && ReadValue(*it, key, out);
}

// The fields of one component gathered in one pass, for a component of many optional fields of which a
// template sets few: each Read looks through the few there are instead of searching the object for its
// key. Read is ReadField, key for key.
class FieldReader {
  public:
    explicit FieldReader(const nlohmann::json& fields) : fields_(fields) {
        if (!fields.is_object() || fields.size() > kGathered)
            return;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            present_[count_++] = {it.key(), &it.value()};
        gathered_ = true;
    }
    // The field's value; null when absent.
    const nlohmann::json* Find(std::string_view key) const {
        if (!gathered_) {
            if (!fields_.is_object())
                return nullptr;
            auto it = fields_.find(key);
            return it == fields_.end() ? nullptr : &*it;
        }
        for (std::size_t i = 0; i < count_; ++i)
            if (present_[i].first == key)
                return present_[i].second;
        return nullptr;
    }
    template <class T>
    bool Read(std::string_view key, T& out) const {
        const nlohmann::json* value = Find(key);
        return value && ReadValue(*value, key, out);
    }

  private:
    static constexpr std::size_t kGathered = 16;
    const nlohmann::json& fields_;
    std::array<std::pair<std::string_view, const nlohmann::json*>, kGathered> present_{};
    std::size_t count_ = 0;
    bool gathered_ = false;
};

}  // namespace engine
