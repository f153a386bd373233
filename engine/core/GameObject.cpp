/*
 * Keeps the object tree and carries its changes to the components hanging on it. Links between
 * transforms form the tree, while an object without a parent is listed as a root of its scene in
 * the engine. SetActive, SetParent and component attachment work out whether an object is active
 * in the hierarchy, and the engine is told which components go live or dead as a result. Callbacks
 * run in the middle of these walks and may change the tree, so state is written before they run
 * and read again after. Deferred destruction and coroutines are handed to the engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TreeVersion.h"

namespace engine {

// ---- Object ---------------------------------------------------------------------------------------

Object::~Object() {
    // The weak block can outlive its object. While references are counted it stays allocated with
    // a null target, which is how holders learn the object is gone; with none left it is freed
    // here.
    if (weak_) {
        if (weak_->refs == 0) {
            delete weak_;
        } else {
            weak_->target = nullptr;
        }
    }
}

// Created on first request, so an object without weak references carries no block. It starts with
// a count of zero; the caller adds its own reference.
detail::WeakBlock* Object::weakBlock() {
    if (!weak_)
        weak_ = new detail::WeakBlock{this, 0};
    return weak_;
}

void Object::Destroy(Object* object, float delay) {
    engine::Destroy(object, delay);
}

// ---- Transform ------------------------------------------------------------------------------------

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

namespace {

// Matches one path segment per level and backtracks when names repeat. With two children named A
// of which only the second holds B, "A/B" fails under the first, and the loop goes on to the
// second. Inactive objects match too.
Transform* FindPath(const Transform* from, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : from->children()) {
        if (child->name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        if (Transform* hit = FindPath(child, path.substr(slash + 1)))
            return hit;
    }
    return nullptr;
}

// Searches depth first, so a match deep under the first child wins over a later sibling. The
// starting transform is not tested itself, and skipping an inactive child skips its whole subtree.
Transform* FindDeepIn(const Transform* from, std::string_view name, bool includeInactive) {
    for (Transform* child : from->children()) {
        if (!includeInactive && !child->gameObject()->activeInHierarchy())
            continue;
        if (child->name() == name)
            return child;
        if (Transform* hit = FindDeepIn(child, name, includeInactive))
            return hit;
    }
    return nullptr;
}

}  // namespace

Transform* Transform::Find(std::string_view path) const {
    if (path.empty())
        return nullptr;
    return FindPath(this, path);
}

Transform* Transform::FindDeep(std::string_view name, bool includeInactive) const {
    return FindDeepIn(this, name, includeInactive);
}

// For a root this is the place in the scene's root list. Zero is also the answer when the scene or
// the entry is not found, so it does not prove the object is first.
int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto* scene = owner_->engine_->FindScene(owner_->sceneHandle_);
        if (!scene)
            return 0;
        auto it = std::find(scene->roots.begin(), scene->roots.end(), owner_);
        return it == scene->roots.end() ? 0 : static_cast<int>(it - scene->roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    list.erase(it);
    // Clamped after the erase, so the index is the final position in the list. Moving A to 5 in
    // [A, B, C] leaves [B, C], clamps to 2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    NoteTreeChange();
}

void Transform::SetAsLastSibling() {
    if (parent_)
        SetSiblingIndex(parent_->childCount());
}

// SetParent removes the child from children_, which is what ends this loop. An iterator over the
// list would be invalidated by that removal.
void Transform::DetachChildren() {
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}

// A transform counts as a child of itself, and SetParent relies on this to refuse parenting an
// object to itself. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor)
            return true;
    }
    return false;
}

// Stores the caller's angles, normalized, instead of reading them back from the quaternion:
// several angle triples describe one rotation, and a round trip could return another one.
void Transform::SetLocalEulerAngles(Vector3 e) {
    localEuler_ = {Quaternion::NormalizeAngle(e.x), Quaternion::NormalizeAngle(e.y),
                   Quaternion::NormalizeAngle(e.z)};
    localRotation_ = Quaternion::Euler(e);
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    localEuler_ = localRotation_.eulerAngles();
}

// Applies scale, then rotation, then translation, and repeats that in each parent up to the root.
// With position 10, scale 2 and no rotation, 3 on the x axis becomes 16.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 v = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(v) : v;
}

// Undoes TransformPoint in the opposite order, outermost parent first, then translation, rotation
// and scale: 16 gives (16 - 10) / 2 = 3. An axis scaled to zero cannot be inverted and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 q = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 r = Quaternion::Inverse(localRotation_) * (q - localPosition_);
    auto div = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

// The local position is already expressed in the parent's space, so it passes through the parent's
// TransformPoint and not through this transform's own scale and rotation.
Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the local part is the parent's inverse multiplied on the
// left. Quaternion products do not commute, so the order matters.
void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate under a rotated
// parent with uneven scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // A cycle would keep root() and the upward recursions from ever ending, so the move is refused
    // before anything has changed.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Transform::SetParent: '" + name() + "' cannot be parented under itself");
        return;
    }
    GameObject* go = owner_;
    NoteTreeChange();
    Vector3 worldPos, worldScale;
    Quaternion worldRot;
    // World values are computed by walking parent_, so they must be taken before the links change.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    } else {
        go->engine_->RemoveRoot(go);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // The whole subtree follows its new parent into that scene; the walk is skipped when both
        // are in the same one.
        if (parent->owner_->sceneHandle_ != go->sceneHandle_)
            go->SetSceneRecursive(parent->owner_->sceneHandle_);
    } else {
        go->engine_->AddRoot(go);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one;
        // A zero parent scale leaves the world scale as the local one, so the object's size is not
        // lost. Under a parent scale of 2, a world scale of 3 becomes 1.5.
        auto div = [](float a, float s) { return s != 0.0f ? a / s : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Comes last because it can run component callbacks, which then see the finished links and
    // pose. An object that is itself active goes inactive here when moved under an inactive
    // parent.
    bool nowActive = go->activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
    if (nowActive != go->activeInHierarchy_)
        go->PropagateActive(nowActive);
}

// ---- Scene ----------------------------------------------------------------------------------------

const std::string& Scene::name() const {
    static const std::string empty;
    Engine* e = Engine::Current();
    const auto* s = e ? e->FindScene(handle_) : nullptr;
    return s ? s->name : empty;
}

// Returns a copy, so the caller can create, move or destroy roots while going through it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    Engine* e = Engine::Current();
    const auto* s = e ? e->FindScene(handle_) : nullptr;
    return s ? s->roots : std::vector<GameObject*>{};
}

// ---- GameObject -----------------------------------------------------------------------------------

namespace {
// One counter for the process, shared by all engines. Creating, renaming, reparenting and
// reordering objects raise it; SetActive does not do so itself.
uint64_t g_treeVersion = 0;
}  // namespace

uint64_t TreeVersion() {
    return g_treeVersion;
}
void NoteTreeChange() {
    ++g_treeVersion;
}

GameObject::GameObject(Engine* engine, std::string&& name) : engine_(engine), name_(std::move(name)) {
    ++engine_->objectCount_;
    NoteTreeChange();
}

GameObject::GameObject(Engine* engine, const std::string& name) : engine_(engine), name_(name) {
    ++engine_->objectCount_;
    NoteTreeChange();
}

void GameObject::SetName(std::string name) {
    // An unchanged name leaves the tree version alone, so anything compared against it stays
    // valid.
    if (name == name_)
        return;
    name_ = std::move(name);
    NoteTreeChange();
}

GameObject::~GameObject() {
    // Resets components one by one from the back because the order in which clear() destroys
    // elements is not something to rely on. Components go before the children, so their
    // destructors still find the child objects alive.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it)
        it->reset();
    components_.clear();
    // Deletes the subtree recursively without unlinking anything: a child does not touch its
    // parent's list, which keeps this loop valid. The object's own entry in a parent or root list
    // is therefore the deleter's concern.
    for (Transform* child : transform_.children_)
        delete child->owner_;
    --engine_->objectCount_;
    // Last, after the components that point into the template.
    if (sourceHolder_ && --sourceHolder_->objects == 0)
        delete sourceHolder_;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Debug::LogError("GameObject::Create: no engine");
        return nullptr;
    }
    return Place(new GameObject(engine, std::move(name)), engine, parent);
}

GameObject* GameObject::CreateCopyingName(const std::string& name, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Debug::LogError("GameObject::Create: no engine");
        return nullptr;
    }
    return Place(new GameObject(engine, name), engine, parent);
}

// Links the new object directly instead of through SetParent, since it has no components to notify
// and no world pose to keep. A parent's scene and active state replace the defaults.
GameObject* GameObject::Place(GameObject* go, Engine* engine, Transform* parent) {
    go->sceneHandle_ = engine->activeSceneHandle_;
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->sceneHandle_ = parent->owner_->sceneHandle_;
        go->activeInHierarchy_ = parent->owner_->activeInHierarchy_;
    } else {
        engine->AddRoot(go);
    }
    return go;
}

// Engine::Destroy takes effect at the end of the frame, so children_ does not shrink during the
// loop and the children can still be found until then.
void GameObject::DestroyChildren() {
    for (Transform* child : transform_.children_)
        engine_->Destroy(child->owner_);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (Transform* child : transform_.children_)
        child->owner_->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value)
        return;
    activeSelf_ = value;
    Transform* p = transform_.parent_;
    // The object's own flag is kept even when a parent is inactive. Activating a child under an
    // inactive parent runs no callback now; the parent's later activation reaches it through
    // PropagateActive.
    bool nowActive = value && (!p || p->owner_->activeInHierarchy_);
    if (nowActive != activeInHierarchy_)
        PropagateActive(nowActive);
}

void GameObject::PropagateActive(bool nowActive) {
    if (tornDown_)
        return;
    // Set before any callback, so that components see the new state and a nested SetActive
    // compares against it.
    activeInHierarchy_ = nowActive;
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            // Awake runs once, at the first activation, even on a disabled component. The flag is
            // set first so that a callback toggling the object cannot run it again.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Read again after Awake, which may have disabled the component, made it live or
            // deactivated the object.
            if (c->enabled_ && !c->live_ && activeInHierarchy_)
                engine_->ComponentGoesLive(c);
        } else {
            if (c->live_)
                engine_->ComponentGoesDead(c);
            // Tested apart from live_, because StartCoroutine accepts a disabled component and
            // such a component can have routines running.
            if (c->routineCount_ > 0)
                engine_->StopOwned(c, {}, true);
        }
        if (activeInHierarchy_ != nowActive)
            return;  // a callback flipped us back; it propagated itself
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        GameObject* child = transform_.children_[i]->owner_;
        // Children switched off themselves stay off along with their subtrees. Those already in
        // the target state, such as ones a callback has just created, are not notified twice.
        if (child->activeSelf_ && child->activeInHierarchy_ != nowActive)
            child->PropagateActive(nowActive);
        if (activeInHierarchy_ != nowActive)
            return;
    }
}

void GameObject::SetSceneRecursive(int handle) {
    sceneHandle_ = handle;
    for (Transform* child : transform_.children_)
        child->owner_->SetSceneRecursive(handle);
}

// Takes ownership of the component. On an inactive object Awake waits for PropagateActive;
// otherwise it runs here, after gameObject_ and the class name are set so that it can use both.
void GameObject::AttachComponent(Component* c) {
    c->gameObject_ = this;
    components_.emplace_back(c);
    if (!c->className_)
        c->className_ = ComponentRegistry::Global().NameOf(*c);
    if (activeInHierarchy_ && !tornDown_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have changed any of these: a nested activation can already have made the
        // component live, and going live twice must be avoided.
        if (c->enabled_ && !c->live_ && activeInHierarchy_ && c->gameObject_ == this)
            engine_->ComponentGoesLive(c);
    }
}

Component* GameObject::AddComponent(std::string_view className) {
    const ComponentRegistry::Entry* entry = ComponentRegistry::Global().Find(className);
    if (!entry) {
        Debug::LogWarning("AddComponent: unknown class '" + std::string(className) + "' on '" + name_ + "'");
        return nullptr;
    }
    Component* c = entry->create().release();
    // Filled in from the entry at hand, which spares AttachComponent the reverse lookup by
    // instance.
    c->className_ = entry->name;
    AttachComponent(c);
    return c;
}

Component* GameObject::GetComponent(std::string_view className) const {
    const auto* entry = ComponentRegistry::Global().Find(className);
    if (!entry)
        return nullptr;
    for (const auto& c : components_) {
        if (entry->isInstance(c.get()))
            return c.get();
    }
    return nullptr;
}

// Copies the root lists with the active scene first, so the searches below prefer its objects over
// same-named ones in other scenes.
std::vector<GameObject*> GameObject::AllRoots() {
    std::vector<GameObject*> out;
    Engine* e = Engine::Current();
    if (!e)
        return out;
    if (const auto* s = e->FindScene(e->activeSceneHandle_))
        out = s->roots;
    for (const auto& s : e->scenes_data_) {
        if (s.handle != e->activeSceneHandle_)
            out.insert(out.end(), s.roots.begin(), s.roots.end());
    }
    return out;
}

namespace {

GameObject* FindActiveByName(GameObject* go, std::string_view name) {
    if (!go->activeInHierarchy())
        return nullptr;
    if (go->name() == name)
        return go;
    for (Transform* child : go->transform()->children()) {
        if (GameObject* hit = FindActiveByName(child->gameObject(), name))
            return hit;
    }
    return nullptr;
}

// A false from f ends the whole walk, not just one branch. An inactive object returns true: its
// subtree is skipped and the walk goes on.
template <class F>
bool VisitActive(GameObject* go, F& f) {
    if (!go->activeInHierarchy())
        return true;
    if (!f(go))
        return false;
    for (Transform* child : go->transform()->children()) {
        if (!VisitActive(child->gameObject(), f))
            return false;
    }
    return true;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    auto roots = AllRoots();
    // A slash turns the name into a path that starts at a root: "/A" matches only a root named A,
    // and "A/B/C" looks for "B/C" below root A. Without a slash, an active object at any depth can
    // match.
    if (name.find('/') != std::string_view::npos) {
        if (!name.empty() && name.front() == '/')
            name.remove_prefix(1);
        size_t slash = name.find('/');
        std::string_view head = name.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name() != head || !root->activeInHierarchy())
                continue;
            if (slash == std::string_view::npos)
                return root;
            Transform* t = root->transform()->Find(name.substr(slash + 1));
            // Transform::Find also goes through inactive objects, so its result is checked here;
            // an inactive one sends the search on to the next root.
            if (t && t->gameObject()->activeInHierarchy())
                return t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* root : roots) {
        if (GameObject* hit = FindActiveByName(root, name))
            return hit;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    auto take = [&](GameObject* go) {
        if (go->tag() != tag)
            return true;
        found = go;
        return false;
    };
    for (GameObject* root : AllRoots()) {
        // VisitActive stops only within one root, so its false has to end this loop too, or a
        // later root could overwrite the match.
        if (!VisitActive(root, take))
            break;
    }
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    auto add = [&](GameObject* go) {
        if (go->tag() == tag)
            out.push_back(go);
        return true;
    };
    for (GameObject* root : AllRoots())
        VisitActive(root, add);
    return out;
}

// ---- Component ------------------------------------------------------------------------------------

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::className() const {
    static const std::string empty;
    return className_ ? *className_ : empty;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    // The flag is stored even when the component has no object yet; AttachComponent reads it
    // later. During teardown nothing may go live again.
    if (!gameObject_ || gameObject_->tornDown_)
        return;
    Engine* e = gameObject_->engine_;
    if (value && gameObject_->activeInHierarchy_ && !live_) {
        e->ComponentGoesLive(this);
    } else if (!value && live_) {
        e->ComponentGoesDead(this);
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    return StartCoroutine(std::string(), std::move(routine));
}

// Requires an active object but not an enabled component. A refusal logs a warning and returns an
// empty handle, which StopCoroutine accepts.
Coroutine Component::StartCoroutine(std::string name, Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy_ || gameObject_->tornDown_) {
        Debug::LogWarning("StartCoroutine: '" + (name.empty() ? std::string("routine") : name) +
                          "' not started, '" + this->name() + "' is inactive");
        return {};
    }
    return gameObject_->engine_->Start(this, std::move(name), std::move(routine));
}

void Component::StopCoroutine(const Coroutine& handle) {
    // A handle to another component's routine is ignored, so a component stops only its own.
    if (handle.task() && handle.task()->owner == this)
        handle.task()->engine->StopTask(handle.task().get());
}

void Component::StopCoroutine(std::string_view name) {
    // StartCoroutine refuses a component without an object, so a positive count stands in for a
    // null check on gameObject_ and also spares the engine a search.
    if (routineCount_ > 0)
        gameObject_->engine_->StopOwned(this, name, false);
}

void Component::StopAllCoroutines() {
    if (routineCount_ > 0)
        gameObject_->engine_->StopOwned(this, {}, true);
}

}  // namespace engine
