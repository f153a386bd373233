// The window under an area button that starts an expedition (five slots filled from the unit picker
// or by the auto setting) or cancels the running one.
#pragma once

#include <functional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

class pf_Supply_Button_Ctr;

class pf_Detail_Window_Ctr : public ScreenCtr<pf_Detail_Window_Ctr> {
  public:
    // The auto setting's choice: the units not away on an expedition whose level is at least the
    // area's, highest level first (ties in list order), at most five.
    static std::vector<p_unit> AutoChoice(const std::vector<p_unit>& owned, const std::vector<int>& away,
                                          int minLevel);

    void Init_Detail_Window(const r_supply& area, pf_Supply_Button_Ctr* button);
    void SetInfo(int includeBranch, int unitLevel, int unitCount);
    void OffWindow(std::function<void()> callback);
    void ResetSlot();

    // The unit picker's supply mode.
    void InspectionSetSupply_Unit_List(const p_unit& unit, engine::GameObject* tapped);
    void SetSupply_Unit_List(const p_unit& unit);
    const std::vector<p_unit>& GetSupply_Unit_List() const { return chosen_; }
    int GetSupply_Unit_List_Count() const { return static_cast<int>(chosen_.size()); }
    void Supply_Unit_List_Clear() { chosen_.clear(); }
    void Update_Unit_Slot();
    void OnOff_Start_Button();

    void OpenUnitList(engine::GameObject* tapped);
    void Click_AutoSetting_Button(engine::GameObject* tapped);
    void Click_Start_Button(engine::GameObject* tapped);
    void Click_Cancel_Button(engine::GameObject* tapped);
    void OnDisable() override;

    const r_supply& GetRefSupply() const { return row_; }
    bool startActive() const { return startActive_; }
    bool runningFace() const { return runningFace_; }
    std::vector<p_unit> running_Units;
    // The picker of the page, opened for the slots; unset: the slots open nothing.
    std::function<void(pf_Detail_Window_Ctr* window)> openPicker;

  private:
    void ShowUnitIn(int slot, const p_unit& unit, bool coloured);
    engine::Routine StartSupplyRoutine();
    engine::Routine CancelSupplyRoutine();
    engine::Routine Closing(std::function<void()> callback);
    void BindParts() override;
    bool startActive_ = false;
    bool runningFace_ = false;
    bool closing_ = false;
    r_supply row_;
    pf_Supply_Button_Ctr* button_ = nullptr;
    std::vector<p_unit> chosen_;
};
