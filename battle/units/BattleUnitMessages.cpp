// A unit's floating texts, the buff steps its turn asks for, and the calls to its turn-order icon.
#include <algorithm>

#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BuffIconArrayCtr.h"
#include "engine/core/GameObject.h"
#include "battle/units/ShowStatMessage.h"
#include "battle/units/TurnUnitIconCtr.h"

// Forwards a unit's text and turn-icon requests to the components that show them, and runs the
// buff steps of its turn. Requests are dropped while the component is null, so texts need
// BindMessagesAndIcons to have run first.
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
    // A buff with no text of its own is passed alone; otherwise its text goes along.
    if (buff->AddMessage().empty()) {
        statMessage->PopupStatMessage(buff);
    } else {
        statMessage->PopupStatMessage(buff, buff->AddMessage());
    }
}

void BattleUnitCtr::PopupBuffMessage(int buffKind) {
    if (statMessage) statMessage->PopupStatMessage(buffKind);
}

bool BattleUnitCtr::AnyBuffEffectActive(const std::vector<IBuff*>& buffs) {
    bool any = false;
    // The call stands left of the ||, since on the right it would be skipped after the first true.
    for (IBuff* b : buffs) any = b->BuffEffectActive() || any;  // every buff acts, not only up to the first
    return any;
}

bool BattleUnitCtr::HasPanic() const { return HasBuff(BuffDefine::PANIC); }

void BattleUnitCtr::CountDownBuffs(const std::vector<IBuff*>& buffs) {
    for (IBuff* b : buffs) {
        // A buff deleted during the turn has left the snapshot already; guard against the rest.
        if (std::find(buffList.begin(), buffList.end(), b) != buffList.end()) b->BuffTurnCount();
    }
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

// May run again: parts already bound are kept. The texts hang on hudRoot, or on the unit itself
// where there is none.
void BattleUnitCtr::BindMessagesAndIcons() {
    if (!statMessage) {
        statMessage = gameObject()->AddComponent<ShowStatMessage>();
        statMessage->Init(hudRoot ? hudRoot : transform(), this);
    }
    if (!buffIconArray) {
        engine::GameObject* row = engine::FindChild(gameObject(), "BuffIconArray");
        // Without such a child the array stays null, and a later call looks for it again.
        if (row) buffIconArray = row->AddComponent<BuffIconArrayCtr>();
    }
}
