#include "engine/ui/UIFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"

#include <stdexcept>

namespace engine::ui_fields {
namespace {

const nlohmann::json* Find(const nlohmann::json& f, const char* key) {
    if (!f.is_object()) return nullptr;
    auto it = f.find(key);
    if (it == f.end() || it->is_null()) return nullptr;
    return &*it;
}

float Number(const nlohmann::json& v, const char* key) {
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) {
        try {
            size_t used = 0;
            float value = std::stof(v.get<std::string>(), &used);
            if (used == v.get_ref<const std::string&>().size()) return value;
        } catch (const std::exception&) {
        }
    }
    Fail(key, "not a number");
}

// Reads up to n floats from an array or an object with the given member names.
int Floats(const nlohmann::json& v, const char* key, float* out, int n, const char* const* names) {
    if (v.is_array()) {
        if (v.size() < 2 || static_cast<int>(v.size()) > n) Fail(key, "wrong number of values");
        int i = 0;
        for (const auto& e : v) out[i++] = Number(e, key);
        return i;
    }
    if (v.is_object()) {
        int count = 0;
        for (int i = 0; i < n; ++i) {
            if (auto it = v.find(names[i]); it != v.end()) {
                out[i] = Number(*it, key);
                ++count;
            }
        }
        return count;
    }
    Fail(key, "not a vector");
}

}  // namespace

void Fail(std::string_view key, std::string_view why) {
    throw AssetError("field '" + std::string(key) + "': " + std::string(why));
}

bool Read(const nlohmann::json& f, const char* key, float& out) {
    const auto* v = Find(f, key);
    if (!v) return false;
    out = Number(*v, key);
    return true;
}

bool Read(const nlohmann::json& f, const char* key, int& out) {
    const auto* v = Find(f, key);
    if (!v) return false;
    if (v->is_number_integer()) {
        out = v->get<int>();
    } else {
        float value = Number(*v, key);
        if (value != static_cast<float>(static_cast<int>(value))) Fail(key, "not an integer");
        out = static_cast<int>(value);
    }
    return true;
}

bool Read(const nlohmann::json& f, const char* key, bool& out) {
    const auto* v = Find(f, key);
    if (!v) return false;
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
    if (!v) return false;
    if (!v->is_string()) Fail(key, "not a text");
    out = v->get<std::string>();
    return true;
}

bool Read(const nlohmann::json& f, const char* key, Color& out) {
    const auto* v = Find(f, key);
    if (!v) return false;
    if (v->is_string()) {
        auto c = Color::FromHex(v->get<std::string>());
        if (!c) Fail(key, "not a colour");
        out = *c;
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    float ch[4] = {out.r, out.g, out.b, 1.0f};
    if (v->is_object()) ch[3] = out.a;
    Floats(*v, key, ch, 4, names);
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

bool Read(const nlohmann::json& f, const char* key, Vector2& out) {
    const auto* v = Find(f, key);
    if (!v) return false;
    static const char* const names[] = {"x", "y"};
    float c[2] = {out.x, out.y};
    Floats(*v, key, c, 2, names);
    out = Vector2(c[0], c[1]);
    return true;
}

bool Read(const nlohmann::json& f, const char* key, Vector3& out) {
    const auto* v = Find(f, key);
    if (!v) return false;
    static const char* const names[] = {"x", "y", "z"};
    float c[3] = {out.x, out.y, out.z};
    Floats(*v, key, c, 3, names);
    out = Vector3(c[0], c[1], c[2]);
    return true;
}

bool Read(const nlohmann::json& f, const char* key, Vector4& out) {
    const auto* v = Find(f, key);
    if (!v) return false;
    static const char* const names[] = {"x", "y", "z", "w"};
    float c[4] = {out.x, out.y, out.z, out.w};
    Floats(*v, key, c, 4, names);
    out = Vector4(c[0], c[1], c[2], c[3]);
    return true;
}

bool Read(const nlohmann::json& f, const char* key, Rect& out) {
    const auto* v = Find(f, key);
    if (!v) return false;
    static const char* const names[] = {"x", "y", "width", "height"};
    float c[4] = {out.x, out.y, out.width, out.height};
    Floats(*v, key, c, 4, names);
    out = Rect(c[0], c[1], c[2], c[3]);
    return true;
}

GameObject* ResolvePath(const Component& owner, std::string_view path) {
    Transform* at = owner.transform();
    if (!at) return nullptr;
    if (path.empty() || path == ".") return at->gameObject();
    if (path.front() == '/') {
        at = at->root();
        path.remove_prefix(1);
        if (path.empty()) return at->gameObject();
    }
    while (path.substr(0, 3) == "../" || path == "..") {
        at = at->parent();
        if (!at) return nullptr;
        path.remove_prefix(path.size() >= 3 ? 3 : 2);
    }
    if (path.empty()) return at->gameObject();
    Transform* found = at->Find(path);
    return found ? found->gameObject() : nullptr;
}

GameObject* ReadObject(const nlohmann::json& f, const char* key, const Component& owner) {
    std::string path;
    if (!Read(f, key, path)) return nullptr;
    return ResolvePath(owner, path);
}

}  // namespace engine::ui_fields
