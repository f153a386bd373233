// BattleReward: the treasure boxes that enemies carrying a reward drop when they die. Box i serves
// the enemy at formation position i (five boxes); a box pops out at the enemy's place, bounces and
// flies into the box icon of the battle interface. The boxes show no item: the result screen lists
// what was won. Every tween and wait runs in real time, so a drop looks the same at any battle speed.
#pragma once

#include <array>
#include <functional>

#include "battle/data/BattleDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class BattleUnitCtr;

class BattleRewardBoxCtr : public engine::Component {
  public:
    void Awake() override;
    bool isActive = false;
    // Starts the drop for the unit; the item is not shown.
    void ItemBoxPopupAndOpen(BattleUnitCtr* unit, int itemId, std::function<void()> onDone);
    // Stops a running drop and returns to the rest state.
    void Init();

  private:
    engine::Routine Drop(engine::Vector3 at, std::function<void()> onDone);
    engine::Coroutine drop_;
};

class BattleReward : public engine::Component {
  public:
    static constexpr int kBoxes = 5;
    void Awake() override;

    // The dying enemy's drop: nothing without a reward item.
    void ItemBoxDrop(BattleUnitCtr* unit, const npc_reward* reward, std::function<void()> onDone);
    bool NowBoxActive() const;
    void AllItemBoxReset();
    BattleRewardBoxCtr* box(int i) const { return boxes_[static_cast<size_t>(i)]; }

  private:
    std::array<BattleRewardBoxCtr*, kBoxes> boxes_{};
};
