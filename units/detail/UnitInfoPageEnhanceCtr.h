// The enhancement tab of the unit detail page: drinks chosen by press and hold, the preview of the
// levels, stat values, exp bars and price they give, the request behind a confirmation and the
// result sequence (bars, completion sound, result popup) that also takes the auto enhance popup's
// result.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/detail/EnhanceRules.h"
#include "units/p_unit.h"

class AutoEnhancePopupCtr;
class UnitDataManager;
struct MasterTables;

class UnitInfoPageEnhanceCtr : public ScreenCtr<UnitInfoPageEnhanceCtr> {
  public:
    // Shows the tab on the unit (nothing for none) with the choice cleared.
    void Init(const p_unit* unit);

    // Press (pressed) and release of a slot; `add` false for the slot's remove control.
    void OnPressSlot(DrinkKind kind, bool add, bool pressed);
    void OnClickCancel(engine::GameObject* clicked);
    void Click_Enhance_Button(engine::GameObject* clicked);
    // The confirmation's Yes: sends the chosen drinks.
    void Enhance();
    void OnClickAutoEnhance(engine::GameObject* clicked);
    // The server's answer, from this tab or the auto enhance popup (which gives its own amounts);
    // none as the record for a code that came without one.
    void EnhanceResult(int code, const p_unit* unit, int all, int attack, int defence, int hp,
                       bool wrapSound);
    // false: the result popup takes the current values before a request; true: fills it after.
    void SetCompletePopup(bool filled);
    void CloseCompletePopup(engine::GameObject* clicked);
    // Closes the result popup through the back-key list while it is open.
    void CompleteOff();

    // For the enhancement tutorial.
    engine::GameObject* GetMaterialTrn() const;
    engine::GameObject* GetEnhanceButtonTrn() const;
    void MaterialSelect();

    const DrinkCounts& chosen() const { return chosen_; }
    const DrinkCounts& owned() const { return owned_; }
    const std::optional<p_unit>& unit() const { return unit_; }
    // The shown unit and drinks again from the held records (after a request whose reply was lost).
    void ShowHeldUnit();
    int TotalPrice() const;
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  private:
    struct StatState {
        int displayed = 0;   // D_s
        int base = 0;        // B_s
        int inProgress = 0;  // P_s
        int wraps = 0;       // W_s
        int baseValue = 0;
        engine::Coroutine bar;
    };

    void FindParts();
    void RefreshFromUnit();
    void UpdatePreview(bool wrapSound);
    bool Step(DrinkKind kind, bool add);
    engine::Routine RepeatRoutine(DrinkKind kind, bool add);
    engine::Routine BarFillRoutine(EnhanceStat stat, float target, bool wrapSound);
    engine::Routine CoEnhanceResult(int code, p_unit unit, bool wrapSound);
    void OnEnhanceReply(int code, const p_unit* unit);
    static engine::Routine EnhanceCall(UnitDataManager* units, engine::Ref<UnitInfoPageEnhanceCtr> self,
                                       int unitUid, DrinkCounts drinks);
    void ShowCompletePopup();
    // The completion sound played from 2.4 s into its clip; once the result shows, gone a second later
    // (at once when the enhancement changed nothing).
    void RestartCompleteSound();
    void TrimCompleteSound();
    void ReadOwnedCounts();
    void ClearBusy();
    void SetBar(EnhanceStat stat, float value);
    int Chosen(EnhanceStat stat) const { return chosen_[DrinkOf(stat)] + chosen_[DrinkKind::All]; }
    int Gold() const;
    const MasterTables& Tables() const;
    EnhanceTables Rules() const;

    std::optional<p_unit> unit_;
    DrinkCounts owned_, chosen_;
    std::array<StatState, 3> stats_{};
    int pricePerDrink_ = 0;
    bool changed_ = false;
    engine::Coroutine repeat_;
    engine::Ref<engine::GameObject> firstSlot_;
    std::array<engine::Ref<engine::GameObject>, 4> slots_{};
    engine::Ref<engine::GameObject> completePopup_;
    DrinkCounts effectAmounts_;
};
