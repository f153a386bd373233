// The runner's battle log: one line per event of the open battle, "[GAME-SECONDS] KIND DETAIL", read
// from the watch the battle's event bus holds (BattleWatch). Game seconds count from Start().
#pragma once

#include <string>

namespace battlerunner {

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
