/*
 * Gives scene objects small ready-made behaviours, such as timed removal, a pool of copies,
 * movement along corner points and a stored dimming level, next to a few clipboard and scene
 * queries. Components with settings read them from JSON in Deserialize; the engine's life-cycle
 * calls then start the work, as a coroutine or a delayed destroy where it takes time.
 * RegisterSceneClasses ties the component types to their names, so it has to run before any of
 * them is created by name.
 */
#include "app/scene/SharedComponents.h"

#include "data/LabelTranslationCtr.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/scene/EffectComponents.h"
#include "app/scene/SceneManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Clipboard.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRect.h"

namespace {

// A missing or null field leaves `out` as it was, so the members' initial values serve as
// defaults. A value of the wrong type makes get throw.
template <class T>
void Read(const nlohmann::json& fields, const char* key, T& out) {
    if (auto it = fields.find(key); it != fields.end() && !it->is_null())
        out = it->get<T>();
}

}  // namespace

// ---- AutoDestroy ----

void AutoDestroy::Deserialize(const nlohmann::json& f) {
    Read(f, "isDisableDestroy", isDisableDestroy);
    Read(f, "isDelayDestroy", isDelayDestroy);
    Read(f, "delayTime", delayTime);
}

// A delay of zero or less schedules nothing, even with isDelayDestroy set.
void AutoDestroy::Start() {
    if (isDelayDestroy && delayTime > 0.0f)
        engine::Destroy(gameObject(), delayTime);
}

void AutoDestroy::OnDisable() {
    if (isDisableDestroy)
        engine::Destroy(gameObject());
}

// Schedules the destroy itself, because Start may already have run and would not see the new
// fields.
void AutoDestroy::SetDestroyTime(float seconds) {
    isDelayDestroy = true;
    delayTime = seconds;
    engine::Destroy(gameObject(), seconds);
}

// ---- AutoDisable ----

void AutoDisable::Deserialize(const nlohmann::json& f) {
    Read(f, "time", time);
    Read(f, "ignoreTimeScale", ignoreTimeScale);
}

// Each enabling starts a fresh countdown, so an object shown again gets its full time again.
void AutoDisable::OnEnable() {
    StartCoroutine("DisableLater", DisableLater());
}

engine::Routine AutoDisable::DisableLater() {
    // The realtime wait keeps counting while the game's time scale is 0, as in a pause; the other
    // one stands still with it.
    if (ignoreTimeScale) {
        co_await engine::WaitForSecondsRealtime(time);
    } else {
        co_await engine::WaitForSeconds(time);
    }
    gameObject()->SetActive(false);
}

// ---- PooledObject ----

void PooledObject::Deserialize(const nlohmann::json& f) {
    Read(f, "poolItemName", poolItemName);
    Read(f, "poolCount", poolCount);
    std::string templatePath;
    Read(f, "go", templatePath);
    // Without a path `go` stays unset, MakeCopy returns null and the pool hands out nothing.
    if (!templatePath.empty())
        go = PrefabManager::LoadTemplate(templatePath);
}

// Copies are made inactive and under the pool's item name. The caller decides whether a copy goes
// into poolList.
engine::GameObject* PooledObject::MakeCopy(engine::Transform* parent) {
    if (!go)
        return nullptr;
    engine::GameObject* copy = engine::Instantiate(*go, parent);
    if (!copy)
        return nullptr;
    copy->SetName(poolItemName);
    copy->SetActive(false);
    return copy;
}

// Adds to the list without clearing it: with a poolCount of 5, a second call leaves 10 copies.
void PooledObject::Initialize(engine::Transform* parent) {
    for (int i = 0; i < poolCount; ++i) {
        if (engine::GameObject* copy = MakeCopy(parent))
            poolList.emplace_back(copy);
    }
}

// Push a copy once for each pop. The list does not look for duplicates, and an object listed twice
// would be handed to two users.
void PooledObject::PushToPool(engine::GameObject* copy, engine::Transform* parent) {
    if (!copy)
        return;
    copy->transform()->SetParent(parent, false);
    copy->SetActive(false);
    poolList.emplace_back(copy);
}

// Hands out the copy that has waited longest, making one only when the list is empty. The copy
// comes inactive, so the caller has to activate it. `parent` is used only for a new copy; a
// waiting one stays under the parent it already has.
engine::GameObject* PooledObject::PopFromPool(engine::Transform* parent) {
    // Waiting copies can be destroyed from outside, for instance along with their parent.
    // destroyPending also catches those that are marked for destruction but still exist.
    std::erase_if(poolList,
                  [](const engine::Ref<engine::GameObject>& r) { return !r || r->destroyPending(); });
    if (poolList.empty()) {
        if (engine::GameObject* copy = MakeCopy(parent))
            poolList.emplace_back(copy);
    }
    if (poolList.empty())
        return nullptr;
    engine::GameObject* first = poolList.front();
    poolList.erase(poolList.begin());
    return first;
}

// ---- PointMoveCtr ----

void PointMoveCtr::Deserialize(const nlohmann::json& f) {
    Read(f, "startPoint", startPoint);
    Read(f, "bLoop", bLoop);
    Read(f, "loopTime", loopTime);
    Read(f, "bIgnoreTime", bIgnoreTime);
}

void PointMoveCtr::Awake() {
    if (!pointsParent)
        return;
    cornerPointList.clear();
    // The order of the children is the order of the path.
    for (engine::Transform* child : pointsParent->transform()->children())
        cornerPointList.emplace_back(child->gameObject());
}

void PointMoveCtr::OnEnable() {
    StartCoroutine("MoveRun", MoveRun());
}

// Moves from corner to corner, each stretch taking loopTime / count. With 4 points and a loopTime
// of 8, a stretch lasts 2 s: a looping round takes 8 s, while a single run ends at the last point
// after 3 stretches, or 6 s.
engine::Routine PointMoveCtr::MoveRun() {
    for (;;) {
        const int count = static_cast<int>(cornerPointList.size());
        if (count == 0 || loopTime <= 0.0f)
            co_return;
        if (startPoint < 0 || startPoint >= count)
            startPoint = 0;
        auto pointAt = [this](int i) {
            engine::GameObject* p = cornerPointList[static_cast<size_t>(i)];
            // Corners are read and applied as local positions, so the path fits the visible points
            // only if the mover's parent and pointsParent share the same space.
            return p ? p->transform()->localPosition() : engine::Vector3::zero;
        };
        transform()->SetLocalPosition(pointAt(startPoint));
        int target = startPoint + 1;
        // Past the last corner a loop heads back to the first. A single run ends here, with
        // startPoint reset so that the next enabling begins at the first corner.
        if (target >= count) {
            target = 0;
            if (!bLoop) {
                startPoint = 0;
                if (endOffObject)
                    endOffObject->SetActive(false);
                co_return;
            }
        }
        const float segment = loopTime / static_cast<float>(count);
        const engine::Vector3 from = pointAt(startPoint);
        const engine::Vector3 to = pointAt(target);
        float remaining = segment;
        while (remaining > 0.0f) {
            co_yield nullptr;
            remaining -= bIgnoreTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
            // `remaining` drops below zero on the last frame; the clamp keeps the object from
            // passing the corner.
            const float t = std::clamp(1.0f - remaining / segment, 0.0f, 1.0f);
            transform()->SetLocalPosition(from + (to - from) * t);
        }
        // startPoint is a member, so a run started again after a break resumes at the last corner
        // reached.
        startPoint = (startPoint + 1) % count;
    }
}

// ---- TestLightScript ----

void TestLightScript::Awake() {
    // The first instance is kept across scene loads. Later ones do not replace it, but still apply
    // the stored value to their own sprite.
    if (!instance) {
        instance = this;
        if (engine::Engine* e = engine::Engine::Current())
            e->DontDestroyOnLoad(gameObject());
    }
    if (!engine::PlayerPrefs::HasKey("light"))
        engine::PlayerPrefs::SetFloat("light", 1.0f);
    SetAlpha(engine::PlayerPrefs::GetFloat("light", 1.0f));
}

// Turns brightness into the opacity of a cover: 1 gives 0, 0.5 gives 0.3 and 0 gives 0.6. The
// value is not stored here.
void TestLightScript::SetAlpha(float value) {
    spriteAlpha = 0.6f - 0.6f * value;
    if (sprite) {
        if (auto* rect = sprite->GetComponent<engine::UIRect>())
            rect->SetAlpha(spriteAlpha);
    }
}

// ---- DeleteOnStart ----

void DeleteOnStart::Start() {
    engine::Destroy(gameObject());
}

// ---- utilities ----

void ClipboardText::Set(std::string_view text) {
    engine::Clipboard::Set(text);
}
std::string ClipboardText::Get() {
    return engine::Clipboard::Get();
}

std::string ActiveSceneInfo::Name() {
    return engine::Scenes::activeSceneName();
}

// The index is the scene's place in SceneManager::SceneNames, so reordering that list changes it;
// a scene not listed gives -1.
int ActiveSceneInfo::BuildIndex() {
    const auto& names = SceneManager::SceneNames();
    auto it = std::find(names.begin(), names.end(), Name());
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

bool ActiveSceneInfo::IsActiveInHierarchy(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

// ---- debug scripts ----

void cameraTest::Deserialize(const nlohmann::json& f) {
    Read(f, "size", size);
}

void cameraTest::Update() {
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel > 0) {
        engine::Debug::LogDebug("cameraTest: camera size " + std::to_string(size) + ", zooming in");
        // Scrolling cannot bring the size below 1: 2 becomes 1, and 1 stays 1.
        size = size - 1 <= 0 ? 1 : size - 1;
    } else if (wheel < 0) {
        engine::Debug::LogDebug("cameraTest: camera size " + std::to_string(size) + ", zooming out");
        size += 1;
    }
    // Written every frame, so a size set on this camera elsewhere is overwritten.
    if (engine::Camera* camera = engine::Camera::Find("Camera"))
        camera->orthographicSize = static_cast<float>(size);
}

void hotweenTest::Deserialize(const nlohmann::json& f) {
    Read(f, "buttonName", buttonName);
}

void hotweenTest::Start() {
    engine::Transform* parent = transform()->parent();
    // The button is looked for under this object's parent, so an object without a parent binds
    // nothing.
    engine::GameObject* button = parent ? engine::kit::Child(parent->gameObject(), buttonName) : nullptr;
    if (!button)
        return;
    engine::UIEventListener::Get(button)->onClick = [](engine::GameObject*) {
        engine::Debug::LogDebug("hotweenTest: its button was touched");
    };
}

void RegisterSceneClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<SceneManager>("SceneManager");
    r.Register<PrefabManager>("PrefabManager");
    r.Register<AutoDestroy>("AutoDestroy");
    r.Register<AutoDisable>("AutoDisable");
    r.Register<PooledObject>("PooledObject");
    r.Register<PointMoveCtr>("PointMoveCtr");
    r.Register<TestLightScript>("TestLightScript");
    r.Register<DeleteOnStart>("DeleteOnStart");
    r.Register<cameraTest>("cameraTest");
    r.Register<hotweenTest>("hotweenTest");
    RegisterEffectClasses();
    // Labels of templates take their language's font from the template registry.
    LabelTranslationCtr::fontForLanguage = [] {
        // Looked up at each call, since the prefab manager may not exist yet when the classes are
        // registered. Without a manager or a font the path is empty.
        PrefabManager* prefabs = PrefabManager::Ins();
        auto font = prefabs ? prefabs->FontLoadByTranslation() : nullptr;
        return font ? font->path : std::string();
    };
}
