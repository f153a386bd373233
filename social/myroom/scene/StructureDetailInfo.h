// The detail popup of a product: its name, size and description and, for a producing product, its
// levels and effect.
#pragma once

#include <optional>

#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"
#include "social/myroom/data/MyRoomRecords.h"

namespace engine {
class UILabel;
}

class StructureDetailInfo : public engine::Component {
  public:
    engine::UILabel* productName = nullptr;
    engine::UILabel* sizeTxt = nullptr;
    engine::UILabel* infoTxt = nullptr;
    engine::UILabel* maxLvTitle = nullptr;
    engine::UILabel* maxLvTxt = nullptr;
    engine::UILabel* effectTxt = nullptr;

    void InitData(const r_myroom_product& row);
    // A producing product not owned here; `last` is its highest level's row.
    void InitData(const r_myroom_product& row, const r_myroom_product_level& last);
    // A producing product the player owns, at its own level.
    void InitData(const r_myroom_product& row, const r_myroom_product_level& last,
                  const p_myRoom_product& owned);
    // "#color" becomes the colour and each " / " a line break.
    static std::string EffectText(std::string text);

    void Awake() override;
};
