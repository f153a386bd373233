#include "client/BattleTranscript.h"

#include "battle/BattleWatch.h"
#include "battle/data/BattleDataManager.h"
#include "engine/core/Singleton.h"
#include "runner/BattleLog.h"

namespace client {

BattleTranscript::~BattleTranscript() {
    // A battle still standing stops calling into this run's transcript.
    if (BattleWatch* watch = CurrentBattleWatch(); watch && watch == watched_)
        *watch = BattleWatch();
}

void BattleTranscript::Line(const std::string& kind, const std::string& detail) {
    transcript_.Line(kind, detail);
    if (transcript_.onActivity)
        transcript_.onActivity();
}

void BattleTranscript::AfterFrame() {
    BattleWatch* watch = CurrentBattleWatch();
    // A watch whose hooks are empty belongs to a bus nobody listens to yet: a new battle.
    if (!watch || (watch == watched_ && watch->turn))
        return;
    watched_ = watch;
    const BattleDataManager* data = engine::Singleton<BattleDataManager>::Existing();
    const int area = data && data->battleArea ? data->battleArea->area_id : 0;
    Line("battle", "start area " + std::to_string(area));
    battlerunner::WatchBattle(
        *watch, [this](const std::string& kind, const std::string& detail) { Line(kind, detail); });
    watch->end = [this](bool win, int stars) {
        Line("battle", win ? "end win stars " + std::to_string(stars) : std::string("end lose"));
    };
}

}  // namespace client
