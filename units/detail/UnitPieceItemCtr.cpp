/*
 * Turns presses on an icon into a tap sound, a callback after a one second hold and a callback on
 * release. A press starts a coroutine that adds up unscaled frame time, so the game's time scale
 * does not stretch the hold.
 */
#include "units/detail/UnitPieceItemCtr.h"

#include "app/popup/PopUpManager.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "units/detail/DetailParts.h"

void UnitPieceItemCtr::Awake() {
    engine::kit::BindClick(gameObject(), this, &UnitPieceItemCtr::OnClickItem);
    engine::UIEventListener::Get(gameObject())->onPress = engine::kit::WhileAlive(
        this, [](UnitPieceItemCtr* me, engine::GameObject* go, bool down) { me->OnPressItem(go, down); });
}

void UnitPieceItemCtr::OnClickItem(engine::GameObject*) {
    PopUpManager::PlaySound(922001);
}

void UnitPieceItemCtr::OnPressItem(engine::GameObject*, bool down) {
    hold_.Stop();
    pressed_ = down;
    if (down) {
        hold_ = StartCoroutine(HoldRoutine());
        return;
    }
    // Comes after a short tap too, so the holder must accept a release that no onHold came before.
    if (onRelease)
        onRelease();
}

engine::Routine UnitPieceItemCtr::HoldRoutine() {
    held_ = 0;
    while (pressed_) {
        held_ += engine::Time::unscaledDeltaTime();
        if (held_ >= 1.0f) {
            // Once a press: the holder shows what the piece makes.
            held_ = 0;
            // The unit pointer is null when no unit was set.
            if (onHold)
                onHold(unit ? &*unit : nullptr, gameObject()->GetComponent<engine::UISprite>());
            co_return;
        }
        co_yield nullptr;
    }
}
