/*
 * Keeps the on/off state of toggles and the one-on rule of groups, using a shared list of the
 * enabled toggles. SetValue and OnClick apply the group rule and pass to Set, which validates,
 * turns the others off, updates the sprite and notifies. Until Start runs, changes only alter the
 * starting value.
 */
#include "engine/ui/UIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine {
namespace {
// Doubles as a guard: while it is set, toggles changed by a listener update their state without
// running their own onChange.
UIToggle* gCurrent = nullptr;

std::vector<UIToggle*>& List() {
    static std::vector<UIToggle*> list;
    return list;
}
}  // namespace

UIToggle* UIToggle::current() {
    return gCurrent;
}

UIToggle* UIToggle::GetActiveToggle(int group) {
    for (UIToggle* t : List()) {
        if (t->group == group && t->value())
            return t;
    }
    return nullptr;
}

void UIToggle::OnEnable() {
    List().push_back(this);
}

void UIToggle::OnDisable() {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void UIToggle::OnDestroy() {
    OnDisable();
}

void UIToggle::SetValue(bool v) {
    if (!started_) {
        // A grouped toggle that is on ignores false here unless optionCanBeNone is set, so
        // clicking the chosen option leaves it on. Set itself does not check this.
        startsActive = v;
    } else if (group == 0 || v || optionCanBeNone) {
        Set(v);
    }
}

void UIToggle::Start() {
    // Starting from the opposite state makes Set see a change; otherwise it would return early,
    // with no sprite update and no onChange.
    isActive_ = !startsActive;
    started_ = true;
    Set(startsActive);
}

void UIToggle::OnClick() {
    if (enabled() && UICamera::HasEnabledCollider(gameObject()))
        SetValue(!value());
}

void UIToggle::ShowSprite() {
    if (!activeSprite)
        return;
    if (auto* w = activeSprite->GetComponent<UIWidget>())
        w->SetAlpha(isActive_ ? 1.0f : 0.0f);
}

void UIToggle::Set(bool state, bool notify) {
    if (validator && !validator(state))
        return;
    if (!started_) {
        isActive_ = state;
        startsActive = state;
        ShowSprite();
        return;
    }
    if (isActive_ == state)
        return;
    if (group != 0 && state) {
        // Copy: a listener may enable or disable toggles.
        std::vector<Ref<UIToggle>> others(List().begin(), List().end());
        for (auto& ref : others) {
            UIToggle* t = ref;
            // The others go off before isActive_ changes below, so listeners they run still see
            // this toggle as off.
            if (t && t != this && t->group == group)
                t->Set(false);
        }
    }
    isActive_ = state;
    ShowSprite();
    if (notify && gCurrent == nullptr) {
        gCurrent = this;
        EventDelegate::Execute(onChange, gameObject());
        gCurrent = nullptr;
    }
}

void UIToggle::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    Read(f, "group", group);
    Read(f, "startsActive", startsActive);
    // A second key for the starting value; read last, it wins over "startsActive".
    Read(f, "value", startsActive);
    Read(f, "optionCanBeNone", optionCanBeNone);
    activeSprite = ReadObject(f, "activeSprite", *this);
}

}  // namespace engine
