// Plain bodies of the turn panel (portrait, skill buttons, colours), standing in until the panel's own
// code lands; its owner deletes the bodies it writes for real.
#include "battle/turn/BattleTurnCtr.h"

void BattleTurnCtr::ApearTurnCtr() {}


void BattleTurnCtr::UnitColorActivation(bool) {}


void BattleTurnCtr::TurnChangeEffect() {}


void BattleTurnCtr::RestoreSkillButtons() {}


void BattleTurnCtr::HideSkillButtons() {}


void BattleTurnCtr::TurnPanelDeco(bool) {}


void BattleTurnCtr::UpdateHPBar(BattleUnitCtr*, const BattleUnitData&, float, float) {}
