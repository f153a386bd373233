// The runner's staging log: what the skill plays of the open battle stage, one line per moment,
// "[GAME-SECONDS] KIND DETAIL", on the same clock as the battle log (game seconds from Start), read from
// the shared forms' staging watch (battle/skills/SkillStagingWatch.h). The battle is played shown.
#pragma once

#include <string>

namespace battlerunner {

class StagingLog {
  public:
    StagingLog() = default;
    StagingLog(const StagingLog&) = delete;
    StagingLog& operator=(const StagingLog&) = delete;
    // Stops watching.
    ~StagingLog();
    // Watches the plays from now on; the lines go to `out`.
    void Start(std::string& out);
    // After each frame's step: what the plays changed in it.
    void Frame();

  private:
    std::string* out_ = nullptr;
    double start_ = 0;
};

}  // namespace battlerunner
