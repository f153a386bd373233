// Two small cells of the result family that no screen of the game opens: the cell of one battle
// reward (icon, count, rarity frame and a pop each time it is shown) and a cell with one deck unit's
// figure, name, stars, experience bar, level and stats, with its experience count-up. They work as
// components of any template that carries their child objects.
#pragma once

#include <optional>
#include <string>

#include "battle/data/BattleDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

class BattleResult_RewardItem_Ctr : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The reward of an enemy, with the frames of the battle rewards.
    void Init_BattleResult_RewardItem(const npc_reward& reward);
    // An item and count, with the frames of the item rewards.
    void Init_Item(int itemId, int count);
    // The pop: grows to 1.1, flashes, settles at 1.
    engine::Routine Start_Effect();

    // The frame sprite of an equipment rarity, for each kind of cell.
    static std::string RewardFrame(int rare);
    static std::string ItemFrame(int rare);

  private:
    void Show(int itemId, int count, bool battleReward);
    void RestState();
};

class BattleResult_UnitCell_Ctr : public engine::Component {
  public:
    void Awake() override;
    // Fills the cell; none hides it.
    void Init_BattleResultUnitCell_Ctr(const std::optional<p_unit>& unit, int expGained);
    // The experience count-up, one point a frame, up to the maximum level.
    engine::Routine UnitExpUp_Direct();

    // The level at which the count stops: the cap of the unit's rarity, or the level table's top
    // where the table ends below it. Set when the cell is filled.
    int maxLevel = 0;
    int shownLevel = 0;
    int shownExp = 0;

  private:
    void DrawExp(const std::string& colourValue, const std::string& colourRest);
    std::optional<p_unit> unit_;
    int expGained_ = 0;
    int floor_ = 0;
    int ceiling_ = 0;
};
