// The info tab's stats: the combat power, the affinity block (level and progress, the maximum, or
// the cavalier block once pledged) and eight stat lines, each with the bonus that equipment, sets and
// the team collection give. A master unit shows the lines at level 1 without bonuses.
#pragma once

#include <optional>
#include <string>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "units/p_unit.h"

struct MasterTables;

class UnitInfoPageStatCtr : public engine::Component {
  public:
    struct Line {
        const char* name;
        StatType stat;
        const char* suffix;
    };
    static const Line kLines[8];

    void Init(const p_unit* unit);
    void Init(const r_unit* unit);
    // Fills the eight bonus labels of the current owned unit.
    void SetAddStat();
    void PlayAppear();
    void CavalierOpenButton(engine::GameObject* clicked);
    void PledgeOpenButton(engine::GameObject* clicked);

    const std::optional<p_unit>& unit() const { return unit_; }
    const std::optional<r_unit>& masterUnit() const { return master_; }
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  protected:
    // The label of a stat line: its value, or the share of equipment, sets and the team buff.
    virtual std::string LinePath(const Line& line, bool share) const;
    void FindParts();
    void ShowUnitStat();
    void ShowRefUnitStat();
    // The affinity row `points` reach (the highest level at or under them), and whether one follows.
    void ShowAffinity(int points, bool strictlyUnder);

    std::optional<p_unit> unit_;
    std::optional<r_unit> master_;
    std::optional<r_unit_affinity> affinity_;
    engine::Ref<engine::GameObject> power_, affinityBlock_, bar_, cavalier_;
};
