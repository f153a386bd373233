// What the unit detail page and its tabs share beyond the screen kit: the records and tables they
// read, the back-key entry, the press feedback, the action button's two looks, the tab entry, the
// busy flag and the yes/no question.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"

namespace detail_parts {

// The unit manager's record of a tab's unit as last read; null without one.
inline const p_unit* HeldRecord(const std::optional<p_unit>& unit) {
    const UnitDataManager* units = UnitDataManager::Ins();
    return units && unit ? units->GetUnitData(unit->unit_uid) : nullptr;
}

// The master tables a screen was given, else the master-data holder's.
inline const MasterTables& TablesOr(const MasterTables* tables) {
    if (tables)
        return *tables;
    if (InitGameManager* holder = InitGameManager::Ins())
        return *holder;
    static const MasterTables empty;
    return empty;
}

// The press feedback of a tapped button; none when code calls the handler.
inline void ClickEffect(engine::GameObject* clicked) {
    if (!clicked)
        return;
    if (const auto& effect = CardInvenServices::Ins().clickButton)
        effect(clicked);
}

// An action button that can act ("btn_basic_3", light gradient with shadow) or cannot ("btn_basic_4").
inline void SetButtonLook(engine::GameObject* button, bool enabled) {
    if (!button)
        return;
    engine::kit::SetSprite(button, "", enabled ? "btn_basic_3" : "btn_basic_4");
    if (auto* label = engine::kit::LabelAt(button, "Label")) {
        label->applyGradient = true;
        label->gradientTop =
            enabled ? engine::Color(1, 1, 1, 1) : engine::Color(237 / 255.0f, 238 / 255.0f, 239 / 255.0f, 1);
        label->gradientBottom = enabled ? engine::Color(180 / 255.0f, 193 / 255.0f, 235 / 255.0f, 1)
                                        : engine::Color(182 / 255.0f, 195 / 255.0f, 240 / 255.0f, 1);
        label->effectStyle = enabled ? engine::UILabel::Effect::Shadow : engine::UILabel::Effect::None;
    }
}

// A tab's entry: it fades in over 0.3 s and slides up into its place from `drop` below in 0.2 s,
// after any running tween of its transform is completed; `moved` slides in the tab's stead (a part
// of it) when given.
inline void AppearFromBelow(engine::GameObject* tab, float drop, engine::GameObject* moved = nullptr) {
    if (engine::UIRect* rect = engine::kit::RectOf(tab)) {
        rect->SetAlpha(0);
        engine::DOFade(rect, 1.0f, 0.3f);
    }
    engine::Transform* t = (moved ? moved : tab)->transform();
    engine::DOComplete(t);
    const engine::Vector3 home = t->localPosition();
    t->SetLocalPosition(home - engine::Vector3{0, drop, 0});
    engine::DOLocalMove(t, home, 0.2f);
}

// The screen's busy flag, which holds the page's presses while a request is out.
inline void SetBusy(bool busy) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->loadingCheck = busy;
}
inline bool Busy() {
    const SceneManager* sm = SceneManager::Ins();
    return sm && sm->loadingCheck;
}

// Asks the question of the text key; Yes runs the member of a component that may be gone by then.
template <class T>
void AskYesNo(std::string_view key, T* component, void (T::*yes)()) {
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    popups->PopUp_YesORNo(
        TextTranslator::GetText(key),
        engine::kit::WhileAlive(component, [yes](T* me, engine::GameObject*) { (me->*yes)(); }), {});
}

// Awaits a growth call whose callback hears the result code and hands the code to the component;
// a call that ends unanswered (lost, refused request time, unreadable reply) clears the busy flag,
// so the page takes presses again, and runs `unanswered` (the page shown again from the records the
// call read again).
template <class T>
engine::Routine AnswerOrFree(std::function<engine::Routine(std::function<void(int)>)> send, T* component,
                             void (T::*answer)(int), void (T::*unanswered)() = nullptr) {
    engine::Ref<T> owner(component);
    bool answered = false;
    engine::Routine call = send([&answered, owner, answer](int code) {
        answered = true;
        if (T* me = owner.get())
            (me->*answer)(code);
    });
    co_await std::move(call);
    if (!answered) {
        SetBusy(false);
        if (T* me = owner.get(); me && unanswered)
            (me->*unanswered)();
    }
}

}  // namespace detail_parts
