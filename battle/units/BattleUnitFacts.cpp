// A unit's floating texts are told as facts: the presentation listener shows them.
#include "battle/BattleFacts.h"
#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitCtr.h"

namespace {

void PostMessage(BattleUnitCtr* unit, StatMessageType type, const std::string* suffix) {
    BattleFact fact;
    fact.kind = BattleFact::Kind::StatMessage;
    fact.unit = unit;
    fact.message = static_cast<int>(type);
    if (suffix) {
        fact.text = *suffix;
        fact.suffixed = true;
    }
    PostBattleFact(fact);
}

}  // namespace

void BattleUnitCtr::PopupStatMessage(StatMessageType type) {
    PostMessage(this, type, nullptr);
}

void BattleUnitCtr::PopupStatMessage(StatMessageType type, const std::string& suffix) {
    PostMessage(this, type, &suffix);
}

void BattleUnitCtr::PopupSkillNameMessage(const r_skill& skill) {
    BattleFact fact;
    fact.kind = BattleFact::Kind::SkillName;
    fact.unit = this;
    fact.skill = &skill;
    PostBattleFact(fact);
}

void BattleUnitCtr::PopupBuffMessage(IBuff* buff) {
    if (!buff)
        return;
    BattleFact fact;
    fact.kind = BattleFact::Kind::EffectMessage;
    fact.unit = this;
    fact.effect = buff;
    // The effect's text as it stands now: a later renewal may change it before the listener reads it.
    fact.text = buff->AddMessage();
    PostBattleFact(fact);
}

void BattleUnitCtr::PopupBuffMessage(int buffKind) {
    BattleFact fact;
    fact.kind = BattleFact::Kind::EffectMessage;
    fact.unit = this;
    fact.effectKind = buffKind;
    PostBattleFact(fact);
}
