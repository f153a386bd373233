// A unit's floating texts, the calls to its turn-order icon, and the binding of both widgets.
#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/presentation/BuffIconArrayCtr.h"
#include "engine/core/GameObject.h"
#include "battle/presentation/ShowStatMessage.h"
#include "battle/presentation/TurnUnitIconCtr.h"

void BattleUnitCtr::PopupStatMessage(StatMessageType type) {
    if (statMessage) statMessage->PopupStatMessage(type);
}

void BattleUnitCtr::PopupStatMessage(StatMessageType type, const std::string& suffix) {
    if (statMessage) statMessage->PopupStatMessage(type, suffix);
}

void BattleUnitCtr::PopupSkillNameMessage(const r_skill& skill) {
    if (statMessage) statMessage->PopupSkillNameMessage(skill);
}

void BattleUnitCtr::PopupBuffMessage(IBuff* buff) {
    if (!buff || !statMessage) return;
    if (buff->AddMessage().empty()) {
        statMessage->PopupStatMessage(buff);
    } else {
        statMessage->PopupStatMessage(buff, buff->AddMessage());
    }
}

void BattleUnitCtr::PopupBuffMessage(int buffKind) {
    if (statMessage) statMessage->PopupStatMessage(buffKind);
}

void BattleUnitCtr::TurnIconCurrent() {
    if (turnUnitIconCtr) turnUnitIconCtr->CurrentTurnUnitEffect();
}

void BattleUnitCtr::TurnIconPointChanged(bool reset) {
    if (turnUnitIconCtr) turnUnitIconCtr->TurnPointChangeEffect(reset);
}

void BattleUnitCtr::TurnIconOff() {
    if (turnUnitIconCtr) turnUnitIconCtr->TurnOffEffect();
}

void BattleUnitCtr::BindMessagesAndIcons() {
    if (!statMessage) {
        statMessage = gameObject()->AddComponent<ShowStatMessage>();
        statMessage->Init(hudRoot ? hudRoot : transform(), this);
    }
    if (!buffIconArray) {
        engine::GameObject* row = engine::FindChild(gameObject(), "BuffIconArray");
        if (row) buffIconArray = row->AddComponent<BuffIconArrayCtr>();
    }
}
