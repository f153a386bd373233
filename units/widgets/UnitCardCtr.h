// The component of the unit card templates: finds the card's parts by child path and shows a unit's
// portrait, frame, background, rarity or grade marks, attribute and branch icons, level and pledge
// mark. A card never writes to the records it shows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "units/p_unit.h"

namespace engine {
class UISprite;
class GameObject;
}  // namespace engine

// One unit of an arena deck as the ranking and hall-of-fame rows carry it ("slotN_unit_id",
// "slotN_unit_lv", "slotN_rare", "slotN_unit_link"); the link is the number as sent.
struct ArenaCardSlot {
    int unit_id = 0;
    int unit_lv = 0;
    int rare = 0;
    int unit_link = 0;
};

// One unit of a side of an arena battle log; the link is a flag (set exactly when the row sent 1).
struct ArenaLogCardSlot {
    int unit_id = 0;
    int unit_lv = 0;
    int rare = 0;
    bool unit_link = false;
};

class UnitCardCtr : public engine::Component {
  public:
    void Update_Player_L_Card(const p_unit& unit);
    void Update_Gacha_Player_L_Card(const p_unit& unit) { Update_Player_L_Card(unit); }
    void Update_Player_S_Card(const p_unit* unit);
    void Update_Gacha_Player_S_Card(const p_unit& unit);
    void Update_Friend_S_Card(const p_unit& unit);
    void Update_Cafe_S_Card(const p_unit& unit);
    // The master unit of `unit_id`; the card's owned unit stays as it was.
    void Update_Cafe_S_Card(int unit_id);
    void Update_Player_R_Card(const p_unit* unit, bool bright);
    void Update_Player_H_Card(const p_unit* unit);
    void Update_P_S_Card_Arena(const ArenaCardSlot& slot, const r_unit* master);
    void Update_P_S_Card_Arena(const ArenaLogCardSlot& slot, const r_unit* master);
    void Update_P_S_Card_Arena(const p_unit* unit);
    void Update_Ref_S_Card_Gacha(const r_unit& unit);
    void Update_Ref_R_Card(const r_unit& unit);
    void Update_Dictionary_Units_R_Card(const p_unit& unit);

    const p_unit* GetUnitCard_P_Unit() const { return shown_ ? &*shown_ : nullptr; }
    const p_unit* Get_p_unit() const { return GetUnitCard_P_Unit(); }
    const r_unit* GetUnitCard_R_Unit() const { return shownMaster_ ? &*shownMaster_ : nullptr; }

    // The dictionary card's own marks, set by its template: "rareStars" (up to six paths, the
    // rarity stars in order) and "secondMark" (a path; hidden by that card).
    void Deserialize(const nlohmann::json& fields) override;
    std::array<engine::Ref<engine::UISprite>, 6> rareStars;
    engine::Ref<engine::UISprite> secondMark;

    // Shared mappings of the card faces.
    static std::optional<std::string> AttributeSprite(UnitAttribute attribute);
    static std::optional<std::string> BranchSprite(int branch);
    static std::string NamePanelSprite(int rare);
    // The small frame and its background for rarity 1..5; nothing for another value.
    static std::optional<std::pair<std::string, std::string>> SmallFrameSprites(int rare);
    static int ShownRarity(int rare) { return rare == 6 ? 5 : rare; }
    // The S or R portrait of `id`, from the linked bundle when `linked`.
    static void Portrait(engine::UISprite* target, char size, int id, bool linked);

  private:
    // The part at `path`; a missing one is logged as an error of the template.
    engine::GameObject* TemplatePart(const std::string& path) const;
    void ShowStars(const std::string& prefix, int count) const;
    void SetIcons(const std::string& attributePath, const std::string& branchPath, UnitAttribute attribute,
                  int branch) const;
    void SetSmallFrame(const std::string& framePath, const std::string& backPath, int rare) const;
    void ShowArenaSlot(int unit_id, int level, int rare, bool linked, const r_unit* master);

    std::optional<p_unit> shown_;
    std::optional<r_unit> shownMaster_;
};
