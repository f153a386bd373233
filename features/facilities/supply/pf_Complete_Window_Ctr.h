// The window that collects a finished expedition: it posts the completion, then shows the area's
// rewards as the server granted them and one result slot per unit whose experience counts up by what
// the unit gained. Collect-all walks the finished expeditions one confirmation at a time.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

class Supply_Page_Ctr;
struct SupplyGrant;

class pf_Complete_Window_Ctr : public ScreenCtr<pf_Complete_Window_Ctr> {
  public:
    struct RewardBox {
        int item_id = 0;
        int count = 0;
        bool operator==(const RewardBox&) const = default;
    };
    // The boxes of a completion, in the area's order (experience, then the three rewards), each with
    // what the server granted; a reward it did not grant has no box.
    static std::vector<RewardBox> GrantedBoxes(const r_supply& area, const SupplyGrant& grant);
    static constexpr int kExperienceItem = 710103;

    void Complete_Supply(const p_supplyinfo& done);
    void Complete_Supply_All();
    void Click_Confirm_Button(engine::GameObject* tapped);
    // Sends the same units to the same area again, then confirms the window whatever the answer.
    void Click_Restart_Button(engine::GameObject* tapped);

    std::optional<p_supplyinfo> done_Supply;
    std::optional<r_supply> ref_Supply;
    std::vector<std::optional<p_unit>> supply_Units;
    std::map<int, int> prev_Exp;
    int reward_Count = 0;
    bool isResultShown = false;
    // A confirm (or the back key) pressed while the result still counts up, run once it is shown.
    bool confirmAsked = false;
    bool collectAll = false;
    Supply_Page_Ctr* supply_Page_Ctr = nullptr;
    // The lobby's refresh after the last confirmation (its small supply buttons and popup check).
    std::function<void()> onClosed;

  private:
    void Hide();
    engine::Routine Collect(p_supplyinfo done);
    engine::Routine RestartRoutine();
    void BindParts() override;
};

// One unit's result on the completion window: the card, and the experience counting up from the
// unit's value before the expedition by what it gained, level by level, to the unit's level cap.
class SupplyResultUnitSlotCtr : public engine::Component {
  public:
    // The level cap by rarity: (r - 1) * 10 + 50 below 5, else r * 10 + 50.
    static int MaxLevel(int rareType);
    // The count-up's steps for a reward, as runs of equal steps in order: each step adds `size`, and
    // their sum never passes the reward (the step that would is not among them).
    struct StepRun {
        int size = 0;
        int count = 0;
        bool operator==(const StepRun&) const = default;
    };
    static std::vector<StepRun> StepRuns(int reward);

    void Init(const std::optional<p_unit>& unit, int rewardExp, int prevExp);
    bool counting() const { return counting_; }
    int shownLevel() const { return level_; }
    int levelUps = 0;

  private:
    engine::Routine ExpCountUpRoutine();
    engine::Routine TurnIn();
    void DrawCard();
    void ShowLevelUp();
    void ShowProgress(bool counting);
    int NeedExp(int level) const;
    std::optional<p_unit> unit_;
    int reward_ = 0;
    int exp_ = 0;
    int level_ = 1;
    bool counting_ = false;
};
