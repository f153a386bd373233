// The info card of a piece known by its master row (an area's reward, say): name, the three basic
// options, branch mark, frame and picture. It is made for one row and destroyed when closed.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "engine/core/Component.h"

class PF_EquipInfo_Ctr : public ScreenCtr<PF_EquipInfo_Ctr> {
  public:
    void Awake() override;
    void EquipDataUpdate(const r_equip& row);
    // The card's button and the back key.
    void Close();
    const std::optional<r_equip>& shown() const { return row_; }

    // The frame of an equipment piece of rarity 1 to 5 (rarity 3 is "equipment_frame_s"; the reward
    // and incubation cells take the same), empty for another rarity.
    static const char* FrameOf(int rare);
    // The branch mark; empty keeps it.
    static const char* BranchOf(int branch);

  private:
    std::optional<r_equip> row_;
};
