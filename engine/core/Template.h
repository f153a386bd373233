// Templates (prefabs): object trees read from JSON files, and Instantiate.
//
// File form (scenes use the same object form, see Scenes.h):
//   { "name": "PF_Loading", "active": true, "layer": "GUI" | 12, "tag": "Untagged",
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z] | s,
//     "components": [ { "class": "UILabel", "enabled": true, "fields": { ... } } ],
//     "children": [ { ...same form... } ] }
// Only "name" is required. Unknown keys are ignored.
//
// Where files live, under the assets root (EngineOptions::assetsRoot):
//   resource path "Prefab/Start/PF_Loading"   -> resources/Prefab/Start/PF_Loading.json
//   template name "PF_Loading"                -> templates/PF_Loading.json (unless registered in memory)
//   scene "StartScene"                        -> scenes/StartScene.json
// Paths and names are checked before they become file paths: no "..", no absolute paths, no
// backslashes or control characters.
//
// Contract:
// - A malformed file is an AssetError naming the file and the object path ("PF_X/Panel/Label"); the
//   loading call logs it and returns nullptr. Nothing is half built.
// - An unknown component class is a warning (naming file, object and class); the object is built
//   without it.
// - Instantiate builds the tree inactive, gives every component its fields (Deserialize), attaches it
//   under `parent` with the template's local values (or the given ones), then activates it: Awake and
//   OnEnable run before Instantiate returns, Start before the next Update. A Deserialize error destroys
//   the new tree at once (no life-cycle call has run) and returns nullptr.
// - The instance is named "<template name>(Clone)".
// - Instantiate(GameObject*) duplicates: structure, names, active flags, layers, tags and transforms as
//   they are now; components are made again by class name from the fields they were loaded with
//   (runtime state set by code is not copied; unregistered component types are skipped with a warning).
#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct ComponentSpec {
    std::string className;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();

    // The registry's entry for className once an instance found it: every later instance of the
    // template makes its component without looking the name up again. Entries live as long as the
    // process and a class registered again keeps its entry, so the cache never goes stale.
    const ComponentRegistry::Entry* FindEntry() const;

    // What a component class read from `fields` for its first instance, kept for the later ones: an
    // effect's template makes dozens of copies a battle, each of which would read the same fields
    // again. `apply` gets the kept T; `read` makes it when none is kept. A read that throws keeps
    // nothing, so the next instance fails alike. The fields of a spec do not change once an instance
    // was made from it.
    template <class T, class Read, class Apply>
    void Decoded(Read&& read, Apply&& apply) const;

  private:
    struct DecodedBase {
        virtual ~DecodedBase() = default;
        const void* type = nullptr;
    };
    template <class T>
    struct DecodedOf : DecodedBase {
        static constexpr char kType = 0;
        explicit DecodedOf(T v) : value(std::move(v)) { type = &kType; }
        T value;
    };
    struct DecodedCache {
        DecodedCache() = default;
        // A copied spec reads its fields again itself.
        DecodedCache(const DecodedCache&) {}
        DecodedCache& operator=(const DecodedCache&) {
            delete kept.exchange(nullptr);
            return *this;
        }
        ~DecodedCache() { delete kept.load(); }
        // Templates may be shared by the engines of several threads.
        mutable std::atomic<DecodedBase*> kept{nullptr};
    };
    DecodedCache decoded_;

    struct EntryCache {
        EntryCache() = default;
        // A copied spec looks its class up again itself.
        EntryCache(const EntryCache&) {}
        EntryCache& operator=(const EntryCache&) { return *this; }
        // Templates may be shared by the engines of several threads.
        mutable std::atomic<const ComponentRegistry::Entry*> entry{nullptr};
    };
    EntryCache cache_;
};

template <class T, class Read, class Apply>
void ComponentSpec::Decoded(Read&& read, Apply&& apply) const {
    DecodedBase* kept = decoded_.kept.load(std::memory_order_acquire);
    if (kept && kept->type == &DecodedOf<T>::kType) {
        apply(static_cast<const DecodedOf<T>*>(kept)->value);
        return;
    }
    auto made = std::make_unique<DecodedOf<T>>(read());
    DecodedBase* expected = nullptr;
    if (!kept && decoded_.kept.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) {
        apply(made.release()->value);
        return;
    }
    // Another kind is kept (a spec serves one class), or another thread kept its read first.
    apply(made->value);
}

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    // False for the tag every new object already has: most objects keep it, and building one need not
    // compare the texts.
    bool tagged = false;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale{1, 1, 1};
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;
    std::string file;  // where it was read from, for error messages
    // This object and all below it, and their components: what one instance builds.
    int subtreeObjects = 1;
    int subtreeComponents = 0;
};

class Template {
  public:
    // Parses one object tree; throws AssetError naming `file` and the object path.
    static std::shared_ptr<const Template> Parse(const nlohmann::json& json, std::string name,
                                                 std::string file);
    // Reads and parses a file; nullptr (error logged, and copied to *error) when it cannot be read.
    static std::shared_ptr<const Template> LoadFile(const std::filesystem::path& file,
                                                    std::string* error = nullptr);

    const std::string& name() const { return name_; }
    // What its instances are named: "<name>(Clone)".
    const std::string& cloneName() const { return cloneName_; }
    const std::string& file() const { return root_->file; }
    const TemplateNode& root() const { return *root_; }
    const std::shared_ptr<const TemplateNode>& rootPtr() const { return root_; }

  private:
    std::string name_;
    std::string cloneName_;
    std::shared_ptr<const TemplateNode> root_;
};

// Parses one object node (and its children); throws AssetError. `path` is the parent's object path.
TemplateNode ParseTemplateNode(const nlohmann::json& json, const std::string& file, const std::string& path);

// True for a relative path of plain segments (letters, digits, blanks, "_-.()@#" and the like; no "..").
bool IsSafeAssetPath(std::string_view path);
// The same for one segment: a file name of its own (scene, template and atlas names).
bool IsSafeAssetName(std::string_view name);

// Per-engine template cache and lookup.
class TemplateLibrary {
  public:
    explicit TemplateLibrary(const std::filesystem::path* root) : root_(root) {}

    // Resource path ("Prefab/Start/PF_Loading") -> resources/<path>.json. Cached.
    std::shared_ptr<const Template> LoadResource(std::string_view path);
    // Name -> registered template, else templates/<name>.json. Cached.
    std::shared_ptr<const Template> Get(std::string_view name);
    // Makes a template available by its name (asset bundles register what they load).
    void Register(std::shared_ptr<const Template> t);
    void Clear() { cache_.clear(); }
    // Parsed template files shared by every engine of the process, for tools that run many short-lived
    // engines on files that do not change meanwhile (the battle runner, benchmarks). Off by default: an
    // engine then reads each file itself. Templates are immutable, so sharing them changes no result.
    static void ShareParsedFiles(bool on);
    // Drops the templates read from resource files that only this cache holds; returns how many.
    int ReleaseUnused();
    const std::string& lastError() const { return lastError_; }

  private:
    std::shared_ptr<const Template> LoadCached(const std::string& key, const std::filesystem::path& file);

    const std::filesystem::path* root_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache_;
    std::string lastError_;
};

// Makes templates readable as AssetKind::Template (bundles, engine/assets Resources::Load<Template>).
// Every Engine calls it; idempotent.
void RegisterTemplateAssetReader();

struct InstantiateOptions {
    std::optional<Vector3> localPosition;
    std::optional<Vector3> localEulerAngles;
    std::optional<Vector3> localScale;
    std::optional<int> layer;  // set recursively
};

GameObject* Instantiate(const Template& t, Transform* parent = nullptr,
                        const InstantiateOptions& options = {});
GameObject* Instantiate(const Template& t, Transform* parent, Vector3 localPosition,
                        Vector3 localScale = Vector3::one, Vector3 localEulerAngles = Vector3::zero);
// Duplicates `original` (see the contract above) under `parent` (nullptr: a root of the active scene),
// named "<original name>(Clone)", with the original's local values.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr,
                        const InstantiateOptions& options = {});
// By resource path / by template name through the current engine's TemplateLibrary; nullptr (logged)
// when not found.
GameObject* InstantiateResource(std::string_view path, Transform* parent = nullptr,
                                const InstantiateOptions& options = {});
GameObject* InstantiateTemplate(std::string_view name, Transform* parent = nullptr,
                                const InstantiateOptions& options = {});

// Watches every successful Instantiate (templates and duplicates), after the instance is placed and
// awake: `source` is the template's name, or the original's name for a duplicate (`copy`). For a
// program that prints what the game builds; unset, it costs one test per Instantiate. Returns the
// observer it replaces.
struct InstantiateEvent {
    GameObject* instance = nullptr;
    std::string_view source;
    bool copy = false;
};
using InstantiateObserver = std::function<void(const InstantiateEvent&)>;
InstantiateObserver SetInstantiateObserver(InstantiateObserver observer);

namespace detail {
// Builds `nodes` as inactive roots in `sceneHandle` (Deserialize done, nothing awake yet). On error
// destroys what it built, sets *error and returns an empty list.
std::vector<GameObject*> BuildInactive(const std::shared_ptr<const TemplateNode>& holder,
                                       const std::vector<const TemplateNode*>& nodes, std::string* error);
}  // namespace detail

}  // namespace engine
