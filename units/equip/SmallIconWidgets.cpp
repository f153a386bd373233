#include "units/equip/SmallIconWidgets.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"

namespace {

engine::UISprite* White(engine::GameObject* icon) {
    return engine::FindChildComponent<engine::UISprite>(icon, "WhiteSprite");
}

}  // namespace

void tmpItemIconCtr::Awake() {
    if (auto* icon = GetComponent<engine::UISprite>())
        icon->SetAlpha(0);
    if (auto* white = White(gameObject()))
        white->SetAlpha(0);
}

void tmpItemIconCtr::ItemShow() {
    StartCoroutine(Reveal());
}

engine::Routine tmpItemIconCtr::Reveal() {
    auto* icon = GetComponent<engine::UISprite>();
    if (icon)
        icon->SetAlpha(1);
    auto turn = engine::DOLocalRotate(transform(), {0, 90, 0}, 0.5f);
    turn->SetDelay(2.0f);
    co_await turn->WaitForCompletion();
    if (icon)
        icon->SetSpriteName(kRevealedSprite);
    if (auto* white = White(gameObject())) {
        white->SetAlpha(1);
        engine::DOFade(white, 0.0f, 0.25f);
    }
    auto back = engine::DOLocalRotate(transform(), {0, 0, 0}, 0.25f);
    co_await back->WaitForCompletion();
}

void TestIconItemScript::Start() {
    engine::UIEventListener::Get(gameObject())->onClick = [](engine::GameObject*) {
        engine::Debug::LogDebug("TestIconItemScript: icon touched");
    };
}
