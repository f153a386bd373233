// The story view of a unit: its age, height and weight and its story text, from the master row.
#pragma once

#include <optional>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "units/p_unit.h"

struct MasterTables;

class UnitInfoPageStoryCtr : public engine::Component {
  public:
    // The owned unit's master row; nothing when the master data has none.
    void Init(const p_unit* unit);
    void Init(const r_unit* unit);
    void PlayAppear();

    const std::optional<r_unit>& shown() const { return row_; }
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  private:
    std::optional<r_unit> row_;
};
