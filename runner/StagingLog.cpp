/*
 * Turns each moment the staging watch reports into one time-stamped line appended to the caller's
 * string.
 */
#include "runner/StagingLog.h"

#include "battle/skills/SkillStagingWatch.h"
#include "engine/core/Time.h"
#include "runner/BattleLog.h"

namespace battlerunner {

StagingLog::~StagingLog() {
    // The callback captures this object, so an empty one replaces it; a log never started leaves
    // the watch alone.
    if (out_)
        skillstaging::Watch({});
}

void StagingLog::Start(std::string& out) {
    out_ = &out;
    start_ = engine::Time::timeAsDouble();
    skillstaging::Watch([this](std::string_view kind, std::string_view detail) {
        out_->append("[").append(Fixed(engine::Time::timeAsDouble() - start_, 3)).append("] ");
        out_->append(kind).append(" ").append(detail).append("\n");
    });
}

void StagingLog::Frame() {
    if (out_)
        skillstaging::Sample();
}

}  // namespace battlerunner
