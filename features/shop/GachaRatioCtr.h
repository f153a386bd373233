// The rate panel of the character gacha: the total of each rarity and, per rarity, the rate of every
// unit the gacha's own line can give. The pool is the line's ("gacha_origin_id"), open at the
// server's time; a pickup unit in the pool takes the pickup rate and leaves the rarity's rate to the
// others.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

namespace gacha_rates {

struct UnitRate {
    int unit_id = 0;
    std::string name_tk;
    float rate = 0;  // as stored: 3 is 3 %
};

// The open pool rows of one rarity (3 SR, 2 R, 1 N) of the gacha's line, in table order, with each
// unit's rate.
std::vector<UnitRate> UnitRates(const r_cgacha& gacha, const std::vector<r_cgacha_list>& pool, int rarity,
                                engine::DateTime now);
// The totals of N, R and SR (the pickup counted in SR).
float Total(const r_cgacha& gacha, int rarity);
// A stored rate as shown: "P1" for totals, "P4" for unit rows.
std::string Shown(float stored, int decimals);

}  // namespace gacha_rates

class GachaRatioCtr : public ScreenCtr<GachaRatioCtr> {
  public:
    void init(const r_cgacha& gacha);
    void AddRaritySection(int rarity);
    void Close(engine::GameObject* tapped = nullptr);
    const r_cgacha* currentGacha() const { return currentGacha_ ? &*currentGacha_ : nullptr; }

  private:
    void BindParts() override;
    std::optional<r_cgacha> currentGacha_;
};
