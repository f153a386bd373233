// The component of the unit card templates: finds the card's parts by child path and shows a unit's
// portrait, frame, background, rarity or grade marks, attribute and branch icons, level and pledge
// mark. A card never writes to the records it shows.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "units/p_unit.h"

namespace engine {
class UISprite;
class GameObject;
}  // namespace engine

class UnitCardCtr : public engine::Component {
  public:
    void Update_Player_L_Card(const p_unit& unit);
    void Update_Gacha_Player_L_Card(const p_unit& unit) { Update_Player_L_Card(unit); }
    void Update_Player_S_Card(const p_unit* unit);
    void Update_Player_R_Card(const p_unit* unit, bool bright);
    void Update_Player_H_Card(const p_unit* unit);

    const p_unit* GetUnitCard_P_Unit() const { return shown_ ? &*shown_ : nullptr; }
    const p_unit* Get_p_unit() const { return GetUnitCard_P_Unit(); }

    // Shared mappings of the card faces.
    static std::optional<std::string> AttributeSprite(UnitAttribute attribute);
    static std::optional<std::string> BranchSprite(int branch);
    static std::string NamePanelSprite(int rare);
    static int ShownRarity(int rare) { return rare == 6 ? 5 : rare; }

  private:
    engine::GameObject* Child(const std::string& path) const;
    engine::UISprite* Sprite(const std::string& path) const;
    void Portrait(engine::UISprite* target, char size, const p_unit& unit) const;

    std::optional<p_unit> shown_;
};
