// One product slot of the theme lists: its picture and name, the copies owned and still to buy
// (shown in the lack colours while fewer are owned than are to buy), and their cost.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class PF_MyRoomThemeItemCtr : public ScreenCtr<PF_MyRoomThemeItemCtr> {
  public:
    engine::UILabel* nameTxt = nullptr;
    engine::UILabel* haveCountTxt = nullptr;
    engine::UILabel* needCountTxt = nullptr;
    engine::UILabel* needTitle = nullptr;  // the "Title" beside the count to buy
    engine::UILabel* costTxt = nullptr;
    engine::UISprite* itemImg = nullptr;
    std::optional<r_myroom_product> productInfo;

    engine::Color titleNormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color titleLackColor{1.0f, 69 / 255.0f, 69 / 255.0f, 1.0f};
    engine::Color countNormalColor{251 / 255.0f, 254 / 255.0f, 0.0f, 1.0f};
    engine::Color countLackColor{1.0f, 69 / 255.0f, 69 / 255.0f, 1.0f};

    void SetData(const r_myroom_product& row, int have, int to_buy);
    void OnClickDetail();

    void Awake() override;

  private:
    // The parts are made on first use: an entry made under a hidden list is not awake yet.
    void BindParts() override;
};
