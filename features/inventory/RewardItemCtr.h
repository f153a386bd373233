// The widget of one reward: frame, picture and count, and for equipment rewards the tier and the
// best rarity the current area can drop. The reward popups, mail and result screens make it.
#pragma once

#include <optional>

#include "data/master/EquipRecords.h"
#include "data/master/ItemRecords.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/p_equip.h"

class RewardItemCtr : public engine::Component {
  public:
    RewardItemInfo item_info;
    std::optional<p_equip> p_equip_shown;
    std::optional<r_equip> r_equip_shown;
    std::optional<r_fixed_pattern> r_fixed_pattern_shown;
    bool isEffectOn = false;

    // The general reward: an item, an equipment origin id, a unit piece or a reward box.
    void Init_RewardItem(const RewardItemInfo& info, bool effect);
    // An offered piece with a fixed sub-option pattern.
    void Init_RewardItem(const RewardItemInfo& info, const r_fixed_pattern* pattern);
    // A plain item or unit piece.
    void Init_RewardItem(int itemId, int count, bool effect);
    // An owned piece.
    void Init_RewardItem(const p_equip& piece, bool effect);
    void Init_Item(int itemId, int count, int fixedPatternId);

    // A reward icon carries its hold: the press handler whose hold shows the reward's tooltip, added
    // where the object has none (the icons screens make from their own sprites).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The best rarity of an area's drop row: 5 down to 1 by the first chance above 0; 0 without one.
    static int BestRarity(const r_area_reward_equip_rare_probability* row);
    // The count as shown: thousands separators for the currencies (and, with `withExp`, supply experience).
    static std::string CountText(int itemId, int count, bool withExp);

  private:
    void Common(bool effect);
    void ResetEffect();
    void SetPicture(int itemId, bool equipment, float pieceScale);
    engine::Routine EffectRoutine();
};
