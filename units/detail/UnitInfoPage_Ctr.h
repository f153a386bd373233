// A page that shows one owned unit: an info block (large card, name, level with its progress bar,
// the rarity stars, nine stat values) and three views that slide in and out: the full view of the
// unit's large card, a skill view and an equipment view.
//
// No screen opens it yet: the screen that holds its object calls Update_UnitInfoPage_Ctr.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "units/p_unit.h"

struct MasterTables;

class UnitInfoPage_Ctr : public engine::Component {
  public:
    enum class UnitInfoPageTab : int { FULL_VIEW_CARD = 0, SKILL = 1, EQU = 2 };

    void Awake() override;
    // Fills the page and places the views; with `fullView` the large card is up, else the skill view.
    void Update_UnitInfoPage_Ctr(const p_unit& unit, bool fullView);
    void Click_Skill_Button(engine::GameObject* clicked);
    void Click_Equ_Button(engine::GameObject* clicked);

    // The level bar's value: 1 at the unit's last level, else the share of the level's exp reached;
    // 0 when the level table lacks one of the two rows it needs.
    static float LevelProgress(const MasterTables& tables, const p_unit& unit);

    UnitInfoPageTab view() const { return view_; }
    const std::optional<p_unit>& unit() const { return unit_; }
    const MasterTables* tables = nullptr;

  private:
    void Switch(UnitInfoPageTab to);

    std::optional<p_unit> unit_;
    UnitInfoPageTab view_ = UnitInfoPageTab::FULL_VIEW_CARD;
    engine::Ref<engine::GameObject> infoTab_, skillTab_, equTab_, buttonSet_, fullCard_;
};
