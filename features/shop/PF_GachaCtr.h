// One entry of an equipment-gacha list: its picture, name and price, and the purchase question
// after the equipment bag's room and the diamonds are checked.
#pragma once

#include <optional>

#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"

class PF_GachaCtr : public engine::Component {
  public:
    std::optional<r_gacha> gachaInfo;

    void Awake() override;
    void SetInfo(const r_gacha& row);
    void ClickBuy(engine::GameObject* tapped = nullptr);
};
