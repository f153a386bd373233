/*
 * Moves one property of a game object between two values over time. Update passes the clock's
 * delta to Step, which uses up the delay, advances the factor and handles looping or ending;
 * Sample then shapes the factor and hands it to the subclass's OnUpdate, which blends from and to
 * and writes the result. Alpha, colour and height are reached through shared accessor lists that
 * must be filled, as RegisterTweenClasses does, before those tweeners have any effect; position
 * and scale go straight to the transform. The Begin functions reuse or add a tweener and start it
 * from the property's present value.
 */
#include "engine/tween/UITweener.h"

#include "engine/core/Serialize.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TextureUVTween.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace engine {

UITweener* UITweener::current = nullptr;

namespace {

constexpr float kPi = 3.14159265358979f;

// An absent or null key leaves out at its default. The order of names must match the enumerators,
// since a name's position is cast to the enum: for "method", 2 and "EaseOut" both give EaseOut.
// Names are case-sensitive, and a value of another kind, such as 1.0 or true, throws.
template <class E>
void ReadEnum(const nlohmann::json& fields, const char* key, E& out,
              std::initializer_list<const char*> names) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null())
        return;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        if (v < 0 || v >= static_cast<int>(names.size())) {
            throw AssetError("field '" + std::string(key) + "': " + std::to_string(v) + " is out of range");
        }
        out = static_cast<E>(v);
        return;
    }
    if (it->is_string()) {
        int i = 0;
        for (const char* n : names) {
            if (it->get<std::string>() == n) {
                out = static_cast<E>(i);
                return;
            }
            ++i;
        }
    }
    throw AssetError("field '" + std::string(key) + "': unknown value " + it->dump());
}

// Built on first use, so a registration made during static initialisation elsewhere still finds
// the list ready. The colour and height lists work the same way.
std::vector<TweenTargets::FloatAccess>& Alphas() {
    static std::vector<TweenTargets::FloatAccess> v;
    return v;
}
std::vector<TweenTargets::ColorAccess>& Colors() {
    static std::vector<TweenTargets::ColorAccess> v;
    return v;
}
std::vector<TweenTargets::FloatAccess>& Heights() {
    static std::vector<TweenTargets::FloatAccess> v;
    return v;
}

// Registration order decides between several matches, not the order of components on the object.
// With no match or a null go, *out is null and so are the returned function pointers, so callers
// test *out before using get or set.
template <class A>
A FindIn(const std::vector<A>& list, GameObject* go, Component** out) {
    if (go) {
        for (const A& a : list) {
            if (Component* c = a.find(go)) {
                *out = c;
                return a;
            }
        }
    }
    *out = nullptr;
    return A{};
}

// The find pointer stands for the component type, so registering a type again keeps the first
// entry.
template <class A>
void AddUnique(std::vector<A>& list, A access) {
    for (const A& a : list) {
        if (a.find == access.find)
            return;
    }
    list.push_back(access);
}

}  // namespace

// ---- targets ----

void TweenTargets::AddAlpha(FloatAccess access) {
    AddUnique(Alphas(), access);
}
void TweenTargets::AddColor(ColorAccess access) {
    AddUnique(Colors(), access);
}
void TweenTargets::AddHeight(FloatAccess access) {
    AddUnique(Heights(), access);
}
TweenTargets::FloatAccess TweenTargets::FindAlpha(GameObject* go, Component** out) {
    return FindIn(Alphas(), go, out);
}
TweenTargets::ColorAccess TweenTargets::FindColor(GameObject* go, Component** out) {
    return FindIn(Colors(), go, out);
}
TweenTargets::FloatAccess TweenTargets::FindHeight(GameObject* go, Component** out) {
    return FindIn(Heights(), go, out);
}

// ---- tweener ----

float UITweener::amountPerDelta() const {
    // Only the sign of amount_ is used here; the size comes afresh from duration, so a duration
    // changed mid-run counts from the next step. A duration of 0.5 gives 2 or -2.
    if (duration <= 0.0f)
        return 1000.0f * (amount_ < 0.0f ? -1.0f : 1.0f);
    float a = 1.0f / duration;
    return amount_ < 0.0f ? -a : a;
}

// Continues from the current factor rather than rewinding. A once-tween already at the end it is
// sent towards, such as forward at factor 1, therefore finishes and runs its callbacks inside this
// call if no delay is pending.
void UITweener::Play(bool forward) {
    float a = std::fabs(amountPerDelta());
    amount_ = forward ? a : -a;
    if (showOnStart && gameObject() && !gameObject()->activeSelf())
        gameObject()->SetActive(true);
    // Clearing started_ makes Step load the delay again. A tweener that is already running just
    // changes direction and keeps what is left of its delay.
    if (!enabled()) {
        SetEnabled(true);
        started_ = false;
    }
    Step(0.0f);
}

void UITweener::Toggle() {
    float a = std::fabs(amountPerDelta());
    // At factor 0 there is nothing to reverse, so it runs forward; anywhere else the sign flips.
    // Unlike Play, this takes no step at once and does not activate the object.
    amount_ = factor_ > 0.0f ? -direction() * a : a;
    if (!enabled())
        SetEnabled(true);
}

// Leaves the enabled state alone; since started_ is cleared, the next Step begins the delay again.
void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::SetOnFinished(std::function<void()> fn) {
    onFinished_.clear();
    if (fn)
        onFinished_.push_back(std::move(fn));
}

void UITweener::AddOnFinished(std::function<void()> fn) {
    if (fn)
        onFinished_.push_back(std::move(fn));
}

// Does not store factor, so tweenFactor() is unchanged. At 0.5, EaseIn gives about 0.29, EaseOut
// about 0.71 and EaseInOut 0.5.
void UITweener::Sample(float factor, bool isFinished) {
    float v = Mathf::Clamp01(factor);
    switch (method) {
        case Method::Linear:
            break;
        case Method::EaseIn:
            v = 1.0f - std::sin(0.5f * kPi * (1.0f - v));
            break;
        case Method::EaseOut:
            v = std::sin(0.5f * kPi * v);
            break;
        case Method::EaseInOut:
            v = v - std::sin(v * 2.0f * kPi) / (2.0f * kPi);
            break;
        case Method::BounceIn:
            v = EaseValue(Ease::InBounce, v);
            break;
        case Method::BounceOut:
            v = EaseValue(Ease::OutBounce, v);
            break;
    }
    // The curve is evaluated at the eased value, not at raw time, so method and curve combine.
    OnUpdate(animationCurve.length() > 0 ? animationCurve.Evaluate(v) : v, isFinished);
}

void UITweener::Update() {
    Step(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void UITweener::Step(float delta) {
    if (!started_) {
        // The frame it starts in only begins the delay.
        started_ = true;
        delayLeft_ = delay;
        delta = 0.0f;
        // A tweener enabled without Play has no direction yet and runs forward.
        if (amount_ == 0.0f)
            amount_ = std::fabs(amountPerDelta());
    }
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= delta;
        if (delayLeft_ > 0.0f)
            return;
        // Time beyond the delay goes into the tween: with 0.1 left and a delta of 0.15, it
        // advances by 0.05. Nothing is sampled while the delay lasts.
        delta = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    float a = amountPerDelta();
    // Without a positive duration, one step crosses the whole range, even when delta is 0.
    factor_ += duration <= 0.0f ? (a < 0 ? -1.0f : 1.0f) : a * delta;
    if (style == Style::Loop) {
        // Wraps by dropping whole turns: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
        // Exactly 1 is kept, so the end value can be shown.
        if (factor_ > 1.0f)
            factor_ -= std::floor(factor_);
        if (factor_ < 0.0f)
            factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        // Folds the overshoot back and turns round: 1.25 becomes 0.75 running down, and -0.25
        // becomes 0.25 running up.
        if (factor_ > 1.0f) {
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            amount_ = -amount_;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amount_ = -amount_;
        }
    }
    // A once-tween ends when it reaches the end it runs towards (within float steps' error).
    bool atEnd = a > 0.0f ? factor_ >= 1.0f - 1e-6f : factor_ <= 1e-6f;
    if (style == Style::Once && (duration <= 0.0f || atEnd)) {
        factor_ = Mathf::Clamp01(factor_);
        // The end value is applied and the tweener disabled before the callbacks run, so a
        // callback sees the final state and can call Play to start it again.
        Sample(factor_, true);
        SetEnabled(false);
        // If a callback makes this same tweener finish again, its list is not entered a second
        // time. Keeping the previous value lets one tweener finish inside another's callback.
        if (current != this) {
            UITweener* before = current;
            current = this;
            // A callback may replace the list: run over a copy.
            std::vector<std::function<void()>> list = onFinished_;
            for (auto& fn : list)
                fn();
            current = before;
        }
        return;
    }
    Sample(factor_, false);
}

void UITweener::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "duration", duration);
    ReadField(fields, "delay", delay);
    ReadField(fields, "ignoreTimeScale", ignoreTimeScale);
    ReadField(fields, "tweenGroup", tweenGroup);
    ReadField(fields, "showOnStart", showOnStart);
    ReadEnum(fields, "style", style, {"Once", "Loop", "PingPong"});
    ReadEnum(fields, "method", method, {"Linear", "EaseIn", "EaseOut", "EaseInOut", "BounceIn", "BounceOut"});
    // A missing or null curve keeps the present one. Omitted tangents keep Keyframe's defaults.
    if (auto it = fields.find("animationCurve"); it != fields.end() && !it->is_null()) {
        if (!it->is_array())
            throw AssetError("field 'animationCurve': expected a list of keys");
        std::vector<Keyframe> keys;
        for (const auto& k : *it) {
            if (!k.is_array() || k.size() < 2 || k.size() > 4) {
                throw AssetError("field 'animationCurve': a key is [time, value(, in, out)]");
            }
            Keyframe key;
            key.time = detail::JsonFloat(k[0], "animationCurve time");
            key.value = detail::JsonFloat(k[1], "animationCurve value");
            if (k.size() > 2)
                key.inTangent = detail::JsonFloat(k[2], "animationCurve in");
            if (k.size() > 3)
                key.outTangent = detail::JsonFloat(k[3], "animationCurve out");
            keys.push_back(key);
        }
        animationCurve = AnimationCurve(std::move(keys));
    }
    DeserializeValues(fields);
}

// ---- alpha ----

float TweenAlpha::value() const {
    // The target is looked up on each call and not cached. Without one, value() reports 1 and
    // SetValue does nothing.
    Component* c = nullptr;
    auto a = TweenTargets::FindAlpha(gameObject(), &c);
    return c ? a.get(c) : 1.0f;
}

void TweenAlpha::SetValue(float v) {
    Component* c = nullptr;
    auto a = TweenTargets::FindAlpha(gameObject(), &c);
    if (c)
        a.set(c, v);
}

void TweenAlpha::OnUpdate(float factor, bool) {
    // The factor is not clamped here, so a curve reaching 1.1 takes a 0 to 100 range to 110.
    SetValue(from + (to - from) * factor);
}

void TweenAlpha::DeserializeValues(const nlohmann::json& fields) {
    ReadField(fields, "from", from);
    ReadField(fields, "to", to);
}

namespace {
// Gets or adds the tweener, sets it to run from the current value to `to`, and plays it; a zero duration
// applies the end at once.
template <class T, class V>
T* BeginTween(GameObject* go, float duration, V to) {
    if (!go)
        return nullptr;
    // A reused tweener keeps its delay, method, curve and on-finished list.
    T* t = go->GetComponent<T>();
    if (!t)
        t = go->AddComponent<T>();
    t->from = t->value();
    t->to = to;
    t->duration = duration;
    t->style = UITweener::Style::Once;
    t->SetTweenFactor(0.0f);
    // Ends at once, skipping the delay and the on-finished list.
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
        t->SetEnabled(false);
        return t;
    }
    // Disabling first makes Play take its restart path, so the delay counts anew even if the
    // tweener was running.
    t->SetEnabled(false);
    t->PlayForward();
    return t;
}
}  // namespace

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
    return BeginTween<TweenAlpha>(go, duration, alpha);
}

// ---- colour ----

Color TweenColor::value() const {
    Component* c = nullptr;
    auto a = TweenTargets::FindColor(gameObject(), &c);
    return c ? a.get(c) : Color::white;
}

void TweenColor::SetValue(Color v) {
    Component* c = nullptr;
    auto a = TweenTargets::FindColor(gameObject(), &c);
    if (c)
        a.set(c, v);
}

void TweenColor::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

void TweenColor::DeserializeValues(const nlohmann::json& fields) {
    ReadField(fields, "from", from);
    ReadField(fields, "to", to);
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, Color color) {
    return BeginTween<TweenColor>(go, duration, color);
}

// ---- position ----

Vector3 TweenPosition::value() const {
    const Transform* t = transform();
    return worldSpace ? t->position() : t->localPosition();
}

void TweenPosition::SetValue(Vector3 v) {
    if (worldSpace) {
        transform()->SetPosition(v);
    } else {
        transform()->SetLocalPosition(v);
    }
}

void TweenPosition::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

void TweenPosition::DeserializeValues(const nlohmann::json& fields) {
    ReadField(fields, "from", from);
    ReadField(fields, "to", to);
    ReadField(fields, "worldSpace", worldSpace);
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vector3 pos, bool worldSpace) {
    if (!go)
        return nullptr;
    TweenPosition* t = go->GetComponent<TweenPosition>();
    if (!t)
        t = go->AddComponent<TweenPosition>();
    // Must be set before BeginTween, which reads value() in this space to fill from.
    t->worldSpace = worldSpace;
    return BeginTween<TweenPosition>(go, duration, pos);
}

// ---- scale ----

Vector3 TweenScale::value() const {
    return transform()->localScale();
}
void TweenScale::SetValue(Vector3 v) {
    transform()->SetLocalScale(v);
}
void TweenScale::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

void TweenScale::DeserializeValues(const nlohmann::json& fields) {
    ReadField(fields, "from", from);
    ReadField(fields, "to", to);
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, Vector3 scale) {
    return BeginTween<TweenScale>(go, duration, scale);
}

// ---- height ----

int TweenHeight::value() const {
    Component* c = nullptr;
    auto a = TweenTargets::FindHeight(gameObject(), &c);
    return c ? static_cast<int>(std::lround(a.get(c))) : 0;
}

void TweenHeight::SetValue(int h) {
    Component* c = nullptr;
    auto a = TweenTargets::FindHeight(gameObject(), &c);
    if (c)
        a.set(c, static_cast<float>(h));
}

void TweenHeight::OnUpdate(float factor, bool) {
    // Rounds to the nearest whole unit, halves away from zero: 100 to 103 at factor 0.5 gives 102.
    SetValue(
        static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * factor)));
}

void TweenHeight::DeserializeValues(const nlohmann::json& fields) {
    ReadField(fields, "from", from);
    ReadField(fields, "to", to);
}

TweenHeight* TweenHeight::Begin(GameObject* go, float duration, int height) {
    return BeginTween<TweenHeight>(go, duration, height);
}

// Position and scale need no target entry because they use the transform. Entries added earlier
// for other types come first in the lookup.
void RegisterTweenClasses(ClassRegistry<Component>& registry) {
    // Widgets and panels fade through their shared base; widgets also take colour and height.
    TweenTargets::RegisterAlpha<UIRect>();
    TweenTargets::RegisterColor<UIWidget>();
    TweenTargets::RegisterHeight<UIWidget>();
    registry.Register<TweenAlpha>("TweenAlpha");
    registry.Register<TweenColor>("TweenColor");
    registry.Register<TweenPosition>("TweenPosition");
    registry.Register<TweenScale>("TweenScale");
    registry.Register<TweenHeight>("TweenHeight");
    registry.Register<TextureUVTween>("TextureUVTween");
}

}  // namespace engine
