// The block of one piece that the select and compare popups both lay out under a root of their own:
// "Name" (coloured by tier), the icon "PF_Equip", the main and sub stats under "Equip_Option/" and
// the set line ("SetOption_Title", "SetOption_Count", "SetOption_Txt").
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "units/equip/EquipSetRules.h"
#include "units/p_equip.h"

namespace equip_popup {

// The name's gradient from the tier's entries of the master colour tables; a tier outside them
// keeps the label's colours.
void TierGradient(engine::UILabel* name, int tier);

// Name, icon, main stat and the three sub stats of the piece under `column`.
void FillPieceColumn(engine::GameObject* column, const p_equip& piece);

// The set line: the set's name, "(count/condition)" and its bonus, coloured complete or not; a
// piece of no known set shows "NONE".
void FillSetLine(engine::GameObject* column, const equip_rules::SetShown& shown);

// The answer to a piece put on (or taken off): refused, the player is told why and false comes back;
// lost or unreadable (InvenDataManager::kCallFailed), the call has told the player and read the units
// and pieces again, and false comes back; accepted, the change's sound plays.
bool EquipChangeAccepted(int code);

// The enchantment as the popups write it: the stat's name, " : " and its value.
std::string EnchantLine(const p_equip& piece);

}  // namespace equip_popup
