/*
 * Turns template JSON into TemplateNode trees, caches them, and makes live objects from them or
 * from other live objects. Making an object runs in fixed steps: Build or Copy creates an inactive
 * tree, Deserialize fills its components, and only then is the root placed and activated. A
 * failure before that last step discards the whole tree, so no half-filled object wakes.
 * TemplateLibrary keeps a cache for each library and can share parsed files between libraries
 * through one locked map.
 */
#include "engine/core/Template.h"
#include "engine/platform/FileRead.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/assets/AssetKind.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/LeftOutClasses.h"
#include "engine/core/Serialize.h"
#include "engine/core/TreeVersion.h"

namespace engine {

namespace {

// Names of component classes that Build skips without a warning when they are not registered. The
// set is shared by the whole process, so each access takes the mutex; std::less<> lets a
// string_view be looked up without making a string.
struct LeftOut {
    std::mutex mutex;
    std::set<std::string, std::less<>> names;
};

LeftOut& LeftOutNames() {
    static LeftOut left;
    return left;
}

}  // namespace

void LeaveOutComponentClass(std::string name) {
    LeftOut& left = LeftOutNames();
    std::lock_guard lock(left.mutex);
    left.names.insert(std::move(name));
}

bool ComponentClassLeftOut(std::string_view name) {
    LeftOut& left = LeftOutNames();
    std::lock_guard lock(left.mutex);
    return left.names.find(name) != left.names.end();
}

void ClearLeftOutComponentClasses() {
    LeftOut& left = LeftOutNames();
    std::lock_guard lock(left.mutex);
    left.names.clear();
}

// ---- parsing --------------------------------------------------------------------------------------

namespace {

// Gives errors one form, such as "a.json: object 'Root/Child': expected an object". It always
// throws, so callers may go on as if the check had passed.
[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& what) {
    throw AssetError(file + ": object '" + path + "': " + what);
}

// Wraps ReadField to add file and object path to its error. An absent or null key leaves `out` at
// the node's default.
template <class T>
void ReadValue(const nlohmann::json& j, const char* key, T& out, const std::string& file,
               const std::string& path) {
    try {
        ReadField(j, key, out);
    } catch (const std::exception& ex) {
        Fail(file, path, ex.what());
    }
}

}  // namespace

// Reads one object and, by recursion, its children; parentPath is empty for the root. Any error
// throws out of the whole parse, so no partial tree is returned. Component fields are stored here
// but not checked; that waits until a component deserializes them.
TemplateNode ParseTemplateNode(const nlohmann::json& j, const std::string& file,
                               const std::string& parentPath) {
    if (!j.is_object())
        Fail(file, parentPath.empty() ? "?" : parentPath + "/?", "expected an object");
    TemplateNode node;
    node.file = file;
    auto nameIt = j.find("name");
    // The path needs the name, so an object without one is reported as "?" or, below a parent, as
    // "Root/?".
    if (nameIt == j.end() || !nameIt->is_string()) {
        Fail(file, parentPath.empty() ? "?" : parentPath + "/?", "missing or non-text \"name\"");
    }
    node.name = nameIt->get<std::string>();
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;

    ReadValue(j, "active", node.active, file, path);
    ReadValue(j, "tag", node.tag, file, path);
    // Lets Build assign a tag only when it differs from "Untagged".
    node.tagged = node.tag != "Untagged";
    if (auto it = j.find("layer"); it != j.end() && !it->is_null()) {
        if (it->is_number_integer()) {
            node.layer = it->get<int>();
        } else if (it->is_string()) {
            node.layer = LayerMask::NameToLayer(it->get<std::string>());
            // Checked apart from the range test below, so the message can quote the unknown name.
            if (node.layer < 0)
                Fail(file, path, "unknown layer \"" + it->get<std::string>() + "\"");
        } else {
            Fail(file, path, "field 'layer': expected a number or a layer name");
        }
        // Applies to both forms: a layer is 0 to 31, whether given as a number or by name.
        if (node.layer < 0 || node.layer > 31)
            Fail(file, path, "field 'layer': out of range");
    }
    ReadValue(j, "position", node.position, file, path);
    ReadValue(j, "rotation", node.rotation, file, path);
    // A single number scales all three axes: 2 becomes (2, 2, 2). Other forms are read as a
    // vector.
    if (auto it = j.find("scale"); it != j.end() && it->is_number()) {
        float s = it->get<float>();
        node.scale = {s, s, s};
    } else {
        ReadValue(j, "scale", node.scale, file, path);
    }

    if (auto it = j.find("components"); it != j.end() && !it->is_null()) {
        if (!it->is_array())
            Fail(file, path, "\"components\" must be an array");
        for (const auto& cj : *it) {
            if (!cj.is_object())
                Fail(file, path, "a component must be an object");
            ComponentSpec spec;
            auto cls = cj.find("class");
            if (cls == cj.end() || !cls->is_string() || cls->get<std::string>().empty()) {
                Fail(file, path, "a component without a \"class\" name");
            }
            spec.className = cls->get<std::string>();
            // Read apart from the node's own fields so that the message also names the component's
            // class.
            try {
                ReadField(cj, "enabled", spec.enabled);
            } catch (const std::exception& ex) {
                Fail(file, path, spec.className + ": " + ex.what());
            }
            if (auto f = cj.find("fields"); f != cj.end() && !f->is_null()) {
                if (!f->is_object())
                    Fail(file, path, spec.className + ": \"fields\" must be an object");
                spec.fields = *f;
            }
            node.components.push_back(std::move(spec));
        }
    }
    if (auto it = j.find("children"); it != j.end() && !it->is_null()) {
        if (!it->is_array())
            Fail(file, path, "\"children\" must be an array");
        node.children.reserve(it->size());
        for (const auto& cj : *it)
            node.children.push_back(ParseTemplateNode(cj, file, path));
    }
    // Totals for the node and everything below it, summed from the children's finished totals: 2
    // components here and two children with 1 each give 4. Batch::Reserve uses them to size its
    // lists.
    node.subtreeComponents = static_cast<int>(node.components.size());
    for (const TemplateNode& child : node.children) {
        node.subtreeObjects += child.subtreeObjects;
        node.subtreeComponents += child.subtreeComponents;
    }
    return node;
}

// Looks the class up by name once, then answers from the cached pointer. The release store pairs
// with the acquire load, so a thread that sees the pointer also sees the entry behind it. Threads
// that race here just repeat the look-up.
const ComponentRegistry::Entry* ComponentSpec::FindEntry() const {
    if (const ComponentRegistry::Entry* known = cache_.entry.load(std::memory_order_acquire))
        return known;
    // An unknown class is not remembered: it may be registered later.
    const ComponentRegistry::Entry* found = ComponentRegistry::Global().Find(className);
    if (found)
        cache_.entry.store(found, std::memory_order_release);
    return found;
}

std::shared_ptr<const Template> Template::Parse(const nlohmann::json& json, std::string name,
                                                std::string file) {
    auto t = std::make_shared<Template>();
    auto root = std::make_shared<TemplateNode>(ParseTemplateNode(json, file, ""));
    // An empty name falls back to the root object's, which must be read before `root` is moved
    // away below. The clone name is joined once here instead of at each Instantiate.
    t->name_ = name.empty() ? root->name : std::move(name);
    t->cloneName_ = t->name_ + "(Clone)";
    t->root_ = std::move(root);
    return t;
}

namespace {

// Returns false with `error` set when the file cannot be opened or parsed; it neither logs nor
// throws for bad JSON.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    auto text = ReadWholeFile(file);
    if (!text) {
        error = file.string() + ": cannot open file";
        return false;
    }
    try {
        out = nlohmann::json::parse(*text);
    } catch (const std::exception& ex) {
        error = file.string() + ": not valid JSON: " + ex.what();
        return false;
    }
    return true;
}

}  // namespace

// Names the template after the file, so "PF_Loading.json" gives "PF_Loading" whatever the root
// object is called. Parse errors are caught here: the caller gets null, a log line and, if asked
// for, the message.
std::shared_ptr<const Template> Template::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::string err;
    nlohmann::json j;
    std::shared_ptr<const Template> t;
    if (ReadJsonFile(file, j, err)) {
        try {
            t = Parse(j, file.stem().string(), file.string());
        } catch (const std::exception& ex) {
            err = ex.what();
        }
    }
    if (!t) {
        Debug::LogError("Template: " + err);
        if (error)
            *error = err;
    }
    return t;
}

// Accepts a relative path with '/' between its segments and checks each segment in turn. "a/b"
// passes; "a//b" has an empty segment and is refused, as are "." and "..", backslashes, colons and
// control characters.
bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..")
            return false;
        for (char c : seg) {
            // Plain char may be signed, and then UTF-8 bytes from 0x80 up would be negative and
            // count as control characters. The cast lets them pass.
            auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f || c == '\\' || c == ':')
                return false;
        }
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

// The path rules plus no '/' at all, so the name stays a single segment.
bool IsSafeAssetName(std::string_view name) {
    return IsSafeAssetPath(name) && name.find('/') == std::string_view::npos;
}

// ---- library --------------------------------------------------------------------------------------

namespace {

// Parsed templates by file path for the whole process, off until ShareParsedFiles(true). Each
// library still has its own cache in front of it.
struct SharedTemplateFiles {
    std::mutex mutex;
    bool on = false;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> byFile;
};

SharedTemplateFiles& SharedFiles() {
    static SharedTemplateFiles shared;
    return shared;
}

}  // namespace

void TemplateLibrary::ShareParsedFiles(bool on) {
    SharedTemplateFiles& shared = SharedFiles();
    std::lock_guard lock(shared.mutex);
    shared.on = on;
    // Drops only this map's references; libraries that already cached a template keep it.
    if (!on)
        shared.byFile.clear();
}

// Looks in this library's cache, then in the shared map, then reads the file. A failure is not
// remembered, so the next request tries the file again.
std::shared_ptr<const Template> TemplateLibrary::LoadCached(const std::string& key,
                                                            const std::filesystem::path& file) {
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    SharedTemplateFiles& shared = SharedFiles();
    {
        // The lock is let go before the file is parsed, so other threads do not wait on the disk.
        // Two threads may then parse the same file; emplace keeps the first in the shared map, and
        // each library keeps what it loaded.
        std::lock_guard lock(shared.mutex);
        if (shared.on) {
            if (auto it = shared.byFile.find(file.string()); it != shared.byFile.end()) {
                cache_.emplace(key, it->second);
                return it->second;
            }
        }
    }
    std::string err;
    auto t = Template::LoadFile(file, &err);
    if (!t) {
        lastError_ = err;
        return nullptr;
    }
    cache_.emplace(key, t);
    {
        std::lock_guard lock(shared.mutex);
        if (shared.on)
            shared.byFile.emplace(file.string(), t);
    }
    return t;
}

std::shared_ptr<const Template> TemplateLibrary::LoadResource(std::string_view path) {
    if (!IsSafeAssetPath(path)) {
        lastError_ = "resource path refused: \"" + std::string(path) + "\"";
        Debug::LogError("Resources: " + lastError_);
        return nullptr;
    }
    // ReleaseUnused goes by this prefix to tell resources from named templates, so the two must
    // stay in step.
    std::string key = "resources/" + std::string(path);
    // Found: no file path to make.
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    return LoadCached(key, *root_ / "resources" / (std::string(path) + ".json"));
}

std::shared_ptr<const Template> TemplateLibrary::Get(std::string_view name) {
    std::string key = "templates/" + std::string(name);
    // Looked up before the name is checked, so a template added through Register is found even if
    // its name could not be a file name.
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    if (!IsSafeAssetName(name)) {
        lastError_ = "template name refused: \"" + std::string(name) + "\"";
        Debug::LogError("Templates: " + lastError_);
        return nullptr;
    }
    return LoadCached(key, *root_ / "templates" / (std::string(name) + ".json"));
}

// A count of 1 means that only this cache holds the template. While file sharing is on, the shared
// map holds a reference too, so shared templates stay. Entries under "templates/" are never
// released here.
int TemplateLibrary::ReleaseUnused() {
    int released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->first.starts_with("resources/") && it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void TemplateLibrary::Register(std::shared_ptr<const Template> t) {
    if (!t)
        return;
    // Replaces an entry of the same name; holders of the old template keep it. std::move only
    // passes a reference, so t->name() is still readable while the key is made.
    cache_.insert_or_assign("templates/" + t->name(), std::move(t));
}

void RegisterTemplateAssetReader() {
    // Makes repeated calls harmless: the first reader registered stays.
    if (AssetTypes::Has(AssetKind::Template))
        return;
    // When the name has no '/', rfind gives npos and adding 1 wraps to 0, so the whole name is
    // used.
    AssetTypes::Register<Template>(AssetKind::Template, [](const AssetSource& source) {
        // A resource path names the template by its last segment ("Prefab/Start/PF_Loading").
        std::string name = source.name.substr(source.name.rfind('/') + 1);
        // Parse throws AssetError naming the asset and the object; the assets layer logs it.
        return std::const_pointer_cast<Template>(
            Template::Parse(source.Json(), std::move(name), source.name));
    });
}

// ---- building -------------------------------------------------------------------------------------

class TemplateBuilder {
  public:
    // A component that is attached but whose fields are not read yet.
    struct Pending {
        Component* component;
        int object;  // index into Batch::objects
        // The live component copied, for a copy; null for a template's.
        const Component* original = nullptr;
    };
    // What one Build or Copy made. An object's path ("Root/Child") is joined only for an error.
    struct Batch {
        // The name is a pointer, not a copy, so the node or live object it came from must outlive
        // the batch. The parent is an index into the same list, -1 for a root.
        struct Object {
            const std::string* name;
            int parent;
        };
        // Made and dropped with every instance: from the block pool.
        std::vector<Pending, detail::PoolAllocator<Pending>> pending;
        std::vector<Object, detail::PoolAllocator<Object>> objects;

        // Sizes both lists once for the whole tree, on top of what the batch already holds.
        void Reserve(const TemplateNode& root) {
            objects.reserve(objects.size() + static_cast<size_t>(root.subtreeObjects));
            pending.reserve(pending.size() + static_cast<size_t>(root.subtreeComponents));
        }
        int Add(const std::string& name, int parent) {
            objects.push_back({&name, parent});
            return static_cast<int>(objects.size()) - 1;
        }
        // Climbs from the object to its root, putting each name in front. With Root (-1), Child
        // (0) and Leaf (1) at indexes 0 to 2, PathOf(2) goes from "Leaf" to "Child/Leaf" to
        // "Root/Child/Leaf".
        std::string PathOf(int object) const {
            std::string path = *objects[static_cast<size_t>(object)].name;
            for (int p = objects[static_cast<size_t>(object)].parent; p >= 0;
                 p = objects[static_cast<size_t>(p)].parent) {
                path = *objects[static_cast<size_t>(p)].name + "/" + path;
            }
            return path;
        }
    };

    // Creates the object (inactive when it is the root) with its components, recursing into children.
    static GameObject* Build(detail::InstanceSource* source, const TemplateNode& node, Transform* parent,
                             int parentObject, Batch& batch) {
        GameObject* go = GameObject::CreateCopyingName(node.name, parent);
        const int object = batch.Add(node.name, parentObject);
        // The object and its components point into the node tree, so each object holds on to the
        // source that the tree came with.
        go->HoldSource(source, &node);
        go->layer_ = node.layer;
        if (node.tagged)
            go->tag_ = node.tag;
        Transform* t = go->transform();
        t->SetLocalPosition(node.position);
        // A new transform is already unrotated.
        if (!IsPlusZero(node.rotation))
            t->SetLocalEulerAngles(node.rotation);
        t->SetLocalScale(node.scale);
        // The root is held inactive whatever its node says, and the node's flag is applied at the
        // end by SetActive. Children keep their own flag, but nothing counts as active in the
        // hierarchy yet, so nothing wakes during the build.
        if (!parent) {
            go->activeSelf_ = false;
            go->activeInHierarchy_ = false;
        } else {
            go->activeSelf_ = node.active;
            go->activeInHierarchy_ = false;
        }
        go->components_.reserve(node.components.size());
        for (const ComponentSpec& spec : node.components) {
            const ComponentRegistry::Entry* entry = spec.FindEntry();
            // An unknown class costs only that component; the object and the rest of the tree are
            // still built.
            if (!entry) {
                if (!ComponentClassLeftOut(spec.className))
                    Debug::LogWarning(node.file + ": object '" + batch.PathOf(object) +
                                      "': unknown component class '" + spec.className + "' skipped");
                continue;
            }
            // Ownership passes from the registry's pointer to the object through AttachComponent.
            // The spec is linked as well, because Deserialize finds the fields through it.
            Component* c = entry->create().release();
            c->className_ = entry->name;
            c->enabled_ = spec.enabled;
            c->spec_ = &spec;
            go->AttachComponent(c);
            // Fields are read only after the whole tree stands, so a component's Deserialize can
            // already find its children and siblings.
            batch.pending.push_back({c, object});
        }
        t->children_.reserve(node.children.size());
        for (const TemplateNode& child : node.children)
            Build(source, child, t, object, batch);
        return go;
    }

    // Copies a live subtree: structure and transforms as they are, components from their loaded fields.
    static GameObject* Copy(const GameObject* src, Transform* parent, Batch& batch, int parentObject,
                            bool isRoot) {
        GameObject* go = GameObject::CreateCopyingName(src->name_, parent);
        const int object = batch.Add(src->name_, parentObject);
        if (src->sourceHolder_)
            go->HoldSource(src->sourceHolder_, src->sourceNode_);
        go->layer_ = src->layer_;
        go->tag_ = src->tag_;
        const Transform* st = src->transform();
        Transform* t = go->transform();
        // The stored values are copied directly, not through the setters, so angles and rotation
        // match the original bit for bit with nothing worked out again.
        t->localPosition_ = st->localPosition_;
        t->localEuler_ = st->localEuler_;
        t->localRotation_ = st->localRotation_;
        t->localScale_ = st->localScale_;
        // As in Build, the root stays inactive until Place; the caller passes the original's own
        // flag there.
        go->activeSelf_ = isRoot ? false : src->activeSelf_;
        go->activeInHierarchy_ = false;
        for (const auto& sc : src->components_) {
            // A component already marked for destruction is not carried into the copy.
            if (sc->destroyPending_)
                continue;
            // A component built from a template has its class's entry at hand, with no look-up by name.
            const ComponentRegistry::Entry* entry = sc->spec_ ? sc->spec_->FindEntry() : nullptr;
            // The class name comes from the template's entry, else from the name noted on the
            // component, else from a registry search by the object's type. If none gives a class
            // that can be created, the component is skipped with a warning.
            const std::string* cls = entry            ? entry->name
                                     : sc->className_ ? sc->className_
                                                      : ComponentRegistry::Global().NameOf(*sc);
            auto made = entry ? entry->create() : cls ? ComponentRegistry::Global().Create(*cls) : nullptr;
            if (!made) {
                Debug::LogWarning("Instantiate: object '" + batch.PathOf(object) +
                                  "': component of an unregistered class skipped");
                continue;
            }
            Component* c = made.release();
            c->className_ = cls;
            c->enabled_ = sc->enabled_;
            c->spec_ = sc->spec_;
            go->AttachComponent(c);
            // The original is read again in Deserialize, so it must stay alive until then.
            batch.pending.push_back({c, object, sc.get()});
        }
        for (const Transform* child : st->children_)
            Copy(child->owner_, t, batch, object, false);
        return go;
    }

    // Runs Deserialize on every new component; on error names file, object and class.
    static bool Deserialize(const Batch& batch, std::string* error) {
        // Stands in for components that were not built from a template, so they still get a
        // Deserialize call, with no fields set.
        static const nlohmann::json empty = nlohmann::json::object();
        // Runs in the order of creation: an object's own components first, then those of its
        // children. It stops at the first error, leaving later components unread, so the caller
        // must discard the tree. `error` must not be null.
        for (const Pending& p : batch.pending) {
            Component* c = p.component;
            const nlohmann::json& fields = c->spec_ ? c->spec_->fields : empty;
            try {
                c->Deserialize(fields);
                // The template's fields are applied first, then the live original hands over its
                // state on top of them.
                if (p.original)
                    c->TakeOverFrom(*p.original);
            } catch (const std::exception& ex) {
                std::string file =
                    c->spec_ && c->gameObject_->sourceNode_ ? c->gameObject_->sourceNode_->file : "(copy)";
                *error =
                    file + ": object '" + batch.PathOf(p.object) + "': " + c->className() + ": " + ex.what();
                return false;
            }
        }
        return true;
    }

  private:
    // Every bit zero: -0 still goes through SetLocalEulerAngles, whatever that gives.
    static bool IsPlusZero(Vector3 v) {
        // Compares bits because -0.0 == 0.0 is true for floats, while the sign bit of -0 makes its
        // bits 0x80000000.
        return std::bit_cast<uint32_t>(v.x) == 0 && std::bit_cast<uint32_t>(v.y) == 0 &&
               std::bit_cast<uint32_t>(v.z) == 0;
    }

    // Rotated as a new transform is, bit for bit: as SetLocalEulerAngles leaves it for plus-zero angles.
    static bool IsUnrotated(const Transform& t) {
        const Quaternion q = t.localRotation_;
        return IsPlusZero(t.localEuler_) && IsPlusZero(Vector3{q.x, q.y, q.z}) &&
               std::bit_cast<uint32_t>(q.w) == std::bit_cast<uint32_t>(1.0f);
    }

  public:
    // As SetName, copying into the string the object has instead of building a new one to hand over.
    static void Rename(GameObject* go, const std::string& name) {
        // An unchanged name returns early and reports no tree change.
        if (go->name_ == name)
            return;
        go->name_ = name;
        NoteTreeChange();
    }

    // Frees a tree that never woke up.
    static void Discard(GameObject* root) {
        root->tornDown_ = true;
        // Taken off the engine's list of roots before the delete, so the list never points at a
        // freed object.
        root->engine_->RemoveRoot(root);
        delete root;
    }

    // The parent comes first because the options are local to it. SetActive comes last because it
    // can run Awake and OnEnable, which should see the final parent, transform and layer. Options
    // left unset keep the values the object was built with.
    static void Place(GameObject* go, Transform* parent, const InstantiateOptions& o, bool active) {
        Transform* t = go->transform();
        if (parent)
            t->SetParent(parent, false);
        if (o.localPosition)
            t->SetLocalPosition(*o.localPosition);
        // Plus-zero angles on an unrotated root change nothing: no angles to work out.
        if (o.localEulerAngles && !(IsPlusZero(*o.localEulerAngles) && IsUnrotated(*t)))
            t->SetLocalEulerAngles(*o.localEulerAngles);
        if (o.localScale)
            t->SetLocalScale(*o.localScale);
        if (o.layer)
            go->SetLayerRecursively(*o.layer);
        go->SetActive(active);
    }
};

namespace detail {

// Builds all nodes as one batch: if any component fails, every root is discarded and the result is
// empty with `error` set. An empty node list also gives an empty result, but no error, so callers
// must tell the two apart.
std::vector<GameObject*> BuildInactive(const std::shared_ptr<const TemplateNode>& holder,
                                       const std::vector<const TemplateNode*>& nodes, std::string* error) {
    std::vector<GameObject*> roots;
    TemplateBuilder::Batch batch;
    for (const TemplateNode* n : nodes)
        roots.push_back(TemplateBuilder::Build(new InstanceSource{holder}, *n, nullptr, -1, batch));
    // Fields are read after all the roots exist, not root by root.
    if (!TemplateBuilder::Deserialize(batch, error)) {
        for (GameObject* r : roots)
            TemplateBuilder::Discard(r);
        return {};
    }
    return roots;
}

}  // namespace detail

namespace {

InstantiateObserver& Observer() {
    static InstantiateObserver observer;
    return observer;
}

void Announce(GameObject* go, std::string_view source, bool copy) {
    // A copy of the observer: it may replace itself while it runs.
    if (InstantiateObserver observer = Observer())
        observer(InstantiateEvent{go, source, copy});
}

}  // namespace

InstantiateObserver SetInstantiateObserver(InstantiateObserver observer) {
    // Moving out leaves the stored function unspecified, so the new observer, even an empty one,
    // must be assigned right after.
    InstantiateObserver previous = std::move(Observer());
    Observer() = std::move(observer);
    return previous;
}

// The tree is built without a parent and joins `parent` only in Place, so a failed build never
// touches the caller's hierarchy. Returns null when there is no engine or a component's fields
// fail.
GameObject* Instantiate(const Template& t, Transform* parent, const InstantiateOptions& options) {
    if (!Engine::Current())
        return nullptr;
    std::string error;
    TemplateBuilder::Batch batch;
    batch.Reserve(t.root());
    GameObject* go =
        TemplateBuilder::Build(new detail::InstanceSource{t.rootPtr()}, t.root(), nullptr, -1, batch);
    if (!TemplateBuilder::Deserialize(batch, &error)) {
        TemplateBuilder::Discard(go);
        Debug::LogError("Instantiate: " + error);
        return nullptr;
    }
    // Renamed only after the fields are read, so during Deserialize the root still carries the
    // name from its node.
    TemplateBuilder::Rename(go, t.cloneName());
    TemplateBuilder::Place(go, parent, options, t.root().active);
    // Comes after activation, so the observer sees the object placed and, if it is active, awake.
    Announce(go, t.name(), false);
    return go;
}

GameObject* Instantiate(const Template& t, Transform* parent, Vector3 localPosition, Vector3 localScale,
                        Vector3 localEulerAngles) {
    // All three values are set, so they replace the template's own position, scale and angles,
    // zeros included.
    InstantiateOptions o;
    o.localPosition = localPosition;
    o.localScale = localScale;
    o.localEulerAngles = localEulerAngles;
    return Instantiate(t, parent, o);
}

// Same steps as for a template, but the source is a live object. Nothing is reserved up front, as
// a live tree carries no ready totals.
GameObject* Instantiate(GameObject* original, Transform* parent, const InstantiateOptions& options) {
    if (!original || !Engine::Current())
        return nullptr;
    std::string error;
    TemplateBuilder::Batch batch;
    GameObject* go = TemplateBuilder::Copy(original, nullptr, batch, -1, true);
    if (!TemplateBuilder::Deserialize(batch, &error)) {
        TemplateBuilder::Discard(go);
        Debug::LogError("Instantiate: " + error);
        return nullptr;
    }
    // Copied because activation can run code that renames or destroys the original before Announce
    // uses the name. A copy of "Foo(Clone)" becomes "Foo(Clone)(Clone)".
    const std::string source = original->name();
    go->SetName(source + "(Clone)");
    TemplateBuilder::Place(go, parent, options, original->activeSelf());
    Announce(go, source, true);
    return go;
}

GameObject* InstantiateResource(std::string_view path, Transform* parent, const InstantiateOptions& options) {
    Engine* e = Engine::Current();
    // The local shared_ptr keeps the template alive through the whole build, even if a callback
    // releases it from the cache. A failed load was already logged, so null is simply passed on.
    auto t = e ? e->templates().LoadResource(path) : nullptr;
    return t ? Instantiate(*t, parent, options) : nullptr;
}

GameObject* InstantiateTemplate(std::string_view name, Transform* parent, const InstantiateOptions& options) {
    Engine* e = Engine::Current();
    // Differs from InstantiateResource only in the look-up: Get takes a single name and also finds
    // registered templates.
    auto t = e ? e->templates().Get(name) : nullptr;
    return t ? Instantiate(*t, parent, options) : nullptr;
}

}  // namespace engine
