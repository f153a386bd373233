// The cavalier pledge of the unit detail page. The window shows the unit's affinity, its character
// stories with the way into the story book, the pledge button (affinity level 10 and a ring), the
// confirmation with the ring count, and for a pledged unit the certificate from which the pledge's
// presentation replays. The presentation follows a pledge: narration, the unit's line and ring, then
// the title and the stats before and after; a replay skips the title and the stats.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

struct MasterTables;

class PF_CavalierResult_Ctr : public ScreenCtr<PF_CavalierResult_Ctr> {
  public:
    void SetUnitInfo(const p_unit& unit, const r_cavalier& row, std::function<void()> onClose);
    void ReplayCavalier(const p_unit& unit, std::function<void()> onClose);
    void OnClickResult(engine::GameObject* clicked);

    bool busy() const { return busy_; }
    bool replay() const { return replay_; }
    // Types `text` into the label a character a step ("\n" pairs whole, as one line break).
    static engine::Routine TypeText(engine::Ref<engine::GameObject> label, std::string text);
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  private:
    void StartPresentation();
    engine::Routine MainSequence();
    engine::Routine Dialogue();
    void ShowFigure();

    void BindParts() override;

    bool busy_ = false, replay_ = false;
    std::optional<p_unit> unit_;
    std::function<void()> onClose_;
    engine::Coroutine main_, dialogue_;
};

class UnitInfoPageCavalierCtr : public ScreenCtr<UnitInfoPageCavalierCtr> {
  public:
    static constexpr int kRingItem = 750101;

    void init(const p_unit* unit);
    void Init_PledgeWindow(const p_unit* unit);
    void OnClickClose(engine::GameObject* clicked);
    void OnClickPledge(engine::GameObject* clicked);
    void OnClickStory(engine::GameObject* clicked);
    void OnClickOk(engine::GameObject* clicked);
    void OnClickReplay(engine::GameObject* clicked);

    const std::optional<p_unit>& unit() const { return unit_; }
    bool requesting() const { return requesting_; }
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  private:
    void RefreshCavalierInfo();
    int AffinityLevel() const;
    void ShowOnly(const char* panel);
    void ShowPledgeCertificate();
    engine::Routine RequestPledge();
    PF_CavalierResult_Ctr* Presentation();

    void BindParts() override;

    bool requesting_ = false;
    std::optional<p_unit> unit_;
    int rings_ = 0;
};
