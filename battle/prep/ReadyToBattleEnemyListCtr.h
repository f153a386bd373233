// One entry of the ready screen's enemy list: the enemy's small card with its level, attribute and
// boss mark. A tap opens the enemy information popup under the ready screen.
#pragma once

#include <string>

#include "battle/prep/enemy_entry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ReadyToBattleEnemyListCtr : public engine::Component {
  public:
    void Awake() override;

    void InitData(const enemy_entry& entry);
    void InitData(const r_unit& unit, int level);
    // The master row of that id must exist; nothing is drawn without one.
    void InitData(int unitId, int level);
    void SetPopupParents(engine::GameObject* parent) { popupParent_ = parent; }

    const r_unit& unit() const { return unit_; }
    int level() const { return level_; }

    // Opens the enemy information popup; the popup object, or null without its template.
    engine::GameObject* OpenInfoPopup();

  private:
    void Draw();

    r_unit unit_;
    int level_ = 0;
    engine::Ref<engine::GameObject> popupParent_;
};
