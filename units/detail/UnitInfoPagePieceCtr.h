// The piece tab of the unit detail page on a unit not owned yet: its pieces against what its piece
// row needs, the assembly request, and the set-piece result that hands the new unit to the page.
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

struct MasterTables;

class UnitInfoPagePieceCtr : public ScreenCtr<UnitInfoPagePieceCtr> {
  public:
    void Init(const r_unit* unit);
    void OnClickAssemble(engine::GameObject* clicked);
    // The result screen's confirm button.
    void OnClickClose(engine::GameObject* clicked);

    int Owned() const;
    int Need() const;
    bool assembling() const { return assembling_; }
    const std::optional<p_unit>& assembled() const { return assembled_; }
    const MasterTables* tables = nullptr;

  private:
    void RefreshView();
    void OnAssembleResult(int code);
    static engine::Routine AssembleCall(engine::Ref<UnitInfoPagePieceCtr> self, int unitId);
    const r_piece* Piece() const;

    void BindParts() override;
    bool assembling_ = false;
    std::optional<r_unit> unit_;
    std::optional<p_unit> assembled_;
};

// The new unit's presentation after an assembly; its confirm button runs the given action.
class UnitSetPieceResultCtr : public engine::Component {
  public:
    void init(const p_unit* unit, std::function<void(engine::GameObject*)> onClose);
    const MasterTables* tables = nullptr;

  private:
    std::function<void(engine::GameObject*)> onClose_;
};
