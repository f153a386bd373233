// A yes/no popup that enhances a unit by consuming material units: it shows the gold the opener
// names, and Yes checks the player's gold and sends the plain enhancement request (a GET whose path
// carries the player, the materials as JSON text and their count, with no envelope). On success the
// owned units and the player data are reloaded before the success text shows.
//
// No screen opens it yet: an opener instantiates its template ("Prefab/P_CardInvenScene/
// PF_Enhance_YesNo_Pop") and calls Init_Enhance_YesNo_Pop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

class PF_Enhance_YesNo_Pop_Ctr : public engine::Component {
  public:
    static constexpr const char* kPath = "api/Unit/UnitEnhanceExcute";

    void Awake() override;
    // `cost` is the gold the enhancement takes; the opener knows its rule.
    void Init_Enhance_YesNo_Pop(std::vector<p_unit> materials, const p_unit& target, int cost);
    void OnClickYes(engine::GameObject* clicked);
    void OnClickNo(engine::GameObject* clicked);

    // "api/Unit/UnitEnhanceExcute/<player_uid>,<materials as JSON text, percent-escaped>,<count>";
    // the escaping keeps the JSON text whole through the path (no "/", "?", "#" or "\" of its own).
    static std::optional<std::string> RequestPath(int playerUid, const std::vector<p_unit>& materials);
    // The result code of a reply, nullopt when the reply cannot be read.
    static std::optional<int> ResultCode(const std::string& reply);

    int cost() const { return cost_; }
    bool sending() const { return sending_; }
    const std::optional<p_unit>& target() const { return target_; }

  private:
    engine::Routine SendEnhanceRoutine(std::vector<p_unit> materials);
    void Close();

    std::vector<p_unit> materials_;
    std::optional<p_unit> target_;
    int cost_ = 0;
    bool sending_ = false;
};
