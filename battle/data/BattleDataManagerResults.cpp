// The result calls the end of a battle makes (the victory and defeat records and the guild boss
// damage). Each is one ServerCall: this file gives only its path, form and what it copies.
#include <utility>

#include "battle/data/BattleDataManager.h"
#include "boot/RowReader.h"
#include "data/UserDataManager.h"

namespace {

constexpr const char* kOwner = "BattleDataManager";

int PlayerUid() {
    UserDataManager* u = UserDataManager::Ins();
    return u ? u->player_uid : 0;
}

// The end flows keep waiting for a recorded result: a call that ended any other way says so.
void ReportUnrecorded(const ServerCallResult& result,
                      const std::function<void(const ServerCallResult&)>& failed) {
    if (result.outcome != ServerCallResult::Outcome::Success && failed)
        failed(result);
}

}  // namespace

ServerCall BattleDataManager::Arrange_BattleResultCall(int getStar, std::function<void()> done,
                                                       std::function<void(const ServerCallResult&)> failed) {
    ServerCall call(kOwner, "api/Battle/Arrange_BattleResultEX");
    call.form["player_uid"] = PlayerUid();
    call.form["battle_uid"] = battle_uid;
    call.form["area_id"] = battleArea ? battleArea->area_id : 0;
    call.form["deck_type"] = battleMainDeck ? battleMainDeck->deck_type : 0;
    call.form["deck_no"] = battleMainDeck ? battleMainDeck->deck_no : 0;
    call.form["get_star"] = getStar;
    call.copy = [this](nlohmann::json& reply) { battleResultReply = reply; };
    call.completion = std::move(done);
    call.done = [this, failed = std::move(failed)](const ServerCallResult& result) {
        // The code the victory flow checks: 1 recorded, a negative code refused.
        if (result.outcome == ServerCallResult::Outcome::Success ||
            result.outcome == ServerCallResult::Outcome::Failure)
            battleResult_rtType = result.code;
        ReportUnrecorded(result, failed);
    };
    return call;
}

engine::Routine BattleDataManager::Arrange_BattleResult(int getStar, std::function<void()> done,
                                                        std::function<void(const ServerCallResult&)> failed) {
    return RunServerCall(Arrange_BattleResultCall(getStar, std::move(done), std::move(failed)));
}

ServerCall BattleDataManager::Defeat_BattleResultCall(int tutorial, std::function<void()> done,
                                                      std::function<void(const ServerCallResult&)> failed) {
    ServerCall call(kOwner, "api/Battle/Defeat_BattleResultEX");
    call.form["player_uid"] = PlayerUid();
    call.form["battle_uid"] = battle_uid;
    call.form["area_id"] = battleArea ? battleArea->area_id : 0;
    // The first tutorial battle fights with no deck of the player's.
    call.form["deck_no"] = tutorial == 891000 ? 0 : (battleMainDeck ? battleMainDeck->deck_no : 0);
    call.completion = std::move(done);
    call.done = [failed = std::move(failed)](const ServerCallResult& result) {
        ReportUnrecorded(result, failed);
    };
    return call;
}

engine::Routine BattleDataManager::Defeat_BattleResult(int tutorial, std::function<void()> done,
                                                       std::function<void(const ServerCallResult&)> failed) {
    return RunServerCall(Defeat_BattleResultCall(tutorial, std::move(done), std::move(failed)));
}

ServerCall BattleDataManager::GvEResultCall(int damage, std::vector<int> unitUids,
                                            std::function<void(int code, int recorded)> result,
                                            std::function<void(const ServerCallResult&)> failed) {
    ServerCall call(kOwner, "api/Battle/GvEResultEX");
    call.form["gve_battle_uid"] = gve_battle_uid;
    call.form["player_uid"] = PlayerUid();
    call.form["guild_uid"] = guild_uid;
    unitUids.resize(4, 0);
    for (int i = 0; i < 4; ++i)
        call.form["unit_uid" + std::to_string(i + 1)] = unitUids[i];
    call.form["damage"] = damage;
    // The rows carry the code themselves (-1 refused); every row is handed on.
    call.result = ResultForm::None();
    call.copy = [result](nlohmann::json& reply) {
        for (const auto& row : reply.at("data")) {
            rows::Row r(row, "GvEResultEX");
            int code = r.Int("rt");
            int recorded = r.Int("rt_desc");
            if (result)
                result(code, recorded);
        }
    };
    call.done = [failed = std::move(failed)](const ServerCallResult& r) { ReportUnrecorded(r, failed); };
    return call;
}

engine::Routine BattleDataManager::GvEResult(int damage, std::vector<int> unitUids,
                                             std::function<void(int code, int recorded)> result,
                                             std::function<void(const ServerCallResult&)> failed) {
    return RunServerCall(GvEResultCall(damage, std::move(unitUids), std::move(result), std::move(failed)));
}
