// One tab of the equipment tab's row of set tabs: it stands for one equipment set, or with no row
// for every set, and the row behaves as radio buttons (a tap on a tab not yet on reports its set).
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "engine/core/Component.h"

class SetEquipButtonCtr : public ScreenCtr<SetEquipButtonCtr> {
  public:
    static constexpr const char* kOnSprite = "set_tab_btn";
    static constexpr const char* kOffSprite = "set_tab_btn_b";

    void init(const r_equip_set* row, std::function<void(const r_equip_set*)> onSelect);
    void ButtonOn();
    void ButtonOff();
    // The tap: reports the set and turns on, unless already on.
    void Click();
    bool IsOn() const;
    const std::optional<r_equip_set>& setRow() const { return row_; }

  private:
    std::optional<r_equip_set> row_;
    std::function<void(const r_equip_set*)> onSelect_;
    void BindParts() override;
};
