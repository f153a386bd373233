// The team buff popup: the total level at which a team collection's buff step unlocks, the three
// stat bonuses of its buff and whether the buff is on.
#pragma once

#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "units/DeckRecords.h"

class TeamBuffDetailInfo : public ScreenCtr<TeamBuffDetailInfo> {
  public:
    // Fills and opens the popup; nothing for no row. Without a record the player's own is used.
    void InitPopup(const std::optional<r_team>& row, const std::optional<p_team>& record);
    void ClosePopup(engine::GameObject* clicked);

    // The condition line and the buff lines, apart from the screen.
    static std::string ConditionText(const r_team& row);
    static std::string BuffText(const r_team& row);

  private:
    void BindParts() override;
};
