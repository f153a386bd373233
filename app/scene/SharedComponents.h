// Small behaviour components that templates and scenes carry, with their parameters set on the
// template, and a few static utilities. Each runs from its object's own life.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Destroys its object after a delay of game time from its start, or when it is disabled.
class AutoDestroy : public engine::Component {
  public:
    bool isDisableDestroy = false;
    bool isDelayDestroy = false;
    float delayTime = 0.0f;

    void Start() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields) override;
    void SetDestroyTime(float seconds);
};

// Deactivates its object `time` seconds after each enabling (real seconds with ignoreTimeScale).
class AutoDisable : public engine::Component {
  public:
    float time = 1.0f;
    bool ignoreTimeScale = false;

    void OnEnable() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    engine::Routine DisableLater();
};

// A pool of inactive copies of one template.
class PooledObject : public engine::Component {
  public:
    std::string poolItemName;
    PrefabRef go;
    int poolCount = 0;
    std::vector<engine::Ref<engine::GameObject>> poolList;

    void Deserialize(const nlohmann::json& fields) override;
    void Initialize(engine::Transform* parent);
    void PushToPool(engine::GameObject* copy, engine::Transform* parent);
    // The first pooled copy, still inactive; a new one when the pool is empty.
    engine::GameObject* PopFromPool(engine::Transform* parent);

  private:
    engine::GameObject* MakeCopy(engine::Transform* parent);
};

// Moves its object through the points (the children of pointsParent), loopTime for the whole round.
class PointMoveCtr : public engine::Component {
  public:
    engine::Ref<engine::GameObject> pointsParent;
    int startPoint = 0;
    bool bLoop = true;
    float loopTime = 0.0f;
    engine::Ref<engine::GameObject> endOffObject;
    bool bIgnoreTime = false;
    std::vector<engine::Ref<engine::GameObject>> cornerPointList;

    void Awake() override;
    void OnEnable() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    engine::Routine MoveRun();
};

// A screen dimmer that lives across scenes; its brightness is the stored setting "light".
class TestLightScript : public engine::Component {
  public:
    static inline engine::Ref<TestLightScript> instance;
    engine::Ref<engine::GameObject> sprite;
    float spriteAlpha = 0.0f;

    void Awake() override;
    // 1.0 shows no dimming, 0.0 the darkest (alpha 0.6).
    void SetAlpha(float value);
};

// Destroys its object when it starts.
class DeleteOnStart : public engine::Component {
  public:
    void Start() override;
};

// Debug: keeps the orthographic size of the camera on the object "Camera" at `size`; a wheel step up
// makes it smaller (never below 1), a step down larger, each change logging the value before it.
class cameraTest : public engine::Component {
  public:
    int size = 5;
    void Update() override;
    void Deserialize(const nlohmann::json& fields) override;
};

// Debug: a click on the sibling named `buttonName` writes 1 to the log.
class hotweenTest : public engine::Component {
  public:
    std::string buttonName = "Button";
    void Start() override;
    void Deserialize(const nlohmann::json& fields) override;
};

struct ClipboardText {
    static void Set(std::string_view text);
    static std::string Get();
};

struct ActiveSceneInfo {
    static std::string Name();
    // The scene's place in the scene table; -1 for a scene outside it.
    static int BuildIndex();
    static bool IsActiveInHierarchy(const engine::GameObject* object);
};

// Registers the scene module's component classes by name (templates and scenes name them).
void RegisterSceneClasses();
