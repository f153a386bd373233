// The limit break tab of the unit detail page: the unit's pieces against what the next rarity
// needs, the confirmation and request, and the result screen with the stats at the old and new
// rarity.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

struct MasterTables;

class UnitInfoPageLimitBreakCtr : public ScreenCtr<UnitInfoPageLimitBreakCtr> {
  public:
    void Init(const p_unit* unit);
    void OnClickLimitBreak(engine::GameObject* clicked);
    // The confirmation's Yes.
    void ConfirmLimitBreak();

    // The pieces the next rarity needs; none at the top rarity or without a row.
    std::optional<int> Need() const;
    int Owned() const;
    bool CanLimitBreak() const;
    const std::optional<p_unit>& unit() const { return unit_; }
    const MasterTables* tables = nullptr;

  private:
    void RefreshView();
    // The unit again as the held records have it (after a request whose reply was lost).
    void ShowHeldUnit();
    void OnLimitBreakResult(int code);
    engine::Routine LimitBreakResultRoutine(int code);
    const MasterTables& Tables() const;
    int PieceId() const;

    void BindParts() override;
    std::optional<p_unit> unit_;
};

// The result screen of a limit break: HP, attack, defence and maximum level at the old and the new
// rarity; a tap or the back key closes it.
class PF_LimitBreakResult_Ctr : public ScreenCtr<PF_LimitBreakResult_Ctr> {
  public:
    void SetUnitInfo(const p_unit& unit);
    void CloseResult(engine::GameObject* clicked);
    bool closable() const { return closable_; }
    const MasterTables* tables = nullptr;

  private:
    engine::Routine ShowStatPanelRoutine(float delay);
    const MasterTables& Tables() const;

    bool closable_ = false;
};
