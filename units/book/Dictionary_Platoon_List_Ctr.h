// One team collection row of the collection book: the team's name and total level, its member
// cards, its reward steps over a gauge and the claim button of the next step.
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "units/DeckRecords.h"

struct MasterTables;

class Dictionary_Platoon_List_Ctr : public ScreenCtr<Dictionary_Platoon_List_Ctr> {
  public:
    void SetData(const r_team& row);
    const std::optional<r_team>& Get_p_team() const { return row_; }
    // The master row of a member id; none for 0 or an id the master list lacks.
    const r_unit* tmpGetUnitData(int unit_id) const;
    // One member card: its art, name, rarity frames and attribute; hidden for no unit.
    void SetChar(engine::GameObject* slot, const r_unit* unit, int slotNumber);
    void CheckGetBtn();
    // The claim button, the member cards and the steps by the tapped object's name.
    void OnTap(engine::GameObject* tapped);
    // A step's reward or the buff icon: the buff step opens the team's buff popup.
    void OnStepTap(engine::GameObject* tapped);
    // Answers of the claim request.
    void GetSuccess(int code);
    void ClaimFailed();

    int totalLevel() const { return totalLevel_; }
    bool claimEnabled() const { return claimEnabled_; }
    bool claimRunning() const { return claimRunning_; }
    const std::optional<p_team>& team() const { return team_; }
    const std::vector<r_unit>& shownUnits() const { return shownUnits_; }
    // What the last successful claim gave, and its code.
    const std::vector<RewardItemInfo>& lastClaimItems() const { return lastClaimItems_; }
    int lastClaimCode() const { return lastClaimCode_; }

    const MasterTables* tables = nullptr;

  private:
    const MasterTables& Tables() const;
    void FindTeam();

    void BindParts() override;
    std::optional<r_team> row_;
    std::optional<p_team> team_;
    int totalLevel_ = 0;
    int memberCount_ = 0;
    int claimFirstStep_ = 0;
    bool claimEnabled_ = false;
    bool claimRunning_ = false;
    std::vector<RewardItemInfo> rewards_;
    std::vector<r_unit> shownUnits_;
    std::vector<const r_unit*> browse_;  // the members a page opened from here pages through
    engine::Ref<engine::GameObject> buffIcon_;
    std::vector<RewardItemInfo> lastClaimItems_;
    int lastClaimCode_ = 0;
};
