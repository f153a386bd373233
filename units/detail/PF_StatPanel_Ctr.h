// A folding panel of an owned unit's stats with the bonus its equipment gives beside each value.
// The host screen fills it with SetData; a tap on the open panel folds it, a tap on the folded bar
// opens it again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "units/p_unit.h"

class PF_StatPanel_Ctr : public engine::Component {
  public:
    // The value labels under "OnPanel", in the order of kStats; each bonus label is "equip_" + the name.
    static constexpr const char* kValueLabels[8] = {"Stat_Atk",     "Stat_HP",     "Stat_Def",
                                                    "Stat_Spd",     "Stat_Cri",    "Stat_Cri_Dmg",
                                                    "Stat_Eff_Hit", "Stat_Eff_Res"};

    void Awake() override;
    void PanelOn(engine::GameObject* clicked);
    void PanelOff(engine::GameObject* clicked);
    void SetData(const p_unit& unit);
    void SetEquipStat(const p_unit& unit);

  private:
    engine::GameObject* OnPanel() const;
    engine::GameObject* OffPanel() const;
};
