// The floating stat changes of one equipment change: a label per changed stat (gains first, then
// losses), each rising and fading one after another; the object destroys itself when done.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/UnitDataManager.h"
#include "units/p_unit.h"

class PF_ChangeValueEffect_Ctr : public engine::Component {
  public:
    // Shows the unit's current stats minus `before`; nothing for a missing unit or snapshot.
    void DisplayValues(const p_unit* unit, const UnitStatValues* before, float duration);

    // The labels in display order.
    const std::vector<engine::Ref<engine::GameObject>>& labels() const { return shown_; }
    int offsetX() const { return offsetX_; }

  private:
    engine::Routine Display(float duration);

    std::vector<engine::Ref<engine::GameObject>> increases_, decreases_, shown_;
    int offsetX_ = -50;
};
