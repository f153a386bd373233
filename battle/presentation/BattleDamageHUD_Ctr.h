// BattleDamageHUD_Ctr: the number that rises over a unit when it takes damage, is healed or dodges:
// a pop-in by kind, a rise and a fade, gone after 1.5 s of game time. The unit's floating messages
// make one per number and call Init at once; FastDisable ends the previous damage number early (on
// real time) so only the newest one stays.
#pragma once

#include <array>
#include <string>

#include "battle/DamageNumberKind.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class UILabel;
}

class BattleDamageHUD_Ctr : public engine::Component {
  public:
    struct Look {
        engine::Color top, bottom;
        const char* stateKey;  // text key of the state word; none for plain damage and heals
    };
    static Look LookOf(DamageNumberKind kind);

    void Awake() override;
    void Start() override;
    void Init(BattleUnitCtr* unit, int value, DamageNumberKind kind);
    void FastDisable();

    bool isReady() const { return isReady_; }
    DamageNumberKind kind() const { return kind_; }
    engine::UILabel* labelValue() const { return labelValue_; }
    engine::UILabel* labelState() const { return labelState_; }

  private:
    engine::Routine Life();
    engine::Ref<BattleUnitCtr> targetUnit_;
    bool isReady_ = false;
    DamageNumberKind kind_ = DamageNumberKind::DAMAGE;
    engine::UILabel* labelValue_ = nullptr;
    engine::UILabel* labelValueShadow_ = nullptr;
    engine::UILabel* labelState_ = nullptr;
    engine::UILabel* labelStateShadow_ = nullptr;
    std::array<std::string, 4> stateWords_;  // critical, evasion, bash, mismatch
    std::array<engine::TweenPtr, 2> fadeTweens_;
    std::array<engine::TweenPtr, 4> depthTweens_;
};
