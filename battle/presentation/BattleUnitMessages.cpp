// The calls to a unit's turn-order icon, and the binding of its floating texts and icons.
#include "battle/buffs/IBuff.h"
#include "battle/presentation/BuffIconArrayCtr.h"
#include "battle/presentation/ShowStatMessage.h"
#include "battle/presentation/TurnUnitIconCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"

void BattleUnitCtr::TurnIconCurrent() {
    // A unit without a turn-order icon just skips the call.
    if (turnUnitIconCtr)
        turnUnitIconCtr->CurrentTurnUnitEffect();
}

void BattleUnitCtr::TurnIconPointChanged(bool reset) {
    if (turnUnitIconCtr)
        turnUnitIconCtr->TurnPointChangeEffect(reset);
}

void BattleUnitCtr::TurnIconOff() {
    if (turnUnitIconCtr)
        turnUnitIconCtr->TurnOffEffect();
}

void BattleUnitCtr::BindMessagesAndIcons() {
    // Each part is made only while its pointer is still null, so a repeated call adds no second
    // component.
    if (!statMessage) {
        statMessage = gameObject()->AddComponent<ShowStatMessage>();
        // The floating texts hang from the hud root when the unit has one, else from the unit's
        // own transform.
        statMessage->Init(hudRoot ? hudRoot : transform(), this);
    }
    if (!buffIconArray) {
        // Without a child of this name buffIconArray stays null, and a later call looks again.
        engine::GameObject* row = engine::kit::Child(gameObject(), "BuffIconArray");
        if (row)
            buffIconArray = row->AddComponent<BuffIconArrayCtr>();
    }
}
