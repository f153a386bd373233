// The link tab of the unit detail page: the two materials against the unit's link row and the
// affinity it needs, the confirmation and request, and the result screen with the linked stats
// before and after.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

struct MasterTables;

class UnitInfoPageLinkCtr : public ScreenCtr<UnitInfoPageLinkCtr> {
  public:
    void Init(const p_unit* unit);
    void OnClickLink(engine::GameObject* clicked);
    // The confirmation's Yes.
    void ConfirmLink();
    // Both materials suffice, the affinity reaches level 5 and the unit is not linked yet.
    bool CanLink() const;
    const std::optional<p_unit>& unit() const { return unit_; }
    const MasterTables* tables = nullptr;

  private:
    const r_link* LinkRow() const;
    int OwnedOf(int item) const;
    void OnLinkResult(int code);
    // The tab again as the held records have it (after a request whose reply was lost).
    void ShowHeldUnit();
    engine::Routine LinkResultRoutine(int code);
    const MasterTables& Tables() const;

    void BindParts() override;
    std::optional<p_unit> unit_;
};

// The result screen of a link: the linked stats of the unit before and after; closable once its
// effect has played.
class PF_LinkResult_Ctr : public ScreenCtr<PF_LinkResult_Ctr> {
  public:
    // Maps a percentage stat to its flat stat; other codes unchanged.
    static StatType statUnit(StatType stat);
    void SetUnitInfo(const p_unit& unit);
    void CloseResult(engine::GameObject* clicked);
    bool closable() const { return closable_; }
    const MasterTables* tables = nullptr;

  private:
    engine::Routine LinkEffectRoutine(p_unit unit);

    bool closable_ = false;
};
