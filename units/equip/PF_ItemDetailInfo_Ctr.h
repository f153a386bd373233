// The item detail popup that its caller makes from a template and that goes away when closed: an
// item's picture, name and explanation over a dim background; and the lighter tooltip with the same
// two texts that the area reward lists make while an entry is held.
#pragma once

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PF_ItemDetailInfo_Ctr : public ScreenCtr<PF_ItemDetailInfo_Ctr> {
  public:
    static constexpr const char* kBackName = "PF_ItemDetailInfo_Ctr.OnClose";
    // Ids from this one up are equipment origin ids; below it inventory items.
    static constexpr int kFirstEquipId = 1000000;

    void InitPopup(const r_main_inventory_item& row);
    // From the dim background or the back key; the popup is destroyed once its closing effect ends.
    void OnClose(engine::GameObject* clicked);

  private:
    void BindParts() override;
    bool closing_ = false;
};

class PF_ItemDetail_ToolTip_Ctr : public engine::Component {
  public:
    // The part of the view's width the tooltip's position stays within.
    static constexpr float kMinViewportX = 0.15f;
    static constexpr float kMaxViewportX = 0.85f;

    void Awake() override;
    void Init_PF_ItemDetail_ToolTip(const r_main_inventory_item& row);

  private:
    engine::Ref<engine::GameObject> name_;
    engine::Ref<engine::GameObject> explanation_;
};
