// The supply page: the supply areas in three tabs by distance, each an area button that is locked,
// free, running with a countdown, or finished; the free expedition places; the detail window of the
// area tapped (to start or cancel) and the completion window of a finished expedition. The page makes
// no server call itself: the windows call SupplyDataManager.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "units/p_unit.h"

class SupplyListPage_Ctr;
class pf_Supply_Button_Ctr;
class pf_Detail_Window_Ctr;
class pf_Complete_Window_Ctr;

enum class SupplyTab { Near = 1, Normal = 2, Far = 3 };

namespace supply {
// Expedition places by the player's level: 2 below 40, 3 below 60, else 4.
int MaxSupplyCount(int playerLevel);
// "HH:MM:00" of a duration in minutes (hours and minutes at least two digits).
std::string DurationText(int minutes);
// "HH:MM:SS" of whole seconds.
std::string ClockText(int64_t seconds);
// The running expedition of an area: the first of the player's with its supply_id.
std::optional<p_supplyinfo> ExpeditionOf(int supplyId);
// The unit_uid values of every expedition of the player.
std::vector<int> SupplyingUnitUids();
}  // namespace supply

class Supply_Page_Ctr : public ScreenCtr<Supply_Page_Ctr> {
  public:
    // The page of the lobby or of the menu popup; the last one shown.
    static Supply_Page_Ctr* Current();

    void BackButtonRegisterAndTitle();
    void Click_Back_Button(engine::GameObject* tapped);
    void SetTab(SupplyTab tab, bool rebuild);
    void InitPageState();
    void Init_Detail_Window(pf_Detail_Window_Ctr* window);
    void CloseDetail(bool withTween);
    void Complete_Supply(const p_supplyinfo& done);
    int GetMaxSupplyCount() const;
    void Update_FoodGold();

    SupplyListPage_Ctr* supplyListPage_Ctr = nullptr;
    engine::GameObject* pf_UnitListPage = nullptr;
    engine::Ref<pf_Detail_Window_Ctr> pf_Detail_Window_Ctr_;
    engine::Ref<pf_Complete_Window_Ctr> completeWindow;
    bool wasQuickMoveActive = false;

  private:
    void BindParts() override;
};

class SupplyListPage_Ctr : public ScreenCtr<SupplyListPage_Ctr> {
  public:
    void SetTab(SupplyTab tab, bool rebuild);
    void Init_SupplyPage();
    void SortTable_SupplyPage();
    void OnApplicationPause(bool paused) override;

    Supply_Page_Ctr* supply_Page_Ctr = nullptr;
    SupplyTab curTab = SupplyTab::Near;
    std::vector<r_supply> areaList;
    std::vector<engine::Ref<pf_Supply_Button_Ctr>> supplyButtons;
    std::vector<r_supply> tabLists[3];

  private:
    engine::Routine ResumeTimers();
    void BindParts() override;
    engine::GameObject* anchorTop_ = nullptr;
    engine::GameObject* table_ = nullptr;
};

class pf_Supply_Button_Ctr : public ScreenCtr<pf_Supply_Button_Ctr> {
  public:
    enum class State { Locked, Free, Running, Finished };

    void Init_Supply_Button(const r_supply& area, SupplyListPage_Ctr* list);
    void SetFirstUnit();
    void StartTimer();
    void StopTimer();
    void InitPageState();
    void OnClickArea(engine::GameObject* tapped);
    void OnClickComplete(engine::GameObject* tapped);
    State state() const { return state_; }

    r_supply ref_Supply;
    std::optional<p_supplyinfo> p_supply;
    std::optional<p_unit> firstUnit;
    SupplyListPage_Ctr* supplyListPage_Ctr = nullptr;
    engine::GameObject* detail_Open = nullptr;
    pf_Detail_Window_Ctr* detailWindow = nullptr;
    engine::TimeSpan remainTime;

  private:
    void InitTimeLabel();
    void LockCheck();
    void ShowFinished();
    engine::Routine Countdown();
    void BindParts() override;
    State state_ = State::Free;
    engine::Coroutine timer_;
};
