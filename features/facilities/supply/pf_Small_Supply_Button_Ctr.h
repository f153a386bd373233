// The lobby's small button of one expedition: the area's name, the units sent and the countdown; a tap opens
// the supply page on the area's tab, and once the expedition has ended its overlay collects it.
#pragma once

#include <functional>
#include <optional>

#include "data/master/FacilityRecords.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

class pf_Small_Supply_Button_Ctr : public engine::Component {
  public:
    void Init_Small_Supply_Button(const r_supply& row);
    void StartTimer();
    bool finished() const { return finished_; }
    void OnApplicationPause(bool paused) override;

    r_supply supplyRow;
    std::optional<p_supplyinfo> supplyInfo;
    engine::TimeSpan remaining;
    // The lobby's ways on: its supply page on a tab, and its completion window.
    std::function<void(int timeType)> openSupplyPage;
    std::function<void(const p_supplyinfo& done)> collect;

  private:
    void ShowUnits();
    engine::Routine UpdateTimer();
    engine::Routine Resume();
    engine::Coroutine timer_;
    bool finished_ = false;
};
