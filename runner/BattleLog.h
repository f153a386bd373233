// The runner's battle log: one line per event of the open battle, "[GAME-SECONDS] KIND DETAIL", read
// from the watch the battle's event bus holds (BattleWatch). Game seconds count from Start().
#pragma once

#include <functional>
#include <string>

#include "battle/scene/BattleWatch.h"

namespace battlerunner {

// Fills `watch` so that each event of the battle comes to `line` as the log writes it: its kind
// ("turn", "skill", "damage", "heal", "buff", "unbuff", "wave", "death") and its detail. The client
// program's transcript shows a battle through the same lines.
using WatchLine = std::function<void(const std::string& kind, const std::string& detail)>;
void WatchBattle(BattleWatch& watch, WatchLine line);

class BattleLog {
public:
    // Listens to the bus of the open battle; the lines go to `out`.
    void Start(std::string& out);
    // The game seconds since Start.
    double GameSeconds() const;
    void End(bool win, int turns);

private:
    void Line(const std::string& kind, const std::string& detail);
    std::string* out_ = nullptr;
    double start_ = 0;
};

}  // namespace battlerunner
