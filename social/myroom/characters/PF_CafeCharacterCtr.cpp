/*
 * Finds the card's child objects when it wakes and routes a press on the card's own object to the
 * shared button effect; Init separately stores the unit id and the owning screen.
 */
#include "social/myroom/characters/PF_CafeCharacterCtr.h"

#include "battle/presentation/EffectManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "units/widgets/UnitCardCtr.h"

void PF_CafeCharacterCtr::Awake() {
    unitCard = engine::kit::Widget<UnitCardCtr>(gameObject(), "PF_UnitCard_S");
    tieButton = engine::kit::Child(gameObject(), "Button_Tie");
    talkButton = engine::kit::Child(gameObject(), "Button_Talk");
    tieEffect = engine::kit::Child(gameObject(), "Tie_Effect");
    engine::UIButton* button = gameObject()->GetComponent<engine::UIButton>();
    if (!button)
        button = gameObject()->AddComponent<engine::UIButton>();
    // The handler holds a Ref and asks it for the card at each press, so a press that finds no
    // card does nothing.
    engine::Ref<PF_CafeCharacterCtr> me = this;
    engine::EventDelegate::Set(button->onClick, [me](engine::GameObject* clicked) {
        if (PF_CafeCharacterCtr* card = me.get())
            card->OnClickObject(clicked);
    });
}

void PF_CafeCharacterCtr::Init(int unitId, CafeCtr* owner) {
    unit_id = unitId;
    cafe = owner;
}

void PF_CafeCharacterCtr::OnClickObject(engine::GameObject* clicked) {
    if (!clicked)
        return;
    // The effect runs as this card's coroutine and is skipped when there is no effect manager.
    if (EffectManager* effects = EffectManager::Ins())
        StartCoroutine(effects->ClickButton(clicked, ButtonEffectKind::NONE));
}
