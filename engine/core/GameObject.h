// GameObject and Transform: the object tree that everything in a scene hangs on.
//
// Contract:
// - Objects are created with GameObject::Create (or from templates, Instantiate.h) and owned by the
//   engine; a parentless object is a root of the scene it belongs to (the active scene when created).
// - Names are matched exactly everywhere (no trimming): "Btn_Ok " and "Btn_Ok" are different names.
// - Transform::Find takes a slash path of child names ("AnchorCenter/login/buttonGameStart"), inactive
//   children included; the first child chain that matches wins.
// - activeInHierarchy is cached and kept current on SetActive and SetParent; activating an object runs
//   Awake (first time) and OnEnable of its enabled components, parents before children.
// - Rotation is stored as local Euler angles (read back in [0, 360)) plus the matching quaternion;
//   world values are computed through the parent chain on each call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Engine;
struct TemplateNode;
class Transform;

// An object's child and component lists: short, and made and freed with their object, by the hundred
// with each battle and effect: from the block pool, like the objects and components themselves.
using ChildList = std::vector<Transform*, detail::PoolAllocator<Transform*>>;
using ComponentList =
    std::vector<std::unique_ptr<Component>, detail::PoolAllocator<std::unique_ptr<Component>>>;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    const std::string& name() const;

    // Tree.
    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: becomes a root of its scene). With worldPositionStays the world position,
    // rotation and scale are kept; otherwise the local values are. Refuses to parent under itself.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr when out of range.
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    // First object named `name` anywhere below (depth first, pre-order; self excluded).
    Transform* FindDeep(std::string_view name, bool includeInactive = true) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Makes every child a root (keeping world positions).
    void DetachChildren();
    bool IsChildOf(const Transform* ancestor) const;
    const ChildList& children() const { return children_; }
    auto begin() const { return children_.begin(); }
    auto end() const { return children_.end(); }

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    // World values through the parent chain.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    void Translate(Vector3 delta) { localPosition_ += delta; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  private:
    friend class GameObject;
    friend class Engine;
    friend class TemplateBuilder;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    ChildList children_;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
};

// Handle of a loaded scene (the active one or the survive-scene-load one).
class Scene {
  public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}
    int handle() const { return handle_; }
    bool IsValid() const { return handle_ != 0; }
    const std::string& name() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    friend bool operator==(Scene a, Scene b) { return a.handle_ == b.handle_; }

  private:
    int handle_ = 0;
};

namespace detail {
// The template an instance was built from, held once for all the instance's objects: they live on one
// engine, so they count themselves without the atomic count of the template's shared holder, which
// every object would otherwise touch as it is made and freed.
struct InstanceSource {
    std::shared_ptr<const TemplateNode> holder;
    int objects = 0;
    // One an instance, made and freed as often: from the block pool.
    static void* operator new(std::size_t size) { return PoolTake(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolGive(p, size); }
};
}  // namespace detail

class GameObject final : public Object {
  public:
    // A new active root object in the active scene, or a child of `parent` (local values zero/one).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    GameObject* gameObject() { return this; }

    const std::string& name() const { return name_; }
    // A new name changes the tree as paths see it.
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Destroys every child (end of frame, like Destroy).
    void DestroyChildren();
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    Scene scene() const { return Scene(sceneHandle_); }

    // Components. AddComponent runs Awake and OnEnable at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Creates a component by registered class name; nullptr (and a warning) for an unknown name.
    Component* AddComponent(std::string_view className);
    template <class T>
    T* GetComponent() const;
    // By registered class name (including registered base classes' names).
    Component* GetComponent(std::string_view className) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const ComponentList& components() const { return components_; }

    // Finds an active object by name in the loaded scenes (a name with '/' is a path from a root).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Roots of every loaded scene, active scene first, in order.
    static std::vector<GameObject*> AllRoots();
    // First component of type T in the loaded scenes (on active objects unless includeInactive).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Template data this object was built from (nullptr for objects made in code).
    const TemplateNode* source() const { return sourceNode_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class TemplateBuilder;

    GameObject(Engine* engine, std::string&& name);
    GameObject(Engine* engine, const std::string& name);
    // Create with a name copied once, straight into the object (a template's names are kept there).
    static GameObject* CreateCopyingName(const std::string& name, Transform* parent);
    // Puts a new object under `parent` or among the roots.
    static GameObject* Place(GameObject* go, Engine* engine, Transform* parent);
    // Objects come and go by the hundred with each battle and effect: pooled like their components.
    static void* operator new(std::size_t size) { return detail::PoolTake(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::PoolGive(p, size); }
    void AttachComponent(Component* c);
    // Keeps `from`'s template alive as long as this object lives; `node` is this object's part of it.
    void HoldSource(detail::InstanceSource* from, const TemplateNode* node) {
        sourceHolder_ = from;
        sourceNode_ = node;
        ++from->objects;
    }
    void PropagateActive(bool nowActive);
    void SetSceneRecursive(int handle);
    // Calls f(T*) over the subtree, pre-order; f returns false to stop. Returns false once stopped.
    template <class T, class F>
    static bool VisitComponents(const GameObject* go, bool includeInactive, F& f);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneHandle_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool tornDown_ = false;
    Transform transform_{this};
    ComponentList components_;
    detail::InstanceSource* sourceHolder_ = nullptr;
    const TemplateNode* sourceNode_ = nullptr;
};

// Paths are matched name by name, child by child: no call for each.
inline const std::string& Transform::name() const {
    return owner_->name();
}

// ---- templates ------------------------------------------------------------------------------------

namespace detail {

// dynamic_cast<T*>(c) for a component, with its answer kept for each class met: a look-up walks the
// components of a tree, and the cast that fails compares the class's names base by base, which costs
// more than the look-up itself. The answer depends on the class alone, so it is kept by the class's
// type_info, a few of them per T and thread.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else if constexpr (!requires { static_cast<T*>(c); }) {
        return dynamic_cast<T*>(c);  // not a class of components (an interface some of them have)
    } else {
        if (!c)
            return nullptr;
        struct Known {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        constexpr std::size_t kKept = 16;
        static thread_local Known known[kKept];
        const std::type_info* type = &typeid(*c);
        Known& k = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kKept];
        if (k.type != type) {
            T* t = dynamic_cast<T*>(c);
            k.type = type;
            k.is = t != nullptr;
            return t;
        }
        return k.is ? static_cast<T*>(c) : nullptr;
    }
}

}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
    auto* c = new T(std::forward<Args>(args)...);
    Component::NoteFrameCalls<T>(*c);
    AttachComponent(c);
    return c;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = detail::ComponentAs<T>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = detail::ComponentAs<T>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <class T, class F>
bool GameObject::VisitComponents(const GameObject* go, bool includeInactive, F& f) {
    if (!includeInactive && !go->activeInHierarchy_)
        return true;
    for (const auto& c : go->components_) {
        if (auto* t = detail::ComponentAs<T>(c.get())) {
            if (!f(t))
                return false;
        }
    }
    for (Transform* child : go->transform_.children_) {
        if (!VisitComponents<T>(child->gameObject(), includeInactive, f))
            return false;
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto take = [&](T* t) {
        found = t;
        return false;
    };
    VisitComponents<T>(this, includeInactive, take);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto add = [&](T* t) {
        out.push_back(t);
        return true;
    };
    VisitComponents<T>(this, includeInactive, add);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy_)
            continue;
        if (T* c = go->GetComponent<T>())
            return c;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : AllRoots()) {
        if (T* t = root->GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : AllRoots()) {
        auto part = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

template <class T>
T* Transform::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Transform::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Transform::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
