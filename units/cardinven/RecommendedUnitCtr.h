// The recommended units panel: proposes up to four of the player's units, ranked by a chosen stat
// among the units of a chosen attack type and put in a chosen order, with the proposal's combat
// power beside the current deck's. A guild boss battle leaves out the units that already fought.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "units/p_unit.h"

class UnitDataManager;

enum class RecommendStat : int { ATTACK_POWER = 0, ATTACK = 1, HP = 2, DEFFENCE = 3, MAGIC_DEFFENCE = 4 };
enum class RecommendAttackType : int { ALL = 0, ATTACK = 1, MAGIC_ATTACK = 2 };
enum class RecommendOrderType : int { ALL = 0, DEFFENCE = 1, MAGIC_DEFFENCE = 2 };

class RecommendedUnitCtr : public ScreenCtr<RecommendedUnitCtr> {
  public:
    using Confirm = std::function<void(const std::vector<p_unit*>&)>;

    void init(Confirm onConfirm, float currentPower, std::optional<r_area> area);
    void OnStatButton(int index);
    void OnAttackTypeButton(int index);
    void OnOrderTypeButton(int index);
    void ComputeRecommendation();
    void OnApply();
    void OnCancel();

    // The proposal for these choices over `owned` (never reordered or shortened).
    static std::vector<p_unit*> Recommend(std::vector<p_unit>& owned, RecommendStat stat,
                                          RecommendAttackType type, RecommendOrderType order, bool guildBoss,
                                          const UnitDataManager& units);

    RecommendStat statChoice = RecommendStat::ATTACK_POWER;
    RecommendAttackType attackTypeChoice = RecommendAttackType::ALL;
    RecommendOrderType orderTypeChoice = RecommendOrderType::ALL;
    // Rows of the panel's own copy of the player's units, taken when the proposal was made: a refresh
    // before the apply leaves them standing.
    std::vector<p_unit*> proposed;

  private:
    void MoveMarker(const char* group, const char* marker, const char* button, int index,
                    const char* resultLabel);

    Confirm onConfirm_;
    std::optional<r_area> area_;
    std::vector<p_unit> proposedFrom_;
};
