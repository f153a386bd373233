// Toolkit-style tweeners: components on templates that drive one property of their object from `from`
// to `to` over `duration` after `delay`, once, looping or ping-ponging, shaped by a method and a
// keyframed curve. Playing enables the component; a tweener that plays once disables itself at its end
// and then calls its on-finished list (UITweener::current is the finishing tweener meanwhile).
//
// Template fields: "from", "to", "duration", "delay", "style" ("Once"/"Loop"/"PingPong" or 0/1/2),
// "method" ("Linear", "EaseIn", "EaseOut", "EaseInOut", "BounceIn", "BounceOut" or 0..5),
// "ignoreTimeScale", "tweenGroup", "showOnStart", "animationCurve" ([[time, value, in, out], ...]),
// TweenPosition also "worldSpace".
//
// Alpha, colour and height act on the first component of the object registered as such a target
// (TweenTargets below): widgets and panels (alpha), widgets (colour, height), skeletons (alpha, colour).
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class UITweener : public Component {
  public:
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

    Method method = Method::Linear;
    Style style = Style::Once;
    AnimationCurve animationCurve = AnimationCurve::Default();
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    int tweenGroup = 0;
    // Playing activates the object first (a tweener on a hidden object shows it).
    bool showOnStart = false;

    // The tweener whose on-finished list is running (nullptr otherwise).
    static UITweener* current;

    // Position in [0, 1] along the tween; direction is the sign of amountPerDelta.
    float tweenFactor() const { return factor_; }
    void SetTweenFactor(float f) { factor_ = Mathf::Clamp01(f); }
    float amountPerDelta() const;
    // +1 playing forward, -1 in reverse.
    int direction() const { return amountPerDelta() < 0.0f ? -1 : 1; }

    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Reverses the direction and plays.
    void Toggle();
    // Back to the start of the current direction (factor 0 forward, 1 reverse) and applied now.
    void ResetToBeginning();
    // Applies the property at `factor` (method and curve applied); `isFinished` at the end of a once-tween.
    void Sample(float factor, bool isFinished);
    void CopyCurveFrom(const UITweener& other) { animationCurve = other.animationCurve; }

    // The on-finished list: Set replaces it, Add appends (an identical std::function cannot be compared,
    // so Add always appends), Clear empties it.
    void SetOnFinished(std::function<void()> fn);
    void AddOnFinished(std::function<void()> fn);
    void ClearOnFinished() { onFinished_.clear(); }
    size_t onFinishedCount() const { return onFinished_.size(); }

    // Advances by an explicit delta (what Update does with the clock's delta).
    void Step(float delta);

    void Update() override;
    void OnDisable() override { started_ = false; }
    void Deserialize(const nlohmann::json& fields) override;

  protected:
    // Sets the property for an already shaped factor (0 -> from, 1 -> to; may overshoot with a curve).
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    // Reads from/to fields of the subclass.
    virtual void DeserializeValues(const nlohmann::json& /*fields*/) {}

  private:
    float factor_ = 0.0f;
    float amount_ = 0.0f;  // signed factor per second; 0 until first computed
    float delayLeft_ = 0.0f;
    bool started_ = false;
    std::vector<std::function<void()>> onFinished_;
};

// What alpha, colour and height tweeners drive on a component, registered per component type.
namespace TweenTargets {
struct FloatAccess {
    Component* (*find)(GameObject*);
    float (*get)(Component*);
    void (*set)(Component*, float);
};
struct ColorAccess {
    Component* (*find)(GameObject*);
    Color (*get)(Component*);
    void (*set)(Component*, Color);
};

void AddAlpha(FloatAccess access);
void AddColor(ColorAccess access);
void AddHeight(FloatAccess access);
// First registered target present on the object; find == nullptr when none.
FloatAccess FindAlpha(GameObject* go, Component** out);
ColorAccess FindColor(GameObject* go, Component** out);
FloatAccess FindHeight(GameObject* go, Component** out);

// T with alpha()/SetAlpha(float).
template <class T>
void RegisterAlpha() {
    AddAlpha({[](GameObject* g) -> Component* { return g->GetComponent<T>(); },
              [](Component* c) { return static_cast<float>(static_cast<T*>(c)->alpha()); },
              [](Component* c, float v) { static_cast<T*>(c)->SetAlpha(v); }});
}
// T with color()/SetColor(Color).
template <class T>
void RegisterColor() {
    AddColor({[](GameObject* g) -> Component* { return g->GetComponent<T>(); },
              [](Component* c) { return static_cast<Color>(static_cast<T*>(c)->color()); },
              [](Component* c, Color v) { static_cast<T*>(c)->SetColor(v); }});
}
// T with height()/SetHeight(int) (whole pixels).
template <class T>
void RegisterHeight() {
    AddHeight(
        {[](GameObject* g) -> Component* { return g->GetComponent<T>(); },
         [](Component* c) { return static_cast<float>(static_cast<T*>(c)->height()); },
         [](Component* c, float v) { static_cast<T*>(c)->SetHeight(static_cast<int>(std::lround(v))); }});
}
}  // namespace TweenTargets

class TweenAlpha : public UITweener {
  public:
    float from = 1.0f;
    float to = 1.0f;
    float value() const;
    void SetValue(float v);
    static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

  protected:
    void OnUpdate(float factor, bool isFinished) override;
    void DeserializeValues(const nlohmann::json& fields) override;
};

class TweenColor : public UITweener {
  public:
    Color from = Color::white;
    Color to = Color::white;
    Color value() const;
    void SetValue(Color c);
    static TweenColor* Begin(GameObject* go, float duration, Color color);

  protected:
    void OnUpdate(float factor, bool isFinished) override;
    void DeserializeValues(const nlohmann::json& fields) override;
};

class TweenPosition : public UITweener {
  public:
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;
    Vector3 value() const;
    void SetValue(Vector3 v);
    static TweenPosition* Begin(GameObject* go, float duration, Vector3 pos, bool worldSpace = false);

  protected:
    void OnUpdate(float factor, bool isFinished) override;
    void DeserializeValues(const nlohmann::json& fields) override;
};

class TweenScale : public UITweener {
  public:
    Vector3 from = Vector3::one;
    Vector3 to = Vector3::one;
    Vector3 value() const;
    void SetValue(Vector3 v);
    static TweenScale* Begin(GameObject* go, float duration, Vector3 scale);

  protected:
    void OnUpdate(float factor, bool isFinished) override;
    void DeserializeValues(const nlohmann::json& fields) override;
};

class TweenHeight : public UITweener {
  public:
    int from = 100;
    int to = 100;
    int value() const;
    void SetValue(int h);
    static TweenHeight* Begin(GameObject* go, float duration, int height);

  protected:
    void OnUpdate(float factor, bool isFinished) override;
    void DeserializeValues(const nlohmann::json& fields) override;
};

void RegisterTweenClasses(ClassRegistry<Component>& registry);

}  // namespace engine
