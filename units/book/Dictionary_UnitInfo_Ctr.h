// The collection book's unit detail page: one unit from its master row, with the header, figure,
// the info content (stats and skills) and the story, and no growth tabs. It is the detail page with
// its own parts, header and content switch.
#pragma once

#include <string>
#include <vector>

#include "app/assets/SkeletonDataAsset.h"
#include "units/detail/UnitInfoPageCtr.h"

class Dictionary_UnitInfo_Ctr : public UnitInfoPageCtr {
  public:
    // `list` none: a swipe stays on the unit (the gacha's and incubation's previews).
    void Init(const r_unit& unit, const std::vector<const r_unit*>* list);
    void SetTitle(const std::string& text);
    void RefreshRefHeader() override;
    void ShowModeContent(bool refresh) override;
    void UnitInfoRefShow(engine::GameObject* clicked);
    void UnitStoryShow(engine::GameObject* clicked);
    // The book's character page on the unit shown (in the collection book only).
    void CharInfoShow(engine::GameObject* clicked);

    // The book's full figure: the data at scale 1, idling on both tracks, at (100, 0, 0) and scale 1.
    static void PlayFullFigure(engine::SkeletonAnimation* figure, const SkeletonDataAssetPtr& data);

    // The skeleton the figure was last given ("" when none could be loaded).
    const std::string& figureName() const { return figureName_; }

  private:
    void FindBookParts();

    std::string figureName_;
};
