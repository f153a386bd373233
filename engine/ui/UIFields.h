// Reading widget fields from template JSON. A field that is absent keeps its default; a field of the
// wrong form fails the build of that template (an AssetError naming the key). Numbers may also be
// written as text; colours, vectors and rectangles read as engine/core/Serialize.h reads them.
// Enums: their name or their number. Object references: a path relative to the component's object
// ("Label", "../Bg"), or from the top of the object's tree with a leading '/'.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;

namespace ui_fields {

[[noreturn]] void Fail(std::string_view key, std::string_view why);

bool Read(const nlohmann::json& f, const char* key, float& out);
bool Read(const nlohmann::json& f, const char* key, int& out);
bool Read(const nlohmann::json& f, const char* key, bool& out);
bool Read(const nlohmann::json& f, const char* key, std::string& out);
bool Read(const nlohmann::json& f, const char* key, Color& out);
bool Read(const nlohmann::json& f, const char* key, Vector2& out);
bool Read(const nlohmann::json& f, const char* key, Vector3& out);
bool Read(const nlohmann::json& f, const char* key, Vector4& out);
bool Read(const nlohmann::json& f, const char* key, Rect& out);

// Name lists that a read meets often live in static storage: one built on every call costs more than
// the read of a field that is absent.
template <class E>
bool ReadEnum(const nlohmann::json& f, const char* key, E& out,
              std::initializer_list<std::pair<const char*, E>> names) {
    auto it = f.find(key);
    if (it == f.end() || it->is_null())
        return false;
    if (it->is_number_integer()) {
        int v = it->template get<int>();
        for (const auto& [name, value] : names) {
            if (static_cast<int>(value) == v) {
                out = value;
                return true;
            }
        }
    } else if (it->is_string()) {
        const auto& s = it->template get_ref<const std::string&>();
        for (const auto& [name, value] : names) {
            if (s == name) {
                out = value;
                return true;
            }
        }
    }
    Fail(key, "unknown value");
}

// The object a path field names; nullptr when the key is absent or the path finds nothing.
GameObject* ReadObject(const nlohmann::json& f, const char* key, const Component& owner);
// Resolves a path as ReadObject does.
GameObject* ResolvePath(const Component& owner, std::string_view path);

}  // namespace ui_fields
}  // namespace engine
