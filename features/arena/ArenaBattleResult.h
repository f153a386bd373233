// The result screen of an arena battle, in the battle scene: win or loss, the new win points and
// ranking with their changes, the coins won, the battle's damage report and the way back.
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "features/arena/ArenaRecords.h"

class DamageReport;

class ArenaBattleResult : public ScreenCtr<ArenaBattleResult> {
  public:
    // The screen on `holder`, its parts built from the template the first time.
    static ArenaBattleResult* On(engine::GameObject* holder);

    void InitArenaBattleResult(const p_arena_battlelog& log, int rankBefore, int tierBefore, int coins,
                               std::function<void()> confirm);
    void OnClickConfirm();
    void OnClickDamageReport();
    bool ButtonsShown() const;

  private:
    engine::Routine PlayResultAnimation(bool victory);

    void BindParts() override;
    std::optional<p_arena_battlelog> log_;
    std::function<void()> confirm_;
    DamageReport* report_ = nullptr;
    engine::Vector3 titleScale_{1, 1, 1};
    engine::Vector3 emblemScale_{1, 1, 1};
};
