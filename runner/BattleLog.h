// The runner's battle log: one line per event of the open battle, "[GAME-SECONDS] KIND DETAIL", read
// from the watch the battle's event bus holds (BattleWatch). Game seconds count from Start().
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "battle/BattleEventManager.h"
#include "battle/BattleWatch.h"
#include "engine/core/Object.h"

namespace battlerunner {

// Fills `watch` so that each event of the battle comes to `line` as the log writes it: its kind
// ("turn", "passive", "skill", "damage", "heal", "buff", "unbuff", "wave", "death") and its detail. The
// client program's transcript shows a battle through the same lines.
using WatchLine = std::function<void(const std::string& kind, const std::string& detail)>;
void WatchBattle(BattleWatch& watch, WatchLine line);

// `v` with that many decimals, as "%.*f" writes it, so a log compares byte for byte.
std::string Fixed(double v, int decimals);

class BattleLog {
  public:
    BattleLog() = default;
    BattleLog(const BattleLog&) = delete;
    BattleLog& operator=(const BattleLog&) = delete;
    // Stops listening: a battle cut short by its bound outlives its log.
    ~BattleLog();
    // Listens to the bus of the open battle; the lines go to `out`.
    void Start(std::string& out);
    // The game seconds since Start.
    double GameSeconds() const;
    // Skill uses so far whose skill has no logic class: the unit loses its turn.
    int ClasslessSkillUses() const { return classless_; }
    // Uses so far of each skill id (0: the substitute normal attack).
    const std::map<int, int>& SkillUses() const { return uses_; }
    // The uses, taken out once the battle's frames are over (leaving none).
    std::map<int, int> TakeSkillUses() { return std::exchange(uses_, {}); }
    // Turns so far, of every field: the turn controller counts each field's afresh.
    int Turns() const { return turns_; }
    void End(bool win, int turns);

  private:
    void Line(const std::string& kind, const std::string& detail);
    std::string* out_ = nullptr;
    engine::Ref<BattleEventManager> bus_;
    double start_ = 0;
    int classless_ = 0;
    std::map<int, int> uses_;
    int turns_ = 0;
};

}  // namespace battlerunner
