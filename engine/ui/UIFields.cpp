/*
 * Reads typed values out of a JSON object and turns path strings into objects of the transform
 * tree. The scalar reads look the key up with Find and, when it yields nothing, return false and
 * leave the output untouched; a value of the wrong form ends in Fail, which throws. ReadObject
 * reads a path as text and hands it to ResolvePath.
 */
#include "engine/ui/UIFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"

#include <stdexcept>

namespace engine::ui_fields {
namespace {

// A null value and a non-object f count as an absent key.
const nlohmann::json* Find(const nlohmann::json& f, const char* key) {
    if (!f.is_object())
        return nullptr;
    auto it = f.find(key);
    if (it == f.end() || it->is_null())
        return nullptr;
    return &*it;
}

float Number(const nlohmann::json& v, const char* key) {
    if (v.is_number())
        return v.get<float>();
    if (v.is_string()) {
        try {
            size_t used = 0;
            float value = std::stof(v.get<std::string>(), &used);
            // The whole text must be used: "12px" stops after 2 of 4 characters and reaches Fail.
            // Exceptions from stof are swallowed so that they end there too, with the key named.
            if (used == v.get_ref<const std::string&>().size())
                return value;
        } catch (const std::exception&) {
        }
    }
    Fail(key, "not a number");
}

}  // namespace

void Fail(std::string_view key, std::string_view why) {
    throw AssetError("field '" + std::string(key) + "': " + std::string(why));
}

bool Read(const nlohmann::json& f, const char* key, float& out) {
    const auto* v = Find(f, key);
    if (!v)
        return false;
    out = Number(*v, key);
    return true;
}

bool Read(const nlohmann::json& f, const char* key, int& out) {
    const auto* v = Find(f, key);
    if (!v)
        return false;
    // Integers skip the float route, which would round some values beyond 16777216. On that route
    // "3" passes, while 2.5 casts to 2, differs and fails.
    if (v->is_number_integer()) {
        out = v->get<int>();
    } else {
        float value = Number(*v, key);
        if (value != static_cast<float>(static_cast<int>(value)))
            Fail(key, "not an integer");
        out = static_cast<int>(value);
    }
    return true;
}

bool Read(const nlohmann::json& f, const char* key, bool& out) {
    const auto* v = Find(f, key);
    if (!v)
        return false;
    if (v->is_boolean()) {
        out = v->get<bool>();
    } else if (v->is_number_integer() && (v->get<int>() == 0 || v->get<int>() == 1)) {
        out = v->get<int>() == 1;
    } else {
        Fail(key, "not a flag");
    }
    return true;
}

bool Read(const nlohmann::json& f, const char* key, std::string& out) {
    const auto* v = Find(f, key);
    if (!v)
        return false;
    if (!v->is_string())
        Fail(key, "not a text");
    out = v->get<std::string>();
    return true;
}

// Math values read as every engine file reads them.
bool Read(const nlohmann::json& f, const char* key, Color& out) {
    return ReadField(f, key, out);
}
bool Read(const nlohmann::json& f, const char* key, Vector2& out) {
    return ReadField(f, key, out);
}
bool Read(const nlohmann::json& f, const char* key, Vector3& out) {
    return ReadField(f, key, out);
}
bool Read(const nlohmann::json& f, const char* key, Vector4& out) {
    return ReadField(f, key, out);
}
bool Read(const nlohmann::json& f, const char* key, Rect& out) {
    return ReadField(f, key, out);
}

GameObject* ResolvePath(const Component& owner, std::string_view path) {
    Transform* at = owner.transform();
    if (!at)
        return nullptr;
    if (path.empty() || path == ".")
        return at->gameObject();
    if (path.front() == '/') {
        at = at->root();
        path.remove_prefix(1);
        if (path.empty())
            return at->gameObject();
    }
    // For "../../Bg" two passes climb two parents and leave "Bg"; a bare ".." drops only two
    // characters. Climbing past the root gives null.
    while (path.substr(0, 3) == "../" || path == "..") {
        at = at->parent();
        if (!at)
            return nullptr;
        path.remove_prefix(path.size() >= 3 ? 3 : 2);
    }
    if (path.empty())
        return at->gameObject();
    Transform* found = at->Find(path);
    return found ? found->gameObject() : nullptr;
}

GameObject* ReadObject(const nlohmann::json& f, const char* key, const Component& owner) {
    std::string path;
    // An absent key gives null, but an empty text resolves to the owner's own object.
    if (!Read(f, key, path))
        return nullptr;
    return ResolvePath(owner, path);
}

}  // namespace engine::ui_fields
