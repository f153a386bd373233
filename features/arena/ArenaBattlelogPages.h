// The battle log: the list of the player's attacks and defences by tab, one battle's detail with a
// winner and a loser panel, and the per-unit damage report of one battle.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "features/arena/ArenaRecords.h"

namespace arena {
// "2" + text of "DAY_AGO" and the like: how long ago `battle` was, seen at `now`.
std::string BattleTimeAgo(engine::DateTime battle, engine::DateTime now);
}  // namespace arena

class BattlelogList : public ScreenCtr<BattlelogList> {
  public:
    enum class Tab { ATTACK, DEFENCE };
    using Fetch = std::function<void(std::function<void()> done)>;

    void InitBattlelogList(Fetch fetch, std::function<void()> back);
    void SelectTab(Tab tab, bool sound);
    void OnClickBack();
    bool loaded() const { return loaded_; }
    const std::vector<p_arena_battlelog>& shown() const { return shown_; }

  private:
    void ShowLogs(Tab tab);

    void BindParts() override;
    bool loaded_ = false;
    std::vector<p_arena_battlelog> shown_;
    std::function<void()> back_;
};

class BattlelogListItem : public engine::Component {
  public:
    void InitBattleLogItem(const p_arena_battlelog& log);
    void OnClickDetail();

  private:
    p_arena_battlelog log_;
};

class BattlelogDetail : public ScreenCtr<BattlelogDetail> {
  public:
    void InitBattlelogDetail(std::optional<p_arena_battlelog> log);
    void OnClickReport();
    void OnClickBack();

  private:
    void FillPanel(const char* panel, bool winner);
    std::optional<p_arena_battlelog> log_;
};

// Each unit's dealt, taken and healed figures of both sides of a battle, row by row the player's
// side against the other, each side sorted by the tab's figure.
class DamageReport : public ScreenCtr<DamageReport> {
  public:
    enum class Tab { ATTACK, DAMAGE, HEAL };
    void Init(std::optional<p_arena_battlelog> log, std::function<void()> back);
    void OpenDamageReport();
    void OnClickTab(Tab tab);
    void OnClickClose();
    Tab tab() const { return tab_; }

  private:
    void BindParts() override;
    Tab tab_ = Tab::ATTACK;
    std::optional<p_arena_battlelog> log_;
    std::function<void()> back_;
    std::vector<engine::GameObject*> rows_;
};
