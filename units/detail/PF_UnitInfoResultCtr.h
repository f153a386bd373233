// The unit result screen: one unit full-screen with its figure, a rarity badge that pops in with its
// light (and from rarity 3 a glow), the unit's name and voice line. A unit just obtained is marked new
// or, for a duplicate, shows its piece icon with a count; the limit break plays a white flash with a
// zoom and rising shakes and reveals the new rarity with the growth voice.
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

struct MasterTables;

class PF_UnitInfoResultCtr : public ScreenCtr<PF_UnitInfoResultCtr> {
  public:
    // A unit obtained; closeable: Next, the background and the back key close it and call `onClose`.
    void UnitInfoShow(const r_unit& unit, int is_new, bool closeable, std::function<void()> onClose);
    // An owned unit, without texts, marker or buttons.
    void UnitInfoShow(const p_unit& unit);
    void LimitBreakEffect(const p_unit& unit);
    void OnClickClose(engine::GameObject* clicked);

    const std::optional<p_unit>& unit() const { return unit_; }
    // The piece count a duplicate of that rarity shows ("" for none).
    static std::string PieceCountText(int rare);
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  private:
    void ShowUnitRarity(const p_unit& unit);
    void ShowFigure(const p_unit& unit);
    int FirstVoice(int unitId, VoiceType type, std::string* textKey) const;
    engine::Routine LimitBreakEffectRoutine();

    std::optional<p_unit> unit_;
    std::function<void()> onClose_;
};
