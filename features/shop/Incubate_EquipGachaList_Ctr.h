// The incubation page's two popups on what the equipment incubation can give: the list of every piece
// its tier range allows, once per grade frame with a tab per grade, and the rate of each grade (the
// equipment gacha 930).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace equip_gacha {
// The pieces a tier range allows ("parts" 5 or 6), by rarity, tier (both down), parts, id.
std::vector<r_equip> Candidates(const std::vector<r_equip>& table, int tierMin, int tierMax);
// What a grade tab shows: "All" (0) each candidate as SSR, SR and R; a grade each once in it; by
// tier and rarity (both down), parts, origin id.
std::vector<r_equip> Shown(const std::vector<r_equip>& candidates, int grade);
// The grade a tab's name stands for: "SSR" 4, "SR" 3, "R" 2, "N" 1, any other 0.
int GradeOf(const std::string& tab);
// A stored rate as the rate popup writes it ("2.5%"); "N/A" without the gacha.
std::string RateText(const r_gacha* gacha, int grade);
}  // namespace equip_gacha

class Incubate_EquipGachaList_Ctr : public ScreenCtr<Incubate_EquipGachaList_Ctr> {
  public:
    // The incubation row's tier range (its "tier_min" and "tier_max").
    template <class Row>
    void SetData(const Row& produce) {
        SetRange(produce.tier_min, produce.tier_max);
    }
    void SetRange(int tierMin, int tierMax);
    void OpenEquipGachaList();
    void ClickTab(engine::GameObject* tab);
    void ClosePopup(engine::GameObject* tapped = nullptr);
    const std::vector<r_equip>& shown() const { return shown_; }

  private:
    void FillGrade(int grade);

    void BindParts() override;
    bool opened_ = false;
    std::vector<r_equip> candidates_;
    std::vector<r_equip> shown_;
    std::string selected_;
};

class Incubate_EquipGachaRatio_Ctr : public engine::Component {
  public:
    static constexpr int kIncubationGacha = 930;
    void OpenEquipGachaRatio();

  private:
    bool opened_ = false;
};
