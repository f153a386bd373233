#include "units/equip/SmallIconWidgets.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"

void tmpItemIconCtr::Awake() {
    if (auto* icon = GetComponent<engine::UISprite>())
        icon->SetAlpha(0);
    if (auto* white = engine::kit::Widget<engine::UISprite>(gameObject(), "WhiteSprite"))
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
    if (auto* white = engine::kit::Widget<engine::UISprite>(gameObject(), "WhiteSprite")) {
        white->SetAlpha(1);
        engine::DOFade(white, 0.0f, 0.25f);
    }
    auto back = engine::DOLocalRotate(transform(), {0, 0, 0}, 0.25f);
    co_await back->WaitForCompletion();
}

void TestIconItemScript::Start() {
    engine::kit::OnClick(gameObject(), [](engine::GameObject*) {
        engine::Debug::LogDebug("TestIconItemScript: icon touched");
    });
}
