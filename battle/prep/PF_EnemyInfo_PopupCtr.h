// The popup that describes one enemy of a stage: name, level, attribute and branch, its three
// active skills (each opening the skill details), and its picture, or its animated figure when it
// has none. It destroys itself when it closes.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/SkillRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PF_EnemyInfo_PopupCtr : public ScreenCtr<PF_EnemyInfo_PopupCtr> {
  public:
    void Awake() override;

    void InitData(const r_unit& unit, int level);
    // Chooses the side figure's skin from the unit id's thousands digit and starts its idle loop.
    void SetUnit();
    void ClickSkill(engine::GameObject* touched);
    void ClosePopup(engine::GameObject* sender);

    // "Char_4", "Char_3", "Char_2" for the thousands digit 4, 3, 2 of unit_id; "Char_1" otherwise.
    static std::string SkinFor(int unitId);

    const r_unit& unit() const { return unit_; }
    const std::array<std::optional<r_skill>, 3>& skills() const { return skills_; }

  private:
    r_unit unit_;
    std::array<std::optional<r_skill>, 3> skills_{};
};
